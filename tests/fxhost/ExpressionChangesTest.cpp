// Score expressions in the change list: by their definitions' texts without caret commands, their staves,
// measures and positions, and the fields the description does not say.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "FXSimChanges.h"
#include "ScoreChanges.h"

namespace expression_changes_test {

// Each test starts from a fresh simulator with one document whose definition 1 was saved before
// the mark, so only what the test saves afterwards is listed; marking again starts a second round.
class ExpressionChangesTest : public ::testing::Test {
protected:
    void SetUp() override {
        FXSim_Reset();
        m_doc = FXSim_NewDocument("Expressions", 2, 4);
        ASSERT_NE(m_doc, 0);
        // The caret commands here must not show: the listing gives this definition's text as "pp".
        Definition(1, 1, 1, u"^font(Times)^size(12)pp");
        ASSERT_NE(FXSim_MarkDocument(m_doc), 0);
    }

    // A text definition showing the text through a block and a raw text of the numbers given.
    static void Definition(CMPER number, CMPER block, CMPER raw, const std::u16string& text) {
        // Three records chain the text: the raw text under cmper1 raw, a text block naming that
        // raw text, and the definition naming the block in word 0. The same id is reused, with
        // cmper1 changed before each save.
        EDataID id{};
        id.other.cmper1 = raw;
        // The size is in bytes and counts the terminating char16_t, so a three-letter text takes
        // (3 + 1) * 2 = 8 bytes.
        ASSERT_NE(FX_SaveEData('txxp', &id, text.c_str(), static_cast<ufourbyte>((text.size() + 1) * 2),
                               0x11000000),
                  0);
        EDTTextBlock2004 shown{};
        shown.textNumber = static_cast<twobyte>(raw);
        shown.textKind = 'xp';
        id.other.cmper1 = block;
        ASSERT_NE(FX_SaveEData(EDTTextBlock2004_TAG, &id, &shown, sizeof shown, 0x11000000), 0);
        twobyte words[19]{};
        words[0] = static_cast<twobyte>(block);
        words[6] = 3;
        id.other.cmper1 = number;
        ASSERT_NE(FX_SaveEData('SODT', &id, words, sizeof words, 0x11000000), 0);
    }
    static void Put(CMPER measure, twobyte inci, twobyte definition, twobyte staff, fourbyte position,
                    twobyte lineAdd, utwobyte flags) {
        EDTScoreExpression2009 expr{};
        expr.definition = definition;
        expr.singleStaff = staff;
        // The 32-bit position is split into two 16-bit halves: 70000 gives eduLow 4464 and eduHigh
        // 1, and the listing joins them back into "at 70000 EDU".
        expr.eduLow = static_cast<utwobyte>(position & 0xFFFF);
        expr.eduHigh = static_cast<utwobyte>(position >> 16);
        expr.lineAdd = lineAdd;
        expr.flags = flags;
        EDataID id{};
        id.other.cmper1 = measure;
        id.other.inci = inci;
        ASSERT_NE(FX_SaveEData(EDTScoreExpression2009_TAG, &id, &expr, sizeof expr, 0x0E000000), 0);
    }

    // The expressions' section of the listing.
    std::string Section() const {
        const FXSimChanges* changes = FXSim_ChangesSinceMark(m_doc);
        EXPECT_NE(changes, nullptr) << FXSim_LastError();
        std::ostringstream out;
        if (changes) {
            PrintScoreChanges(*changes, out);
        }
        const std::string listed = out.str();
        // Whatever changed, the listing must never name the tag SODY.
        EXPECT_EQ(listed.find("SODY"), std::string::npos) << listed;
        const auto at = listed.find("Expressions\n");
        if (at == std::string::npos) {
            return "";
        }
        std::string section = listed.substr(at);
        // The section runs up to the staff styles' heading, keeping its own last newline (end +
        // 1), or to the end of the listing when that heading is absent.
        const auto end = section.find("\nStaff styles");
        return end == std::string::npos ? section : section.substr(0, end + 1);
    }

    utwobyte m_doc = 0;
};

TEST_F(ExpressionChangesTest, AddedChangedAndRemovedExpressionsAreListedByTheirTexts) {
    // The expressions are saved out of measure order (3, 2, 4) but listed by measure. A position
    // of 0 prints no "at", and flags 0x2000 (8192) list the measure 2 expression as a shape
    // expression.
    Put(3, 0, 1, 2, 0, 0, 0);
    Put(2, 0, 4, 1, 1024, 0, 0x2000);
    // A definition added with its expression is read from the changes.
    Definition(2, 2, 2, u"^size(10)espr.");
    Put(4, 0, 2, 1, 70000, -12, 0);
    EXPECT_EQ(Section(),
              "Expressions\n"
              "  shape expression 4 on staff 1, measure 2 at 1024 EDU added: flags 8192\n"
              "  expression 1 \"pp\" on staff 2, measure 3 added\n"
              "  expression 2 \"espr.\" on staff 1, measure 4 at 70000 EDU added: lineAdd -12\n");

    // From this second mark, only the edits below are listed, measured against the state just
    // checked.
    ASSERT_NE(FXSim_MarkDocument(m_doc), 0);
    Put(3, 0, 1, 2, 512, 24, 0);
    // The definition's text changes too: each side shows its own.
    Definition(1, 1, 1, u"ppp");
    EDataID id{};
    id.other.cmper1 = 2;
    // Deleting the expression of measure 2, inci 0, lists it as removed with its old description.
    ASSERT_NE(FX_DeleteEData(EDTScoreExpression2009_TAG, &id, 0x0E000000), 0);
    EXPECT_EQ(
        Section(),
        "Expressions\n"
        "  shape expression 4 on staff 1, measure 2 at 1024 EDU removed\n"
        "  expression 1 \"pp\" on staff 2, measure 3 -> expression 1 \"ppp\" on staff 2, measure 3 at 512 "
        "EDU: lineAdd 0 -> 24\n");
}

// An older host's score expressions ('otDY') are listed after the current ones, by a single staff or a
// staff list, never among the records.
TEST_F(ExpressionChangesTest, OlderHostsExpressionsAreListedByTheirStaffOrStaffList) {
    const auto put = [](CMPER measure, twobyte inci, twobyte definition, utwobyte flags, twobyte position,
                        twobyte lineAdd) {
        EDTOldScoreExpression expr{};
        expr.definition = definition;
        expr.flags = flags;
        expr.position = position;
        expr.lineAdd = lineAdd;
        EDataID id{};
        id.other.cmper1 = measure;
        id.other.inci = inci;
        ASSERT_NE(
            FX_SaveEData(EDTOldScoreExpression_TAG, &id, &expr, sizeof expr, EDTOldScoreExpression_VERSION),
            0);
    };
    // The expected lines show the flags at work: 0x1000 | 2 (flags 4098) is listed on staff 2, and
    // 0x2000 | 7 (flags 8199) is listed as a shape expression on staff list 7. Old positions print
    // without "EDU".
    put(3, 0, 1, 0x1000 | 2, 480, 0);
    put(2, 0, 4, 0x2000 | 7, 0, 0);
    Put(1, 0, 1, 1, 0, 0, 0);
    const std::string added = Section();
    EXPECT_EQ(added,
              "Expressions\n"
              "  expression 1 \"pp\" on staff 1, measure 1 added\n"
              "  old shape expression 4 on staff list 7, measure 2 added: flags 8199\n"
              "  old expression 1 \"pp\" on staff 2, measure 3 at 480 added: flags 4098\n");
    EXPECT_EQ(added.find("otDY"), std::string::npos) << added;

    ASSERT_NE(FXSim_MarkDocument(m_doc), 0);
    // Editing the position and lineAdd of the same measure 3, inci 0 record lists it as one change
    // showing both sides, not as a removal and an addition.
    put(3, 0, 1, 0x1000 | 2, -36, 12);
    EXPECT_EQ(Section(),
              "Expressions\n"
              "  old expression 1 \"pp\" on staff 2, measure 3 at 480 -> old expression 1 \"pp\" on staff 2, "
              "measure 3 at -36: lineAdd 0 -> 12\n");
}

TEST_F(ExpressionChangesTest, WithoutExpressionChangesThereIsNoSection) {
    // A new definition alone, with no expression saved, leaves the listing without an Expressions
    // heading, so Section returns an empty string.
    Definition(3, 3, 3, u"f");
    EXPECT_EQ(Section(), "");
}

}  // namespace expression_changes_test
