// Expression definitions and score expressions in score files: text definitions by their texts and
// settings, shape definitions by their shapes, score expressions by measure, staff, definition and
// position, all read back to the same records; what the section cannot state stays in the records. Each
// part keeps its own hidden flag of a score expression.
#include <cstring>
#include <string>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "RecordTestHelpers.h"
#include "ScoreFileHelpers.h"
#include "ScoreRoundTrip.h"

namespace score_expressions_test {

using case_names::PrintTo;

// These constants are the tags under which text definitions, shape definitions and raw texts are
// saved. kHidden is the one flag bit that the view tests set and check in the word at byte offset
// 10 of a score expression.
constexpr EXTAG kTextDefinition = 'SODT';
constexpr EXTAG kShapeDefinition = 'O\003DO';
constexpr EXTAG kRawText = 'txxp';
constexpr utwobyte kHidden = 0x4000;

class ScoreExpressionsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The two numbers size the document. A zero handle means no document was made, and every
        // test below saves into this one.
        document = FXSim_NewDocument("expressions", 3, 4);
        ASSERT_NE(document, 0);
    }

    // Writes the whole document to score.json in the temporary folder and returns that file's
    // text, so expectations match the text exactly as written, spacing included.
    std::string Saved() { return SavedScoreText(folder, document, "score.json"); }

    // A raw text and a block showing it, under the next numbers; the block's number.
    static twobyte TextBlock(CMPER raw, CMPER block, std::u16string_view text) {
        // The raw text is saved first, then a text block that points at it by number, both at
        // instance 0. Failures use EXPECT rather than ASSERT because ASSERT cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(Save(kRawText, OtherId(raw, 0), TextBytes(text)));
        // Value-initialised, so every field not set below stays zero.
        EDTTextBlock2004 shown{};
        shown.textNumber = static_cast<twobyte>(raw);
        shown.textKind = 'xp';
        EXPECT_TRUE(Save(EDTTextBlock2004_TAG, OtherId(block, 0), BytesOf(shown)));
        return static_cast<twobyte>(block);
    }
    // A stored text definition: the block at +0, alignment, flags, the compatibility words, a description.
    static Bytes TextDefinition(twobyte block, twobyte alignment, utwobyte flags,
                                std::u16string_view description) {
        // Size is 34 fixed bytes plus the description as 16-bit units and one zero unit.
        // "Expressive" gives 34 + 2 × 11 = 56 bytes, and an empty description gives 36. The vector
        // starts zeroed, so the closing unit and every offset not set stay 0.
        Bytes bytes(34 + 2 * (description.size() + 1), 0);
        SetField<twobyte>(bytes, 0, block);
        SetField<utwobyte>(bytes, 10, flags);
        SetField<twobyte>(bytes, 12, alignment);
        // Offsets 18, 24 and 28 get 1, 2 and 3, so a round trip shows that these words are kept
        // too.
        SetField<twobyte>(bytes, 18, 1);
        SetField<twobyte>(bytes, 24, 2);
        SetField<twobyte>(bytes, 28, 3);
        // Copies size() × 2 bytes because each char16_t unit is two bytes. The last two bytes are
        // not written and end the description.
        std::memcpy(bytes.data() + 34, description.data(), description.size() * 2);
        return bytes;
    }
    static Bytes Expression(twobyte definition, twobyte staff, fourbyte position, twobyte lineAdd,
                            utwobyte flags) {
        EDTScoreExpression2009 expr{};
        expr.definition = definition;
        expr.singleStaff = staff;
        // The 32-bit position is split into two 16-bit words. For example, 70000 gives eduLow
        // 70000 & 0xFFFF = 4464 and eduHigh 70000 >> 16 = 1, while 512 gives 512 and 0.
        expr.eduLow = static_cast<utwobyte>(position & 0xFFFF);
        expr.eduHigh = static_cast<utwobyte>(position >> 16);
        expr.lineAdd = lineAdd;
        expr.flags = flags;
        return BytesOf(expr);
    }

    // Handle set in SetUp; 0 until then.
    utwobyte document = 0;
    TempFolder folder;
};

TEST_F(ScoreExpressionsTest, DefinitionsAndExpressionsAreListedReadablyAndComeBackExactly) {
    ASSERT_TRUE(
        Save(kTextDefinition, OtherId(1, 0), TextDefinition(TextBlock(1, 1, u"^size(12)pp"), 3, 0, u"")));
    ASSERT_TRUE(Save(kTextDefinition, OtherId(2, 0),
                     TextDefinition(TextBlock(2, 2, u"espr."), 9, 0x0800, u"Expressive")));
    // A 34-byte shape definition with shape 7 at offset 0 and alignment 3 at offset 12. Unlike the
    // text definition's alignment 3, this one is expected under settings.
    Bytes shape(34, 0);
    SetField<twobyte>(shape, 0, 7);
    SetField<twobyte>(shape, 12, 3);
    ASSERT_TRUE(Save(kShapeDefinition, OtherId(1, 0), shape));
    // Three expressions follow: measure 3 instances 0 and 1, then measure 4 instance 0. The second
    // needs both position words, and its lineAdd and flags appear under settings. The third, with
    // flags 0x2000, is covered only by the round trip.
    ASSERT_TRUE(Save(EDTScoreExpression2009_TAG, OtherId(3, 0), Expression(1, 2, 512, 0, 0)));
    ASSERT_TRUE(Save(EDTScoreExpression2009_TAG, OtherId(3, 1), Expression(1, 1, 70000, -24, 0x0002)));
    ASSERT_TRUE(Save(EDTScoreExpression2009_TAG, OtherId(4, 0), Expression(1, 3, 0, 0, 0x2000)));
    const std::string text = Saved();
    // Definition 1, saved with alignment 3, flags 0 and an empty description, is listed with
    // neither settings nor description. Definition 2's alignment 9 and flags 0x0800 (2048) are
    // listed under settings.
    EXPECT_NE(text.find(R"({"number": 1, "text": "^size(12)pp"})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"({"number": 2, "text": "espr.", "description": "Expressive", )"
                        R"("settings": {"flags": 2048, "alignment": 9}})"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"({"number": 1, "shape": 7, "settings": {"alignment": 3}})"), std::string::npos)
        << text;
    EXPECT_NE(text.find(R"({"measure": 3, "staff": 2, "definition": 1, "position": 512})"), std::string::npos)
        << text;
    EXPECT_NE(text.find(R"({"measure": 3, "staff": 1, "definition": 1, "position": 70000, )"
                        R"("settings": {"lineAdd": -24, "flags": 2}})"),
              std::string::npos)
        << text;
    // Once the section states them, none of these records may also come out as raw records under
    // 'SODY' or under the text-definition tag.
    EXPECT_EQ(text.find(R"("tag": "SODY")"), std::string::npos) << text;
    EXPECT_EQ(text.find(R"("tag": "SODT")"), std::string::npos) << text;
    ExpectScoreRoundTrips(document);
}

// Records the section cannot state exactly stay in the records: a definition whose block another one
// shows too, one with bytes after its description, a measure whose instances do not start at 0, and a
// shape definition of another size.
TEST_F(ScoreExpressionsTest, RecordsTheSectionCannotStateStayInTheRecords) {
    // Both definitions point at the same block, so only one of them can own its text in the
    // section. Definition 2 is expected back as a raw record.
    const twobyte block = TextBlock(1, 1, u"f");
    ASSERT_TRUE(Save(kTextDefinition, OtherId(1, 0), TextDefinition(block, 3, 0, u"")));
    ASSERT_TRUE(Save(kTextDefinition, OtherId(2, 0), TextDefinition(block, 3, 0, u"")));
    // Definition 3 gets two more bytes, 7 and 0, after the description's closing zero. The section
    // has no member to hold them.
    Bytes trailing = TextDefinition(0, 3, 0, u"d");
    trailing.push_back(7);
    trailing.push_back(0);
    ASSERT_TRUE(Save(kTextDefinition, OtherId(3, 0), trailing));
    // Measure 2 gets an instance 1 but no instance 0, so its expressions do not start at 0.
    ASSERT_TRUE(Save(EDTScoreExpression2009_TAG, OtherId(2, 1), Expression(1, 1, 0, 0, 0)));
    // 36 bytes, all 1, where the shape definition in the first test is 34 bytes long.
    ASSERT_TRUE(Save(kShapeDefinition, OtherId(2, 0), Bytes(36, 1)));
    const std::string text = Saved();
    EXPECT_NE(text.find(R"({"tag": "SODT", "id": {"cmper1": 2, "inci": 0})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"({"tag": "SODT", "id": {"cmper1": 3, "inci": 0})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"({"tag": "SODY", "id": {"cmper1": 2, "inci": 1})"), std::string::npos) << text;
    ExpectScoreRoundTrips(document);
}

// Each part shows or hides an expression by its own flag, and a score file carries every view's flag.
TEST_F(ScoreExpressionsTest, EachViewKeepsItsOwnHiddenFlag) {
    // Two parts, each defined by 12 zero bytes, give views 1 and 2 beside the score view 0.
    ASSERT_TRUE(Save(EDTPartDefinition_TAG, OtherId(1, 0), Bytes(12)));
    ASSERT_TRUE(Save(EDTPartDefinition_TAG, OtherId(2, 0), Bytes(12)));
    ASSERT_TRUE(Save(EDTScoreExpression2009_TAG, OtherId(1, 0), Expression(1, 1, 0, 0, 0)));
    // Switches to the given view, reads the expression and switches back to view 0 before
    // returning, so every call after it runs in the score view.
    const auto hidden = [](twobyte view) {
        FX_SetCurrentPartID(view, kVersion);
        const Bytes bytes = Load(EDTScoreExpression2009_TAG, OtherId(1, 0));
        FX_SetCurrentPartID(0, kVersion);
        return (FieldOf<utwobyte>(bytes, 10) & kHidden) != 0;
    };
    FX_SetCurrentPartID(2, kVersion);
    // In view 2 the flags word is replaced by kHidden alone and the word at offset 6 is set to 30,
    // then the record is saved from that view.
    Bytes bytes = Load(EDTScoreExpression2009_TAG, OtherId(1, 0));
    SetField<utwobyte>(bytes, 10, kHidden);
    SetField<twobyte>(bytes, 6, 30);
    ASSERT_TRUE(Save(EDTScoreExpression2009_TAG, OtherId(1, 0), bytes));
    FX_SetCurrentPartID(0, kVersion);
    // Only view 2 sees the hidden bit; views 0 and 1 keep it clear.
    EXPECT_FALSE(hidden(0));
    EXPECT_FALSE(hidden(1));
    EXPECT_TRUE(hidden(2));
    // The other fields are shared.
    EXPECT_EQ(FieldOf<twobyte>(Load(EDTScoreExpression2009_TAG, OtherId(1, 0)), 6), 30);

    const std::string text = Saved();
    // A lone number in a view list stands for instance 0 of that measure, as the damaged-list
    // message "score expression 1 0" for [1] also shows.
    EXPECT_NE(text.find(R"({"part": 2, "hiddenExpressions": [1]})"), std::string::npos) << text;
    const std::string path = folder.File("score.json");
    // Reopening the saved file and comparing full dumps checks that every view's flag comes back,
    // not only the records seen from view 0.
    const utwobyte opened = FXSim_OpenScore(path.c_str());
    ASSERT_NE(opened, 0) << FXSim_LastError();
    EXPECT_EQ(std::string(FXSim_DumpDocument(opened)), std::string(FXSim_DumpDocument(document)));
}

// Older hosts' score expressions keep their hidden flag per view the same way, in the same flag bit.
TEST_F(ScoreExpressionsTest, EachViewKeepsItsOwnHiddenFlagOfAnOlderExpression) {
    ASSERT_TRUE(Save(EDTPartDefinition_TAG, OtherId(1, 0), Bytes(12)));
    EDTOldScoreExpression old{};
    old.definition = 1;
    // The flags carry bits besides kHidden, so the checks below mask with kHidden rather than
    // comparing the whole word.
    old.flags = 0x1000 | 1;
    ASSERT_TRUE(Save(EDTOldScoreExpression_TAG, OtherId(2, 0), BytesOf(old)));
    // The record was saved first in view 0 and is saved again here in view 1 with the hidden bit
    // added. View 0 must then keep its flags without that bit.
    FX_SetCurrentPartID(1, kVersion);
    old.flags = static_cast<utwobyte>(old.flags | kHidden);
    ASSERT_TRUE(Save(EDTOldScoreExpression_TAG, OtherId(2, 0), BytesOf(old)));
    EXPECT_NE(FieldOf<utwobyte>(Load(EDTOldScoreExpression_TAG, OtherId(2, 0)), 10) & kHidden, 0);
    FX_SetCurrentPartID(0, kVersion);
    EXPECT_EQ(FieldOf<utwobyte>(Load(EDTOldScoreExpression_TAG, OtherId(2, 0)), 10) & kHidden, 0);
    const std::string text = Saved();
    EXPECT_NE(text.find(R"({"part": 1, "hiddenOldExpressions": [2]})"), std::string::npos) << text;
    ExpectScoreRoundTrips(document);
}

struct ExpressionsDamageCase {
    const char* label;
    const char* expressions;
    const char* error;
};

class ScoreExpressionsDamageTest : public EngineTestWithParam<ExpressionsDamageCase> {};

TEST_P(ScoreExpressionsDamageTest, ADamagedEntryIsRefusedWithItsPlaceNamed) {
    TempFolder folder;
    const std::string path = folder.File("score.json");
    // A version-2 score with a one-staff, four-measure base, where the case's text is the whole
    // "expressions" value.
    WriteText(path, std::string(R"({"format": "fxscore", "version": 2, "name": "x", "base": )"
                                R"({"staves": 1, "measures": 4}, "expressions": )") +
                        GetParam().expressions + "}");
    // 0 is the failure result; the reason is read from FXSim_LastError and must match exactly
    // after the path.
    EXPECT_EQ(FXSim_OpenScore(path.c_str()), 0);
    EXPECT_EQ(std::string(FXSim_LastError()), path + ": " + GetParam().error);
}

// A part's list of expressions it hides or shows names expressions that exist, each once.
TEST_F(ScoreExpressionsTest, ADamagedViewListIsRefusedWithItsPlaceNamed) {
    struct Case {
        const char* view;
        const char* error;
    };
    // Each case places one expression at measure 1 instance 0. [[1, 1]] names instance 1, which
    // does not exist. [1] in both the hidden and the shown list names it twice, and the error
    // points at the second list. The old-expression list names one that no old record holds.
    const Case cases[] = {
        {R"({"part": 1, "hiddenExpressions": [[1, 1]]})",
         "views[0].hiddenExpressions[0]: no score expression 1 1 is in the document"},
        {R"({"part": 1, "hiddenExpressions": [1], "shownExpressions": [1]})",
         "views[0].shownExpressions[0]: score expression 1 0 is listed twice"},
        {R"({"part": 1, "shownOldExpressions": [1]})",
         "views[0].shownOldExpressions[0]: no old score expression 1 0 is in the document"},
    };
    const std::string path = folder.File("damaged.json");
    // The same file is rewritten for every case, and each error must start with that path.
    for (const Case& c : cases) {
        WriteText(path,
                  std::string(R"({"format": "fxscore", "version": 2, "name": "x", "base": )"
                              R"({"staves": 1, "measures": 4}, "parts": [{"part": 1}], "expressions": )"
                              R"({"placed": [{"measure": 1, "staff": 1, "definition": 1, "position": 0}]}, )"
                              R"("views": [)") +
                      c.view + "]}");
        EXPECT_EQ(FXSim_OpenScore(path.c_str()), 0);
        EXPECT_EQ(std::string(FXSim_LastError()), path + ": " + c.error);
    }
}

// Several of these ranges have reasons. A word setting takes -32768 to 65535, so both signed and
// unsigned readings fit and 65536 is one too many. A position takes the full unsigned 32-bit
// range, so -1 is refused. A field that has its own member, such as eduLow, which position already
// gives, is refused inside settings.
INSTANTIATE_TEST_SUITE_P(
    Damages, ScoreExpressionsDamageTest,
    ::testing::Values(
        ExpressionsDamageCase{"NotAnObject", R"([])", "expressions: expected an object"},
        ExpressionsDamageCase{"UnknownList", R"({"lines": []})", R"(expressions: unknown member "lines")"},
        ExpressionsDamageCase{"NoNumber", R"({"texts": [{"text": "p"}]})",
                              "expressions.texts[0].number: missing"},
        ExpressionsDamageCase{"NumberZero", R"({"texts": [{"number": 0}]})",
                              "expressions.texts[0].number: expected an integer from 1 to 32767"},
        ExpressionsDamageCase{"DefinedTwice", R"({"texts": [{"number": 2}, {"number": 2}]})",
                              "expressions.texts[1].number: text expression 2 is defined twice"},
        ExpressionsDamageCase{"UnknownSetting", R"({"texts": [{"number": 1, "settings": {"colour": 1}}]})",
                              R"(expressions.texts[0].settings: unknown member "colour")"},
        ExpressionsDamageCase{
            "WordTooLarge", R"({"shapes": [{"number": 1, "settings": {"flags": 65536}}]})",
            "expressions.shapes[0].settings.flags: expected an integer from -32768 to 65535"},
        ExpressionsDamageCase{"NoMeasure", R"({"placed": [{"staff": 1, "definition": 1, "position": 0}]})",
                              "expressions.placed[0].measure: missing"},
        ExpressionsDamageCase{"NegativePosition",
                              R"({"placed": [{"measure": 1, "staff": 1, "definition": 1, "position": -1}]})",
                              "expressions.placed[0].position: expected an integer from 0 to 4294967295"},
        ExpressionsDamageCase{"NamedFieldInSettings",
                              R"({"placed": [{"measure": 1, "staff": 1, "definition": 1, "position": 0, )"
                              R"("settings": {"eduLow": 3}}]})",
                              R"(expressions.placed[0].settings: "eduLow" is given outside the settings)"}),
    CaseLabel);

}  // namespace score_expressions_test
