/*
 * Tests how a note cursor finds a note's staff position under clefs, keys, transpositions,
 * duration-based rest placement, slash notation, percussion maps and cross-staff notes, and how it
 * reads note metrics out of the entry's metrics. Each test builds measure 1 of staff 1 with the
 * EntriesTest frame helpers and points cursors at it through At. Most tests read the position both
 * from GetStaffInfo or GetStaffPos and from the laid-out y of the note, so the two ways of getting
 * it are held to the same answer. The metrics cache is reset around every test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <utility>

#include "CaseNames.h"
#include "ClefIndexes.h"
#include "EntriesTest.h"
#include "FinPIMetricsCache.h"
#include "FinPINotePtr.h"

namespace {

using case_names::PrintTo;

class FinPINotePtrStaffTest : public EntriesTest {
protected:
    // Resetting the metrics cache after the base set-up and again before the base tear-down keeps
    // laid-out values from one test from being read by the next.
    void SetUp() override {
        EntriesTest::SetUp();
        FinPIMetricsCache::InitCache();
    }
    void TearDown() override {
        FinPIMetricsCache::InitCache();
        EntriesTest::TearDown();
    }
    // Arguments of the frame are staff, measure, layer and a trailing zero, so every cursor here
    // lies in staff 1, measure 1, layer 0; entrySlot defaults to the first entry.
    static FinPINotePtr At(short noteSlot, short entrySlot = 0) {
        return FinPINotePtr(noteSlot, FinPIEntryPtr(entrySlot, FinPITGFPtr(1, 1, 0, 0)));
    }
    // Writes the clef into the record keyed by staff 1 and measure 1, the same frame At reads, so
    // it has to be called before the positions are asked for.
    static void SetClef(twobyte clef) {
        EDataID holder{};
        holder.detail.cmper1 = 1;
        holder.detail.cmper2 = 1;
        EditRecord<EDTGfhold2004>(EDTGfhold2004_TAG, holder, 0x11000000, [clef](EDTGfhold2004& words) {
            words.clefIndex = clef;
            words.frameNumbers = nullptr;
        });
    }
    // The rest test relies on this offset being added to every rest position it computes from the
    // staff's table.
    static void SetLayerRestOffset(twobyte offset) {
        EDataID id{};
        EditRecord<EDTLayerPrefs>(EDTLayerPrefs_TAG, id, EDTLayerPrefs_VERSION,
                                  [offset](EDTLayerPrefs& prefs) {
                                      prefs.flags = 0x0200;
                                      prefs.restOffset = offset;
                                  });
    }
    // Where the host's layout puts the note: its staff position, from the note's y.
    static short LaidOutPosition(const FinPINotePtr& note) {
        ENoteMetrics nm{};
        EMeasureMetrics mm{};
        // On failure the test is marked failed and 0 is returned, so the caller's comparison fails
        // too instead of reading uninitialised metrics.
        if (!note.GetNoteMetrics(&nm, 0, &mm)) {
            ADD_FAILURE() << "no metrics";
            return 0;
        }
        // Each staff position is 12 units: a note 120 units below the staff top gives (-120) / 12
        // = -10, the treble clef's middle C; integer division truncates toward zero.
        return static_cast<short>((nm.y - mm.staffTop) / 12);
    }
};

// One clef case: the written step of a single note under the given clef, key and transposition,
// and the position and on-line answer expected for it; transposedClef is only set by the case that
// replaces the clef.
struct ClefCase {
    const char* label;
    twobyte clef;
    twobyte key;
    utwobyte transposition;
    twobyte step;
    short position, onLine;
    std::uint8_t transposedClef = 0;
};

class FinPINotePtrClefTest : public FinPINotePtrStaffTest, public ::testing::WithParamInterface<ClefCase> {};

// The third output is -4 in every case, so it does not follow the clef, key or step; Pending
// staying null checks that none of the calls reported an error.
TEST_P(FinPINotePtrClefTest, ThePositionIsTheWrittenStepUnderTheClef) {
    const auto& c = GetParam();
    SetClef(c.clef);
    ASSERT_TRUE(FXSim_SetKeySig(m_doc, 1, c.key));
    EditStaff(1, [&c](EDTStaffSpec2012& spec) {
        spec.transposition = c.transposition;
        spec.transposedClef = c.transposedClef;
    });
    SetFrame(1, 1, 0, {Note(1024, {c.step})});
    // 99 is a sentinel: an output the getter fails to write makes the comparisons fail.
    short position = 99, onLine = 99, third = 99;
    ASSERT_TRUE(At(0).GetStaffInfo(&position, &onLine, &third));
    EXPECT_EQ(position, c.position);
    EXPECT_EQ(onLine, c.onLine);
    EXPECT_EQ(third, -4);
    EXPECT_EQ(At(0).GetStaffPos(nullptr), c.position);
    EXPECT_EQ(LaidOutPosition(At(0)), c.position);
    EXPECT_EQ(Pending(), nullptr);
}

// One step is one position: under the treble clef step 0 sits at -10, step 10 at 0 and step 12 at
// 2, while the bass clef puts the same middle C twelve positions higher, at 2.
INSTANTIATE_TEST_SUITE_P(Clefs, FinPINotePtrClefTest,
                         ::testing::Values(ClefCase{"TrebleMiddleC", kTreble, 0, 0, 0, -10, 0},
                                           ClefCase{"TrebleTopLine", kTreble, 0, 0, 10, 0, 1},
                                           ClefCase{"TrebleAboveTheStaff", kTreble, 0, 0, 12, 2, 0},
                                           ClefCase{"BassMiddleC", kBass, 0, 0, 0, 2, 0},
                                           ClefCase{"BassBottomLine", kBass, 0, 0, -10, -8, 1},
                                           ClefCase{"AltoMiddleC", kAlto, 0, 0, 0, -4, 1},
                                           ClefCase{"TenorGMajorTonic", kTenor, 0x0001, 0, 0, 2, 0},
                                           ClefCase{"TrebleAMinorTonic", kTreble, 0x0100, 0, 0, -5, 1},
                                           ClefCase{"TrebleBFlatMajorTonic", kTreble, 0x00FE, 0, 0, -4, 1},
                                           ClefCase{"TrebleClarinetWritesD", kTreble, 0, 0x2001, 0, -9, 0},
                                           ClefCase{"BassIntervalTransposition", kBass, 0, 0x0042, 0, 3, 0},
                                           // The transposing clef replaces the treble clef.
                                           ClefCase{"TransposingBassClef", kTreble, 0, 0x8000, 0, 2, 0,
                                                    kBass}),
                         CaseLabel);

// One rest case: the entry placed alone in the frame and the position its rest is expected at.
struct RestCase {
    const char* label;
    EXENTRY entry;
    short position;
};

// Its step 2 under the default treble clef gives -10 + 2 = -8, the case's expected position, so
// neither the duration table nor the layer's 2 is applied to it.
EXENTRY RestWithItsNoteStored() {
    EXENTRY entry = EntriesTest::Note(1024, {2});
    entry.flags = 0;
    return entry;
}

// A half-note entry holding no notes is placed like a rest: the 2048 class gives -4 and the layer
// adds 2, hence -2.
EXENTRY NoteWithoutNotes() {
    EXENTRY entry = EntriesTest::Note(2048, {0});
    entry.noteCount = 0;
    return entry;
}

class FinPINotePtrRestTest : public FinPINotePtrStaffTest, public ::testing::WithParamInterface<RestCase> {};

// Rest positions by duration class: 8192 and up -2, 4096 and up -3, 2048 and up -4, shorter -5; the
// layer adds 2.
TEST_P(FinPINotePtrRestTest, RestsSitAtTheirDurationsPositionPlusTheLayersOffset) {
    const auto& c = GetParam();
    EditStaff(1, [](EDTStaffSpec2012& spec) {
        // Four entries, one per duration class from longest to shortest: a quarter (1024) falls
        // below 2048 and takes -5, plus the layer's 2 gives -3; a dotted half (3072) takes -4 and
        // ends at -2.
        const signed char positions[4] = {-2, -3, -4, -5};
        std::memcpy(spec.restPositions, positions, sizeof positions);
    });
    SetLayerRestOffset(2);
    SetFrame(1, 1, 0, {c.entry});
    short position = 99, onLine = 99, third = 99;
    ASSERT_TRUE(At(0).GetStaffInfo(&position, &onLine, &third));
    EXPECT_EQ(position, c.position);
    EXPECT_EQ(onLine, 1);
    EXPECT_EQ(third, -4);
    // The layout puts the rest's box half a space above and below the same position.
    EEntryMetrics em{};
    EMeasureMetrics mm{};
    ASSERT_TRUE(FinPIEntryPtr(0, FinPITGFPtr(1, 1, 0, 0)).GetEntryMetrics(&em, 0, &mm));
    // For a quarter rest at -3 the box top is staffTop - 36 + 12 = staffTop - 24, one position
    // above; unary plus promotes the field to int for the comparison.
    EXPECT_EQ(+em.entryRect.top, mm.staffTop + 12 * c.position + 12);
}

INSTANTIATE_TEST_SUITE_P(Rests, FinPINotePtrRestTest,
                         ::testing::Values(RestCase{"Breve", EntriesTest::Rest(8192), 0},
                                           RestCase{"Whole", EntriesTest::Rest(4096), -1},
                                           RestCase{"DottedHalf", EntriesTest::Rest(3072), -2},
                                           RestCase{"Half", EntriesTest::Rest(2048), -2},
                                           RestCase{"Quarter", EntriesTest::Rest(1024), -3},
                                           RestCase{"Eighth", EntriesTest::Rest(512), -3},
                                           RestCase{"NoteEntryWithoutNotes", NoteWithoutNotes(), -2},
                                           // Without the flag a rest is placed by its stored note.
                                           RestCase{"RestPlacedByItsNote", RestWithItsNoteStored(), -8}),
                         CaseLabel);

// Both notes of the chord, step 0 and step 9, answer -4, so under this notation the step is
// ignored; the layout check uses the second note.
TEST_F(FinPINotePtrStaffTest, RhythmicSlashesSitOnTheMiddleLine) {
    EditStaff(1, [](EDTStaffSpec2012& spec) { spec.altNotation = 2; });
    SetFrame(1, 1, 0, {Note(1024, {0, 9})});
    EXPECT_EQ(At(0).GetStaffPos(nullptr), -4);
    EXPECT_EQ(At(1).GetStaffPos(nullptr), -4);
    EXPECT_EQ(LaidOutPosition(At(1)), -4);
}

// Marks staff 1 as a percussion staff, points its drum record at map 7, saves two map entries and
// attaches note codes to a three-note chord, so each test only reads positions.
class FinPINotePtrPercussionTest : public FinPINotePtrStaffTest {
protected:
    void SetUp() override {
        FinPINotePtrStaffTest::SetUp();
        constexpr CMPER kMap = 7;
        EditStaff(1, [](EDTStaffSpec2012& spec) { spec.flags |= 0x2000; });
        EDataID drum{};
        drum.other.cmper1 = 1;
        EditRecord<EDTDrumStaff2010>(EDTDrumStaff2010_TAG, drum, EDTDrumStaff2010_VERSION,
                                     [](EDTDrumStaff2010& record) { record.percussionMap = kMap; });
        // The map: code 35 on position -6, code 38 on position 2.
        const twobyte definitions[][2] = {{35, 4}, {38, 12}};
        // The two map entries share the map number as cmper1 and differ by inci 0 and 1.
        for (twobyte inci = 0; inci < 2; ++inci) {
            EDTPercussionNoteDef2012 definition{};
            definition.noteCode = definitions[inci][0];
            definition.staffPosition = definitions[inci][1];
            EDataID id{};
            id.other.cmper1 = kMap;
            id.other.inci = inci;
            ASSERT_TRUE(FXBinding::SaveEData(EDTPercussionNoteDef2012_TAG, &id, &definition,
                                             sizeof definition, EDTPercussionNoteDef2012_VERSION));
        }
        // A chord of three notes: codes 38 and 99 (not in the map) on the first two, none on the third.
        SetFrame(1, 1, 0, {Note(1024, {0, 1, 2}, FX_ENTRY_NOTE_DETAILS)});
        // The codes are tied to notes by noteID, not by slot: noteIDs 1 and 2 are the chord's
        // first two notes, and the third gets no record.
        const ufourbyte entryNumber = EntryNumber(1, 1, 0, 0);
        for (const auto& [noteID, code] : {std::pair<twobyte, twobyte>{1, 38}, {2, 99}}) {
            EDTPercNoteCode record{};
            record.noteID = noteID;
            record.code = code;
            EDataID id = EntryDetailID(entryNumber, -1);
            ASSERT_TRUE(FXBinding::CreateEData(EDTPercNoteCode_TAG, &id, &record, sizeof record,
                                               EDTPercNoteCode_VERSION));
        }
    }
};

// Code 38 is stored with 12 and answers 2, so the map's stored value lies 10 above the staff
// position.
TEST_F(FinPINotePtrPercussionTest, NotesSitWhereTheMapPutsTheirCode) {
    EXPECT_EQ(At(0).GetStaffPos(nullptr), 2);
    EXPECT_EQ(LaidOutPosition(At(0)), 2);
}

// Both fall back to the treble clef: the second note's step 1 gives -10 + 1 = -9 and the third's
// step 2 gives -8.
TEST_F(FinPINotePtrPercussionTest, ACodeOutsideTheMapOrNoCodeFallsBackToTheClef) {
    EXPECT_EQ(At(1).GetStaffPos(nullptr), -9);
    EXPECT_EQ(At(2).GetStaffPos(nullptr), -8);
    EXPECT_EQ(LaidOutPosition(At(1)), -9);
}

// Gives staff 2, measure 1 the bass clef, flags the chord and its first note as cross-staff, and
// attaches a record sending noteID 1 to staff 2.
TEST_F(FinPINotePtrStaffTest, ACrossStaffNoteSitsUnderTheClefOfItsOtherStaff) {
    EDataID holder{};
    holder.detail.cmper1 = 2;
    holder.detail.cmper2 = 1;
    EditRecord<EDTGfhold2004>(EDTGfhold2004_TAG, holder, 0x11000000, [](EDTGfhold2004& words) {
        words.clefIndex = kBass;
        words.frameNumbers = nullptr;
    });
    EXENTRY chord = Note(1024, {0, 2}, FX_ENTRY_CROSS_STAFF);
    chord.notes[0].flags = FX_NOTE_CROSS_STAFF;
    SetFrame(1, 1, 0, {chord});
    EDTCrossStaff crossStaff{};
    crossStaff.noteID = 1;
    crossStaff.staff = 2;
    EDataID id = EntryDetailID(EntryNumber(1, 1, 0, 0), -1);
    ASSERT_TRUE(FXBinding::CreateEData(EDTCrossStaff_TAG, &id, &crossStaff, sizeof crossStaff, 0x09000000));
    // Inst reports the staff the note is drawn on: 2 for the moved note, 1 for the other, whose
    // step 2 under treble gives -8; the moved middle C takes bass's 2.
    EXPECT_EQ(At(0).Inst(), 2);
    EXPECT_EQ(At(0).GetStaffPos(nullptr), 2);
    EXPECT_EQ(At(1).Inst(), 1);
    EXPECT_EQ(At(1).GetStaffPos(nullptr), -8);
}

// A default cursor has no entry: GetStaffInfo fails, leaves position untouched and leaves an error
// naming itself, while GetStaffPos just answers 0.
TEST_F(FinPINotePtrStaffTest, WithoutAFrameThereIsNoPosition) {
    short position = 99;
    EXPECT_FALSE(FinPINotePtr().GetStaffInfo(&position, nullptr, nullptr));
    EXPECT_EQ(position, 99);
    EXPECT_EQ(PendingFunction(), "FinPINotePtr::GetStaffInfo");
    EXPECT_EQ(PendingText(), "m_pEntry is Null.");
    ClearPending();
    EXPECT_EQ(FinPINotePtr().GetStaffPos(nullptr), 0);
}

// Note slot 2 lies past the two-note chord, so the call fails with its own message and leaves the
// output as it was.
TEST_F(FinPINotePtrStaffTest, AnInvalidNoteOfANoteEntryHasNoPosition) {
    SetFrame(1, 1, 0, {Note(1024, {0, 2})});
    short position = 99;
    EXPECT_FALSE(At(2).GetStaffInfo(&position, nullptr, nullptr));
    EXPECT_EQ(position, 99);
    EXPECT_EQ(PendingText(), "FinPINotePtr is Null.");
}

// The second entry is hidden; the first carries steps 0 and 4, so note slot 1 sits at position -6
// in treble.
TEST_F(FinPINotePtrStaffTest, NoteMetricsComeFromTheEntrysMetrics) {
    SetFrame(1, 1, 0, {Note(1024, {0, 4}), Note(1024, {2}, FX_ENTRY_HIDDEN)});
    ENoteMetrics nm{};
    EMeasureMetrics mm{};
    EEntryMetrics em{};
    ASSERT_TRUE(At(0).GetEntryMetrics(&em, 0, nullptr));
    ASSERT_TRUE(At(1).GetNoteMetrics(&nm, 0, &mm));
    // The note's y is its position times 12 from the staff top and its x is the entry's left edge.
    EXPECT_EQ(+nm.y, mm.staffTop + 12 * -6);
    EXPECT_EQ(+nm.x, +em.entryRect.left);
    EXPECT_EQ(+nm.headWidth, 24);
    // A note record is copied as the metrics hold it.
    em.notes[1] = {11, 22, 33, 0};
    ASSERT_TRUE(At(1).GetNoteMetrics(&nm, em));
    EXPECT_EQ(+nm.y, 11);
    EXPECT_EQ(+nm.x, 22);
    EXPECT_EQ(+nm.headWidth, 33);
    // No metrics for an invalid note or a hidden entry; nothing written.
    nm = {};
    EXPECT_FALSE(At(2).GetNoteMetrics(&nm, em));
    EXPECT_FALSE(At(2).GetNoteMetrics(&nm, 0, &mm));
    EXPECT_FALSE(At(0, 1).GetNoteMetrics(&nm, 0, &mm));
    // Still 0 after the three failing calls, showing that none of them wrote the metrics.
    EXPECT_EQ(+nm.x, 0);
}

}  // namespace
