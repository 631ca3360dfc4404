// Score expressions copied between measures, the kinds a copy takes, the views a copy skips, the places
// an expression belongs to, and a measure's new text expressions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseNames.h"
#include "ExpressionsTest.h"
#include "FXSim.h"
#include "FinPIMeas.h"
#include "FinPIRegion.h"
#include "FinPIScoreExpr.h"
#include "FinPITextExpression.h"
#include "FinPIViriziCache.h"

namespace score_expr_copy_test {

using case_names::PrintTo;

// Definitions made in SetUp with the alignments kFree, kTracking and 0. Alignment 0 gives a
// definition that takes no position in the measure.
constexpr twobyte kCopiedFreeText = 2;
constexpr twobyte kCopiedTrackingText = 3;
constexpr twobyte kCopiedNoEDUText = 4;
// Three measure-item bits passed together as the mask whenever these cases copy expressions.
constexpr ufourbyte kCopiedExpressionKinds = 0x002 | 0x040 | 0x080;

class FinPIScoreExprCopyTest : public ExpressionsTest {
protected:
    void SetUp() override {
        ExpressionsTest::SetUp();
        TextDefinition(kCopiedFreeText, kFree);
        TextDefinition(kCopiedTrackingText, kTracking);
        TextDefinition(kCopiedNoEDUText, 0);
    }
};

TEST_F(FinPIScoreExprCopyTest, AMeasureCopyTakesTheExpressionsOfTheSourceStaff) {
    // Committed through the framework, so that the measure says it has expressions.
    for (const twobyte staff : {twobyte{1}, twobyte{2}}) {
        FinPIScoreExpr placed(2, FinPIViriziData::kNewInci, nullptr, nullptr, FinPIScoreExpr::kAllKinds);
        placed.SetDefinition(kCopiedFreeText);
        placed.SetSingleInst(staff);
        // Staff 1's expression at 512 is the one the source cursor's staff owns. Staff 2's
        // expression at 0 sits on the target's staff of the source measure and must not come
        // along.
        placed.SetEDUPosition(staff == 1 ? 512 : 0);
        placed.SetLineAdd(36);
        ASSERT_TRUE(placed.Commit());
    }
    const FinPIRegion source(1, 2);
    const FinPIRegion target(2, 3);
    FinPIViriziCache cache;
    // Source staff 1, measure 2 to target staff 2, measure 3. The copy lands on staff 2 and keeps
    // position 512 and lineAdd 36.
    ASSERT_TRUE(FinPIMeas(3).CopyMeasOthers(kCopiedExpressionKinds, source, target, cache, 0, 0, 1, 0));
    const auto copied = Expressions(3);
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0].definition, kCopiedFreeText);
    EXPECT_EQ(copied[0].singleStaff, 2);
    EXPECT_EQ(copied[0].eduLow, 512);
    EXPECT_EQ(copied[0].lineAdd, 36);
    // Copied again, the expression found there is updated, not doubled.
    ASSERT_TRUE(FinPIMeas(3).CopyMeasOthers(kCopiedExpressionKinds, source, target, cache, 0, 0, 1, 0));
    EXPECT_EQ(Expressions(3).size(), 1u);
}

// kind is the value given to FinPIScoreExpr. tracking tells whether the definition tracks entries.
// list tells whether a staff list is used instead of one staff. matches is what
// DoesNoteBasedFlagMatch must answer, and SkipOnCopyFrom must answer the opposite.
struct NoteBasedCase {
    const char* label;
    utwobyte kind;
    bool tracking;
    bool list;
    bool matches;
};

class FinPIScoreExprKindTest : public ExpressionsTest, public ::testing::WithParamInterface<NoteBasedCase> {
protected:
    void SetUp() override {
        ExpressionsTest::SetUp();
        TextDefinition(kCopiedFreeText, kFree);
        TextDefinition(kCopiedTrackingText, kTracking);
    }
};

TEST_P(FinPIScoreExprKindTest, TheKindTakesExpressionsByWhetherTheyTrackEntries) {
    const NoteBasedCase& c = GetParam();
    FinPIScoreExpr expr(1, 0, nullptr, nullptr, c.kind);
    expr.SetDefinition(c.tracking ? kCopiedTrackingText : kCopiedFreeText);
    if (c.list) {
        expr.SetStaffListCmper(1);
    } else {
        expr.SetSingleInst(1);
    }
    EXPECT_EQ(expr.DoesNoteBasedFlagMatch() != 0, c.matches);
    EXPECT_EQ(expr.SkipOnCopyFrom() != 0, !c.matches);
}

// Kinds 5 and 0 take both sorts, and kind 4 takes tracking ones. Kind 2 takes free ones and list
// ones but skips single-staff tracking. Kind 1 takes single-staff tracking ones only.
INSTANTIATE_TEST_SUITE_P(Kinds, FinPIScoreExprKindTest,
                         ::testing::Values(NoteBasedCase{"AllTakesTracking", 5, true, false, true},
                                           NoteBasedCase{"AllTakesFree", 5, false, false, true},
                                           NoteBasedCase{"NotTrackingTakesFree", 2, false, false, true},
                                           NoteBasedCase{"NotTrackingSkipsTracking", 2, true, false, false},
                                           NoteBasedCase{"NotTrackingTakesAList", 2, true, true, true},
                                           NoteBasedCase{"SameSortSkipsFree", 1, false, false, false},
                                           NoteBasedCase{"SameSortTakesTracking", 1, true, false, true},
                                           NoteBasedCase{"SameSortSkipsAList", 1, false, true, false},
                                           NoteBasedCase{"OtherSortTakesTracking", 4, true, false, true},
                                           NoteBasedCase{"NoKindTakesFree", 0, false, false, true},
                                           NoteBasedCase{"NoKindTakesTracking", 0, true, false, true}),
                         CaseLabel);

// A definition that takes no position in the measure holds the one asked for aside: the record keeps its
// own, and a copy that would land it there is skipped.
TEST_F(FinPIScoreExprCopyTest, APositionTheDefinitionCannotTakeIsHeldAside) {
    FinPIScoreExpr expr(1, 0, nullptr, nullptr, 5);
    expr.SetDefinition(kCopiedNoEDUText);
    expr.SetSingleInst(1);
    // 768 is dropped: eduLow and EDUPosition both read 0, and SkipOnCopyTo is set.
    expr.SetEDUPosition(768);
    EXPECT_EQ(expr.eduLow, 0);
    EXPECT_EQ(expr.EDUPosition(), 0);
    EXPECT_TRUE(expr.SkipOnCopyTo());
    FinPIScoreExpr free(1, 0, nullptr, nullptr, 5);
    free.SetDefinition(kCopiedFreeText);
    free.SetSingleInst(1);
    // 70000 is beyond one 16-bit word, yet EDUPosition gives it back whole and IsEVPUPosAdd is
    // set.
    free.SetEDUPosition(70000);
    EXPECT_EQ(free.EDUPosition(), 70000);
    EXPECT_TRUE(free.IsEVPUPosAdd());
    EXPECT_FALSE(free.SkipOnCopyTo());
}

// skipped is what SkipOnCopyTo must answer for the kind and position.
struct LandingCase {
    const char* label;
    utwobyte kind;
    TimeEdu32 position;
    bool skipped;
};

class FinPIScoreExprLandingTest : public ExpressionsTest, public ::testing::WithParamInterface<LandingCase> {
protected:
    void SetUp() override {
        ExpressionsTest::SetUp();
        TextDefinition(kCopiedTrackingText, kTracking);
        // A note at 0, a rest at 1024 and a note at 2048. Position 512 lies inside the first note,
        // where no entry starts.
        SetFrame(1, 1, 0, {Note(1024, {0}), Rest(1024), Note(2048, {2})});
    }
};

// A copied expression that tracks entries lands on a note (the sort of the source's entry, a note here)
// under kind 1, on a rest or where no entry is under kind 4.
TEST_P(FinPIScoreExprLandingTest, ATrackingExpressionLandsByTheSortOfItsEntry) {
    FinPIScoreExpr expr(1, 0, nullptr, nullptr, GetParam().kind);
    expr.SetDefinition(kCopiedTrackingText);
    expr.SetSingleInst(1);
    expr.SetEDUPosition(GetParam().position);
    EXPECT_EQ(expr.SkipOnCopyTo() != 0, GetParam().skipped);
}

// Kind 5 skips none of its rows; kinds 1 and 4 skip opposite positions.
INSTANTIATE_TEST_SUITE_P(Landings, FinPIScoreExprLandingTest,
                         ::testing::Values(LandingCase{"NoteUnderSameSort", 1, 0, false},
                                           LandingCase{"NoteUnderOtherSort", 4, 0, true},
                                           LandingCase{"RestUnderSameSort", 1, 1024, true},
                                           LandingCase{"RestUnderOtherSort", 4, 1024, false},
                                           LandingCase{"NoEntryUnderSameSort", 1, 512, true},
                                           LandingCase{"NoEntryUnderOtherSort", 4, 512, false},
                                           LandingCase{"NoteUnderEither", 5, 0, false}),
                         CaseLabel);

// Flag 0x1000 marks a staff only in the parts' list: copying in the score skips it; 0x0800 the other way.
TEST_F(FinPIScoreExprCopyTest, ACopySkipsWhatTheCurrentViewDoesNotShow) {
    // Part 1 is stored before SetCurrentPartID makes it current.
    EDataID part{};
    part.other.cmper1 = 1;
    const EDTPartDefinition definition{};
    ASSERT_TRUE(FXBinding::SaveEData(EDTPartDefinition_TAG, &part, &definition, sizeof definition,
                                     EDTPartDefinition_VERSION));
    FinPIScoreExpr partsOnly(1, 0, nullptr, nullptr, 5);
    partsOnly.SetDefinition(kCopiedFreeText);
    partsOnly.flags = 0x1000;
    FinPIScoreExpr scoreOnly(1, 0, nullptr, nullptr, 5);
    scoreOnly.SetDefinition(kCopiedFreeText);
    scoreOnly.flags = 0x0800;
    EXPECT_TRUE(partsOnly.SkipOnCopyFrom());
    EXPECT_FALSE(scoreOnly.SkipOnCopyFrom());
    FXBinding::SetCurrentPartID(1);
    // With part 1 current both answers reverse, and SkipOnClear agrees with SkipOnCopyFrom for the
    // score-only flag.
    EXPECT_FALSE(partsOnly.SkipOnCopyFrom());
    EXPECT_TRUE(scoreOnly.SkipOnCopyFrom());
    EXPECT_TRUE(scoreOnly.SkipOnClear());
    // Sets the current part back to 0, so that later cases do not run with part 1 current.
    FXBinding::SetCurrentPartID(0);
}

TEST_F(FinPIScoreExprCopyTest, AnExpressionIsForTheCursorsStaffOrAPlaceholderMatchingIt) {
    const FinPIRegion second(2, 1);
    // The region on staff 2 of measure 1 is the cursor. An expression in measure 1 on staff 2 is
    // for it, while staff 1, measure 3, or having no region is not.
    FinPIScoreExpr expr(1, 0, &second, nullptr, 5);
    expr.SetSingleInst(2);
    EXPECT_TRUE(expr.IsForCurrent());
    expr.SetSingleInst(1);
    EXPECT_FALSE(expr.IsForCurrent());
    FinPIScoreExpr elsewhere(3, 0, &second, nullptr, 5);
    elsewhere.SetSingleInst(2);
    EXPECT_FALSE(elsewhere.IsForCurrent());
    FinPIScoreExpr unplaced(1, 0, nullptr, nullptr, 5);
    unplaced.SetSingleInst(2);
    EXPECT_FALSE(unplaced.IsForCurrent());
}

// An older-layout list expression belongs to the staves its list holds; one whose list does not load
// belongs everywhere.
TEST_F(FinPIScoreExprCopyTest, AnOlderListExpressionIsForTheStavesOfItsList) {
    // At this host value list expressions use the older layout. List 3 is stored holding staff 2.
    FinPIHostVersion::value = 0x0D000000;
    EDTStaffList list{};
    list.staves[0] = 2;
    EDataID id{};
    id.other.cmper1 = 3;
    ASSERT_TRUE(FXBinding::SaveEData('otDC', &id, &list, sizeof list, 0x0E000000));
    const FinPIRegion first(1, 1);
    const FinPIRegion second(2, 1);
    FinPIScoreExpr onFirst(1, 0, &first, nullptr, 5);
    onFirst.SetStaffListCmper(3);
    FinPIScoreExpr onSecond(1, 0, &second, nullptr, 5);
    onSecond.SetStaffListCmper(3);
    EXPECT_FALSE(onFirst.IsForCurrent());
    EXPECT_TRUE(onSecond.IsForCurrent());
    onFirst.SetStaffListCmper(9);
    // List 9 was never stored, so the expression is for every staff, staff 1 included.
    EXPECT_TRUE(onFirst.IsForCurrent());
}

TEST_F(FinPIScoreExprCopyTest, ANewTextExpressionMakesItsDefinitionOnceAndUpdatesItsExpression) {
    // The first call makes a definition whose text puts font, size and effect tags before f, with
    // alignment 3. It also makes one expression on staff 1 with offset 24 and lineAdd -48.
    ASSERT_TRUE(FinPIMeas(2).CreateNewExp(1, u"f", u"Forte", 2, 12, 0, 3, 24, -48, 0, nullptr));
    auto made = Expressions(2);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].evpuOffset, 24);
    EXPECT_EQ(made[0].lineAdd, -48);
    EXPECT_EQ(made[0].singleStaff, 1);
    FinPITextExpression definition(static_cast<utwobyte>(made[0].definition), nullptr,
                                   FinPITextExpression::kVersion);
    ASSERT_TRUE(definition.Load());
    EXPECT_EQ(std::u16string(definition.Text()), u"^font(Times)^size(12)^nfx(0)f");
    EXPECT_EQ(definition.Alignment(), 3);

    // The same text on the same staff reuses the definition and moves the expression.
    ASSERT_TRUE(FinPIMeas(2).CreateNewExp(1, u"f", u"Forte", 2, 12, 0, 3, 60, -48, 0, nullptr));
    made = Expressions(2);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].evpuOffset, 60);
    // The definition number is unchanged, so no second definition was made.
    EXPECT_EQ(made[0].definition, definition.Cmper1());
}

// staff, position and graceIndex place the expression committed before the call. sameDefinition
// tells whether that expression uses the definition the text makes.
struct SameExpressionCase {
    const char* label;
    twobyte staff;
    TimeEdu32 position;
    twobyte graceIndex;
    bool sameDefinition;
    bool updated;  // the new text expression updates the one there instead of joining it
};

class FinPIScoreExprSameTest : public FinPIScoreExprCopyTest,
                               public ::testing::WithParamInterface<SameExpressionCase> {};

// A 4/4 measure of 4096 EDU: an expression of the same definition on the staff anywhere within that
// span of the measure's start is the one a new text expression updates.
TEST_P(FinPIScoreExprSameTest, ANewTextExpressionUpdatesTheSameExpressionWithinTheMeasure) {
    const SameExpressionCase& c = GetParam();
    // Measure 2 spans 4096 EDU, the limit the rows test.
    ASSERT_EQ(FinPIRegion(1, 2).SelectedDuraOfCurrMeas(), 4096);
    // The definition the text makes, made first elsewhere.
    ASSERT_TRUE(FinPIMeas(3).CreateNewExp(1, u"f", nullptr, 2, 12, 0, kFree, 0, 0, 0, nullptr));
    const twobyte made = Definitions(3).at(0);
    FinPIScoreExpr placed(2, FinPIViriziData::kNewInci, nullptr, nullptr, FinPIScoreExpr::kAllKinds);
    placed.SetDefinition(c.sameDefinition ? made : kCopiedFreeText);
    placed.SetSingleInst(c.staff);
    placed.SetEDUPosition(c.position);
    // The placed expression starts at -12, so an update to 60 can be told apart from an appended
    // expression.
    placed.SetEVPUPosition(-12);
    placed.graceIndex = c.graceIndex;
    ASSERT_TRUE(placed.Commit());

    ASSERT_TRUE(FinPIMeas(2).CreateNewExp(1, u"f", nullptr, 2, 12, 0, kFree, 60, -48, 0, nullptr));
    const auto after = Expressions(2);
    // When there is no update, the new expression is appended after the placed one, which stays
    // first with its -12.
    ASSERT_EQ(after.size(), c.updated ? 1u : 2u);
    EXPECT_EQ(after[0].evpuOffset, c.updated ? 60 : -12);
    EXPECT_EQ(after[0].eduLow, static_cast<utwobyte>(c.position));
    EXPECT_EQ(after[0].graceIndex, c.graceIndex);
    EXPECT_EQ(after.back().definition, made);
    EXPECT_EQ(after.back().singleStaff, 1);
    EXPECT_EQ(after.back().evpuOffset, 60);
    EXPECT_EQ(after.back().lineAdd, -48);
}

// Positions 0 to 4096 inclusive count as within the measure and 4097 does not. A grace index,
// another staff or another definition also prevents the update.
INSTANTIATE_TEST_SUITE_P(Places, FinPIScoreExprSameTest,
                         ::testing::Values(SameExpressionCase{"AtTheStart", 1, 0, 0, true, true},
                                           SameExpressionCase{"WithinTheMeasure", 1, 1536, 0, true, true},
                                           SameExpressionCase{"AtTheMeasureEnd", 1, 4096, 0, true, true},
                                           SameExpressionCase{"PastTheMeasureEnd", 1, 4097, 0, true, false},
                                           SameExpressionCase{"OnAGraceNote", 1, 1536, 1, true, false},
                                           SameExpressionCase{"OnAnotherStaff", 2, 1536, 0, true, false},
                                           SameExpressionCase{"OfAnotherDefinition", 1, 1536, 0, false,
                                                              false}),
                         CaseLabel);

TEST_F(FinPIScoreExprCopyTest, ANewTextExpressionWhoseTextCannotBeMadeFails) {
    // Creating records under this tag is made to fail, so the definition text cannot be made and
    // the call returns false.
    FXSim_FailCall("FX_CreateEData", 0, 'SODT', 0);
    EXPECT_FALSE(FinPIMeas(2).CreateNewExp(1, u"p", nullptr, 2, 12, 0, 3, 0, 0, 0, nullptr));
    // The failed create is the error that stays pending: the first one wins.
    EXPECT_EQ(PendingCode(), 29997);
    // No expression was made in measure 2.
    EXPECT_TRUE(Expressions(2).empty());
}

}  // namespace score_expr_copy_test
