/*
 * These tests cover FinPIScoreExpr across both record layouts. The host version picks the tag, the
 * layout version and whether kinds are kept, and the tests check how flags are decoded into
 * layers, staves and the one position field of the older layout. Other tests check what commit and
 * delete do to their neighbours: the measure's expression flag, the other records of a group, and
 * the separate placements that share an older expression's identifier. The fixture registers three
 * text definitions and adds helpers that write older records and placements and read back
 * placement identifiers. Parameterised cases get their test names from CaseLabel.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "ExpressionsTest.h"
#include "FinPIScoreExpr.h"

namespace {

using case_names::PrintTo;

// The definitions registered in SetUp: a free one, a tracking one, and one with no flags, which
// cannot take an EDU position.
constexpr twobyte kFreeTextExpr = 2;
constexpr twobyte kTrackingExpr = 3;
constexpr twobyte kNoEDUText = 4;

class FinPIScoreExprTest : public ExpressionsTest {
protected:
    void SetUp() override {
        ExpressionsTest::SetUp();
        TextDefinition(kFreeTextExpr, kFree);
        TextDefinition(kTrackingExpr, kTracking);
        TextDefinition(kNoEDUText, 0);
    }
    // An older-layout expression ('otDY') appended to a measure.
    static void OldExpression(CMPER measure, twobyte definition, twobyte position, twobyte identifier = 0) {
        EDTOldScoreExpression expr{};
        expr.definition = definition;
        expr.position = position;
        expr.positionIdentifier = identifier;
        // 0x1000 | 1 marks the older record as belonging to the single staff 1.
        expr.flags = 0x1000 | 1;
        EDataID id{};
        id.other.cmper1 = measure;
        // An inci of -1 appends the record after the ones the measure already holds.
        id.other.inci = -1;
        ASSERT_TRUE(FXBinding::SaveEData(EDTOldScoreExpression_TAG, &id, &expr, sizeof expr,
                                         EDTOldScoreExpression_VERSION));
    }
    // A separate placement belongs to the older expression on the same measure whose
    // positionIdentifier equals its identifier.
    static void Placement(CMPER measure, twobyte staff, twobyte identifier) {
        EDTSeparatePlacement placement{};
        placement.staff = staff;
        placement.identifier = identifier;
        EDataID id{};
        id.other.cmper1 = measure;
        id.other.inci = -1;
        ASSERT_TRUE(FXBinding::SaveEData(EDTSeparatePlacement_TAG, &id, &placement, sizeof placement,
                                         EDTSeparatePlacement_VERSION));
    }
    // Reads incis 0, 1, 2 and so on until the first load fails, so the identifiers come back in
    // stored order.
    static std::vector<twobyte> PlacementIdentifiers(CMPER measure) {
        std::vector<twobyte> identifiers;
        for (twobyte inci = 0;; ++inci) {
            EDTSeparatePlacement placement{};
            EDataID id{};
            id.other.cmper1 = measure;
            id.other.inci = inci;
            ufourbyte size = sizeof placement;
            if (!FXBinding::LoadEData(EDTSeparatePlacement_TAG, &id, &placement, &size,
                                      EDTSeparatePlacement_VERSION)) {
                return identifiers;
            }
            identifiers.push_back(placement.identifier);
        }
    }
};

// Each object is built after the version is set. Below 0x0E000000 the older tag and layout are
// used and the kind is forced to kAllKinds; at 0x0E000000 the kind 2 is kept.
TEST_F(FinPIScoreExprTest, OlderHostsReadTheOlderLayoutForEveryKind) {
    FinPIHostVersion::value = 0x0D000000;
    const FinPIScoreExpr old(1, 0, nullptr, nullptr, 2);
    EXPECT_EQ(old.Tag(), EDTOldScoreExpression_TAG);
    EXPECT_EQ(old.LayoutVersion(), 0x0C000000u);
    EXPECT_EQ(old.Kind(), FinPIScoreExpr::kAllKinds);
    EXPECT_FALSE(old.IsNewLayout());
    FinPIHostVersion::value = 0x0E000000;
    const FinPIScoreExpr current(1, 0, nullptr, nullptr, 2);
    EXPECT_EQ(current.Tag(), EDTScoreExpression2009_TAG);
    EXPECT_EQ(current.LayoutVersion(), 0x0E000000u);
    EXPECT_EQ(current.Kind(), 2);
    EXPECT_TRUE(current.IsNewLayout());
}

struct LayerCase {
    const char* label;
    utwobyte flags;
    std::vector<bool> layers;  // layers 0 to 3
};

// The flag values of each case are stored on a free-text expression and decoded for layers 0 to 3.
class FinPIScoreExprLayerTest : public FinPIScoreExprTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(FinPIScoreExprLayerTest, AppliesToItsLayerOrToAll) {
    const auto& c = GetParam();
    Expression(1, Expr(kFreeTextExpr, 0, c.flags));
    FinPIScoreExpr expr(1, 0, nullptr, nullptr, FinPIScoreExpr::kAllKinds);
    ASSERT_TRUE(expr.Load());
    std::vector<bool> layers;
    for (short layer = 0; layer < 4; ++layer) {
        layers.push_back(expr.IsForLayer(layer) != 0);
    }
    EXPECT_EQ(layers, c.layers);
}

// 0x4000 with a layer field of 0 applies to all layers. A layer field of 2 applies only to layer 1
// whether or not 0x2000 is set, and a field of 4 applies to layer 3.
INSTANTIATE_TEST_SUITE_P(Layers, FinPIScoreExprLayerTest,
                         ::testing::Values(LayerCase{"all layers", 0x4000, {true, true, true, true}},
                                           LayerCase{
                                               "layer field 2", 0x2000 | 2, {false, true, false, false}},
                                           LayerCase{"layer field 4", 4, {false, false, false, true}}),
                         CaseLabel);

struct PositionCase {
    const char* label;
    twobyte definition;
    twobyte stored;
    TimeEdu32 edu;
    twobyte evpu;
    twobyte shifted;  // the stored field after a shift by 24
};

class FinPIScoreExprOldPositionTest : public FinPIScoreExprTest,
                                      public ::testing::WithParamInterface<PositionCase> {};

// The older layout has one position field. If the definition takes an EDU position and the value
// is not negative, the field is a position, and a shift leaves it as it is (480 stays 480).
// Otherwise the field is an offset, and the shift adds to it: 480 becomes 504 and -30 becomes -6.
// A missing definition counts as taking a position.
TEST_P(FinPIScoreExprOldPositionTest, TheOneFieldIsAPositionOrAnOffset) {
    const auto& c = GetParam();
    OldExpression(1, c.definition, c.stored);
    // The host version is lowered only after the record is written, so only the load and the later
    // reads use the older layout.
    FinPIHostVersion::value = 0x0D000000;
    FinPIScoreExpr expr(1, 0, nullptr, nullptr, FinPIScoreExpr::kAllKinds);
    ASSERT_TRUE(expr.Load());
    EXPECT_EQ(expr.EDUPosition(), c.edu);
    EXPECT_EQ(expr.EVPUPosition(), c.evpu);
    EXPECT_FALSE(expr.TracksHorzNotePositioning());
    expr.ShiftEVPUOffsetBy(24);
    EDTOldScoreExpression fields{};
    expr.GetViriziData(&fields, sizeof fields);
    EXPECT_EQ(fields.position, c.shifted);
}

INSTANTIATE_TEST_SUITE_P(Positions, FinPIScoreExprOldPositionTest,
                         ::testing::Values(PositionCase{"position with a definition that takes one",
                                                        kFreeTextExpr, 480, 480, 0, 480},
                                           PositionCase{"offset with a definition that takes no position",
                                                        kNoEDUText, 480, 0, 480, 504},
                                           PositionCase{"negative offset", kFreeTextExpr, -30, 0, -30, -6},
                                           PositionCase{"definition missing", 40, 480, 480, 0, 480}),
                         CaseLabel);

TEST_F(FinPIScoreExprTest, TheNewerLayoutKeepsPositionAndOffsetApart) {
    // 0x12345 does not fit in sixteen bits; the part above them, 1, is stored in eduHigh.
    EDTScoreExpression2009 stored = Expr(kTrackingExpr, 0x12345, 0, 2);
    stored.evpuOffset = -7;
    Expression(1, stored);
    FinPIScoreExpr expr(1, 0, nullptr, nullptr, FinPIScoreExpr::kAllKinds);
    ASSERT_TRUE(expr.Load());
    EXPECT_EQ(expr.EDUPosition(), 0x12345);
    EXPECT_EQ(expr.EVPUPosition(), -7);
    EXPECT_EQ(expr.GraceNoteIndex(), 2);
    EXPECT_TRUE(expr.TracksHorzNotePositioning());
    // The offset of -7 plus 10 is committed as 3, and the EDU position's high part survives the
    // commit.
    expr.ShiftEVPUOffsetBy(10);
    ASSERT_TRUE(expr.Commit());
    EXPECT_EQ(Offsets(1), std::vector<twobyte>{3});
    EXPECT_EQ(+Expressions(1)[0].eduHigh, 1);
}

TEST_F(FinPIScoreExprTest, TheMeasureFlagFollowsTheExpressionsLeftInTheMeasure) {
    Expression(1, Expr(kFreeTextExpr, 0));
    Expression(1, Expr(kFreeTextExpr, 512));
    FinPIScoreExpr second(1, 1, nullptr, nullptr, FinPIScoreExpr::kAllKinds);
    ASSERT_TRUE(second.Load());
    second.evpuOffset = 4;
    ASSERT_TRUE(second.Commit());
    // The measure's 0x4000 flag in flags2 is set while the measure holds any expression.
    EXPECT_EQ(Measure(1).flags2 & 0x4000, 0x4000);
    // An emptied record is deleted by its commit; the measure keeps its flag while one is left.
    second.definition = 0;
    ASSERT_TRUE(second.Commit());
    EXPECT_EQ(Definitions(1), std::vector<twobyte>{kFreeTextExpr});
    EXPECT_EQ(Measure(1).flags2 & 0x4000, 0x4000);
    FinPIScoreExpr first(1, 0, nullptr, nullptr, FinPIScoreExpr::kAllKinds);
    ASSERT_TRUE(first.Load());
    first.definition = 0;
    ASSERT_TRUE(first.Commit());
    EXPECT_TRUE(Definitions(1).empty());
    EXPECT_EQ(Measure(1).flags2 & 0x4000, 0);
}

TEST_F(FinPIScoreExprTest, DeletingOneOfAGroupDeletesTheGroup) {
    // lineAdd copies the group number so that the records left can be told apart; incis 0, 2 and 4
    // are in group 2.
    for (const twobyte group : {2, 5, 2, 0, 2}) {
        EDTScoreExpression2009 expr = Expr(kFreeTextExpr, 0);
        expr.group = group;
        expr.lineAdd = group;
        Expression(1, expr);
    }
    FinPIScoreExpr expr(1, 2, nullptr, nullptr, FinPIScoreExpr::kAllKinds);
    ASSERT_TRUE(expr.Load());
    // Deleting inci 2 removes all three group-2 records and leaves the group 5 and group 0 records
    // in order.
    ASSERT_TRUE(expr.Delete());
    std::vector<twobyte> left;
    for (const auto& kept : Expressions(1)) {
        left.push_back(kept.lineAdd);
    }
    EXPECT_EQ(left, (std::vector<twobyte>{5, 0}));
}

TEST_F(FinPIScoreExprTest, DeletingAnOlderExpressionDeletesItsIndividualPositions) {
    // The expression carries identifier 3; the placements give staff 1 identifier 3, staff 2
    // identifier 7, and staff 2 identifier 3.
    OldExpression(1, kFreeTextExpr, 0, 3);
    Placement(1, 1, 3);
    Placement(1, 2, 7);
    Placement(1, 2, 3);
    FinPIHostVersion::value = 0x0D000000;
    FinPIScoreExpr expr(1, 0, nullptr, nullptr, FinPIScoreExpr::kAllKinds);
    ASSERT_TRUE(expr.Load());
    // The delete removes the expression and both placements with identifier 3, but not the one
    // with 7.
    ASSERT_TRUE(expr.Delete());
    EXPECT_FALSE(FinPIScoreExpr(1, 0, nullptr, nullptr, FinPIScoreExpr::kAllKinds).Load());
    EXPECT_EQ(PlacementIdentifiers(1), std::vector<twobyte>{7});
}

TEST_F(FinPIScoreExprTest, AMissingDefinitionIsReportedOnceAndCountsAsTakingAPosition) {
    // Definition 40 was never registered, so the load still succeeds, 960 is read as an EDU
    // position, and the failed definition lookup is left pending.
    Expression(1, Expr(40, 960));
    FinPIScoreExpr expr(1, 0, nullptr, nullptr, FinPIScoreExpr::kAllKinds);
    ASSERT_TRUE(expr.Load());
    EXPECT_EQ(expr.EDUPosition(), 960);
    // An error keeps the first 49 characters of its function name.
    EXPECT_EQ(PendingFunction(),
              std::string("tbool FinPIScoreExpr::CanHorizontalPosBeEDUs() const").substr(0, 49));
    const auto* error = dynamic_cast<const FinPILoadEDataFailed*>(Pending());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->Tag(), TextExpression_TAG);
}

}  // namespace
