#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CaseNames.h"
#include "EntriesTest.h"
#include "FinPIArticulation.h"
#include "FinPIEntryPtr.h"
#include "FinPIHostVersion.h"
#include "FinPIStaffExpr.h"

namespace {

using case_names::PrintTo;

// A chord on steps 0 and 4 (staff positions -10 and -6) in staff 1, measure 1; its expression sits 100
// above the note it is measured from.
class FinPIStaffExprTest : public EntriesTest {
protected:
    void SetUp() override {
        EntriesTest::SetUp();
        EXENTRY chord = Note(1024, {0, 4});
        chord.secondFlags = FX_ENTRY2_EXPRESSIONS;
        SetFrame(1, 1, 0, {chord});
    }
    void TearDown() override {
        FinPIHostVersion::value = 0x11000000;
        EntriesTest::TearDown();
    }
    // Saves a definition record whose word at offset 28 is its vertical alignment code.
    static void Define(EXTAG tag, CMPER number, twobyte code, ufourbyte size, ufourbyte version) {
        unsigned char record[38] = {};
        record[28] = static_cast<unsigned char>(code & 0xFF);
        record[29] = static_cast<unsigned char>((code >> 8) & 0xFF);
        EDataID id{};
        id.other.cmper1 = number;
        ASSERT_TRUE(FXBinding::SaveEData(tag, &id, record, size, version));
    }
    FinPIStaffExpr Expression(twobyte definition, utwobyte flags) const {
        FinPIStaffExpr expression(FinPIEntryPtr(0, FinPITGFPtr(1, 1, 0, 0)), 0);
        expression.definition = definition;
        expression.xOffset = -5;
        expression.yOffset = 100;
        expression.flags = flags;
        return expression;
    }
};

struct DefinitionCase {
    const char* label;
    utwobyte flags;
    twobyte definition;
    tbool noteRelative;
    short fromBottom;
    fourbyte position;
};

class FinPIStaffExprDefinitionTest : public FinPIStaffExprTest,
                                     public ::testing::WithParamInterface<DefinitionCase> {};

// Definitions: text expression 1 aligned to the top note (3), text expression 2 to neither (7), shape
// expression 3 to the bottom note (4); definition 9 does not exist.
TEST_P(FinPIStaffExprDefinitionTest, TheDefinitionNamesTheNote) {
    const DefinitionCase& c = GetParam();
    Define(TextExpression_TAG, 1, 3, 38, 0x11000000);
    Define(TextExpression_TAG, 2, 7, 38, 0x11000000);
    Define(ShapeExpression_TAG, 3, 4, 34, 0x0E000000);
    const FinPIStaffExpr expression = Expression(c.definition, c.flags);
    short fromBottom = -1;
    EXPECT_EQ(expression.HasManualNoteVerticalPositioning(fromBottom), c.noteRelative);
    EXPECT_EQ(fromBottom, c.fromBottom);
    EXPECT_EQ(expression.StaffVPos(), c.position);
}

INSTANTIATE_TEST_SUITE_P(
    Definitions, FinPIStaffExprDefinitionTest,
    ::testing::Values(DefinitionCase{"TextTopNote", FinPIStaffExpr::kTextExpressionFlag, 1, 1, 0, 100 - 72},
                      DefinitionCase{"TextNoNote", FinPIStaffExpr::kTextExpressionFlag, 2, 0, 0, 100 - 72},
                      DefinitionCase{"ShapeBottomNote", 0, 3, 1, 1, 100 - 120},
                      // A shape expression is looked for among shapes, not among texts.
                      DefinitionCase{"ShapeNumberOfATextDefinition", 0, 1, 1, 0, 100 - 72},
                      DefinitionCase{"MissingDefinition", FinPIStaffExpr::kTextExpressionFlag, 9, 1, 0,
                                     100 - 72}),
    CaseLabel);

TEST_F(FinPIStaffExprTest, OlderHostsReadTheNoteFromTheRecord) {
    FinPIHostVersion::value = 0x08000000;
    short fromBottom = -1;
    const FinPIStaffExpr fromBottomNote = Expression(3, FinPIStaffExpr::kFromBottomNoteFlag);
    EXPECT_TRUE(fromBottomNote.HasManualNoteVerticalPositioning(fromBottom));
    EXPECT_EQ(fromBottom, 1);
    EXPECT_EQ(fromBottomNote.StaffVPos(0), 100 - 120);
    EXPECT_EQ(Expression(3, 0).StaffVPos(1), 100 - 72);
}

TEST_F(FinPIStaffExprTest, TheRectangleIsA24Square) {
    ERECT rect{};
    Expression(9, 0).GetRect(rect, 1.0L);
    EXPECT_EQ(+rect.left, -5);
    EXPECT_EQ(+rect.right, 19);
    EXPECT_EQ(+rect.bottom, 28);
    EXPECT_EQ(+rect.top, 52);
    // At half size: -2.5 rounds away from zero to -3, 28 x 0.5 = 14, and the square is 12.
    Expression(9, 0).GetRect(rect, 0.5L);
    EXPECT_EQ(+rect.left, -3);
    EXPECT_EQ(+rect.right, 9);
    EXPECT_EQ(+rect.bottom, 14);
    EXPECT_EQ(+rect.top, 26);
}

TEST_F(FinPIStaffExprTest, ARecordWithoutDefinitionIsEmpty) {
    EXPECT_TRUE(Expression(0, 0).IsEmpty());
    EXPECT_FALSE(Expression(9, 0).IsEmpty());
}

// A chord whose top note is step 4 (staff position -6) and a note on step 1 (position -9), both with
// expressions; definitions: text 1 aligned to the top note, text 2 to no note, shape 3 to the bottom note.
class FinPIStaffExprCopyTest : public FinPIStaffExprTest {
protected:
    void SetUp() override {
        FinPIStaffExprTest::SetUp();
        EXENTRY chord = Note(1024, {0, 4});
        EXENTRY single = Note(1024, {1});
        chord.secondFlags = single.secondFlags = FX_ENTRY2_EXPRESSIONS;
        SetFrame(1, 1, 0, {chord, single});
        Define(TextExpression_TAG, 1, 3, 38, 0x11000000);
        Define(TextExpression_TAG, 2, 7, 38, 0x11000000);
        Define(ShapeExpression_TAG, 3, 4, 34, 0x0E000000);
    }
    static FinPIStaffExpr On(short slot, twobyte definition, utwobyte flags, twobyte yOffset) {
        FinPIStaffExpr expression(FinPIEntryPtr(slot, FinPITGFPtr(1, 1, 0, 0)), 0);
        expression.definition = definition;
        expression.xOffset = 7;
        expression.yOffset = yOffset;
        expression.word6 = 66;
        expression.flags = flags;
        return expression;
    }
};

struct ExpressionMoveCase {
    const char* label;
    twobyte definition;
    utwobyte flags;
    short from;
    short to;
    twobyte yOffset;   // the source's
    twobyte expected;  // the copy's
    bool samePlace;    // the copy sits where the source does
};

class FinPIStaffExprMoveTest : public FinPIStaffExprCopyTest,
                               public ::testing::WithParamInterface<ExpressionMoveCase> {};

TEST_P(FinPIStaffExprMoveTest, ACopyMeasuredFromANoteKeepsItsPlaceOnTheStaff) {
    const ExpressionMoveCase& c = GetParam();
    const FinPIStaffExpr source = On(c.from, c.definition, c.flags, c.yOffset);
    FinPIStaffExpr target = On(c.to, 5, FinPIStaffExpr::kTextExpressionFlag, 0);
    ASSERT_TRUE(target.CopyAttributes(source, 0));
    EXPECT_EQ(target.definition, c.definition);
    EXPECT_EQ(target.xOffset, 7);
    EXPECT_EQ(target.word6, 66);
    EXPECT_EQ(target.flags, c.flags);
    EXPECT_EQ(target.yOffset, c.expected);
    EXPECT_EQ(target.StaffVPos() == source.StaffVPos(), c.samePlace);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, FinPIStaffExprMoveTest,
    ::testing::Values(
        // From the chord's top note (-6) to the note (-9): three steps lower, 36 EVPU more offset.
        ExpressionMoveCase{"TopNoteDown", 1, FinPIStaffExpr::kTextExpressionFlag, 0, 1, 100, 136, true},
        ExpressionMoveCase{"TopNoteUp", 1, FinPIStaffExpr::kTextExpressionFlag, 1, 0, 100, 64, true},
        // The chord's bottom note (-10) to the note (-9).
        ExpressionMoveCase{"BottomNote", 3, 0, 0, 1, 100, 88, true},
        // Held at the field's limit instead of wrapping round.
        ExpressionMoveCase{"AtTheLimit", 1, FinPIStaffExpr::kTextExpressionFlag, 0, 1, 32760, 32767, false}),
    CaseLabel);

TEST_F(FinPIStaffExprCopyTest, ACopyNotMeasuredFromANoteKeepsItsOffset) {
    const FinPIStaffExpr source = On(0, 2, FinPIStaffExpr::kTextExpressionFlag, 100);
    FinPIStaffExpr target = On(1, 1, FinPIStaffExpr::kTextExpressionFlag, 0);
    ASSERT_TRUE(target.CopyAttributes(source, 1));
    EXPECT_EQ(target.definition, 1);
    EXPECT_EQ(target.yOffset, 100);
}

TEST_F(FinPIStaffExprCopyTest, ExpressionsAreTheSameByKindAndDefinitionWhateverTheirOffsets) {
    const FinPIStaffExpr text = On(0, 1, FinPIStaffExpr::kTextExpressionFlag, 100);
    EXPECT_TRUE(text.IsSame(On(1, 1, FinPIStaffExpr::kTextExpressionFlag, -40)));
    EXPECT_FALSE(text.IsSame(On(0, 2, FinPIStaffExpr::kTextExpressionFlag, 100)));
    // A shape expression numbered 1 is another definition than text expression 1.
    EXPECT_FALSE(text.IsSame(On(0, 1, 0, 100)));
}

TEST_F(FinPIStaffExprCopyTest, AnotherKindIsRefused) {
    FinPIStaffExpr expression = On(0, 1, FinPIStaffExpr::kTextExpressionFlag, 100);
    const FinPIArticulation other(FinPIEntryPtr(0, FinPITGFPtr(1, 1, 0, 0)), -1);
    EXPECT_FALSE(expression.IsSame(other));
    EXPECT_EQ(PendingFunction().rfind("virtual tbool FinPIStaffExpr::IsSame(", 0), 0u);
    ClearPending();
    EXPECT_FALSE(expression.CopyAttributes(other, 0));
    EXPECT_EQ(PendingFunction().rfind("virtual tbool FinPIStaffExpr::CopyAttributes(", 0), 0u);
    EXPECT_EQ(PendingText(), "dynamic_cast failed.");
    ClearPending();
    EXPECT_EQ(expression.yOffset, 100);
}

}  // namespace
