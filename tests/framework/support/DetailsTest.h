// The fixture of the entry-detail tests: the entry-layer fixture plus one loaded frame that the test
// holds, on which cursors borrow, so that the flag changes the details make can be read back from it;
// helpers that put records on entries and read them back straight from the host; and a target document
// for copies between documents.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "EntriesTest.h"
#include "FinPIEntryPtr.h"
#include "FinPITGFPtr.h"

// Tags of entry details the tests write.
constexpr EXTAG kTupletTag = 'E\003TP';
constexpr EXTAG kTieStartTag = 'E\003Ts';

class DetailsTest : public EntriesTest {
protected:
    // Loads (and holds) the frame of a staff and measure, layer 0.
    void Load(twobyte staff = 1, twobyte measure = 1) { m_frame = FinPITGFPtr(staff, measure, 0, 0); }
    FinPIEntryPtr At(short slot) const { return FinPIEntryPtr(slot, m_frame.Borrowed()); }
    const EXENTRY& Held(short slot) const { return m_frame.TGF()->entries[slot]; }
    FLAG_32 Flags(short slot) const { return Held(slot).flags; }
    utwobyte SecondFlags(short slot) const { return Held(slot).secondFlags; }
    FLAG_32 NoteFlags(short slot, short note) const { return Held(slot).notes[note].flags; }

    // Opens a target document for copies from the test document, current from then on, whose frame of
    // staff 1, measure 1, layer 0 holds these entries; that frame is returned held.
    static FinPITGFPtr OpenTarget(const std::vector<EXENTRY>& entries) {
        const utwobyte target = NewDocument();
        EXPECT_TRUE(FXSim_SetFrame(target, 1, 1, 0, entries.data(), static_cast<twobyte>(entries.size())));
        return FinPITGFPtr(1, 1, 0, target);
    }

    // Appends a record of tag to the entry at slot of the held frame.
    template <class EDT>
    void Attach(short slot, EXTAG tag, const EDT& record, fourbyte version = 0x09000000) const {
        EDataID id = EntryDetailID(Held(slot).entryNumber, -1);
        ASSERT_TRUE(FXBinding::CreateEData(tag, &id, &record, sizeof record, version));
    }
    // Every record of tag on the entry at slot, by inci.
    template <class EDT>
    std::vector<EDT> Records(short slot, EXTAG tag, fourbyte version = 0x09000000) const {
        std::vector<EDT> records;
        for (twobyte inci = 0;; ++inci) {
            EDT record{};
            EDataID id = EntryDetailID(Held(slot).entryNumber, inci);
            ufourbyte size = sizeof record;
            if (!FXBinding::LoadEData(tag, &id, &record, &size, version)) {
                return records;
            }
            records.push_back(record);
        }
    }
    std::size_t Count(short slot, EXTAG tag) const {
        std::size_t count = 0;
        for (twobyte inci = 0;; ++inci, ++count) {
            EDataID id = EntryDetailID(Held(slot).entryNumber, inci);
            ufourbyte size = 0;
            if (!FXBinding::LoadEData(tag, &id, nullptr, &size, 0x09000000)) {
                return count;
            }
        }
    }

    FinPITGFPtr m_frame;
};
