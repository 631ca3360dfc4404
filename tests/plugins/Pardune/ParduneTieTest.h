// Pardune's Go on small scores whose staves, systems and tie preferences are set here rather than taken
// from a new document's defaults: the tie alteration records the pass leaves are read back note by note.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <vector>

#include "FXFunctions.h"
#include "FXRecords.h"
#include "ParduneTest.h"

namespace pardune_test {

constexpr EXTAG kTieStart = 'E\003Ts';
constexpr EXTAG kTieEnd = 'E\003Te';
// Direction word: frozen, under (with frozen), do not avoid staff lines.
constexpr utwobyte kDirectionFrozen = 0x0800;
constexpr utwobyte kFrozenUnder = 0x0801;
constexpr utwobyte kDoNotAvoidLines = 0x1000;

class ParduneTieTest : public ParduneTest {
protected:
    // Every tie processed whatever its staff position or place, and nothing changed but what a test asks.
    static Record Everything();
    // Everything, with the direction changed to 1 automatic, 2 over or 3 under.
    static Record Direction(twobyte direction);
    // Sets the offsets of one placement type (0..5) of a record: {start h, start v, end h, end v}.
    static void SetOffsets(Record& record, int type, std::initializer_list<twobyte> spec);
    // Stores the record, opens the window and presses Go, then Close.
    void Go(const Record& record, bool wholeDocumentQuestion = false);

    // Systems of four measures, laid out anew.
    static void FourMeasuresPerSystem(utwobyte document);
    // Changes the current document's tie preferences ('pfTI'); word k is the one at byte 2k.
    template <class Change>
    static void EditTiePrefs(Change change) {
        EditPreference<EDTTiePrefs>(EDTTiePrefs_TAG, EDTTiePrefs_VERSION, change);
    }
    // Sets the tie offset preferences ('pfTp') of every placement type to the same offsets.
    static void SetTieOffsetPrefs(const EDTTiePlacement& placement);

    // Replaces the durations of a frame's entries, slot by slot, and freezes their stems (1 up, 2 down,
    // 0 left as it is).
    static void Reshape(utwobyte document, twobyte measure, std::initializer_list<twobyte> durations,
                        std::initializer_list<short> stems = {});
    // A slur from one entry to another, marked on both.
    static void AddSlur(utwobyte document, ufourbyte leftEntry, ufourbyte rightEntry);
    static ufourbyte EntryNumber(utwobyte document, twobyte measure, std::size_t slot);

    // The tie record of a note (by its id) of the entry in a slot of a staff, nothing when it has none.
    static std::optional<EDTTieMods> Tie(utwobyte document, EXTAG tag, twobyte measure, std::size_t slot,
                                         twobyte noteID = 1, twobyte staff = 1);
    // The record, or all zero when there is none.
    static EDTTieMods TieOrZero(utwobyte document, EXTAG tag, twobyte measure, std::size_t slot,
                                twobyte noteID = 1) {
        return Tie(document, tag, measure, slot, noteID).value_or(EDTTieMods{});
    }
    static FLAG_32 NoteFlags(utwobyte document, twobyte measure, std::size_t slot, std::size_t note = 0);

private:
    template <class T, class Change>
    static void EditPreference(EXTAG tag, ufourbyte layoutVersion, Change change) {
        const auto version = static_cast<fourbyte>(layoutVersion);
        EDataID id{};
        T record{};
        ufourbyte size = sizeof record;
        ASSERT_TRUE(FX_LoadEData(tag, &id, &record, &size, version));
        change(record);
        ASSERT_TRUE(FX_SaveEData(tag, &id, &record, sizeof record, version));
    }
};

}  // namespace pardune_test
