// A staff with the records that hang off it: names, name positions, fretted instrument, shape notes and
// drum staff, written, deleted, created and serialized with the staff.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "FXBinding.h"
#include "FinPIFretInstrument.h"
#include "FinPIStaff.h"
#include "RecordIds.h"
#include "ScoreTest.h"
#include "StaffNameRecords.h"
#include "StoredRecords.h"

namespace {

using case_names::PrintTo;

// Tag under which these tests store and look up a staff's shape-note details, keyed as
// DetailId(staff, n, 0).
constexpr EXTAG kShapeTag = 0x44154849;

// Reads the staff record straight from storage, not through FinPIStaff, so checks see what Commit
// actually wrote. If the record is missing, EXPECT_TRUE fails the test but a zeroed spec is still
// returned.
EDTStaffSpec2012 StoredStaff(CMPER staff) {
    EDTStaffSpec2012 spec{};
    EXPECT_TRUE(Stored(EDTStaffSpec2012_TAG, OtherId(staff, 0), spec, EDTStaffSpec2012_VERSION));
    return spec;
}

// A text with no raw text pointer, as a new text has, yields an empty string instead of building
// one from null.
std::u16string NameOf(FinPIText& text) {
    return text.RawText().Text() ? std::u16string(text.RawText().Text()) : std::u16string();
}

class FinPIStaffRecordTest : public ScoreTest {
protected:
    void SetUp() override {
        ScoreTest::SetUp();
        NewDocument(3, 4);
    }
};

TEST_F(FinPIStaffRecordTest, NamesWrittenWithTheStaffAreNumberedInItAndReadBack) {
    FinPIStaff staff(2, 0, 0);
    ASSERT_TRUE(staff.LoadNames());
    // Names are set only after LoadNames, which gives the staff its two text objects to edit.
    ASSERT_TRUE(staff.FullName().RawText().SetRawText(u"^font(Times)Oboe"));
    ASSERT_TRUE(staff.AbbrName().RawText().SetRawText(u"Ob."));
    ASSERT_TRUE(staff.Commit());
    const EDTStaffSpec2012 spec = StoredStaff(2);
    // Commit numbers each new text in the staff record: both fields become non-zero and distinct.
    EXPECT_NE(spec.fullNameText, 0);
    EXPECT_NE(spec.abbrNameText, 0);
    EXPECT_NE(spec.fullNameText, spec.abbrNameText);
    // A second object reloads everything from storage, so the round trip does not depend on state
    // held in the first object.
    FinPIStaff again(2, 0, 0);
    ASSERT_TRUE(again.LoadNames());
    EXPECT_EQ(NameOf(again.FullName()), u"^font(Times)Oboe");
    EXPECT_EQ(NameOf(again.AbbrName()), u"Ob.");
}

TEST_F(FinPIStaffRecordTest, AnEmptiedNameLeavesNoTextBehind) {
    SetStaffName(1, u"Flute");
    FinPIStaff staff(1, 0, 0);
    ASSERT_TRUE(staff.LoadNames());
    ASSERT_EQ(NameOf(staff.FullName()), u"Flute");
    // Emptying the raw text and committing must zero the staff's field and remove both the text
    // block and its raw text. Number 11 is the text number these tests expect SetStaffName to give
    // staff 1's full name, as 31 and 32 are staff 3's names below.
    ASSERT_TRUE(staff.FullName().RawText().SetRawText(nullptr));
    ASSERT_TRUE(staff.Commit());
    EXPECT_EQ(StoredStaff(1).fullNameText, 0);
    EXPECT_FALSE(Exists(EDTTextBlock2004_TAG, OtherId(11, 0)));
    EXPECT_FALSE(Exists('txbl', OtherId(11, 0)));
}

TEST_F(FinPIStaffRecordTest, AStaffWithoutNamesHasEmptyNewTexts) {
    // LoadNames works on a const staff, and a copy made afterwards carries the loaded texts;
    // without stored names they are new texts with kNewCmper and no text.
    const FinPIStaff staff(1, 0, 0);
    ASSERT_TRUE(staff.LoadNames());
    FinPIStaff copy = staff;
    EXPECT_EQ(copy.FullName().Cmper1(), FinPIViriziData::kNewCmper);
    EXPECT_EQ(NameOf(copy.FullName()), u"");
}

TEST_F(FinPIStaffRecordTest, ANameThatDoesNotLoadFailsTheLoad) {
    // Field value 40 points at a text that was never stored, and one name that cannot be read
    // makes LoadNames return false.
    EditStaff(1, [](EDTStaffSpec2012& spec) { spec.fullNameText = 40; });
    const FinPIStaff staff(1, 0, 0);
    EXPECT_FALSE(staff.LoadNames());
}

TEST_F(FinPIStaffRecordTest, ACompositeStaffIsNeverWritten) {
    // A non-zero second constructor argument gives the composite staff here. It loads and its
    // names can be edited, but Commit refuses, parks the error shown and writes neither the staff
    // record nor a text block.
    FinPIStaff composite(2, 1, 0);
    ASSERT_TRUE(composite.IsLoaded());
    ASSERT_TRUE(composite.LoadNames());
    ASSERT_TRUE(composite.FullName().RawText().SetRawText(u"Horn"));
    EXPECT_FALSE(composite.Commit());
    EXPECT_EQ(PendingText(), "Cannot modify a virtual staff.");
    EXPECT_EQ(PendingFunction(), "FinPIStaff::Commit");
    EXPECT_EQ(StoredStaff(2).fullNameText, 0);
    EXPECT_FALSE(Exists(EDTTextBlock2004_TAG, OtherId(1, 0)));
}

// With the flag set but no shape-note detail stored, LoadNoteShapes finds nothing, and Commit then
// clears the flag so the record no longer claims shape notes.
TEST_F(FinPIStaffRecordTest, ShapeNotesFlagWithoutAnyDetailIsClearedOnCommit) {
    EditStaff(1, [](EDTStaffSpec2012& spec) { spec.flags |= FinPIStaff::kShapeNotesFlag; });
    FinPIStaff staff(1, 0, 0);
    EXPECT_FALSE(staff.LoadNoteShapes());
    ASSERT_TRUE(staff.Commit());
    EXPECT_EQ(StoredStaff(1).flags & FinPIStaff::kShapeNotesFlag, 0);
}

TEST_F(FinPIStaffRecordTest, ShapeNotesPutIntoTheStaffAreWrittenWithIt) {
    EditStaff(1, [](EDTStaffSpec2012& spec) { spec.flags |= FinPIStaff::kShapeNotesFlag; });
    FinPIStaff staff(1, 0, 0);
    EDTShapeNotes2012 half{};
    half.words0[0] = 77;
    // Only entry 2 is filled, without calling LoadNoteShapes first; after Commit that detail is
    // stored, the flag kept, and no detail 0 is written.
    ASSERT_TRUE(staff.PutShapeNoteField(staff.ShapeNotes(2), &half, sizeof half));
    ASSERT_TRUE(staff.Commit());
    EDTShapeNotes2012 stored{};
    ASSERT_TRUE(Stored(kShapeTag, DetailId(1, 2, 0), stored, EDTShapeNotes2012_VERSION));
    EXPECT_EQ(stored.words0[0], 77);
    EXPECT_NE(StoredStaff(1).flags & FinPIStaff::kShapeNotesFlag, 0);
    EXPECT_FALSE(Exists(kShapeTag, DetailId(1, 0, 0)));
}

TEST_F(FinPIStaffRecordTest, ShapeNotesOfAStaffWithoutTheFlagAreDeletedOnCommit) {
    EDTShapeNotes2012 whole{};
    whole.words0[1] = 5;
    // Here a detail exists but the staff never had the flag, and Commit deletes the detail.
    Put(kShapeTag, DetailId(3, 1, 0), whole, EDTShapeNotes2012_VERSION);
    FinPIStaff staff(3, 0, 0);
    EXPECT_FALSE(staff.LoadNoteShapes());
    ASSERT_TRUE(staff.Commit());
    EXPECT_FALSE(Exists(kShapeTag, DetailId(3, 1, 0)));
}

// Where the staff record's redirection fields key a dependent.
struct RedirectCase {
    // label names the case. low is the tag word written into the first redirect slot and number is
    // the record number in the second. tag and keyed are where the test actually stores the
    // records. Zeros mean the staff's own 'otNS'/'otDS' tags and its own number 2.
    const char* label;
    utwobyte low;
    utwobyte number;
    EXTAG tag;
    CMPER keyed;
};

class StaffRedirectTest : public FinPIStaffRecordTest, public ::testing::WithParamInterface<RedirectCase> {};

TEST_P(StaffRedirectTest, NamePositionAndDrumStaffAreReadWhereTheStaffSays) {
    const RedirectCase& c = GetParam();
    EditStaff(2, [&](EDTStaffSpec2012& spec) {
        spec.fullNamePositionRedirect[0] = c.low;
        spec.fullNamePositionRedirect[1] = c.number;
        // The drum staff's tag is the next letter's: 'Ya' for 'Xa'.
        spec.drumStaffRedirect[0] = c.low != 0 ? static_cast<utwobyte>(c.low + 0x0100) : utwobyte{0};
        spec.drumStaffRedirect[1] = c.number;
        spec.flags |= FinPIStaff::kPercussionFlag;
    });
    MyEDTNamePos pos{};
    pos.words0[0] = 36;
    // For OtherTagAndNumber the name position goes under 'otXa' number 5 and the drum staff under
    // 'otYa' number 5. OR-ing 0x0100 into the tag matches the 0x0100 added to the redirect word.
    Put(c.tag == 0 ? 'otNS' : c.tag, OtherId(c.keyed, 0), pos, MyEDTNamePos_VERSION);
    EDTDrumStaff2010 drum{};
    drum.percussionMap = 8;
    Put(c.tag == 0 ? 'otDS' : c.tag | 0x0100, OtherId(c.keyed, 0), drum, EDTDrumStaff2010_VERSION);
    FinPIStaff staff(2, 0, 0);
    // No load call is made: constructing the staff follows both redirects, and Cmper1 shows which
    // number the name position was read from.
    ASSERT_TRUE(staff.FullNamePos().IsLoaded());
    EXPECT_EQ(staff.FullNamePos().words0[0], 36);
    EXPECT_EQ(staff.FullNamePos().Cmper1(), c.keyed);
    ASSERT_TRUE(staff.DrumStaff().IsLoaded());
    EXPECT_EQ(staff.DrumStaff().percussionMap, 8);
}

INSTANTIATE_TEST_SUITE_P(Redirections, StaffRedirectTest,
                         ::testing::Values(RedirectCase{"OwnTagsAndNumber", 0, 0, 0, 2},
                                           RedirectCase{"OtherNumber", 0, 9, 0, 9},
                                           RedirectCase{"OtherTag", 'Xa', 0, 'otXa', 2},
                                           RedirectCase{"OtherTagAndNumber", 'Xa', 5, 'otXa', 5}),
                         CaseLabel);

TEST_F(FinPIStaffRecordTest, ATablatureStaffNumbersTheInstrumentItWrites) {
    EditStaff(1, [](EDTStaffSpec2012& spec) { spec.flags |= FinPIStaff::kTablatureFlag; });
    // GetTabInstrument hands out an instrument the test can change; Commit writes it and stores
    // its number in fretInstrument.
    FinPIStaff staff(1, 0, 0);
    staff.GetTabInstrument().words0[0] = 6;
    ASSERT_TRUE(staff.Commit());
    const EDTStaffSpec2012 spec = StoredStaff(1);
    ASSERT_NE(spec.fretInstrument, 0);
    EDTFretInstrument2012 instrument{};
    ASSERT_TRUE(Stored(EDTFretInstrument2012_TAG, OtherId(static_cast<CMPER>(spec.fretInstrument), 0),
                       instrument, EDTFretInstrument2012_VERSION));
    EXPECT_EQ(instrument.words0[0], 6);
}

TEST_F(FinPIStaffRecordTest, ATablatureStaffWithoutAnInstrumentLosesTheFlag) {
    EditStaff(1, [](EDTStaffSpec2012& spec) {
        spec.flags |= FinPIStaff::kTablatureFlag;
        // Instrument 4 is never stored, so it does not load, and Commit drops both the tablature
        // flag and the stale number.
        spec.fretInstrument = 4;
    });
    FinPIStaff staff(1, 0, 0);
    EXPECT_FALSE(staff.GetTabInstrument().IsLoaded());
    ASSERT_TRUE(staff.Commit());
    const EDTStaffSpec2012 spec = StoredStaff(1);
    EXPECT_EQ(spec.flags & FinPIStaff::kTablatureFlag, 0);
    EXPECT_EQ(spec.fretInstrument, 0);
}

TEST_F(FinPIStaffRecordTest, AStaffMadeThroughItsRawRecordIsLoaded) {
    // Staff 5 does not exist in the three-staff document. Create writes it from the fields set on
    // the object and leaves the object loaded.
    FinPIStaff staff(5, 1);
    staff.lineCount = 5;
    staff.middleLine = -4;
    ASSERT_TRUE(staff.Create());
    EXPECT_TRUE(staff.IsLoaded());
    const EDTStaffSpec2012 spec = StoredStaff(5);
    EXPECT_EQ(spec.lineCount, 5);
    EXPECT_EQ(spec.middleLine, -4);
}

TEST_F(FinPIStaffRecordTest, DeletingTheStaffDeletesWhatHangsOffIt) {
    SetStaffName(3, u"Bassoon");
    SetStaffName(3, u"Bsn.", true);
    EditStaff(3, [](EDTStaffSpec2012& spec) { spec.flags |= FinPIStaff::kPercussionFlag; });
    MyEDTNamePos pos{};
    pos.words0[1] = 3;
    Put('otNS', OtherId(3, 0), pos, MyEDTNamePos_VERSION);
    EDTDrumStaff2010 drum{};
    drum.percussionMap = 2;
    Put('otDS', OtherId(3, 0), drum, EDTDrumStaff2010_VERSION);
    EDTShapeNotes2012 shapes{};
    shapes.words0[0] = 1;
    Put(kShapeTag, DetailId(3, 3, 0), shapes, EDTShapeNotes2012_VERSION);
    FinPIStaff staff(3, 0, 0);
    // Delete must remove the staff record and every dependent put above: both name texts, the raw
    // text, name position, drum staff and shape-note detail.
    ASSERT_TRUE(staff.Delete());
    for (const auto& [tag, id] :
         std::vector<std::pair<EXTAG, EDataID>>{{EDTStaffSpec2012_TAG, OtherId(3, 0)},
                                                {EDTTextBlock2004_TAG, OtherId(31, 0)},
                                                {EDTTextBlock2004_TAG, OtherId(32, 0)},
                                                {'txbl', OtherId(31, 0)},
                                                {'otNS', OtherId(3, 0)},
                                                {'otDS', OtherId(3, 0)},
                                                {kShapeTag, DetailId(3, 3, 0)}}) {
        // The tag is printed in hex to tell which entry is still there.
        EXPECT_FALSE(Exists(tag, id)) << std::hex << tag;
    }
}

TEST_F(FinPIStaffRecordTest, PuttingTheRecordFieldKeepsTheNumbersOfWhatHangsOffIt) {
    EditStaff(1, [](EDTStaffSpec2012& spec) {
        spec.fullNameText = 21;
        spec.fretInstrument = 3;
        spec.drumStaffRedirect[1] = 6;
    });
    FinPIStaff staff(1, 0, 0);
    EDTStaffSpec2012 other{};
    other.fullNameText = 99;
    other.fretInstrument = 98;
    other.drumStaffRedirect[1] = 97;
    other.lineCount = 1;
    // PutField takes lineCount from the given record but keeps the numbers that key the staff's
    // names, instrument and drum staff. A field write therefore cannot repoint dependents at
    // records the staff does not own.
    ASSERT_TRUE(staff.PutField(1, 1, &other, sizeof other));
    EXPECT_EQ(staff.lineCount, 1);
    EXPECT_EQ(staff.fullNameText, 21);
    EXPECT_EQ(staff.fretInstrument, 3);
    EXPECT_EQ(staff.drumStaffRedirect[1], 6);
}

TEST_F(FinPIStaffRecordTest, AbsentDependentsAreOneZeroByteAndFieldsEndAfterTheFont) {
    const FinPIStaff staff(1, 0, 0);
    // Staff 1 has none of the dependents behind these fields. Each reports size 1 and writes a
    // single zero byte over the 0xAA preset.
    for (short field : {2, 3, 6, 7, 10, 11}) {
        EXPECT_EQ(staff.GetFieldSize(field, 1), 1) << field;
        unsigned char byte = 0xAA;
        EXPECT_TRUE(staff.GetField(field, 1, &byte, 1)) << field;
        EXPECT_EQ(byte, 0) << field;
    }
    EXPECT_EQ(staff.GetFieldSize(4, 1), 12);
    // Field 13 lies past the last field: size 0 and GetField fails.
    EXPECT_EQ(staff.GetFieldSize(13, 1), 0);
    unsigned char byte = 0;
    EXPECT_FALSE(staff.GetField(13, 1, &byte, 1));
}

TEST_F(FinPIStaffRecordTest, ASerializedStaffCarriesWhatHangsOffItIntoAnotherDocument) {
    SetStaffName(2, u"^font(Times)Clarinet in B^flat()");
    SetStaffName(2, u"Cl.", true);
    EditStaff(2, [](EDTStaffSpec2012& spec) {
        spec.flags |= FinPIStaff::kTablatureFlag | FinPIStaff::kShapeNotesFlag | FinPIStaff::kPercussionFlag;
        spec.fretInstrument = 2;
        spec.lineCount = 4;
    });
    EDTFretInstrument2012 instrument{};
    instrument.words0[5] = 12;
    Put(EDTFretInstrument2012_TAG, OtherId(2, 0), instrument, EDTFretInstrument2012_VERSION);
    MyEDTNamePos pos{};
    pos.words0[0] = -40;
    pos.flags = FinPINamePos::kPositionedFlag;
    // Lower-case 'otns' is the tag AbbrNamePos reads back below, as 'otNS' was what FullNamePos
    // read above.
    Put('otns', OtherId(2, 0), pos, MyEDTNamePos_VERSION);
    EDTShapeNotes2012 quarter{};
    quarter.words0[204] = 3;
    Put(kShapeTag, DetailId(2, 3, 0), quarter, EDTShapeNotes2012_VERSION);
    EDTDrumStaff2010 drum{};
    drum.percussionMap = 4;
    Put('otDS', OtherId(2, 0), drum, EDTDrumStaff2010_VERSION);

    FinPIStaff source(2, 0, 0);
    ASSERT_TRUE(source.LoadNames());
    // Names and shape notes are loaded before sizing so the block carries them; the return value
    // is not needed here.
    source.LoadNoteShapes();
    std::vector<unsigned char> block(static_cast<std::size_t>(source.GetSerializedSize()));
    ASSERT_FALSE(block.empty());
    ASSERT_TRUE(source.GetSerialized(block.data(), static_cast<long>(block.size())));

    // The new document replaces the source one; the block alone must rebuild staff 2's dependents
    // under staff 1 once PutSerialized and Commit have run.
    NewDocument(2, 2);
    FinPIStaff target(1, 0, 0);
    ASSERT_TRUE(target.PutSerialized(block.data(), static_cast<long>(block.size())));
    ASSERT_TRUE(target.Commit());

    FinPIStaff copy(1, 0, 0);
    EXPECT_EQ(copy.lineCount, 4);
    ASSERT_TRUE(copy.LoadNames());
    EXPECT_EQ(NameOf(copy.FullName()), u"^font(Times)Clarinet in B^flat()");
    EXPECT_EQ(NameOf(copy.AbbrName()), u"Cl.");
    ASSERT_TRUE(copy.AbbrNamePos().IsLoaded());
    EXPECT_EQ(copy.AbbrNamePos().words0[0], -40);
    EXPECT_EQ(copy.AbbrNamePos().flags, FinPINamePos::kPositionedFlag);
    ASSERT_TRUE(copy.GetTabInstrument().IsLoaded());
    EXPECT_EQ(copy.GetTabInstrument().words0[5], 12);
    ASSERT_TRUE(copy.DrumStaff().IsLoaded());
    EXPECT_EQ(copy.DrumStaff().percussionMap, 4);
    EDTShapeNotes2012 stored{};
    // The shape-note detail is keyed by the target's number 1, not the source's 2, and only the
    // entry the source had is present.
    ASSERT_TRUE(Stored(kShapeTag, DetailId(1, 3, 0), stored, EDTShapeNotes2012_VERSION));
    EXPECT_EQ(stored.words0[204], 3);
    EXPECT_FALSE(Exists(kShapeTag, DetailId(1, 0, 0))) << "only the details the source had";
    // Called without a buffer on both staves; equal results show the copy's font matches the
    // source's after the move between documents.
    long sourceFont = source.GetFontNameForSerialization(source.font, nullptr, 0);
    EXPECT_EQ(copy.GetFontNameForSerialization(copy.font, nullptr, 0), sourceFont);
}

struct StepDistanceCase {
    const char* label;
    // lines is the standard line count, position is in staff steps, and distance and onLine are
    // what DistanceFromStaff returns and writes.
    utwobyte lines;
    short position;
    short distance;
    short onLine;
    tbool inStaff;
};

class StaffStepDistanceTest : public FinPIStaffRecordTest,
                              public ::testing::WithParamInterface<StepDistanceCase> {};

TEST_P(StaffStepDistanceTest, CountsStepsBeyondTheOuterLines) {
    const StepDistanceCase& c = GetParam();
    EditStaff(1, [&](EDTStaffSpec2012& spec) {
        // customLine 0 makes the staff use lineCount standard lines.
        spec.customLine = 0;
        spec.lineCount = c.lines;
    });
    const FinPIStaff staff(1, 0, 0);
    // Preset to -1 so the test shows DistanceFromStaff writes onLine in every case, including 0.
    short onLine = -1;
    EXPECT_EQ(staff.DistanceFromStaff(c.position, &onLine), c.distance);
    EXPECT_EQ(onLine, c.onLine);
    EXPECT_EQ(staff.IsLineInStaff(c.position), c.inStaff);
}

// With five lines the top line is at 0 and the bottom at -8. Position 2 is two steps above the top
// (2), -10 is two below the bottom (-2), and anything between gives 0. Positions 15 and -23 give
// ±2048 instead of their step counts, as does any position on a staff with no lines.
INSTANTIATE_TEST_SUITE_P(Positions, StaffStepDistanceTest,
                         ::testing::Values(StepDistanceCase{"TwoAboveTheTopLine", 5, 2, 2, 0, 0},
                                           StepDistanceCase{"OnTheTopLine", 5, 0, 0, 1, 1},
                                           StepDistanceCase{"Inside", 5, -3, 0, 0, 1},
                                           StepDistanceCase{"OnTheBottomLine", 5, -8, 0, 1, 1},
                                           StepDistanceCase{"TwoBelowTheBottomLine", 5, -10, -2, 0, 0},
                                           StepDistanceCase{"FarAbove", 5, 15, 2048, 0, 0},
                                           StepDistanceCase{"FarBelow", 5, -23, -2048, 0, 0},
                                           StepDistanceCase{"NoLinesAbove", 0, 1, 2048, 0, 0},
                                           StepDistanceCase{"NoLinesBelow", 0, -1, -2048, 0, 0}),
                         CaseLabel);

TEST_F(FinPIStaffRecordTest, TheNextFrettedInstrumentIsTheNumberAfterThisOnesStrings) {
    EDTFretInstrument2012 instrument{};
    for (CMPER number : {CMPER{1}, CMPER{4}}) {
        instrument.words0[0] = static_cast<twobyte>(number * 10);
        Put(EDTFretInstrument2012_TAG, OtherId(number, 0), instrument, EDTFretInstrument2012_VERSION);
    }
    const EDTOther12 string{};
    // Instrument 1 gets three strings (sub-numbers 0 to 2) and instrument 4 gets one.
    for (EDataID id : {OtherId(1, 0), OtherId(1, 1), OtherId(1, 2), OtherId(4, 0)}) {
        Put(FinPIFretInstrument::kStringTag, id, string, FinPIFretInstrument::kStringVersion);
    }
    FinPIFretInstrument walk(1);
    ASSERT_TRUE(walk.Load());
    // LoadNext lands on 4, the number after instrument 1's three strings. words0[0] of 40 confirms
    // the record read; instrument 4 has nothing after it.
    ASSERT_TRUE(walk.LoadNext());
    EXPECT_EQ(walk.Cmper1(), 4);
    EXPECT_EQ(walk.words0[0], 40);
    EXPECT_FALSE(walk.LoadNext());
}

}  // namespace
