// Embrisk over several documents: the delete and its question, a source that was closed, a copy into every
// open document, failures of the host, and undo.
#include <string>
#include <vector>

#include "CaseNames.h"
#include "EmbriskTest.h"

namespace embrisk_test {
namespace {

using case_names::PrintTo;
using Lines = std::vector<std::string>;

// The redraws logged since the logs were cleared, each "document region".
Lines Redraws() {
    // Returns every line of the "redraw" log, each read by its index, since the last
    // FXSim_ClearLogs.
    Lines lines;
    for (std::size_t i = 0; i < FXSim_LogCount("redraw"); ++i) {
        lines.emplace_back(FXSim_LogLine("redraw", i));
    }
    return lines;
}

// rfind with position 0 tests whether the line starts with the prefix. The trailing space in the
// prefix keeps document 1 from matching a line that begins with "12 ".
bool RedrawnDocument(const Lines& redraws, utwobyte document) {
    for (const std::string& line : redraws) {
        if (line.rfind(std::to_string(document) + " ", 0) == 0) {
            return true;
        }
    }
    return false;
}

// Source and target are the same document, so the delete works on that document only. Hiding is
// the one thing that spares a text here: P2, P3 and the multi-page Header all go.
TEST_F(EmbriskTest, DeleteRemovesTheChosenTextsOfTheCurrentDocumentButHiddenOnes) {
    const utwobyte target = Document("target", 4);
    AddText(0, 1, 0, u"Header");
    AddText(2, 2, 2, u"P2");
    AddText(3, 3, 3, u"H3", kHidden);
    AddText(3, 3, 3, u"P3");
    OpenOver(CopyEverything().With({{kSkipHidden, 1}}), target, target);
    Delete();
    EXPECT_EQ(Texts(target), (Lines{"3: 3-3 H3 hidden"}));
    // The text blocks and raw texts of the deleted texts go with them: H3's two are left.
    EXPECT_EQ(TextBlockCount(target), 2u);
    // The delete leaves one undo step, stored first and named "Delete Page Texts".
    EXPECT_STREQ(FXSim_UndoStepName(target, 0), "Delete Page Texts");
}

// The source is chosen while open and closed before the copy. Clicking button 1 then makes the
// plug-in alert with the queued text and leave the target unchanged.
TEST_F(EmbriskTest, ACopyFromASourceClosedSinceAlertsAndChangesNothing) {
    const utwobyte source = Document("source", 2);
    AddText(2, 2, 2, u"Title");
    const utwobyte target = Document("target", 2);
    OpenOver(CopyEverything(), source, target);
    EXPECT_TRUE(Enabled(1));
    ASSERT_TRUE(FXSim_CloseDocument(source));
    MakeCurrent(target);
    const std::string before = FXSim_DumpDocument(target);
    dialogscript::Click(kWindow, 1);
    FXSim_QueueAlertAnswer(1, 0,
                           "Choose a source document first: make the document to copy from current and "
                           "click \"Get Source\".");
    // Play runs the queued clicks. The alert answer must have been used up by then.
    Play();
    EXPECT_EQ(FXSim_PendingAlertAnswers(), 0u);
    ExpectAsBefore(target, before);
    EXPECT_EQ(Utf8(Text(6)), "");
    EXPECT_FALSE(Enabled(1));
}

// The source is forgotten on a tick rather than at the close: only after FXSim_AdvanceTime does
// the shown source text clear.
TEST_F(EmbriskTest, AClosedSourceIsForgottenAtTheNextTickAndDeleteStillRuns) {
    const utwobyte source = Document("source", 2);
    const utwobyte target = Document("target", 2);
    AddText(2, 2, 2, u"P2");
    OpenOver(CopyEverything(), source, target);
    EXPECT_NE(Utf8(Text(6)), "");
    ASSERT_TRUE(FXSim_CloseDocument(source));
    MakeCurrent(target);
    FXSim_AdvanceTime(100);
    EXPECT_EQ(Utf8(Text(6)), "");
    EXPECT_FALSE(Enabled(1));
    // A document opened later is no source, even under the closed one's number.
    Document("later", 2);
    MakeCurrent(target);
    FXSim_AdvanceTime(100);
    EXPECT_EQ(Utf8(Text(6)), "");
    Delete();
    EXPECT_EQ(Texts(target), Lines{});
}

// With every document as target, the source gets no copy of its own texts. A document already
// holding an equal text keeps its dump and gets no undo step, while each changed document is
// redrawn.
TEST_F(EmbriskTest, ACopyIntoEveryDocumentLeavesTheSourceAndRedrawsEachChangedOne) {
    const utwobyte source = Document("source", 2);
    AddText(2, 2, 2, u"Title");
    const utwobyte first = Document("first", 2);
    const utwobyte second = Document("second", 3);
    const utwobyte unchanged = Document("unchanged", 3);
    AddText(2, 2, 2, u"Title");
    const std::string sourceBefore = FXSim_DumpDocument(source);
    OpenOver(CopyEverything().With({{kAllDocuments, 1}}), source, source);
    const std::string unchangedBefore = FXSim_DumpDocument(unchanged);
    // Cleared just before the copy, so Redraws sees only the redraws the copy caused.
    FXSim_ClearLogs();
    Copy();
    ExpectAsBefore(source, sourceBefore);
    ExpectAsBefore(unchanged, unchangedBefore);
    EXPECT_EQ(Texts(first), (Lines{"2: 2-2 Title"}));
    EXPECT_EQ(Texts(second), (Lines{"2: 2-2 Title"}));
    const Lines redraws = Redraws();
    EXPECT_TRUE(RedrawnDocument(redraws, first)) << ::testing::PrintToString(redraws);
    EXPECT_TRUE(RedrawnDocument(redraws, second)) << ::testing::PrintToString(redraws);
    // After a copy into every document, the source is again the current document.
    EXPECT_EQ(FX_GetCurrentViriziDocument(FX_INTERFACE_VERSION), source);
}

// Each changed document gets its own undo step, so undoing first and second separately brings back
// both dumps.
TEST_F(EmbriskTest, UndoRestoresEveryDocumentACopyChanged) {
    const utwobyte source = Document("source", 2);
    AddText(0, 1, 0, u"Header");
    AddText(2, 2, 2, u"Title");
    const utwobyte first = Document("first", 2);
    AddText(2, 2, 2, u"Title");
    const utwobyte second = Document("second", 2);
    const std::string firstBefore = FXSim_DumpDocument(first);
    const std::string secondBefore = FXSim_DumpDocument(second);
    OpenOver(CopyEverything().With({{kAllDocuments, 1}}), source, first);
    Copy();
    ASSERT_NE(std::string(FXSim_DumpDocument(first)), firstBefore);
    ASSERT_NE(std::string(FXSim_DumpDocument(second)), secondBefore);
    EXPECT_EQ(std::string(FXSim_UndoStepName(second, 0)).rfind("Copy Page Texts from source", 0), 0u);
    ASSERT_TRUE(FXSim_Undo(first));
    ASSERT_TRUE(FXSim_Undo(second));
    EXPECT_EQ(std::string(FXSim_DumpDocument(first)), firstBefore);
    EXPECT_EQ(std::string(FXSim_DumpDocument(second)), secondBefore);
}

// ---- The question before deleting from every document ----

struct AnswerCase {
    const char* label;
    // Each document is made with two pages and given a text "P2" on page 2.
    std::size_t documents;  // open, each with a text on page 2
    // Also the button clicked in the question, which the test clicks only when the value is not 0.
    fourbyte button;        // of the question; 0 when none is asked
    bool deleted;
};

class EmbriskDeleteAllTest : public EmbriskTest, public ::testing::WithParamInterface<AnswerCase> {};

// The window click starts the delete, and the question is answered only when the case expects one.
// With a single open document nothing is asked and the delete runs.
TEST_P(EmbriskDeleteAllTest, DeletingFromEveryDocumentAsksOnceWhenThereAreOthers) {
    const AnswerCase& c = GetParam();
    std::vector<utwobyte> documents;
    for (std::size_t i = 1; i <= c.documents; ++i) {
        documents.push_back(Document(("document " + std::to_string(i)).c_str(), 2));
        AddText(2, 2, 2, u"P2");
    }
    OpenOver(CopyEverything().With({{kAllDocuments, 1}}), documents.front(), documents.front());
    dialogscript::Click(kWindow, 3);
    if (c.button != 0) {
        dialogscript::Click(kQuestion, c.button);
    }
    Play();
    // Counts how many times the question dialog was shown, which must be exactly once when it is
    // asked.
    EXPECT_EQ(QuestionsAsked(), c.button != 0 ? 1u : 0u);
    const Lines left = c.deleted ? Lines{} : Lines{"2: 2-2 P2"};
    for (const utwobyte document : documents) {
        EXPECT_EQ(Texts(document), left) << "document " << document;
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, EmbriskDeleteAllTest,
                         ::testing::Values(AnswerCase{"Yes", 2, 1, true}, AnswerCase{"No", 2, 2, false},
                                           AnswerCase{"TheOnlyOpenDocumentAsksNothing", 1, 0, true}),
                         CaseLabel);

// ---- Failures of the host ----

struct FailureCase {
    // Host function made to fail, the record tag it fails on, and which matching call fails.
    const char* label;
    const char* call;
    EXTAG tag;
    int nth;
};

class EmbriskFailureTest : public EmbriskTest, public ::testing::WithParamInterface<FailureCase> {};

// Loads are failed in the source, which is where the copy reads text blocks; creates and saves are
// failed in the target. The failing run leaves both documents as they were, with no undo step and
// no open edit.
TEST_P(EmbriskFailureTest, AFailingHostCallLeavesEveryDocumentAsItWas) {
    const utwobyte source = Document("source", 3);
    AddText(0, 1, 0, u"Header");
    AddText(2, 2, 2, u"Title");
    AddText(3, 3, 3, u"Last");
    const utwobyte target = Document("target", 3);
    AddText(2, 2, 2, u"Title");
    const std::string sourceBefore = FXSim_DumpDocument(source);
    const std::string targetBefore = FXSim_DumpDocument(target);
    OpenOver(CopyEverything(), source, target);
    // Compares the name through std::string, since two const char* compare by address.
    FXSim_FailCall(GetParam().call, GetParam().call == std::string("FX_LoadEData") ? source : target,
                   GetParam().tag, GetParam().nth);
    dialogscript::Click(kWindow, 1);
    // One alert answer is queued with no text, and the test requires it to be used up.
    FXSim_QueueAlertAnswer(1, -1, nullptr);
    Play();
    EXPECT_EQ(FXSim_PendingAlertAnswers(), 0u);
    ExpectAsBefore(source, sourceBefore);
    ExpectAsBefore(target, targetBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, EmbriskFailureTest,
    ::testing::Values(FailureCase{"CreatingTheFirstText", "FX_CreateEData", EDTPageText_TAG, 1},
                      FailureCase{"CreatingTheLastText", "FX_CreateEData", EDTPageText_TAG, 2},
                      FailureCase{"CreatingATextBlock", "FX_CreateEData", EDTTextBlock2004_TAG, 2},
                      FailureCase{"CreatingARawText", "FX_CreateEData", 'txbl', 1},
                      FailureCase{"SavingTheEqualText", "FX_SaveEData", EDTPageText_TAG, 1},
                      FailureCase{"ReadingASourceTextBlock", "FX_LoadEData", EDTTextBlock2004_TAG, 2}),
    CaseLabel);

}  // namespace
}  // namespace embrisk_test
