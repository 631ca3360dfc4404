#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "DetailsTest.h"
#include "EntriesTest.h"
#include "FXSim.h"
#include "FinPIArticulation.h"
#include "FinPIEntryDetailMask.h"
#include "FinPIEntryPtr.h"
#include "FinPIHostVersion.h"
#include "FinPIShapeExpression.h"
#include "FinPIStaffExpr.h"
#include "FinPITextExpression.h"
#include "FinPIViriziCache.h"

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

// Between documents: the source's first entry carries the text expression "dolce" in an enclosure, its
// second a shape expression listed for choosing and its third one that is not; the target document has
// three plain notes and a text expression "p" of its own, made first, so that it has the number the
// source's "dolce" has.
class StaffExprTravelTest : public DetailsTest {
protected:
    static constexpr utwobyte kText = FinPIStaffExpr::kTextExpressionFlag;

    void SetUp() override {
        DetailsTest::SetUp();
        EXENTRY note = Note(1024);
        note.secondFlags = FX_ENTRY2_EXPRESSIONS;
        SetFrame(1, 1, 0, {note, note, note});
        Load();
        m_dolce = Dolce();
        m_listed = ShapeDefinition(FinPIShapeExpression::kListed, 7);
        m_unlisted = ShapeDefinition(0, 9);
        Attach(0, EDTStaffExpression_TAG, Record(m_dolce, kText));
        Attach(1, EDTStaffExpression_TAG, Record(m_listed, 0));
        Attach(2, EDTStaffExpression_TAG, Record(m_unlisted, 0));
        m_cache.emplace(m_doc);
        for (short slot = 0; slot < 3; ++slot) {
            ASSERT_TRUE(At(slot).CacheEntryDetails(kDetailExpressions, 0, *m_cache));
        }
        m_targetFrame = OpenTarget({Note(1024), Note(1024), Note(1024)});
        m_target = m_targetFrame.ID();
        FinPITextExpression piano(FinPIViriziData::kNewCmper, u"p", FinPITextExpression::kVersion);
        ASSERT_TRUE(piano.Commit());
        m_piano = piano.Cmper1();
        ASSERT_EQ(m_piano, m_dolce) << "the target's own definition must have the source's number";
    }

    // The text expression "dolce" with an enclosure, committed in the current document; its number.
    static CMPER Dolce() {
        FinPITextExpression dolce(FinPIViriziData::kNewCmper, u"dolce", FinPITextExpression::kVersion);
        dolce.SetFlags(FinPITextExpression::kHasEnclosure);
        dolce.Enclosure().words0[0] = 4;
        EXPECT_TRUE(dolce.Commit());
        return dolce.Cmper1();
    }
    // A shape expression told apart by a word of its own, committed in the current document; its number.
    static CMPER ShapeDefinition(utwobyte flags, twobyte mark) {
        FinPIShapeExpression shape(FinPIViriziData::kNewCmper, 0);
        shape.SetFlags(flags);
        shape.words[1] = mark;
        EXPECT_TRUE(shape.Commit());
        return shape.Cmper1();
    }
    static EDTStaffExpression Record(CMPER definition, utwobyte flags) {
        EDTStaffExpression record{};
        record.definition = static_cast<twobyte>(definition);
        record.xOffset = 5;
        record.yOffset = 20;
        record.flags = flags;
        return record;
    }
    // The number of definitions of a tag in the current document.
    static std::size_t DefinitionCount(EXTAG tag, ufourbyte version) {
        std::size_t count = 0;
        EDataID id = OtherId(0, 0);
        while (FX_NextEData(tag, &id, nullptr, 0, version)) {
            ++count;
        }
        return count;
    }
    static std::size_t TextDefinitions() {
        return DefinitionCount(TextExpression_TAG, FinPITextExpression::kVersion);
    }
    static std::size_t ShapeDefinitions() {
        return DefinitionCount(ShapeExpression_TAG, FinPIShapeExpression::kVersion);
    }

    FinPIEntryPtr Target(short slot) const { return FinPIEntryPtr(slot, m_targetFrame.Borrowed()); }
    std::vector<EDTStaffExpression> TargetRecords(short slot) const {
        std::vector<EDTStaffExpression> records;
        for (twobyte inci = 0;; ++inci) {
            EDTStaffExpression record{};
            EDataID id = EntryDetailID(Target(slot).Entry()->entryNumber, inci);
            ufourbyte size = sizeof record;
            if (!FXBinding::LoadEData(EDTStaffExpression_TAG, &id, &record, &size,
                                      EDTStaffExpression_VERSION)) {
                return records;
            }
            records.push_back(record);
        }
    }
    tbool CopyOnto(short sourceSlot, short targetSlot, tbool copyAsNew, tbool* changed) {
        FinPIEntryPtr source = At(sourceSlot);
        source.SetCache(&*m_cache);
        FinPIEntryPtr target = Target(targetSlot);
        return target.CopyEntryDetails(kDetailExpressions, 0, source, 1, copyAsNew, nullptr, changed);
    }

    std::optional<FinPIViriziCache> m_cache;
    FinPITGFPtr m_targetFrame;
    utwobyte m_target = 0;
    CMPER m_dolce = 0;
    CMPER m_listed = 0;
    CMPER m_unlisted = 0;
    CMPER m_piano = 0;
};

TEST_F(StaffExprTravelTest, ATextExpressionTakesACopyOfItsDefinitionWithTextAndEnclosure) {
    const std::string before = FXSim_DumpDocument(m_target);
    const std::size_t definitionsBefore = TextDefinitions();
    ASSERT_TRUE(FXBinding::StartFinaleEdit("Copy"));
    tbool changed = 0;
    ASSERT_TRUE(CopyOnto(0, 0, 0, &changed));
    EXPECT_TRUE(changed);
    ASSERT_TRUE(m_targetFrame.SaveTGF());
    ASSERT_TRUE(FXBinding::EndFinaleEdit());

    const auto copied = TargetRecords(0);
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_NE(copied[0].definition, static_cast<twobyte>(m_piano));
    EXPECT_EQ(copied[0].xOffset, 5);
    EXPECT_EQ(copied[0].yOffset, 20);
    EXPECT_EQ(copied[0].flags, kText);
    FinPITextExpression definition(static_cast<utwobyte>(copied[0].definition), nullptr,
                                   FinPITextExpression::kVersion);
    ASSERT_TRUE(definition.Load());
    EXPECT_EQ(std::u16string(definition.Text()), u"dolce");
    ASSERT_TRUE(definition.Enclosure().IsLoaded());
    EXPECT_EQ(definition.Enclosure().words0[0], 4);
    EXPECT_EQ(TextDefinitions(), definitionsBefore + 1);
    EXPECT_NE(Target(0).Entry()->secondFlags & FX_ENTRY2_EXPRESSIONS, 0u);
    EXPECT_EQ(Pending(), nullptr);

    // Copied again, the expression is found the same through its definition: nothing is added.
    changed = 0;
    ASSERT_TRUE(CopyOnto(0, 0, 0, &changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(TargetRecords(0).size(), 1u);
    EXPECT_EQ(TextDefinitions(), definitionsBefore + 1);

    ASSERT_TRUE(FXSim_Undo(m_target));
    EXPECT_EQ(FXSim_DumpDocument(m_target), before);
}

TEST_F(StaffExprTravelTest, AnEqualTextDefinitionOfTheTargetIsUsedUnlessCopiedAsNew) {
    const CMPER equal = Dolce();
    const std::size_t definitionsBefore = TextDefinitions();
    ASSERT_TRUE(CopyOnto(0, 0, 0, nullptr));
    ASSERT_EQ(TargetRecords(0).size(), 1u);
    EXPECT_EQ(TargetRecords(0)[0].definition, static_cast<twobyte>(equal));
    EXPECT_EQ(TextDefinitions(), definitionsBefore);

    ASSERT_TRUE(CopyOnto(0, 1, 1, nullptr));
    ASSERT_EQ(TargetRecords(1).size(), 1u);
    const twobyte copied = TargetRecords(1)[0].definition;
    EXPECT_NE(copied, static_cast<twobyte>(equal));
    EXPECT_NE(copied, static_cast<twobyte>(m_piano));
    EXPECT_EQ(TextDefinitions(), definitionsBefore + 1);
}

struct ShapeTravelCase {
    const char* label;
    short slot;        // the source entry: 1 the listed shape expression, 2 the unlisted one
    bool targetHasIt;  // the target holds an equal definition already
    bool reused;       // the copy names that definition
};

class StaffExprShapeTravelTest : public StaffExprTravelTest,
                                 public ::testing::WithParamInterface<ShapeTravelCase> {};

// A shape expression listed for choosing is shared with an equal one of the target; one that is not
// belongs to its one use and is always copied anew.
TEST_P(StaffExprShapeTravelTest, AShapeExpressionIsSharedOnlyWhenListed) {
    const ShapeTravelCase& c = GetParam();
    const CMPER equal = c.targetHasIt ? (c.slot == 1 ? ShapeDefinition(FinPIShapeExpression::kListed, 7)
                                                     : ShapeDefinition(0, 9))
                                      : 0;
    const std::size_t definitionsBefore = ShapeDefinitions();
    ASSERT_TRUE(CopyOnto(c.slot, 0, 0, nullptr));
    const auto copied = TargetRecords(0);
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0].flags, 0);
    EXPECT_EQ(copied[0].definition == static_cast<twobyte>(equal), c.reused);
    EXPECT_EQ(ShapeDefinitions(), definitionsBefore + (c.reused ? 0 : 1));
    FinPIShapeExpression definition(static_cast<utwobyte>(copied[0].definition), 0);
    ASSERT_TRUE(definition.Load());
    EXPECT_EQ(definition.words[1], c.slot == 1 ? 7 : 9);
    EXPECT_EQ(Pending(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Shapes, StaffExprShapeTravelTest,
                         ::testing::Values(ShapeTravelCase{"ListedFound", 1, true, true},
                                           ShapeTravelCase{"ListedMissing", 1, false, false},
                                           ShapeTravelCase{"UnlistedFound", 2, true, false},
                                           ShapeTravelCase{"UnlistedMissing", 2, false, false}),
                         CaseLabel);

// The text block made before the definition failed stays until the caller cancels its edit.
TEST_F(StaffExprTravelTest, ADefinitionThatCannotBeMadeFailsTheCopy) {
    FXSim_FailCall("FX_CreateEData", m_target, TextExpression_TAG, 0);
    const std::string before = FXSim_DumpDocument(m_target);
    const std::size_t definitionsBefore = TextDefinitions();
    ASSERT_TRUE(FXBinding::StartFinaleEdit("Copy"));
    tbool changed = 0;
    EXPECT_FALSE(CopyOnto(0, 0, 0, &changed));
    EXPECT_FALSE(changed);
    EXPECT_TRUE(TargetRecords(0).empty());
    EXPECT_EQ(Target(0).Entry()->secondFlags & FX_ENTRY2_EXPRESSIONS, 0u);
    EXPECT_EQ(TextDefinitions(), definitionsBefore);
    EXPECT_NE(Pending(), nullptr);
    ClearPending();
    FXBinding::CancelFinaleEdit();
    EXPECT_EQ(FXSim_DumpDocument(m_target), before);
}

}  // namespace
