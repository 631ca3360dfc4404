/*
 * Tests FinPIModeless through the Marker plug-in window in the simulated host: where windows open
 * and where their position is stored, their titles, and how Apply runs DoPlugIn on the selection,
 * on all documents, on all linked parts or on the score, each document in one undoable edit.
 * Further tests check that a cancelled progress display, a failing hook or a failing host edit
 * call leaves a document unchanged, and that a window's object is deleted only after the host has
 * left it. The simulator's log lines, undo step counts and document dumps serve as the evidence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "CaseNames.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "FXSimDialogs.h"
#include "FinPIWindowPos.h"
#include "ModelessTestPlugIn.h"
#include "RecordIds.h"
#include "SavedSettingsFixture.h"
#include "ScoreBuilder.h"
#include "platform/TestControls.h"
#include "platform/Windows.h"

namespace modeless_test {
namespace {

using case_names::PrintTo;

// Copies every line the simulator has logged under kind, in log order.
std::vector<std::string> LogLines(const char* kind) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < FXSim_LogCount(kind); ++i) {
        lines.emplace_back(FXSim_LogLine(kind, i));
    }
    return lines;
}

// The lines of a log that start with prefix.
std::size_t CountLines(const char* kind, const std::string& prefix) {
    std::size_t count = 0;
    for (const std::string& line : LogLines(kind)) {
        // rfind from position 0 matches only at the start, so an empty prefix counts every line.
        count += line.rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return count;
}

bool AllMarked(utwobyte document, twobyte staff, twobyte measure) {
    const auto entries = SavedEntries(document, staff, measure, 0);
    return !entries.empty() && std::all_of(entries.begin(), entries.end(),
                                           [](const EXENTRY& entry) { return (entry.flags & kMark) != 0; });
}

bool AnyMarked(utwobyte document, twobyte staff, twobyte measure) {
    const auto entries = SavedEntries(document, staff, measure, 0);
    // any_of gives false for an empty measure, so no special case is needed here.
    return std::any_of(entries.begin(), entries.end(),
                       [](const EXENTRY& entry) { return (entry.flags & kMark) != 0; });
}

using FinPIModelessTest = ModelessTest;

TEST_F(FinPIModelessTest, ASecondWindowOfTheSamePlugInOpensTenPixelsRightOfAndBelowTheFirst) {
    NewDocument();
    StoreSavedSetting(kMarker, 1, {"Second", 0, 0, 2, {}});
    Invoke(0);
    Invoke(1);
    ASSERT_NE(Open(0), nullptr);
    ASSERT_NE(Open(1), nullptr);
    // The first window opens at 100,100; a second one of the same plug-in is offset 10 pixels each
    // way, to 110,110.
    EXPECT_EQ(TopLeft(Open(0)), (platform::Point{100, 100}));
    EXPECT_EQ(TopLeft(Open(1)), (platform::Point{110, 110}));
}

TEST_F(FinPIModelessTest, WindowsOfDifferentPlugInsDoNotAffectEachOthersPlacement) {
    NewDocument();
    StoreSavedSetting(OtherMarker::kBaseID, 1, {"Other", 0, 0, 1, {}});
    Invoke<Marker>(0);
    Invoke<OtherMarker>(1);
    ASSERT_NE(Open<OtherMarker>(1), nullptr);
    // The other plug-in's window takes its own place, and Marker's first window stays at 100,100.
    EXPECT_EQ(TopLeft(Open<OtherMarker>(1)), (platform::Point{400, 300}));
    EXPECT_EQ(TopLeft(Open(0)), (platform::Point{100, 100}));
}

TEST_F(FinPIModelessTest, ChoosingTheItemAgainBringsItsWindowToTheFront) {
    NewDocument();
    StoreSavedSetting(OtherMarker::kBaseID, 1, {"Other", 0, 0, 1, {}});
    Invoke<Marker>(0);
    Invoke<OtherMarker>(1);
    Marker* marker = Open(0);
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(platform::windows::frontToBack().front(), marker->DialogHandle());
    // A second invoke of an open item returns 0 and only raises its window; no new object is made,
    // so two stay alive.
    EXPECT_EQ(Invoke(0), 0);
    EXPECT_EQ(platform::windows::frontToBack().front(), marker->DialogHandle());
    EXPECT_EQ(Marker::alive, 2);
}

TEST_F(FinPIModelessTest, TheWindowPositionIsStoredAtCloseAndUsedNextTime) {
    NewDocument();
    Invoke(0);
    platform::windows::moveTo(Open(0)->DialogHandle(), {220, 140});
    Queue(FXSIM_CLOSE_BOX, kMarker);
    Play();
    EXPECT_EQ(Marker::alive, 0);
    FinPIWindowPos stored(0, 0);
    // The close box stores the position under the plug-in's ID and name.
    ASSERT_TRUE(FinPIWindowPos::HoldsPosition(stored.GetFromStorage(kMarker, u"Marker")));
    EXPECT_EQ(stored.H(), 220);
    EXPECT_EQ(stored.V(), 140);
    Invoke(0);
    EXPECT_EQ(TopLeft(Open(0)), (platform::Point{220, 140}));
}

TEST_F(FinPIModelessTest, AWindowOfASavedSettingKeepsItsPositionUnderTheSettingsWindowId) {
    NewDocument();
    StoreSavedSetting(kMarker, 1, {"Third", 0, 0, 3, {}});
    Invoke(1);
    platform::windows::moveTo(Open(1)->DialogHandle(), {300, 200});
    Queue(FXSIM_CLOSE_REQUEST, kMarker);
    Play();
    FinPIWindowPos stored(0, 0);
    // A saved setting's window stores under kMarker - 10000 plus the setting's window ID, here 3,
    // and nothing under kMarker itself.
    ASSERT_TRUE(FinPIWindowPos::HoldsPosition(stored.GetFromStorage(kMarker - 10000 + 3, u"Marker")));
    EXPECT_EQ(stored.H(), 300);
    EXPECT_FALSE(FinPIWindowPos::HoldsPosition(FinPIWindowPos(0, 0).GetFromStorage(kMarker, u"Marker")));
}

TEST_F(FinPIModelessTest, TheWindowIsTitledWithTheSavedSettingsNameAndTheSuffix) {
    NewDocument();
    StoreSavedSetting(kMarker, 1, {"Quick", 0, 0, 1, {}});
    Invoke(0);
    Invoke(1);
    EXPECT_EQ(platform::windows::title(Open(0)->DialogHandle()), u"Marker 1.0");
    // The unnamed window uses the plug-in's name and the setting's window uses "Quick", each with
    // the " 1.0" suffix.
    EXPECT_EQ(platform::windows::title(Open(1)->DialogHandle()), u"Quick 1.0");
}

TEST_F(FinPIModelessTest, AnApplyWorksOnTheSelectionInOneUndoableEdit) {
    const utwobyte document =
        ScoreBuilder(2, 4).frame(1, 2, 0, "q0 q1 q2 q3").frame(1, 4, 0, "h0 h1").build();
    // The selection takes in measure 2 but not measure 4, and DoPlugIn sees it ending at measure
    // 3.
    const EREGION selection = Region(1, 2, 2, 3);
    FXSim_SetSelection(document, &selection);
    Invoke(0);
    Click(kMarker, Marker::kApply);
    Play();
    EXPECT_TRUE(AllMarked(document, 1, 2));
    EXPECT_FALSE(AnyMarked(document, 1, 4));
    // One undo step and one redraw line for the document show that the whole apply ran inside a
    // single edit.
    EXPECT_EQ(FXSim_UndoStepCount(document), 1u);
    EXPECT_EQ(CountLines("redraw", std::to_string(document) + " "), 1u);
    ASSERT_EQ(Open(0)->visits.size(), 1u);
    EXPECT_EQ(Open(0)->visits[0].region.end.measure, 3);
    EXPECT_EQ(Open(0)->UseUndoBracket(), 1);
}

TEST_F(FinPIModelessTest, AnAllDocumentsApplyWithNothingSelectedTakesEachOtherDocumentWhole) {
    const utwobyte other = ScoreBuilder(3, 6).frame(3, 6, 0, "w0").build();
    const utwobyte starting = ScoreBuilder(2, 4).frame(2, 4, 0, "w0").build();
    FXSim_ClearLogs();
    Invoke(0);
    Click(kMarker, Marker::kAllDocuments);
    Click(kMarker, Marker::kApply);
    Play();
    const Marker* marker = Open(0);
    // With nothing selected, each document is visited whole: the other one first, ending at slot 3
    // and measure 6 as built, then the starting one at slot 2 and measure 4.
    ASSERT_EQ(marker->visits.size(), 2u);
    EXPECT_EQ(marker->visits[0].document, other);
    EXPECT_EQ(marker->visits[0].region.end.slot, 3);
    EXPECT_EQ(marker->visits[0].region.end.measure, 6);
    EXPECT_EQ(marker->visits[1].document, starting);
    EXPECT_EQ(marker->visits[1].region.end.slot, 2);
    EXPECT_EQ(marker->visits[1].region.end.measure, 4);
    EXPECT_TRUE(AllMarked(other, 3, 6));
    EXPECT_TRUE(AllMarked(starting, 2, 4));
    EXPECT_EQ(FXSim_UndoStepCount(other), 1u);
    EXPECT_EQ(FXSim_UndoStepCount(starting), 1u);
    // After the pass the starting document is current again.
    EXPECT_EQ(FX_GetCurrentViriziDocument(0x11000000), starting);
}

// Linked parts of the current document, as part definition records.
void AddParts(std::initializer_list<twobyte> parts) {
    for (const twobyte part : parts) {
        EDTPartDefinition definition{};
        EDataID id = OtherId(static_cast<CMPER>(part), 0);
        ASSERT_TRUE(FX_CreateEData(EDTPartDefinition_TAG, &id, &definition, sizeof definition,
                                   EDTPartDefinition_VERSION));
    }
}

TEST_F(FinPIModelessTest, AllPartsRunsDoPlugInOncePerViewInOneEditAndEndsInTheViewBefore) {
    const utwobyte document = ScoreBuilder(2, 2).frame(1, 1, 0, "w0").build();
    AddParts({1, 3});
    Invoke(0);
    Open(0)->allParts = true;
    Click(kMarker, Marker::kApply);
    Play();
    std::vector<twobyte> parts;
    for (const Marker::Visit& visit : Open(0)->visits) {
        parts.push_back(visit.part);
        EXPECT_EQ(visit.region.start.slot, 1);
    }
    // DoPlugIn runs in the score, part 0, and then in parts 1 and 3, each on a region starting at
    // slot 1; afterwards the score is current again and the three runs share one undo step.
    EXPECT_EQ(parts, (std::vector<twobyte>{0, 1, 3}));
    EXPECT_EQ(FX_GetCurrentPartID(0x11000000), 0);
    EXPECT_EQ(FXSim_UndoStepCount(document), 1u);
}

// A host whose list wraps round answers the only part again after it: DoPlugIn runs once in it.
TEST_F(FinPIModelessTest, AllPartsEndsWhenTheHostRepeatsThePartItIsAt) {
    ScoreBuilder(1, 2).frame(1, 1, 0, "w0").build();
    AddParts({3});
    FXSim_SetPartListWraps(1);
    Invoke(0);
    Open(0)->allParts = true;
    Click(kMarker, Marker::kApply);
    Play();
    std::vector<twobyte> parts;
    for (const Marker::Visit& visit : Open(0)->visits) {
        parts.push_back(visit.part);
    }
    // The wrapped list answers part 3 again after part 3, and the loop stops there instead of
    // visiting it twice.
    EXPECT_EQ(parts, (std::vector<twobyte>{0, 3}));
}

TEST_F(FinPIModelessTest, AScoreViewPlugInShowsTheScoreInTheWindowAndRunsOnce) {
    const utwobyte document = ScoreBuilder(1, 2).frame(1, 1, 0, "w0").build();
    AddParts({1});
    Invoke(0);
    Open(0)->allParts = true;
    Open(0)->scoreView = true;
    Click(kMarker, Marker::kApply);
    Play();
    // With scoreView set, allParts gives a single run, and the view log shows the window switched
    // to part 0 once.
    EXPECT_EQ(Open(0)->visits.size(), 1u);
    EXPECT_EQ(LogLines("view"), (std::vector<std::string>{std::to_string(document) + " shows part 0"}));
}

// Started while both documents show a linked part, a plug-in that needs the score view reads and writes
// every document through its score; only the starting document's window is switched to the score.
TEST_F(FinPIModelessTest, AScoreViewPlugInStartedFromAPartWorksOnEachDocumentsScore) {
    const utwobyte other = ScoreBuilder(1, 2).frame(1, 1, 0, "w0").build();
    AddParts({1});
    ASSERT_TRUE(FXSim_SetCurrentView(other, 1));
    const utwobyte starting = ScoreBuilder(1, 2).frame(1, 1, 0, "w0").build();
    AddParts({1});
    ASSERT_TRUE(FXSim_SetCurrentView(starting, 1));
    FXSim_ClearLogs();
    Invoke(0);
    Open(0)->scoreView = true;
    Click(kMarker, Marker::kAllDocuments);
    Click(kMarker, Marker::kApply);
    Play();
    std::vector<std::pair<utwobyte, twobyte>> visits;
    for (const Marker::Visit& visit : Open(0)->visits) {
        visits.emplace_back(visit.document, visit.part);
    }
    // Each document is visited in its score, part 0, though both were showing part 1.
    EXPECT_EQ(visits, (std::vector<std::pair<utwobyte, twobyte>>{{other, 0}, {starting, 0}}));
    EXPECT_EQ(LogLines("view"), (std::vector<std::string>{std::to_string(starting) + " shows part 0"}));
    EXPECT_EQ(FXSim_UndoStepCount(other), 1u);
    EXPECT_EQ(FXSim_UndoStepCount(starting), 1u);
}

struct RedrawCase {
    const char* label;
    ufourbyte hostVersion;
    // Expected count of redraw lines for the document that was not current.
    std::size_t otherRedraws;
};

class OtherDocumentRedrawTest : public ModelessTest, public ::testing::WithParamInterface<RedrawCase> {};

TEST_P(OtherDocumentRedrawTest, OtherDocumentsAreRedrawnFromHostWord0x0900) {
    FinPI::FinaleVersion = GetParam().hostVersion;
    const utwobyte other = ScoreBuilder(1, 2).frame(1, 1, 0, "w0").build();
    const utwobyte starting = ScoreBuilder(1, 2).frame(1, 1, 0, "w0").build();
    FXSim_ClearLogs();
    Invoke(0);
    Click(kMarker, Marker::kAllDocuments);
    Click(kMarker, Marker::kApply);
    Play();
    EXPECT_TRUE(AllMarked(other, 1, 1));
    EXPECT_EQ(CountLines("redraw", std::to_string(other) + " "), GetParam().otherRedraws);
    EXPECT_EQ(CountLines("redraw", std::to_string(starting) + " "), 1u);
}

// 0x08FFFFFF is one below 0x09000000: the other document is redrawn only from that version on,
// while the starting document is redrawn once in both cases.
INSTANTIATE_TEST_SUITE_P(Versions, OtherDocumentRedrawTest,
                         ::testing::Values(RedrawCase{"Host08FFFFFF", 0x08FFFFFF, 0},
                                           RedrawCase{"Host09000000", 0x09000000, 1}),
                         CaseLabel);

TEST_F(FinPIModelessTest, ACancelledProgressDisplayCancelsTheCurrentDocumentsEdit) {
    const utwobyte document = ScoreBuilder(2, 8).frame(1, 1, 0, "q0 q1 q2 q3").frame(2, 8, 0, "w0").build();
    const std::string before = FXSim_DumpDocument(document);
    Invoke(0);
    // The first progress report the apply makes is cancelled.
    FXSim_CancelProgressAt(1);
    Click(kMarker, Marker::kApply);
    Play();
    // The dump, undo count and logs show the edit was cancelled as a whole and nothing was
    // redrawn; Cancelled() is back at 0 once the apply is over.
    EXPECT_EQ(FXSim_DumpDocument(document), before);
    EXPECT_EQ(FXSim_UndoStepCount(document), 0u);
    EXPECT_EQ(CountLines("edit", "cancel "), 1u);
    EXPECT_EQ(CountLines("redraw", ""), 0u);
    EXPECT_EQ(Open(0)->Cancelled(), 0);
}

TEST_F(FinPIModelessTest, AHookThatShowsAnErrorAndStopsCancelsTheEditSoNothingHalfDoneIsKept) {
    const utwobyte document = ScoreBuilder(2, 8).frame(1, 1, 0, "q0 q1 q2 q3").frame(1, 2, 0, "w0").build();
    const std::string before = FXSim_DumpDocument(document);
    Invoke(0);
    // The hook fails at entry 4 of the frame, partway through the apply, yet the dump must still
    // match the document as it was before.
    Open(0)->failAtEntry = 4;
    Click(kMarker, Marker::kApply);
    // Answers the error alert; zero pending answers afterwards proves that the alert was shown.
    FXSim_QueueAlertAnswer(1, -1, nullptr);
    Play();
    EXPECT_EQ(FXSim_PendingAlertAnswers(), 0u);
    EXPECT_EQ(FXSim_DumpDocument(document), before);
    EXPECT_EQ(FXSim_UndoStepCount(document), 0u);
    EXPECT_EQ(CountLines("edit", "cancel "), 1u);
    EXPECT_EQ(Open(0)->Cancelled(), 0);
}

// The host does not open the apply's edit, or does not close it: the failure is shown, nothing the apply
// did is kept and no edit is left open.
struct ApplyEditFailureCase {
    const char* label;
    const char* call;
    const char* alert;
    // How many times DoPlugIn runs before the failure.
    std::size_t visits;
};

class ApplyEditFailureTest : public ModelessTest,
                             public ::testing::WithParamInterface<ApplyEditFailureCase> {};

TEST_P(ApplyEditFailureTest, TheFailureIsShownAndTheDocumentLeftUnchanged) {
    const ApplyEditFailureCase& c = GetParam();
    const utwobyte document = ScoreBuilder(2, 4).frame(1, 1, 0, "q0 q1 q2 q3").frame(2, 4, 0, "w0").build();
    const std::string before = FXSim_DumpDocument(document);
    Invoke(0);
    FXSim_FailCall(c.call, 0, 0, 1);
    Click(kMarker, Marker::kApply);
    FXSim_QueueAlertAnswer(1, 0, c.alert);
    Play();
    EXPECT_EQ(FXSim_PendingAlertAnswers(), 0u);
    // A failed start means DoPlugIn never runs; a failed end comes after one run, whose changes
    // are undone.
    EXPECT_EQ(Open(0)->visits.size(), c.visits);
    EXPECT_EQ(FXSim_OpenEditCount(document), 0u);
    EXPECT_EQ(FXSim_DumpDocument(document), before);
    EXPECT_EQ(FXSim_UndoStepCount(document), 0u);
    EXPECT_EQ(FXSim_LogCount("changes"), 0u);
    EXPECT_EQ(CountLines("redraw", ""), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, ApplyEditFailureTest,
    ::testing::Values(ApplyEditFailureCase{"Start", "FX_StartFinaleEdit_UTF16",
                                           "FinPIModeless::OnDoPlugIn: The host could not open an undoable "
                                           "edit; nothing was changed.",
                                           0},
                      ApplyEditFailureCase{"End", "FX_EndFinaleEdit",
                                           "FinPIModeless::OnDoPlugIn: The host could not close its undoable "
                                           "edit; the changes were undone.",
                                           1}),
    CaseLabel);

TEST_F(FinPIModelessTest, ACancelInAnAllDocumentsApplyKeepsTheDocumentsAlreadyDone) {
    const utwobyte first = ScoreBuilder(1, 2).frame(1, 1, 0, "w0").build();
    const utwobyte second = ScoreBuilder(2, 8).frame(1, 1, 0, "q0 q1 q2 q3").frame(2, 8, 0, "w0").build();
    const std::string before = FXSim_DumpDocument(second);
    Invoke(0);
    Click(kMarker, Marker::kAllDocuments);
    // Play is needed here so the All Documents click takes effect before the cancel is set up.
    Play();
    // The first document's pass reports no progress; the second one's first report cancels.
    FXSim_CancelProgressAt(1);
    Click(kMarker, Marker::kApply);
    Play();
    EXPECT_TRUE(AllMarked(first, 1, 1));
    EXPECT_EQ(FXSim_UndoStepCount(first), 1u);
    // The first document keeps its marks and its undo step; only the second one's edit is
    // cancelled.
    EXPECT_EQ(FXSim_DumpDocument(second), before);
    EXPECT_EQ(FXSim_UndoStepCount(second), 0u);
}

TEST_F(FinPIModelessTest, AnApplyWithNoDocumentOpenIsRefusedAndTheWindowStays) {
    Invoke(0);
    Click(kMarker, Marker::kApplyAndClose);
    // The refusal alert must carry this text.
    FXSim_QueueAlertAnswer(1, 0, "There is no open document.");
    Play();
    EXPECT_NE(Open(0), nullptr);
    EXPECT_TRUE(Open(0)->visits.empty());
    // Reading back 0 bytes shows that the refused apply wrote no settings.
    EXPECT_EQ(FinPIUtil::QLFX_GetSettings('QLCF', kMarker, nullptr, 0, "Marker", nullptr), 0);
}

TEST_F(FinPIModelessTest, ClosingAfterAnApplyWritesTheSettingsAndDeletesTheObject) {
    NewDocument();
    Invoke(0);
    Type(kMarker, Marker::kLevel, "42");
    Click(kMarker, Marker::kApplyAndClose);
    Play();
    EXPECT_EQ(Marker::alive, 0);
    EXPECT_EQ(Marker::closes, 1);
    EXPECT_EQ(FinPIModeless::currentWindow, nullptr);
    Marker::Config stored{};
    // The whole Config record is read back, and the level typed before closing is in it.
    ASSERT_EQ(FinPIUtil::QLFX_GetSettings('QLCF', kMarker, &stored, sizeof stored, "Marker", nullptr),
              static_cast<long>(sizeof stored));
    EXPECT_EQ(stored.level, 42);
}

TEST_F(FinPIModelessTest, AnObjectClosedInsideItsOwnCallbackIsDeletedOnlyAfterTheCallback) {
    NewDocument();
    Invoke(0);
    // The object ends its own dialog from inside a callback, and it must not be deleted until that
    // callback returns.
    Open(0)->destroyInsideEndDialog = true;
    Click(kMarker, Marker::kApplyAndClose);
    Play();
    EXPECT_EQ(Marker::closes, 1);
    EXPECT_EQ(Marker::alive, 0);
    EXPECT_EQ(FinPIModeless::currentWindow, nullptr);
    EXPECT_EQ(FXSim_OpenDialogCount(), 0u);
}

enum class Entered { Invoke, ReInvoke };

void PrintTo(Entered entered, std::ostream* os) {
    *os << (entered == Entered::Invoke ? "Invoke" : "ReInvoke");
}

class ClosedInsideEntryTest : public ModelessTest, public ::testing::WithParamInterface<Entered> {};

TEST_P(ClosedInsideEntryTest, AnObjectClosedWhileTheHostIsInsideItIsDeletedOnlyWhenTheHostLeaves) {
    NewDocument();
    // For ReInvoke a window is already open, so the invoke below enters the existing object.
    if (GetParam() == Entered::ReInvoke) {
        Invoke(0);
    }
    Marker::closeInsideEntry = true;
    EXPECT_EQ(Invoke(0), 0);
    EXPECT_EQ(Marker::closes, 1);
    // aliveAfterClose records that the object still lived when it was closed; it is gone once
    // Invoke returns.
    EXPECT_EQ(Marker::aliveAfterClose, 1);
    EXPECT_EQ(Marker::alive, 0);
    EXPECT_EQ(FinPIModeless::currentWindow, nullptr);
    EXPECT_EQ(FXSim_OpenDialogCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Entries, ClosedInsideEntryTest,
                         ::testing::Values(Entered::Invoke, Entered::ReInvoke), CaseLabel);

TEST_F(FinPIModelessTest, AnObjectDeletedWithItsWindowOpenEndsTheWindowAndIgnoresItsMessages) {
    NewDocument();
    Invoke(0);
    // Deleting the object ends its dialog but does not count as a close.
    delete Open(0);
    EXPECT_EQ(FXSim_OpenDialogCount(), 0u);
    EXPECT_EQ(Marker::closes, 0);
}

TEST_F(FinPIModelessTest, ASavedSettingThatSkipsTheWindowRunsAtOnceAndDeletesTheObject) {
    const utwobyte document = ScoreBuilder(1, 2).frame(1, 2, 0, "h0 h1").build();
    // The third field set to 1 makes this setting skip its window.
    StoreSavedSetting(kMarker, 1, {"Quick", 0, 1, 1, {5, 0, 0, 0}});
    Invoke(1);
    EXPECT_EQ(FXSim_OpenDialogCount(), 0u);
    EXPECT_EQ(Marker::alive, 0);
    EXPECT_TRUE(AllMarked(document, 1, 2));
    EXPECT_EQ(FXSim_UndoStepCount(document), 1u);
}

enum class Moment { Apply, Close };

void PrintTo(Moment moment, std::ostream* os) {
    *os << (moment == Moment::Apply ? "Apply" : "Close");
}

class WriteConfigErrorTest : public ModelessTest, public ::testing::WithParamInterface<Moment> {};

TEST_P(WriteConfigErrorTest, AnErrorParkedByWriteConfigIsShownAndLeavesNothingPending) {
    NewDocument();
    Invoke(0);
    // Every preference write fails from here, so saving the settings parks an error that must come
    // out as the alert below.
    platform::testing::failPreferenceWrites(true);
    if (GetParam() == Moment::Apply) {
        Click(kMarker, Marker::kApply);
    } else {
        Queue(FXSIM_CLOSE_BOX, kMarker);
    }
    FXSim_QueueAlertAnswer(1, 0, "FinPI::PutSettings: the settings could not be saved.");
    Play();
    EXPECT_EQ(FXSim_PendingAlertAnswers(), 0u);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
    // Writes are allowed again so that later tests are not affected.
    platform::testing::failPreferenceWrites(false);
}

INSTANTIATE_TEST_SUITE_P(Moments, WriteConfigErrorTest, ::testing::Values(Moment::Apply, Moment::Close),
                         CaseLabel);

}  // namespace
}  // namespace modeless_test
