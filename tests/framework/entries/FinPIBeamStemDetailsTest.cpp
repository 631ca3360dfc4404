/*
 * Tests for details that hang off a single entry: beam extensions, stem alterations and beam
 * stubs. Each test builds a one-entry or two-entry frame with SetFrame and calls Load before At
 * hands out entries. Records are attached under a tag before the detail objects that read them are
 * made. The expectations cover when each detail counts as empty, how an extension limits unbroken
 * beams, and when the entry's stem-details flag is set or cleared as details are committed and
 * deleted.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "CaseNames.h"
#include "DetailsTest.h"
#include "FinPIBeamExtension.h"
#include "FinPIBeamStubDirection.h"
#include "FinPIStemAlt.h"

namespace {

using case_names::PrintTo;

class FinPIBeamStemDetailsTest : public DetailsTest {};

// As the cases show, an extension is empty when its flags are zero or when left and right are both
// zero; a length of either sign counts.
struct ExtensionCase {
    const char* label;
    twobyte left, right;
    utwobyte flags;
    bool empty;
};

class FinPIBeamExtensionEmptyTest : public DetailsTest,
                                    public ::testing::WithParamInterface<ExtensionCase> {};

TEST_P(FinPIBeamExtensionEmptyTest, EmptyWithoutLevelsOrWithoutLength) {
    SetFrame(1, 1, 0, {Note(512)});
    Load();
    FinPIBeamExtension detail(At(0), -1);
    detail.left = GetParam().left;
    detail.right = GetParam().right;
    detail.flags = GetParam().flags;
    EXPECT_EQ(static_cast<bool>(detail.IsEmpty()), GetParam().empty);
}

INSTANTIATE_TEST_SUITE_P(Extensions, FinPIBeamExtensionEmptyTest,
                         ::testing::Values(ExtensionCase{"NoLevel", 10, 10, 0, true},
                                           ExtensionCase{"NoLength", 0, 0, 0x0800, true},
                                           ExtensionCase{"LeftOnly", 10, 0, 0x0800, false},
                                           ExtensionCase{"RightOnly", 0, -4, 0x0200, false}),
                         CaseLabel);

// dflt is what MaxUnbrokenBeam answers when the extension sets no limit.
struct UnbrokenCase {
    const char* label;
    twobyte left, right;
    utwobyte flags;
    short dflt;
    short expected;
};

class FinPIBeamExtensionUnbrokenTest : public DetailsTest,
                                       public ::testing::WithParamInterface<UnbrokenCase> {};

// The cases trace the rule. With 0x0800 set and both sides extended, 0x0200 gives level 0 and each
// lower bit is one level higher: 0x0100 is 1, 0x0040 is 3, 0x0001 is 9. The lowest level set wins,
// so 0x0100|0x0040 gives 1. A level at or past dflt gives dflt, as 0x0020 (level 4) with dflt 3
// gives 3.
TEST_P(FinPIBeamExtensionUnbrokenTest, OnlyAnExtensionOnBothSidesThatBreaksBeamsLimitsThem) {
    const UnbrokenCase& c = GetParam();
    SetFrame(1, 1, 0, {Note(512)});
    Load();
    FinPIBeamExtension detail(At(0), -1);
    detail.left = c.left;
    detail.right = c.right;
    detail.flags = c.flags;
    EXPECT_EQ(detail.MaxUnbrokenBeam(c.dflt), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Extensions, FinPIBeamExtensionUnbrokenTest,
    ::testing::Values(UnbrokenCase{"FirstLevelWithItsBit", 6, -6, 0x0800 | 0x0100 | 0x0040, 4, 1},
                      UnbrokenCase{"LevelZero", 1, -1, 0x0800 | 0x0200, 4, 0},
                      UnbrokenCase{"NoLeftExtension", 0, -6, 0x0800 | 0x0200, 4, 4},
                      UnbrokenCase{"NoRightExtension", 6, 0, 0x0800 | 0x0200, 4, 4},
                      UnbrokenCase{"NotBreaking", 6, -6, 0x0200, 4, 4},
                      UnbrokenCase{"BitBeyondTheDefault", 6, -6, 0x0800 | 0x0020, 3, 3},
                      UnbrokenCase{"NoLevelBit", 6, -6, 0x0800, 4, 4},
                      UnbrokenCase{"LastLevelOfManyBeams", 6, -6, 0x0800 | 0x0001, 40, 9}),
    CaseLabel);

// The entry already carries FX_ENTRY_BEAM_EXTENSION, yet without a record nothing needs it. A
// record with a length under the down tag makes it needed.
TEST_F(FinPIBeamStemDetailsTest, ABeamExtensionUnderEitherTagKeepsItsFlag) {
    SetFrame(1, 1, 0, {Note(512, FX_ENTRY_BEAM_EXTENSION)});
    Load();
    EXPECT_FALSE(FinPIBeamExtension(At(0), -1).EntryNeedsFlag());
    EDTBeamExtension record{};
    record.left = 4;
    Attach(0, BeamExtensionDown_TAG, record);
    EXPECT_TRUE(FinPIBeamExtension(At(0), -1).EntryNeedsFlag());
}

TEST_F(FinPIBeamStemDetailsTest, StemAlterationsAreOnePerTagAndEmptyWithoutOffsets) {
    SetFrame(1, 1, 0, {Note(512, FX_ENTRY_STEM_DETAILS), Note(512, FX_ENTRY_STEM_DETAILS)});
    Load();
    STHG unbeamed{};
    unbeamed.upOffset = 12;
    STHG beamed{};
    beamed.downOffset = -6;
    Attach(0, UnbeamedStem_TAG, unbeamed);
    Attach(0, BeamedStem_TAG, beamed);
    STHG old{};
    old.upOffset = 3;
    Attach(1, UnbeamedStem_TAG, old);

    FinPIEntryPtr source = At(0);
    FinPIEntryPtr target = At(1);
    FinPIStemAlt from(source, UnbeamedStem_TAG, -1);
    // IsSame is true against the target's unbeamed record despite its different offset (3 against
    // 12), and false across tags. So identity here follows the tag, not the values.
    ASSERT_TRUE(from.LoadInci(0));
    EXPECT_TRUE(from.IsSame(FinPIStemAlt(target, UnbeamedStem_TAG, -1)));
    EXPECT_FALSE(from.IsSame(FinPIStemAlt(target, BeamedStem_TAG, -1)));

    tbool changed = 0;
    // The copy replaces the target's single unbeamed record rather than adding one, and it leaves
    // changed at zero.
    ASSERT_TRUE(FinPIStemAlt(target, UnbeamedStem_TAG, -1).CopyDetail(from, target, 0, 1, 0, &changed));
    EXPECT_FALSE(changed);
    const auto copied = Records<STHG>(1, UnbeamedStem_TAG);
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0].upOffset, 12);

    FinPIStemAlt detail(target, UnbeamedStem_TAG, -1);
    EXPECT_TRUE(detail.IsEmpty());
    // Only some words decide emptiness: words4[2] does, words4[0] alone does not.
    detail.words4[2] = 1;
    EXPECT_FALSE(detail.IsEmpty());
    detail.words4[2] = 0;
    detail.words4[0] = 1;
    EXPECT_TRUE(detail.IsEmpty());
}

TEST_F(FinPIBeamStemDetailsTest, TheStemFlagStaysWhileAnyStemOrBeamDetailRemains) {
    SetFrame(1, 1, 0, {Note(512)});
    Load();
    FinPIEntryPtr entry = At(0);
    FinPIStemAlt stem(entry, BeamedStem_TAG, -1);
    stem.upOffset = 4;
    ASSERT_TRUE(stem.Commit(entry));
    FinPIBeamStubDirection stub(entry, -1);
    // A default stub, all zeros, still commits and so counts as a remaining detail.
    ASSERT_TRUE(stub.Commit(entry));
    EXPECT_EQ(Flags(0) & FX_ENTRY_STEM_DETAILS, FX_ENTRY_STEM_DETAILS);

    // The flag is cleared only when the last stem or beam detail is deleted, not when the first
    // one goes.
    ASSERT_TRUE(stem.Delete(entry));
    EXPECT_EQ(Flags(0) & FX_ENTRY_STEM_DETAILS, FX_ENTRY_STEM_DETAILS);
    ASSERT_TRUE(stub.Delete(entry));
    EXPECT_EQ(Flags(0) & FX_ENTRY_STEM_DETAILS, 0u);
}

TEST_F(FinPIBeamStemDetailsTest, AnAllZeroBeamStubIsSavedNeverDeleted) {
    SetFrame(1, 1, 0, {Note(512)});
    Load();
    FinPIEntryPtr entry = At(0);
    FinPIBeamStubDirection stub(entry, -1);
    ASSERT_TRUE(stub.Commit(entry));
    ASSERT_EQ(Count(0, BEAMSTUB_TAG), 1u);
    ASSERT_TRUE(stub.LoadInci(0));
    // Committing the all-zero stub again rewrites the same record: the count stays at one and the
    // flag stays set.
    ASSERT_TRUE(stub.Commit(entry));
    EXPECT_EQ(Count(0, BEAMSTUB_TAG), 1u);
    EXPECT_EQ(Flags(0) & FX_ENTRY_STEM_DETAILS, FX_ENTRY_STEM_DETAILS);
}

}  // namespace
