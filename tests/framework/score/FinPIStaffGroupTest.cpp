/*
 * Checks staff groups: records spanning a range of staves in an instrument list, whose full and
 * abbreviated names live in separate text blocks numbered by fullNameText and abbrNameText. Load,
 * Commit, Delete and Create keep the record and its name blocks in step, and a failed block write
 * or delete stops the record change. Slots are the positions of the start and end staves in the
 * list's order, so reordering a list changes them. Further tests fit a group from list 3 into list
 * 2 (staves 4 and 5), copy attributes, place the abbreviated name, serialize groups and their
 * fields, and resolve multi-staff instruments and instrument names.
 */
#include <string>
#include <vector>

#include "CaseNames.h"
#include "FXSim.h"
#include "FinPIStaff.h"
#include "FinPIStaffGroup.h"
#include "ScoreTest.h"
#include "StaffGroupRecords.h"
#include "StaffNameRecords.h"

namespace {

using case_names::PrintTo;

std::u16string Text(const FinPIText& text) {
    // An absent name can give a null text, which becomes an empty string so tests can compare it.
    return text.RawText().Text() ? std::u16string(text.RawText().Text()) : std::u16string();
}

// Six staves in score order; list 2 holds staves 4 and 5 only.
class FinPIStaffGroupTest : public ScoreTest {
protected:
    void SetUp() override {
        ScoreTest::SetUp();
        NewDocument(6, 40);
        SetList(2, {4, 5});
    }
};

TEST_F(FinPIStaffGroupTest, LoadReadsTheRecordItsSlotsAndItsNames) {
    // In reversed order staff 2 sits in slot 5 and staff 4 in slot 3, so the first slot can exceed
    // the last.
    SetList(0, {6, 5, 4, 3, 2, 1});
    PutGroup({.group = 3, .start = 2, .end = 4, .fullName = u"Strings", .abrvName = u"Str."});
    FinPIStaffGroup group(3);
    ASSERT_TRUE(group.Load());
    EXPECT_EQ(group.startStaff, 2);
    EXPECT_EQ(group.FirstSlot(), 5);
    EXPECT_EQ(group.LastSlot(), 3);
    EXPECT_EQ(Text(group.FullName()), u"Strings");
    EXPECT_EQ(Text(group.AbrvName()), u"Str.");
}

TEST_F(FinPIStaffGroupTest, AGroupWithoutAnAbbreviatedNameLoadsWithAnEmptyOne) {
    // With no abbreviated name the load still succeeds, leaving that name unloaded, numbered
    // 0xFFFF and empty.
    PutGroup({.group = 1, .start = 1, .end = 2, .fullName = u"Winds"});
    FinPIStaffGroup group(1);
    ASSERT_TRUE(group.Load());
    EXPECT_FALSE(group.AbrvName().IsLoaded());
    EXPECT_EQ(group.AbrvName().Cmper1(), 0xFFFF);
    EXPECT_EQ(Text(group.AbrvName()), u"");
}

TEST_F(FinPIStaffGroupTest, ANameThatDoesNotLoadFailsTheLoad) {
    const EDTGroupSpec record = PutGroup({.group = 1, .start = 1, .end = 2, .fullName = u"Winds"});
    // Removing the full name's text block behind the record makes the whole Load fail.
    EDataID id = OtherId(static_cast<CMPER>(record.fullNameText), 0);
    ASSERT_TRUE(FX_DeleteEData('txbl', &id, 0x11000000));
    EXPECT_FALSE(FinPIStaffGroup(1).Load());
}

TEST_F(FinPIStaffGroupTest, AWalkStopsAtTheEndOfItsInstrumentList) {
    // The walk over list 2 yields groups 1 and 4 but never list 3's group 1, and ends unloaded
    // with cmper1 still 2 and cmper2 set to 0xFFFF.
    PutGroup({.list = 2, .group = 1, .start = 4, .end = 5});
    PutGroup({.list = 2, .group = 4, .start = 5, .end = 5});
    PutGroup({.list = 3, .group = 1, .start = 1, .end = 1});
    FinPIStaffGroup group(0);
    group.SetCmper1(2);
    std::vector<CMPER> seen;
    while (group.LoadNext()) {
        seen.push_back(group.Cmper2());
    }
    EXPECT_EQ(seen, (std::vector<CMPER>{1, 4}));
    EXPECT_EQ(group.Cmper1(), 2);
    EXPECT_EQ(group.Cmper2(), 0xFFFF);
    EXPECT_FALSE(group.IsLoaded());
}

TEST_F(FinPIStaffGroupTest, CommitWritesTheNamesAndTheRecordNamingThem) {
    // Committing a new group stores the full name in a new block and records its number, while
    // abbrNameText stays 0 because no abbreviated name was set.
    FinPIStaffGroup group(2);
    group.startStaff = 1;
    group.endStaff = 3;
    group.FullName().RawText().SetRawText(u"Brass");
    ASSERT_TRUE(group.Commit());
    FinPIStaffGroup read(2);
    ASSERT_TRUE(read.Load());
    EXPECT_EQ(read.endStaff, 3);
    EXPECT_EQ(Text(read.FullName()), u"Brass");
    EXPECT_NE(read.fullNameText, 0);
    EXPECT_EQ(read.abbrNameText, 0);
    EXPECT_EQ(read.LastSlot(), 3);
}

TEST_F(FinPIStaffGroupTest, AnEmptiedNameIsDeletedAndNoLongerNamed) {
    const EDTGroupSpec record = PutGroup({.group = 1, .start = 1, .end = 2, .fullName = u"Winds"});
    FinPIStaffGroup group(1);
    ASSERT_TRUE(group.Load());
    // A null name makes Commit delete the old block and zero fullNameText.
    group.FullName().RawText().SetRawText(nullptr);
    ASSERT_TRUE(group.Commit());
    FinPIStaffGroup read(1);
    ASSERT_TRUE(read.Load());
    EXPECT_EQ(read.fullNameText, 0);
    EXPECT_FALSE(BlockExists(static_cast<CMPER>(record.fullNameText)));
}

TEST_F(FinPIStaffGroupTest, ANameThatCannotBeWrittenLeavesTheRecordUnwritten) {
    PutGroup({.group = 1, .start = 1, .end = 2, .fullName = u"Winds"});
    FinPIStaffGroup group(1);
    ASSERT_TRUE(group.Load());
    group.endStaff = 6;
    group.AbrvName().RawText().SetRawText(u"Wi.");
    // Failing the first text block creation makes Commit fail before the record is written, so the
    // reread record still ends at staff 2 and names no abbreviation.
    FXSim_FailCall("FX_CreateEData", 0, 'txbl', 0);
    EXPECT_FALSE(group.Commit());
    FinPIStaffGroup read(1);
    ASSERT_TRUE(read.Load());
    EXPECT_EQ(read.endStaff, 2);
    EXPECT_EQ(read.abbrNameText, 0);
}

TEST_F(FinPIStaffGroupTest, DeleteRemovesTheNamesAndTheRecord) {
    const EDTGroupSpec record =
        PutGroup({.group = 1, .start = 1, .end = 2, .fullName = u"Winds", .abrvName = u"Wi."});
    FinPIStaffGroup group(1);
    ASSERT_TRUE(group.Load());
    // The record and both of its name blocks go.
    ASSERT_TRUE(group.Delete());
    EXPECT_FALSE(GroupExists(0, 1));
    EXPECT_FALSE(BlockExists(static_cast<CMPER>(record.fullNameText)));
    EXPECT_FALSE(BlockExists(static_cast<CMPER>(record.abbrNameText)));
}

TEST_F(FinPIStaffGroupTest, ANameThatCannotBeDeletedKeepsTheRecord) {
    PutGroup({.group = 1, .start = 1, .end = 2, .fullName = u"Winds"});
    FinPIStaffGroup group(1);
    ASSERT_TRUE(group.Load());
    // When a name block cannot be deleted, Delete fails and the record stays.
    FXSim_FailCall("FX_DeleteEData", 0, 'txbl', 0);
    EXPECT_FALSE(group.Delete());
    EXPECT_TRUE(GroupExists(0, 1));
}

TEST_F(FinPIStaffGroupTest, CreateWorksOutTheSlots) {
    // In this order staff 1 is in slot 3 and staff 4 in slot 4, and Create works the slots out
    // itself.
    SetList(0, {3, 2, 1, 4, 5, 6});
    FinPIStaffGroup group(5);
    group.startStaff = 1;
    group.endStaff = 4;
    ASSERT_TRUE(group.Create());
    EXPECT_EQ(group.FirstSlot(), 3);
    EXPECT_EQ(group.LastSlot(), 4);
    EXPECT_TRUE(GroupExists(0, 5));
}

// One row of fitting a staff range from list 3 into list 2, which holds staves 4 and 5, with the
// expected result and slots.
struct FitCase {
    const char* name;
    std::vector<twobyte> sourceList;  // list 3, in slot order
    twobyte start, end;
    bool fits;
    twobyte fittedStart, fittedEnd;
    twobyte firstSlot, lastSlot;  // in list 2: 0 when nothing was fitted
};

class FitIntoListTest : public FinPIStaffGroupTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitIntoListTest, KeepsTheStavesThatAreInBothLists) {
    const FitCase& c = GetParam();
    SetList(3, c.sourceList);
    FinPIStaffGroup group(1);
    group.SetCmper1(2);
    // Start and end 9 mark untouched fields, which failing cases expect to find unchanged.
    group.startStaff = 9;
    group.endStaff = 9;
    EXPECT_EQ(group.FitIntoIUList(c.start, c.end, 3) != 0, c.fits);
    EXPECT_EQ(group.startStaff, c.fittedStart);
    EXPECT_EQ(group.endStaff, c.fittedEnd);
    EXPECT_EQ(group.FirstSlot(), c.firstSlot);
    EXPECT_EQ(group.LastSlot(), c.lastSlot);
}

// In OneStaffLeft, staves 1-6 in list 3 skip the absent staff 4, and only staff 5 is also in list
// 2, giving 5-5 at slot 2 of list 2. Staff 5 is missing from list 3 in the last case, so the fit
// fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitIntoListTest,
    ::testing::Values(FitCase{"OnlyTheMiddleSlotsExistThere", {1, 2, 3, 4, 5, 6}, 3, 6, true, 4, 5, 1, 2},
                      FitCase{"OneStaffLeft", {1, 2, 3, 5, 6}, 1, 6, true, 5, 5, 2, 2},
                      FitCase{"AOneStaffGroup", {1, 2, 3, 4, 5, 6}, 5, 5, true, 5, 5, 2, 2},
                      FitCase{"AOneStaffGroupNotInThisList", {1, 2, 3, 4, 5, 6}, 2, 2, false, 9, 9, 0, 0},
                      FitCase{"NoStaffInBoth", {1, 2, 3, 4, 5, 6}, 1, 3, false, 9, 9, 0, 0},
                      FitCase{"StartAfterEnd", {1, 2, 3, 4, 5, 6}, 5, 4, false, 9, 9, 0, 0},
                      FitCase{"StaffNotInTheSourceList", {1, 2, 3}, 1, 5, false, 9, 9, 0, 0}),
    CaseLabel);

TEST_F(FinPIStaffGroupTest, CopyAttributesTakesTheOtherGroupFittedIntoThisList) {
    SetList(3, {1, 2, 3, 4, 5, 6});
    // The target's full name block is kept: after copying, fullNameText still numbers it, and
    // Commit writes the source's texts into it.
    const EDTGroupSpec own = PutGroup({.list = 2, .group = 1, .start = 4, .end = 4, .fullName = u"Old"});
    PutGroup({.list = 3,
              .group = 2,
              .start = 3,
              .end = 6,
              .lastMeasure = 12,
              .fullName = u"Strings",
              .abrvName = u"Str."});
    FinPIStaffGroup source(2);
    source.SetCmper1(3);
    ASSERT_TRUE(source.Load());
    FinPIStaffGroup target(1);
    target.SetCmper1(2);
    ASSERT_TRUE(target.Load());
    ASSERT_TRUE(target.CopyAttributes(source));
    // Source staves 3-6 fitted into list 2 give 4-5, and lastMeasure 12 is copied with them.
    EXPECT_EQ(target.startStaff, 4);
    EXPECT_EQ(target.endStaff, 5);
    EXPECT_EQ(target.lastMeasure, 12);
    EXPECT_EQ(target.fullNameText, own.fullNameText);
    EXPECT_EQ(target.abbrNameText, 0);
    ASSERT_TRUE(target.Commit());
    FinPIStaffGroup read(1);
    read.SetCmper1(2);
    ASSERT_TRUE(read.Load());
    EXPECT_EQ(Text(read.FullName()), u"Strings");
    EXPECT_EQ(Text(read.AbrvName()), u"Str.");
    EXPECT_EQ(read.fullNameText, own.fullNameText);
}

TEST_F(FinPIStaffGroupTest, CopyAttributesOfAGroupThatDoesNotFitChangesNothing) {
    // None of staves 1-3 is in list 2, so the copy fails and the target keeps its start staff and
    // empty name.
    SetList(3, {1, 2, 3});
    PutGroup({.list = 3, .group = 2, .start = 1, .end = 3, .fullName = u"Winds"});
    FinPIStaffGroup source(2);
    source.SetCmper1(3);
    ASSERT_TRUE(source.Load());
    FinPIStaffGroup target(1);
    target.SetCmper1(2);
    target.startStaff = 4;
    EXPECT_FALSE(target.CopyAttributes(source));
    EXPECT_EQ(target.startStaff, 4);
    EXPECT_EQ(Text(target.FullName()), u"");
}

TEST_F(FinPIStaffGroupTest, CopyAttributesOfAnotherKindOfRecordIsAnError) {
    FinPIStaffGroup target(1);
    const FinPIMultiStaffInstGroup other;
    // A record of another kind fails the cast, and the call leaves a pending error naming the
    // function.
    EXPECT_FALSE(target.CopyAttributes(other));
    EXPECT_EQ(PendingFunction(),
              KeptName("virtual tbool FinPIStaffGroup::CopyAttributes(const FinPIViriziData&)"));
    EXPECT_EQ(PendingText(), "dynamic_cast failed.");
}

TEST_F(FinPIStaffGroupTest, SetAbrvNamePosSetsThePositionAndItsBits) {
    FinPIStaffGroup group(1);
    // With last argument 0 the call gives flags 0x4000 plus 7 shifted left by 3 and flags2 just 2
    // shifted left by 2. With last argument 1, flags2 also gets 0x4000.
    group.flags2 = 0x4000;
    group.SetAbrvNamePos(-30, 12, 0x0F, 0x06, 0);
    EXPECT_EQ(group.xPosition, -30);
    EXPECT_EQ(group.yPosition, 12);
    EXPECT_EQ(group.flags, 0x4000 | (7 << 3));
    EXPECT_EQ(group.flags2, 2 << 2);
    group.SetAbrvNamePos(0, 0, 0, 0, 1);
    EXPECT_EQ(group.flags2, 0x4000 | (2 << 2));
}

TEST_F(FinPIStaffGroupTest, TheSerializedGroupMakesTheSameGroupElsewhere) {
    // Staff 1 sits in slot 2 and staff 3 in slot 3. PutSerialized restores these slots before
    // Commit, and the copy gets its own name blocks with the font command kept as written.
    SetList(0, {2, 1, 3, 4, 5, 6});
    PutGroup({.group = 1,
              .start = 1,
              .end = 3,
              .lastMeasure = 20,
              .fullName = u"^font(Times)Strings",
              .abrvName = u"Str."});
    FinPIStaffGroup source(1);
    ASSERT_TRUE(source.Load());
    const long size = source.GetSerializedSize();
    std::vector<char> block(static_cast<std::size_t>(size));
    ASSERT_TRUE(source.GetSerialized(block.data(), size));
    FinPIStaffGroup copy(7);
    ASSERT_TRUE(copy.PutSerialized(block.data(), size));
    EXPECT_EQ(copy.FirstSlot(), 2);
    EXPECT_EQ(copy.LastSlot(), 3);
    ASSERT_TRUE(copy.Commit());
    FinPIStaffGroup read(7);
    ASSERT_TRUE(read.Load());
    EXPECT_EQ(read.lastMeasure, 20);
    EXPECT_EQ(Text(read.FullName()), u"^font(Times)Strings");
    EXPECT_EQ(Text(read.AbrvName()), u"Str.");
    EXPECT_NE(read.fullNameText, source.fullNameText);
}

TEST_F(FinPIStaffGroupTest, AMissingNameSerializesAsOneZeroByte) {
    PutGroup({.group = 1, .start = 1, .end = 3, .fullName = u"Strings"});
    FinPIStaffGroup group(1);
    ASSERT_TRUE(group.Load());
    // The absent abbreviated name in field 3 reads as a single zero byte, while field 2 holds the
    // full name and is longer, and field 6 cannot be read.
    EXPECT_EQ(group.GetFieldSize(3, 1), 1);
    EXPECT_GT(group.GetFieldSize(2, 1), 11);
    char byte = 'x';
    EXPECT_TRUE(group.GetField(3, 1, &byte, 1));
    EXPECT_EQ(byte, 0);
    EXPECT_FALSE(group.GetField(6, 1, &byte, 1));
}

TEST_F(FinPIStaffGroupTest, AShortNameFieldEmptiesTheName) {
    PutGroup({.group = 1, .start = 1, .end = 3, .fullName = u"Strings"});
    FinPIStaffGroup group(1);
    ASSERT_TRUE(group.Load());
    const char byte = 0;
    // A lone zero byte empties the full name, so Commit drops its block and zeroes fullNameText.
    ASSERT_TRUE(group.PutField(2, 1, &byte, 1));
    EXPECT_EQ(Text(group.FullName()), u"");
    ASSERT_TRUE(group.Commit());
    EXPECT_EQ(group.fullNameText, 0);
}

// A piano on staves 2 and 3: its base group 1 holds for measures 1-20, group 2 over the same staves for
// measures 21-40.
class MultiStaffInstrumentTest : public FinPIStaffGroupTest {
protected:
    void SetUp() override {
        FinPIStaffGroupTest::SetUp();
        // Group 3 runs over staves 2-4 from measure 21, so it never covers the same staves as the
        // piano.
        PutInstrument(1, 5, 0, 0, 4);
        PutInstrument(2, 2, 3, 0, 1);
        PutGroup({.group = 1, .start = 2, .end = 3, .lastMeasure = 20, .fullName = u"Piano"});
        PutGroup({.group = 3, .start = 2, .end = 4, .firstMeasure = 21, .fullName = u"Other staves"});
    }
};

TEST_F(MultiStaffInstrumentTest, TheBaseGroupIsTheInstrumentsGroup) {
    FinPIStaffGroup group(0);
    // Staff 3 belongs to the piano, so its base group is group 1, while staff 6 belongs to no
    // instrument.
    ASSERT_TRUE(group.LoadBaseMultiStaffInstrumentGroup(3));
    EXPECT_EQ(group.Cmper2(), 1);
    EXPECT_EQ(Text(group.FullName()), u"Piano");
    EXPECT_FALSE(FinPIStaffGroup(0).LoadBaseMultiStaffInstrumentGroup(6));
}

TEST_F(MultiStaffInstrumentTest, AMeasureBeyondTheBaseGroupFindsTheNamedGroupOverTheSameStaves) {
    PutGroup({.group = 2, .start = 2, .end = 3, .firstMeasure = 21, .fullName = u"Harpsichord"});
    FinPIStaffGroup group(0);
    // Measure 30 lies past group 1's last measure 20, so the named group 2 over staves 2-3
    // answers, while measure 20 still gets the base group.
    ASSERT_TRUE(group.LoadMultiStaffInstrumentGroup(2, 30));
    EXPECT_EQ(Text(group.FullName()), u"Harpsichord");
    ASSERT_TRUE(group.LoadMultiStaffInstrumentGroup(2, 20));
    EXPECT_EQ(Text(group.FullName()), u"Piano");
}

TEST_F(MultiStaffInstrumentTest, AnUnnamedGroupOverTheSameStavesDoesNotServe) {
    // An unnamed group 2 does not count and group 3 spans other staves, so nothing serves at
    // measure 30.
    PutGroup({.group = 2, .start = 2, .end = 3, .firstMeasure = 21});
    EXPECT_FALSE(FinPIStaffGroup(0).LoadMultiStaffInstrumentGroup(2, 30));
}

TEST_F(MultiStaffInstrumentTest, LoadForInstFindsTheRecordListingTheStaff) {
    FinPIMultiStaffInstGroup instrument;
    // Record 2 lists staff 3, and no record lists staff 6.
    ASSERT_TRUE(instrument.LoadForInst(3));
    EXPECT_EQ(instrument.Cmper1(), 2);
    EXPECT_FALSE(FinPIMultiStaffInstGroup().LoadForInst(6));
}

TEST_F(MultiStaffInstrumentTest, TheInstrumentNameIsTheGroupsOrTheStaffsOwn) {
    // Staff 2 takes the group name Piano over its own. Staff 6 loses its font and size commands
    // and, with argument 1, comes back in capitals. Staff 4 has neither a group nor a name, so it
    // gives an empty name.
    SetStaffName(2, u"^font(Times)Right hand");
    SetStaffName(6, u"^font(Times)^size(12)Flute");
    EXPECT_EQ(std::u16string(FinPIStaff(2, 0, 0).GetInstrumentName(0).Text()), u"Piano");
    EXPECT_EQ(std::u16string(FinPIStaff(6, 0, 0).GetInstrumentName(1).Text()), u"FLUTE");
    EXPECT_EQ(std::u16string(FinPIStaff(4, 0, 0).GetInstrumentName(0).Text()), u"");
}

TEST_F(MultiStaffInstrumentTest, TheCompositeStaffTakesTheGroupAtItsMeasure) {
    PutGroup({.group = 2, .start = 2, .end = 3, .firstMeasure = 21, .fullName = u"Harpsichord"});
    // The same staff gets Harpsichord at measure 30 and Piano at measure 0.
    EXPECT_EQ(std::u16string(FinPIStaff(3, 30, 0).GetInstrumentName(0).Text()), u"Harpsichord");
    EXPECT_EQ(std::u16string(FinPIStaff(3, 0, 0).GetInstrumentName(0).Text()), u"Piano");
}

class InstrumentNameLengthTest : public FinPIStaffGroupTest, public ::testing::WithParamInterface<int> {};

TEST_P(InstrumentNameLengthTest, KeepsEveryUnitOfTheName) {
    std::u16string name;
    // The name cycles a to z up to the given length, and each length in the list must come back
    // whole.
    for (int unit = 0; unit < GetParam(); ++unit) {
        name += static_cast<char16_t>(u'a' + unit % 26);
    }
    SetStaffName(1, name);
    EXPECT_EQ(std::u16string(FinPIStaff(1, 0, 0).GetInstrumentName(0).Text()), name);
}

INSTANTIATE_TEST_SUITE_P(Lengths, InstrumentNameLengthTest, ::testing::Values(1, 28, 29, 30, 31, 90),
                         CaseLabel);

}  // namespace
