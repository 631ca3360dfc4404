/*
 * Builds and runs Pardune tie tests: settings records are filled word by word, stored, and run
 * through the window's Go and Close clicks. Layout, tie preferences, entry durations, stems and
 * slurs are changed in the current document beforehand. Tie records are then read back per entry
 * and note. The preference and slur helpers write to whichever document is current; AddSlur and
 * Tie check that this is the document passed in.
 */
#include "ParduneTieTest.h"

#include "FXSim.h"
#include "ScoreBuilder.h"

namespace pardune_test {

Record ParduneTieTest::Everything() {
    Record record = DefaultRecord();
    record.Word(10) = 1;  // all staff positions
    record.Word(12) = 0;  // also ties outside the staff
    record.Word(18) = 0;  // placement unchanged
    return record;
}

Record ParduneTieTest::Direction(twobyte direction) {
    Record record = Everything();
    // Word 14 is the change-direction switch and word 16 the direction. The window's Direction
    // pop-up writes both, so this record matches what choosing a direction there leaves.
    record.Word(14) = 1;
    record.Word(16) = direction;
    return record;
}

void ParduneTieTest::SetOffsets(Record& record, int type, std::initializer_list<twobyte> spec) {
    // Each placement type owns four words (8 bytes) from byte 34 on. Type 2 starts at 34 + 16 =
    // 50, so start h, start v, end h and end v land at 50, 52, 54 and 56. A fifth value would
    // spill into the next type.
    std::size_t offset = 34 + 8 * static_cast<std::size_t>(type);
    for (const twobyte value : spec) {
        record.Word(offset) = value;
        offset += 2;
    }
}

void ParduneTieTest::Go(const Record& record, bool wholeDocumentQuestion) {
    Store(record);
    OpenWindow();
    Click(kWindow, 1);
    // Button 1 of the whole-document question is clicked between Go and Close, and only when the
    // caller says the question will be asked.
    if (wholeDocumentQuestion) {
        Click(kQuestion, 1);
    }
    Click(kWindow, 2);
    Play();
}

void ParduneTieTest::FourMeasuresPerSystem(utwobyte document) {
    FXSimLayoutParams params{};
    // The current parameters are read first, so only measures per system changes before the layout
    // is redone.
    FXSim_GetLayoutParams(&params);
    params.measuresPerSystem = 4;
    ASSERT_TRUE(FXSim_SetLayoutParams(&params));
    ASSERT_TRUE(FXSim_UpdateLayout(document));
}

void ParduneTieTest::SetTieOffsetPrefs(const EDTTiePlacement& placement) {
    EditPreference<EDTTiePlacementPrefs>(EDTTiePlacementPrefs_TAG, EDTTiePlacementPrefs_VERSION,
                                         [&](EDTTiePlacementPrefs& prefs) {
                                             // Every placement entry gets the same offsets, so
                                             // whichever entry is consulted yields the same
                                             // values.
                                             for (EDTTiePlacement& each : prefs.placements) {
                                                 each = placement;
                                             }
                                         });
}

void ParduneTieTest::Reshape(utwobyte document, twobyte measure, std::initializer_list<twobyte> durations,
                             std::initializer_list<short> stems) {
    std::vector<EXENTRY> entries = SavedEntries(document, 1, measure, 0);
    // This check keeps the unchecked [] writes below in range. On a mismatch ASSERT_EQ returns
    // from this void function before anything is written.
    ASSERT_EQ(entries.size(), durations.size());
    std::size_t slot = 0;
    for (const twobyte duration : durations) {
        entries[slot++].duration = duration;
    }
    slot = 0;
    // Stems may be fewer than entries, and later slots keep theirs; more would make at() throw.
    // Any non-zero value freezes the stem, and only 1 sets the up bit, so 2 freezes it down.
    for (const short stem : stems) {
        EXENTRY& entry = entries.at(slot++);
        if (stem != 0) {
            entry.flags =
                (entry.flags & ~FX_ENTRY_STEM_UP) | FX_ENTRY_STEM_FROZEN | (stem == 1 ? FX_ENTRY_STEM_UP : 0);
        }
    }
    ASSERT_TRUE(
        FXSim_SetFrame(document, 1, measure, 0, entries.data(), static_cast<twobyte>(entries.size())));
}

void ParduneTieTest::AddSlur(utwobyte document, ufourbyte leftEntry, ufourbyte rightEntry) {
    // The save and create calls take no document, so they write to the current one; this assertion
    // ties that to the document asked for.
    ASSERT_EQ(FX_GetCurrentViriziDocument(FX_INTERFACE_VERSION), document);
    EDTSmartShape shape{};
    shape.shapeType = 1;   // a slur
    shape.flags = 0x4000;  // attached to entries
    shape.leftValue = leftEntry;
    shape.rightValue = rightEntry;
    EDataID shapeID{};
    shapeID.other.cmper1 = 1;
    ASSERT_TRUE(FX_SaveEData('O\010Sx', &shapeID, &shape, sizeof shape, EDTSmartShape_VERSION));
    for (const ufourbyte entry : {leftEntry, rightEntry}) {
        EDTSmartShapeEntMark mark{};
        // Shape number 1 matches the cmper1 the shape was saved under, linking each end entry's
        // mark to it.
        mark.shapeNumber = 1;
        EDataID id{};
        id.entryDetail.entryNumber = entry;
        id.entryDetail.inci = -1;
        ASSERT_TRUE(FX_CreateEData('edEx', &id, &mark, sizeof mark, EDTSmartShapeEntMark_VERSION));
    }
}

ufourbyte ParduneTieTest::EntryNumber(utwobyte document, twobyte measure, std::size_t slot) {
    return SavedEntries(document, 1, measure, 0).at(slot).entryNumber;
}

std::optional<EDTTieMods> ParduneTieTest::Tie(utwobyte document, EXTAG tag, twobyte measure, std::size_t slot,
                                              twobyte noteID, twobyte staff) {
    const std::vector<EXENTRY> entries = SavedEntries(document, staff, measure, 0);
    // EXPECT_LT records a failure but lets the function go on, so the bounds check below still
    // guards the index.
    EXPECT_LT(slot, entries.size());
    if (slot >= entries.size() || FX_GetCurrentViriziDocument(FX_INTERFACE_VERSION) != document) {
        return std::nullopt;
    }
    // Tries inci 0, 1, 2 and so on, and returns the first record whose noteID matches. The search
    // stops at the first inci that fails to load. With records for notes 1 and 2 at incis 0 and 1,
    // noteID 2 returns the second; a missing inci before the match ends the search with nothing.
    for (twobyte inci = 0;; ++inci) {
        EDataID id{};
        id.entryDetail.entryNumber = entries[slot].entryNumber;
        id.entryDetail.inci = inci;
        EDTTieMods tie{};
        ufourbyte size = sizeof tie;
        if (!FX_LoadEData(tag, &id, &tie, &size, EDTTieMods_VERSION)) {
            return std::nullopt;
        }
        if (tie.noteID == noteID) {
            return tie;
        }
    }
}

FLAG_32 ParduneTieTest::NoteFlags(utwobyte document, twobyte measure, std::size_t slot, std::size_t note) {
    // Only the slot is range-checked by at(); the note index goes straight into notes.
    return SavedEntries(document, 1, measure, 0).at(slot).notes[note].flags;
}

}  // namespace pardune_test
