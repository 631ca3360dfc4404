// The fixture of the entry-layer tests: a fresh document with two standard five-line staves (treble clef,
// C major) and eight measures in 4/4, and small builders for entries, frames and the records that entries
// read; staves are set up with the helpers of StaffStyle.h.
//
// Host records are packed: tests compare their 32-bit fields as values (unary +), never through references.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "FXBinding.h"
#include "FXFrames.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "FinPI.h"
#include "FinPIException.h"
#include "FinPIStaff.h"
#include "FrameworkTest.h"
#include "RecordIds.h"
#include "StaffStyle.h"

class EntriesTest : public FrameworkTest {
public:
    // Stems down on staff 1, written as a plug-in writes a record.
    static void StemsDownOnStaffOne() {
        EDataID id = OtherId(1, 0);
        EDTStaffSpec2012 spec{};
        ufourbyte size = sizeof spec;
        ASSERT_TRUE(FXBinding::LoadEData(EDTStaffSpec2012_TAG, &id, &spec, &size, EDTStaffSpec2012_VERSION));
        spec.flags3 |= FinPIStaff::kStemsDownFlag;
        ASSERT_TRUE(
            FXBinding::SaveEData(EDTStaffSpec2012_TAG, &id, &spec, sizeof spec, EDTStaffSpec2012_VERSION));
    }
    // A note entry (a chord for several steps, lowest first), note IDs 1, 2, ...
    static EXENTRY Note(twobyte duration, std::initializer_list<twobyte> steps, FLAG_32 flags = 0) {
        EXENTRY entry{};
        entry.duration = duration;
        entry.flags = FX_ENTRY_NOTE | flags;
        for (const twobyte step : steps) {
            EXNOTE& note = entry.notes[entry.noteCount];
            note.harmLevel = step;
            note.noteID = ++entry.noteCount;
        }
        return entry;
    }
    static EXENTRY Note(twobyte duration, FLAG_32 flags = 0) { return Note(duration, {0}, flags); }
    static EXENTRY Rest(twobyte duration, FLAG_32 flags = 0) {
        EXENTRY entry{};
        entry.duration = duration;
        entry.flags = FX_ENTRY_REST_WITHOUT_NOTE | flags;
        return entry;
    }

protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        m_doc = NewDocument(2, 8);
        ASSERT_NE(m_doc, 0);
        // Standard five-line staves: lines at positions 0 to -8, the middle line at -4.
        for (const twobyte staff : {1, 2}) {
            StandardStaff(staff);
        }
    }

    // Declares the frame of staff, measure and layer in the test document, entries numbered by the host.
    void SetFrame(twobyte staff, twobyte measure, twobyte layer, const std::vector<EXENTRY>& entries) const {
        ASSERT_TRUE(FXSim_SetFrame(m_doc, staff, measure, layer, entries.data(),
                                   static_cast<twobyte>(entries.size())));
    }
    // The entries the document holds for a frame.
    std::vector<EXENTRY> Saved(twobyte staff, twobyte measure, twobyte layer) const {
        std::vector<EXENTRY> entries(32);
        const fourbyte count = FXSim_GetFrame(m_doc, staff, measure, layer, entries.data(), 32);
        entries.resize(count < 0 ? 0 : static_cast<std::size_t>(count));
        return entries;
    }
    ufourbyte EntryNumber(twobyte staff, twobyte measure, twobyte layer, std::size_t slot) const {
        return Saved(staff, measure, layer).at(slot).entryNumber;
    }

    // Takes the staff at slot out of a staff system's slot list, as the host leaves out a staff that has
    // nothing to show in that system.
    static void RemoveFromSystem(twobyte system, twobyte slot) {
        EDataID id{};
        id.other.cmper1 = static_cast<CMPER>(system);
        id.other.inci = static_cast<twobyte>(slot - 1);
        ASSERT_TRUE(FXBinding::DeleteEData(EDTInstrumentUsed_TAG, &id, EDTInstrumentUsed_VERSION));
    }
    template <class EDT, class Change>
    static void EditRecord(EXTAG tag, EDataID id, fourbyte version, Change change) {
        EDT record{};
        ufourbyte size = sizeof record;
        FXBinding::LoadEData(tag, &id, &record, &size, version);
        change(record);
        ASSERT_TRUE(FXBinding::SaveEData(tag, &id, &record, sizeof record, version));
    }
    static EDataID EntryDetailID(ufourbyte entryNumber, twobyte inci) {
        EDataID id{};
        id.entryDetail.entryNumber = entryNumber;
        id.entryDetail.inci = inci;
        return id;
    }

    utwobyte m_doc = 0;
};
