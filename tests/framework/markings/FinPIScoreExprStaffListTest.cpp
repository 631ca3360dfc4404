// Staff lists of score expressions, the groups that a staff-list expression becomes, the accessors of the
// two layouts and the individual positions of the older one.
#include <gtest/gtest.h>

#include <vector>

#include "FXBinding.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "FinPIHostVersion.h"
#include "FinPIScoreExpr.h"
#include "FinPIScoreExprIndivPos.h"
#include "FinPIScoreExprStaffList.h"
#include "FrameworkTest.h"

namespace score_expr_staff_list_test {

// The tags under which the score member and the parts member of a staff list are saved; the
// failing-call tests find them, followed by the list number, in the error text.
constexpr EXTAG kScoreList = 'otCs';
constexpr EXTAG kPartsList = 'otCp';

// Each test starts from a fresh document made by NewDocument(5, 4), so the staves 3, 5 and -1 used
// by the group test all exist.
class ScoreExprStaffListTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        NewDocument(5, 4);
    }
    void TearDown() override {
        // Some tests lower the host version to 0x0D000000 to reach the older layout; the value is
        // static, so it is set back here or the next test would read the older layout too.
        FinPIHostVersion::value = 0x11000000;
        FrameworkTest::TearDown();
    }

    // The vector is taken by value and resized to six, which pads a short list with zeros and cuts
    // a long one, so the copy writes exactly six values into record.staves.
    static void PutList(EXTAG tag, CMPER list, std::vector<twobyte> staves) {
        staves.resize(6, 0);
        EDTStaffList record{};
        std::copy(staves.begin(), staves.end(), record.staves);
        EDataID id{};
        id.other.cmper1 = list;
        ASSERT_TRUE(FXBinding::SaveEData(tag, &id, &record, sizeof record, 0x0E000000));
    }
    // Reads incis 0, 1, 2 and so on until the first load fails, so the result is in inci order and
    // stops at the first gap.
    static std::vector<EDTScoreExpression2009> Expressions(CMPER measure) {
        std::vector<EDTScoreExpression2009> found;
        for (twobyte inci = 0;; ++inci) {
            EDTScoreExpression2009 expr{};
            EDataID id{};
            id.other.cmper1 = measure;
            id.other.inci = inci;
            ufourbyte size = sizeof expr;
            if (!FXBinding::LoadEData(EDTScoreExpression2009_TAG, &id, &expr, &size, 0x0E000000)) {
                return found;
            }
            found.push_back(expr);
        }
    }
};

// The list is committed without a number; the host gives the first member number 1, and the second
// member takes the same number. IsInstInList answers with one bit per member: staff 2 is only in
// member 1 and gives 1, staff 4 is in both members and gives 3, and staff 3 is in neither and
// gives 0. Inst answers 0 past the six slots and for a member that was never filled.
TEST_F(ScoreExprStaffListTest, ANewListTakesTheNumberTheHostGivesItsFirstMember) {
    FinPIScoreExprStaffList list(nullptr, FinPIViriziData::kNewCmper);
    // Twelve bytes hold six twobyte staff numbers.
    list.Array(1).SetArrayAllocation(12);
    static_cast<twobyte*>(list.Array(1).DataBuffer())[0] = 2;
    static_cast<twobyte*>(list.Array(1).DataBuffer())[1] = 4;
    list.Array(2).SetArrayAllocation(12);
    static_cast<twobyte*>(list.Array(2).DataBuffer())[0] = 4;
    ASSERT_TRUE(list.Commit());
    EXPECT_EQ(list.ListNumber(), 1);
    EXPECT_EQ(list.Array(2).Cmper1(), 1);

    FinPIScoreExprStaffList loaded(nullptr, 1);
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.Inst(1, 1), 4);
    EXPECT_EQ(loaded.Inst(2, 0), 4);
    EXPECT_EQ(loaded.Inst(1, 7), 0);
    EXPECT_EQ(loaded.Inst(4, 0), 0);
    EXPECT_EQ(loaded.IsInstInList(2, nullptr), 1);
    EXPECT_EQ(loaded.IsInstInList(4, nullptr), 3);
    EXPECT_EQ(loaded.IsInstInList(3, nullptr), 0);
}

TEST_F(ScoreExprStaffListTest, ADeleteThatFailsForAMemberFailsNamingIt) {
    PutList(kScoreList, 2, {1});
    PutList(kPartsList, 2, {1});
    FinPIScoreExprStaffList list(nullptr, 2);
    ASSERT_TRUE(list.Load());
    // Only the delete of the parts member fails, so Delete as a whole returns false and its error
    // names that member's tag and list number.
    FXSim_FailCall("FX_DeleteEData", 0, kPartsList, 0);
    EXPECT_FALSE(list.Delete());
    EXPECT_NE(PendingText().find("otCp 2"), std::string::npos) << PendingText();
}

TEST_F(ScoreExprStaffListTest, ACommitThatFailsForAMemberFailsNamingIt) {
    FinPIScoreExprStaffList list(nullptr, 3);
    list.Array(1).SetArrayAllocation(12);
    static_cast<twobyte*>(list.Array(1).DataBuffer())[0] = 2;
    // List 3 was never saved, so Commit must create its score member, and that create is the call
    // made to fail.
    FXSim_FailCall("FX_CreateEData", 0, kScoreList, 0);
    EXPECT_FALSE(list.Commit());
    EXPECT_NE(PendingText().find("otCs 3"), std::string::npos) << PendingText();
}

// A list {3, 5, top} on five staves makes one record for the top staff and one each for staves 3 and 5,
// all of one new group; the staves only in one of the two lists are skipped in the other view.
TEST_F(ScoreExprStaffListTest, AStaffListExpressionIsCreatedAsAGroup) {
    // Staff 5 is only in the score list, staff 3 is in both, and -1 is the top staff.
    PutList(kScoreList, 1, {3, 5, -1});
    PutList(kPartsList, 1, {3, -1});
    // An existing record in group 4 sits first in measure 2, so the new records land at incis 1 to
    // 3, and the group test here finds them in group 5.
    EDTScoreExpression2009 existing{};
    existing.definition = 9;
    existing.singleStaff = 1;
    existing.group = 4;
    EDataID id{};
    id.other.cmper1 = 2;
    id.other.inci = -1;
    ASSERT_TRUE(
        FXBinding::SaveEData(EDTScoreExpression2009_TAG, &id, &existing, sizeof existing, 0x0E000000));

    FinPIScoreExpr expr(2, FinPIViriziData::kNewInci, nullptr, nullptr, FinPIScoreExpr::kAllKinds);
    expr.SetDefinition(7);
    expr.SetStaffListCmper(1);
    // The object keeps staff 3 as its own, and after Create it is left loaded on that staff's
    // record, which is inci 2.
    expr.SetSingleInst(3);
    ASSERT_TRUE(expr.Create());
    const auto made = Expressions(2);
    ASSERT_EQ(made.size(), 4u);
    std::vector<twobyte> staves;
    for (std::size_t i = 1; i < made.size(); ++i) {
        staves.push_back(made[i].singleStaff);
        EXPECT_EQ(made[i].group, 5);
        EXPECT_EQ(made[i].definition, 7);
        EXPECT_EQ(made[i].staffList, 1);
    }
    EXPECT_EQ(staves, (std::vector<twobyte>{-1, 3, 5}));
    // Staff 5, which is only in the score list, is marked 0x0800 within the 0x1800 bits; staff 3,
    // which is in both lists, has neither bit set.
    EXPECT_EQ(made[3].flags & 0x1800, 0x0800);
    EXPECT_EQ(made[2].flags & 0x1800, 0);
    EXPECT_EQ(expr.Inci(), 2);
    EXPECT_TRUE(expr.IsLoaded());

    // Deleting one record of the group deletes the group.
    FinPIScoreExpr one(2, 3, nullptr, nullptr, FinPIScoreExpr::kAllKinds);
    // Inci 3 holds the staff 5 record. Deleting it removes all three records of group 5 and leaves
    // only the group 4 record.
    ASSERT_TRUE(one.Load());
    ASSERT_TRUE(one.Delete());
    EXPECT_EQ(Expressions(2).size(), 1u);
}

TEST_F(ScoreExprStaffListTest, AnExpressionWhoseListDoesNotLoadIsNotCreated) {
    FinPIScoreExpr expr(2, FinPIViriziData::kNewInci, nullptr, nullptr, FinPIScoreExpr::kAllKinds);
    expr.SetDefinition(7);
    // No list 6 was saved, so Create fails before it writes any record and leaves an error
    // pending.
    expr.SetStaffListCmper(6);
    EXPECT_FALSE(expr.Create());
    EXPECT_TRUE(Expressions(2).empty());
    EXPECT_NE(PendingCode(), 0);
}

TEST_F(ScoreExprStaffListTest, TheOlderLayoutKeepsTheStaffOrTheListInItsFlags) {
    // The host version is lowered to 0x0D000000, so every object below uses the older 'otDY'
    // layout and reports kAllKinds whatever kind it was built with.
    FinPIHostVersion::value = 0x0D000000;
    struct Case {
        utwobyte flags;
        twobyte single;
        twobyte list;
    };
    // In these flags 0x1000 chooses a single staff over a list, and the low ten bits hold the
    // staff or list number. For example, 0x1000 | 12 gives staff 12 and list 0, while 7 gives list
    // 7.
    for (const Case& c : {Case{0x1000 | 12, 12, 0}, Case{7, 0, 7}, Case{0x4000 | 0x1000 | 3, 3, 0}}) {
        FinPIScoreExpr expr(1, 0, nullptr, nullptr, 1);
        ASSERT_FALSE(expr.IsNewLayout());
        EXPECT_EQ(expr.Kind(), FinPIScoreExpr::kAllKinds);
        EXPECT_EQ(expr.Tag(), EXTAG{'otDY'});
        expr.flags = c.flags;
        EXPECT_EQ(expr.SingleInst(), c.single) << c.flags;
        EXPECT_EQ(expr.StaffListCmper(), c.list) << c.flags;
        EXPECT_EQ(expr.ListNumValue(), static_cast<twobyte>(c.flags & 0x03FF));
        EXPECT_TRUE(expr.IsForAllStaves());
    }
    FinPIScoreExpr expr(1, 0, nullptr, nullptr, 5);
    expr.flags = 0x4000 | 0x2000 | 0x1000 | 9;
    // SetStaffListCmper clears 0x1000 and replaces the low bits with 4, keeping 0x4000 and 0x2000;
    // SetSingleInst then sets 0x1000 again with staff 2.
    expr.SetStaffListCmper(4);
    EXPECT_EQ(expr.flags, 0x4000 | 0x2000 | 4);
    expr.SetSingleInst(2);
    EXPECT_EQ(expr.flags, 0x4000 | 0x2000 | 0x1000 | 2);
    // The older layout keeps the line offset outside the lineAdd field, so only EffectiveLineAdd
    // shows -36.
    expr.SetLineAdd(-36);
    EXPECT_EQ(expr.EffectiveLineAdd(), -36);
    EXPECT_EQ(expr.lineAdd, 0);
}

TEST_F(ScoreExprStaffListTest, TheNewerLayoutKeepsOneStaffAndALayer) {
    FinPIScoreExpr expr(1, 0, nullptr, nullptr, 5);
    expr.SetSingleInst(4);
    EXPECT_TRUE(expr.IsSingleStaff());
    EXPECT_EQ(expr.SingleInst(), 4);
    // Setting a list ends single-staff mode, and SingleInst then answers 0.
    expr.SetStaffListCmper(2);
    EXPECT_FALSE(expr.IsSingleStaff());
    EXPECT_EQ(expr.SingleInst(), 0);
    EXPECT_FALSE(expr.HasIndividualPositioning());
    EXPECT_EQ(expr.IndivPosValue(), 0);
    expr.SetLineAdd(12);
    EXPECT_EQ(expr.lineAdd, 12);
    EXPECT_EQ(expr.EffectiveLineAdd(), 12);
    // A layer field of 0 applies to every layer; a field of n applies only to the zero-based layer
    // n - 1, so a field of 2 gives layer 1.
    expr.flags = 0;
    EXPECT_TRUE(expr.IsForLayer(3));
    expr.flags = 2;
    EXPECT_TRUE(expr.IsForLayer(1));
    EXPECT_FALSE(expr.IsForLayer(0));
    EXPECT_FALSE(expr.IsForLayer(2));
    expr.SetHide();
    EXPECT_FALSE(expr.IsVisible());
    expr.SetShow();
    EXPECT_TRUE(expr.IsVisible());
    // Hiding and then showing leaves the flags just as they were before.
    EXPECT_EQ(expr.flags, 2);
}

TEST_F(ScoreExprStaffListTest, ANewIdentifierIsOneAboveTheMeasuresHighest) {
    FinPIHostVersion::value = 0x0D000000;
    // The measure's identifiers are 2, 5 and 0. A new identifier is the highest plus one, so 6
    // here, and a measure with none gets 1.
    for (const twobyte identifier : {twobyte{2}, twobyte{5}, twobyte{0}}) {
        EDTOldScoreExpression old{};
        old.definition = 1;
        old.positionIdentifier = identifier;
        old.flags = 0x1000 | 1;
        EDataID id{};
        id.other.cmper1 = 3;
        id.other.inci = -1;
        ASSERT_TRUE(FXBinding::SaveEData(EDTOldScoreExpression_TAG, &id, &old, sizeof old, 0x0C000000));
    }
    // The second constructor argument is the staff, so a placement made for staff 2 is not found
    // by identifier under staff 1.
    FinPIScoreExprIndivPos position(3, 2);
    position.SetNewIndentifier();
    EXPECT_EQ(position.identifier, 6);
    FinPIScoreExprIndivPos empty(4, 2);
    empty.SetNewIndentifier();
    EXPECT_EQ(empty.identifier, 1);
    position.xOffset = 10;
    position.yOffset = -20;
    ASSERT_TRUE(position.Create());
    FinPIScoreExprIndivPos found(3, 2);
    ASSERT_TRUE(found.LoadForIdentifier(6, nullptr));
    EXPECT_EQ(found.staff, 2);
    EXPECT_EQ(found.yOffset, -20);
    FinPIScoreExprIndivPos other(3, 1);
    EXPECT_FALSE(other.LoadForIdentifier(6, nullptr));
}

}  // namespace score_expr_staff_list_test
