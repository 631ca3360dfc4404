/*
 * Takes FinPI through its run cycle using Recorder, a plug-in that logs each hook it passes
 * through, on the simulated host's documents, selections, queued answers and stored settings. The
 * fixture's Invoke reads the host's current regions the way an entry point would. It passes the
 * selection only when there is one, together with the whole-document region. Tests check which
 * steps run and in what order, and how saved-setting items and the option key change that. They
 * also cover which no-selection questions are asked, what stored hidden answers do, the undo text,
 * and the measure-list helper. FinPI::FinaleVersion chooses the host behaviour in several cases.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "DialogScript.h"
#include "FXFunctions.h"
#include "FXSim.h"
#include "FinPI.h"
#include "FinPIEventHandler.h"
#include "FinPIException.h"
#include "FinPIMeas.h"
#include "FinPISaveSettingsDlg.h"
#include "FinPIUtil.h"
#include "FrameworkTest.h"
#include "SavedSettingsFixture.h"
#include "platform/Events.h"
#include "platform/Keyboard.h"
#include "platform/TestControls.h"

namespace {

using case_names::PrintTo;

using dialogscript::AnswerQuestion;
using dialogscript::QuestionsAsked;

constexpr twobyte kBaseID = 21100;
constexpr twobyte kWholeDocQuestion = 30001;
constexpr twobyte kAllDocsQuestion = 30002;
constexpr twobyte kAllDocsPartialQuestion = 30003;
constexpr twobyte kYesAnswer = 6;
constexpr twobyte kNoAnswer = 7;

// A settings record whose stored length tells its version: the third word came later.
struct RecorderConfig {
    twobyte first;
    twobyte second;
    // Gets 99 in ReadConfig when the stored record was too short to hold it.
    twobyte third;
};

// A plug-in that records the steps of the run cycle it is taken through.
class Recorder : public FinPI {
public:
    // Menu index 0 is a plain run; index n runs saved setting n, as the saved-setting tests use
    // it.
    Recorder(twobyte menuIndex = 0) : FinPI(nullptr, kBaseID, menuIndex) {}

    twobyte ConfigDataSize() const override { return sizeof m_config; }
    // ConfigData is const, but the framework fills the record through the pointer it returns.
    void* ConfigData() const override { return const_cast<RecorderConfig*>(&m_config); }
    const eUniChar16* PlugInName() const override { return u"Recorder"; }
    void ReadConfig() override {
        steps.push_back("ReadConfig");
        // GetSettings returns the stored byte count. Storing {11, 12} gives 4, which is below the
        // 6 of three words, so third keeps no stored value and is set to 99.
        storedLength = GetSettings(PlugInName());
        if (storedLength < 6) {
            m_config.third = 99;
        }
    }
    void WriteConfig() override {
        steps.push_back("WriteConfig");
        PutSettings(PlugInName());
    }
    tbool DoDialog(EREGION*, EREGION*) override {
        steps.push_back("DoDialog");
        return dialogAccepted;
    }
    twobyte DoPlugIn(EREGION*, EREGION*) override {
        steps.push_back("DoPlugIn");
        // A fixed result, so a test can tell that Invoke returned DoPlugIn's value.
        return 5;
    }
    // A question id of 0 means no question; with the defaults, the whole-document test asks
    // nothing.
    twobyte GetWholeDocAlertID() const override { return wholeDoc; }
    twobyte GetAllDocsAlertID() const override { return allDocs; }
    twobyte GetAllDocsPartialAlertID() const override { return allDocsPartial; }

    std::vector<std::string> steps;
    tbool dialogAccepted = 1;
    // Stays -1 until ReadConfig has run.
    fourbyte storedLength = -1;
    twobyte wholeDoc = 0;
    twobyte allDocs = 0;
    twobyte allDocsPartial = 0;
    RecorderConfig m_config{1, 2, 3};
};

const std::vector<std::string> kFullCycle{"ReadConfig", "DoDialog", "WriteConfig", "DoPlugIn"};

class FinPIRunCycleTest : public FrameworkTest {
protected:
    // Invokes the plug-in the way the entry point does, with the host's current regions.
    static twobyte Invoke(FinPI& plugIn) {
        EREGION document{};
        EREGION selection{};
        EREGION whole{};
        // With no selection, the plug-in gets a null selection and works from the whole-document
        // region.
        const bool selected = FX_GetCurERegions(&document, &selection, &whole, 0x11000000) != 0;
        return plugIn.Invoke(selected ? &selection : nullptr, &whole);
    }

    static void Select(utwobyte document, twobyte startMeasure, twobyte endMeasure) {
        // Selects slots 1 to 2 across the given measures.
        const EREGION selection = Region(1, startMeasure, 2, endMeasure);
        FXSim_SetSelection(document, &selection);
    }

    static void StoreAnswer(twobyte question, twobyte hidden, twobyte answer) {
        // The don't-show-again record is {hidden flag, answer}, the layout the hidden-answer tests
        // read.
        const twobyte record[2] = {hidden, answer};
        FinPIUtil::QLFX_PutSettings('CKAT', question, record, sizeof record, "Dont Show Again Alert", 0);
    }
};

// With a selection, every step runs in order, the result is DoPlugIn's 5, and the work region is
// the selected measures.
TEST_F(FinPIRunCycleTest, RunsItsStepsInOrderAndReturnsTheWorkResult) {
    Select(NewDocument(), 2, 3);
    Recorder plugIn;
    EXPECT_EQ(Invoke(plugIn), 5);
    EXPECT_EQ(plugIn.steps, kFullCycle);
    EXPECT_EQ(plugIn.NoSelection(), 0);
    EXPECT_EQ(plugIn.AllMeasures(), 0);
    EXPECT_EQ(plugIn.WorkRegion().start.measure, 2);
    EXPECT_EQ(plugIn.WorkRegion().end.measure, 3);
}

// A refused dialog returns 0, and neither WriteConfig nor DoPlugIn runs.
TEST_F(FinPIRunCycleTest, ARefusedDialogEndsTheRunBeforeAnythingIsWritten) {
    Select(NewDocument(), 2, 3);
    Recorder plugIn;
    plugIn.dialogAccepted = 0;
    EXPECT_EQ(Invoke(plugIn), 0);
    EXPECT_EQ(plugIn.steps, (std::vector<std::string>{"ReadConfig", "DoDialog"}));
}

// Option recorded by the command handler at the menu command makes SkipOptions 1. That drops
// WriteConfig, but the dialog is still shown.
TEST_F(FinPIRunCycleTest, OptionHeldAtTheMenuCommandSkipsWritingTheSettings) {
    Select(NewDocument(), 2, 3);
    InstallCarbonEventHandler();
    platform::events::sendCommandEvent(0x0800);
    FreeCarbonEventHandler();
    Recorder plugIn;
    EXPECT_EQ(Invoke(plugIn), 5);
    EXPECT_EQ(plugIn.SkipOptions(), 1);
    EXPECT_EQ(plugIn.steps, (std::vector<std::string>{"ReadConfig", "DoDialog", "DoPlugIn"}));
}

struct LiveKeyCase {
    const char* label;
    ufourbyte hostVersion;
    utwobyte skipOptions;
};

class LiveOptionKeyTest : public FinPIRunCycleTest, public ::testing::WithParamInterface<LiveKeyCase> {};

// Option held at run time counts only from host version 0x0F000000. At 0x0EFFFFFF it is ignored.
TEST_P(LiveOptionKeyTest, TheHeldOptionKeyCountsFromHostWord0x0F00) {
    FinPI::FinaleVersion = GetParam().hostVersion;
    platform::testing::setKeyDown(platform::keyboard::kOptionKey, true);
    Select(NewDocument(), 2, 3);
    Recorder plugIn;
    Invoke(plugIn);
    EXPECT_EQ(plugIn.SkipOptions(), GetParam().skipOptions);
}

INSTANTIATE_TEST_SUITE_P(Versions, LiveOptionKeyTest,
                         ::testing::Values(LiveKeyCase{"Host0EFFFFFF", 0x0EFFFFFF, 0},
                                           LiveKeyCase{"Host0F000000", 0x0F000000, 1}),
                         CaseLabel);

// Saved setting 1 has flag 1 and window id 3. The run takes its name and window id, works as item
// 0, and reads its record bytes as the words 7, 8, 9. With the flag set, options are skipped and
// WriteConfig is left out.
TEST_F(FinPIRunCycleTest, ASavedSettingItemRunsWithItsNameFlagsAndRecord) {
    Select(NewDocument(), 2, 3);
    StoreSavedSetting(kBaseID, 1, {"Quick", 0, 1, 3, {7, 0, 8, 0, 9, 0}});
    Recorder plugIn(1);
    EXPECT_EQ(Invoke(plugIn), 5);
    EXPECT_EQ(plugIn.SavedSettingIndex(), 1);
    EXPECT_EQ(std::u16string(plugIn.SavedSettingName()), u"Quick");
    EXPECT_EQ(plugIn.EffectiveMenuIndex(), 0);
    EXPECT_EQ(plugIn.SavedSettingWindowID(), 3);
    EXPECT_EQ(plugIn.SkipOptions(), 1);
    EXPECT_EQ(plugIn.m_config.first, 7);
    EXPECT_EQ(plugIn.m_config.third, 9);
    EXPECT_EQ(plugIn.steps, (std::vector<std::string>{"ReadConfig", "DoDialog", "DoPlugIn"}));
}

// Setting the recorded modifiers directly, with option, makes a skip-options setting show its
// dialog again, and the full cycle runs.
TEST_F(FinPIRunCycleTest, OptionHeldOnASavedSettingThatSkipsOptionsShowsTheDialogAgain) {
    Select(NewDocument(), 2, 3);
    StoreSavedSetting(kBaseID, 1, {"Quick", 0, 1, 3, {}});
    FinPIUtil::EventHandlerModifiers = 0x0800;
    Recorder plugIn(1);
    Invoke(plugIn);
    EXPECT_EQ(plugIn.SkipOptions(), 0);
    EXPECT_EQ(plugIn.steps, kFullCycle);
}

// Item 2 has no stored setting: one alert is shown and no step runs, not even ReadConfig.
TEST_F(FinPIRunCycleTest, AMissingSavedSettingIsShownAndEndsTheRun) {
    Select(NewDocument(), 2, 3);
    FXSim_QueueAlertAnswer(1, 0, "FinPI::Invoke: Saved settings for menu item not found.");
    Recorder plugIn(2);
    EXPECT_EQ(Invoke(plugIn), 0);
    EXPECT_TRUE(plugIn.steps.empty());
    EXPECT_EQ(Alerts().size(), 1u);
}

// 100 bytes of 0x20 do not match the header layout. The incompatibility alert comes first, then
// the not-found alert.
TEST_F(FinPIRunCycleTest, ASavedSettingOfAnotherLayoutIsRefusedAloudAndCountsAsMissing) {
    Select(NewDocument(), 2, 3);
    StoreSavedSettingBytes(kBaseID, 1, std::vector<unsigned char>(100, 0x20));
    FXSim_QueueAlertAnswer(
        1, 0,
        "fourbyte SavedSettingPtr::GetFromFile(twobyte): The stored settings are not compatible "
        "with the current version of the plugin.");
    FXSim_QueueAlertAnswer(1, 0, "FinPI::Invoke: Saved settings for menu item not found.");
    Recorder plugIn(1);
    EXPECT_EQ(Invoke(plugIn), 0);
}

// With the restart flag set, a stored setting is still refused, and the single alert starts with
// the list-changed text.
TEST_F(FinPIRunCycleTest, SavedSettingItemsAreRefusedOnceTheListChanged) {
    Select(NewDocument(), 2, 3);
    StoreSavedSetting(kBaseID, 1, {"Quick", 0, 0, 3, {}});
    FinPISaveSettingsDlg::RestartNeededStorage = 1;
    FXSim_QueueAlertAnswer(1, 0, nullptr);
    Recorder plugIn(1);
    EXPECT_EQ(Invoke(plugIn), 0);
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].rfind("0 The saved settings were changed", 0), 0u) << Alerts()[0];
}

// Only the two older words are stored, so ReadConfig sees 4 bytes and sets the third word to its
// default.
TEST_F(FinPIRunCycleTest, ASettingsRecordShorterThanTodaysKeepsTheDefaultsOfTheNewerFields) {
    Select(NewDocument(), 2, 3);
    const twobyte older[2] = {11, 12};
    ASSERT_TRUE(FinPIUtil::QLFX_PutSettings('QLCF', kBaseID, older, sizeof older, "Recorder", 0));
    Recorder plugIn;
    Invoke(plugIn);
    EXPECT_EQ(plugIn.storedLength, 4);
    EXPECT_EQ(plugIn.m_config.first, 11);
    EXPECT_EQ(plugIn.m_config.second, 12);
    EXPECT_EQ(plugIn.m_config.third, 99);
}

// A document of 3 slots and 6 measures: without a selection the work region ends at slot 3,
// measure 6.
TEST_F(FinPIRunCycleTest, WithNothingSelectedTheWorkRegionIsTheWholeDocument) {
    NewDocument(3, 6);
    Recorder plugIn;
    Invoke(plugIn);
    EXPECT_EQ(plugIn.NoSelection(), 1);
    EXPECT_EQ(plugIn.AllMeasures(), 1);
    EXPECT_EQ(plugIn.WorkRegion().end.measure, 6);
    EXPECT_EQ(plugIn.WorkRegion().end.slot, 3);
}

// Measures 1 to 8 of an 8-measure document count as all measures. No question is asked because
// there is a selection.
TEST_F(FinPIRunCycleTest, ASelectionOfEveryMeasureSetsAllMeasuresButAsksNoQuestion) {
    Select(NewDocument(2, 8), 1, 8);
    Recorder plugIn;
    plugIn.wholeDoc = kWholeDocQuestion;
    EXPECT_EQ(Invoke(plugIn), 5);
    EXPECT_EQ(plugIn.AllMeasures(), 1);
    EXPECT_EQ(plugIn.NoSelection(), 0);
    EXPECT_TRUE(Alerts().empty());
}

// mixed starts in list 0 and ends in list 1. The work region puts both ends in list 0 and keeps
// start slot 2.
TEST_F(FinPIRunCycleTest, ASelectionAcrossInstrumentListsIsExpressedInTheScoreList) {
    const utwobyte document = NewDocument(3, 4);
    EREGION selection = Region(2, 1, 3, 2);
    selection.end.instrumentList = 0;
    selection.start.instrumentList = 0;
    FXSim_SetSelection(document, &selection);
    EREGION mixed = selection;
    mixed.end.instrumentList = 1;
    EREGION whole{};
    EREGION ignored{};
    FX_GetCurERegions(&ignored, &ignored, &whole, 0x11000000);
    Recorder plugIn;
    plugIn.GetWorkRegion(&mixed, &whole);
    EXPECT_EQ(plugIn.WorkRegion().start.instrumentList, 0);
    EXPECT_EQ(plugIn.WorkRegion().end.instrumentList, 0);
    EXPECT_EQ(plugIn.WorkRegion().start.slot, 2);
}

// Two documents are open, but with every question id 0 nothing is asked and the run is not marked
// as covering all documents.
TEST_F(FinPIRunCycleTest, APlugInWithoutQuestionsRunsOnTheWholeDocumentWithoutAsking) {
    NewDocument();
    NewDocument();
    Recorder plugIn;
    EXPECT_EQ(Invoke(plugIn), 5);
    EXPECT_TRUE(Alerts().empty());
    EXPECT_EQ(plugIn.AllDocuments(), 0);
}

struct QuestionCase {
    const char* label;
    int documents;
    ufourbyte hostVersion;
    std::vector<twobyte> answers;  // in the order the questions come
    std::vector<std::string> asked;
    twobyte result;
    utwobyte allDocuments;
};

class NoSelectionQuestionTest : public FinPIRunCycleTest,
                                public ::testing::WithParamInterface<QuestionCase> {};

// Answers are queued in the order the questions come. No action may be left unplayed, so an answer
// that was never needed fails the test.
TEST_P(NoSelectionQuestionTest, AsksWhatTheSituationCallsFor) {
    const QuestionCase& c = GetParam();
    FinPI::FinaleVersion = c.hostVersion;
    for (int i = 0; i < c.documents; ++i) {
        NewDocument();
    }
    for (const twobyte answer : c.answers) {
        AnswerQuestion(answer);
    }
    Recorder plugIn;
    plugIn.wholeDoc = kWholeDocQuestion;
    plugIn.allDocs = kAllDocsQuestion;
    EXPECT_EQ(Invoke(plugIn), c.result);
    EXPECT_EQ(QuestionsAsked(), c.asked);
    EXPECT_EQ(plugIn.AllDocuments(), c.allDocuments);
    EXPECT_EQ(FXSim_PendingActions(), 0u);
}

const std::string kAskWhole = "Work on the whole document?";
const std::string kAskAll = "Work on all open documents?";

// On host 0x11000000 with two documents, the all-documents question comes first, and No to it
// leads to the whole-document question. With one document only the whole-document question is
// asked. Host 0x07FF0000 asks only the whole-document question even with two documents.
INSTANTIATE_TEST_SUITE_P(
    Questions, NoSelectionQuestionTest,
    ::testing::Values(
        QuestionCase{"OneDocumentYes", 1, 0x11000000, {kYesAnswer}, {kAskWhole}, 5, 0},
        QuestionCase{"OneDocumentNoEnds", 1, 0x11000000, {kNoAnswer}, {kAskWhole}, 0, 0},
        QuestionCase{"TwoDocumentsAllYes", 2, 0x11000000, {kYesAnswer}, {kAskAll}, 5, 1},
        QuestionCase{
            "TwoDocumentsAllNoWholeYes", 2, 0x11000000, {kNoAnswer, kYesAnswer}, {kAskAll, kAskWhole}, 5, 0},
        QuestionCase{"TwoDocumentsAllNoWholeNoEnds",
                     2,
                     0x11000000,
                     {kNoAnswer, kNoAnswer},
                     {kAskAll, kAskWhole},
                     0,
                     1},
        QuestionCase{"OldHostNeverAsksAboutAllDocuments", 2, 0x07FF0000, {kYesAnswer}, {kAskWhole}, 5, 0}),
    CaseLabel);

// With a selection, two open documents and a partial-question id, the partial question is asked,
// and Yes marks the run as covering all documents.
TEST_F(FinPIRunCycleTest, TheAllDocumentsQuestionForASelectionNeedsTwoDocuments) {
    const utwobyte first = NewDocument();
    NewDocument();
    Select(first, 2, 3);
    FX_SetCurrentViriziDocument(first, 0x11000000);
    AnswerQuestion(kYesAnswer);
    Recorder plugIn;
    plugIn.allDocsPartial = kAllDocsPartialQuestion;
    EXPECT_EQ(Invoke(plugIn), 5);
    EXPECT_EQ(QuestionsAsked(), std::vector<std::string>{"Work on all open documents with this selection?"});
    EXPECT_EQ(plugIn.AllDocuments(), 1);
}

// A stored hidden No is applied without asking, and the run ends with 0.
TEST_F(FinPIRunCycleTest, AHiddenAnswerIsGivenWithoutAsking) {
    NewDocument();
    StoreAnswer(kWholeDocQuestion, 1, kNoAnswer);
    Recorder plugIn;
    plugIn.wholeDoc = kWholeDocQuestion;
    EXPECT_EQ(Invoke(plugIn), 0);
    EXPECT_TRUE(QuestionsAsked().empty());
}

// Host 0x06000000 is below 0x0601, so the stored hidden No is ignored: the question is asked and
// answered Yes.
TEST_F(FinPIRunCycleTest, BelowHostWord0x0601AHiddenNoIsForgottenAndAskedAgain) {
    FinPI::FinaleVersion = 0x06000000;
    NewDocument();
    StoreAnswer(kWholeDocQuestion, 1, kNoAnswer);
    AnswerQuestion(kYesAnswer);
    Recorder plugIn;
    plugIn.wholeDoc = kWholeDocQuestion;
    EXPECT_EQ(Invoke(plugIn), 5);
    EXPECT_EQ(QuestionsAsked(), std::vector<std::string>{kAskWhole});
}

struct HiddenCase {
    const char* label;
    int documents;
    std::vector<std::pair<twobyte, std::pair<twobyte, twobyte>>> stored;  // question, {hidden, answer}
    tbool hiddenAndNo;
};

class HiddenAndNoTest : public FinPIRunCycleTest, public ::testing::WithParamInterface<HiddenCase> {};

// Returns 1 only when every question asked without a selection is hidden with No. With one
// document that is the whole-document question; with two, both the all-documents and the
// whole-document questions.
TEST_P(HiddenAndNoTest, TellsWhetherTheWholeDocumentWasRefusedForGood) {
    const HiddenCase& c = GetParam();
    for (int i = 0; i < c.documents; ++i) {
        NewDocument();
    }
    for (const auto& [question, answer] : c.stored) {
        StoreAnswer(question, answer.first, answer.second);
    }
    Recorder plugIn;
    plugIn.wholeDoc = kWholeDocQuestion;
    plugIn.allDocs = kAllDocsQuestion;
    EXPECT_EQ(plugIn.IsNoSelectionQuestionHiddenAndNo(), c.hiddenAndNo);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, HiddenAndNoTest,
    ::testing::Values(HiddenCase{"NothingStored", 1, {}, 0},
                      HiddenCase{"WholeHiddenNo", 1, {{kWholeDocQuestion, {1, kNoAnswer}}}, 1},
                      HiddenCase{"WholeHiddenYes", 1, {{kWholeDocQuestion, {1, kYesAnswer}}}, 0},
                      HiddenCase{"WholeNoButShown", 1, {{kWholeDocQuestion, {0, kNoAnswer}}}, 0},
                      HiddenCase{"AllHiddenWholeHiddenNo",
                                 2,
                                 {{kAllDocsQuestion, {1, kNoAnswer}}, {kWholeDocQuestion, {1, kNoAnswer}}},
                                 1},
                      HiddenCase{"AllHiddenWholeNotHidden", 2, {{kAllDocsQuestion, {1, kNoAnswer}}}, 0}),
    CaseLabel);

// The plug-in's whole-document question and 20003, the save question of the dialog tests, are
// cleared. 30009 is not among the plug-in's ids and keeps its 4-byte record.
TEST_F(FinPIRunCycleTest, ResetAlertsForgetsThePlugInsQuestionsOnly) {
    StoreAnswer(kWholeDocQuestion, 1, kNoAnswer);
    StoreAnswer(20003, 1, kYesAnswer);
    StoreAnswer(30009, 1, kYesAnswer);
    Recorder plugIn;
    plugIn.wholeDoc = kWholeDocQuestion;
    plugIn.ResetAlerts();
    EXPECT_EQ(
        FinPIUtil::QLFX_GetSettings('CKAT', kWholeDocQuestion, nullptr, 0, "Dont Show Again Alert", nullptr),
        0);
    EXPECT_EQ(FinPIUtil::QLFX_GetSettings('CKAT', 20003, nullptr, 0, "Dont Show Again Alert", nullptr), 0);
    EXPECT_EQ(FinPIUtil::QLFX_GetSettings('CKAT', 30009, nullptr, 0, "Dont Show Again Alert", nullptr), 4);
}

// The text is the plug-in name plus the measure range, a single measure once. A nonzero question
// id puts the question's text in place of the name.
TEST_F(FinPIRunCycleTest, UndoTextNamesThePlugInAndTheMeasures) {
    NewDocument(2, 12);
    Recorder plugIn;
    eUniChar16 text[256];
    plugIn.GetUndoString(text, 256, Region(1, 3, 2, 10), 0);
    EXPECT_EQ(std::u16string(text), u"Recorder 3-10");
    plugIn.GetUndoString(text, 256, Region(1, 4, 2, 4), 0);
    EXPECT_EQ(std::u16string(text), u"Recorder 4");
    plugIn.GetUndoString(text, 256, Region(1, 4, 2, 4), kWholeDocQuestion);
    EXPECT_EQ(std::u16string(text), u"Work on the whole document? 4");
}

struct UndoRoomCase {
    const char* label;
    ufourbyte length;
    const char16_t* text;
};

class UndoRoomTest : public FinPIRunCycleTest, public ::testing::WithParamInterface<UndoRoomCase> {};

// The buffer is filled with '#', and text[length] must still be '#', so no more than length units
// are written, terminator included. With 4 units that gives "Rec". 14 units cut the last measure
// to "3-10", and 15 fit "3-100".
TEST_P(UndoRoomTest, TheTextAlwaysEndsWithinTheBuffer) {
    NewDocument(2, 120);
    Recorder plugIn;
    eUniChar16 text[32];
    std::fill(std::begin(text), std::end(text), u'#');
    plugIn.GetUndoString(text, GetParam().length, Region(1, 3, 2, 100), 0);
    EXPECT_EQ(std::u16string(text), GetParam().text);
    EXPECT_EQ(text[GetParam().length], u'#');
}

// "Recorder" is 8 units: a room below 3 units adds no measure text.
INSTANTIATE_TEST_SUITE_P(Rooms, UndoRoomTest,
                         ::testing::Values(UndoRoomCase{"NameCut", 4, u"Rec"},
                                           UndoRoomCase{"NameWithoutMeasures", 11, u"Recorder"},
                                           UndoRoomCase{"FirstMeasure", 12, u"Recorder 3"},
                                           UndoRoomCase{"FirstMeasureWithRoomToSpare", 13, u"Recorder 3"},
                                           UndoRoomCase{"LastMeasureCut", 14, u"Recorder 3-10"},
                                           UndoRoomCase{"BothMeasures", 15, u"Recorder 3-100"}),
                         CaseLabel);

// In a 5-measure document, spaces around numbers are accepted, 9 does not exist and x is not a
// number. So the hook runs for 2 and then 5, in list order, and the call succeeds.
TEST_F(FinPIRunCycleTest, MeasureListCallsTheHookForEachMeasureThatExists) {
    NewDocument(1, 5);
    struct Lister : Recorder {
        std::vector<twobyte> measures;
        tbool ProcessMeasInList(FinPIMeas& measure) override {
            measures.push_back(measure.MeasureNumber());
            return 1;
        }
    } plugIn;
    EXPECT_TRUE(plugIn.ProcessMeasureList(u" 2, 9 ,x,5"));
    EXPECT_EQ(plugIn.measures, (std::vector<twobyte>{2, 5}));
}

// With the queued alert answer, the error raised on the first measure stops the list: the hook
// runs once and the call returns false.
TEST_F(FinPIRunCycleTest, MeasureListStopsAtAnErrorThatAsksToStop) {
    NewDocument(1, 5);
    struct Failing : Recorder {
        int calls = 0;
        tbool ProcessMeasInList(FinPIMeas&) override {
            ++calls;
            return Raise(FinPIAppError("Failing::ProcessMeasInList", "stop"));
        }
    } plugIn;
    FXSim_QueueAlertAnswer(1, 0, "Failing::ProcessMeasInList: stop");
    EXPECT_FALSE(plugIn.ProcessMeasureList(u"1,2,3"));
    EXPECT_EQ(plugIn.calls, 1);
}

}  // namespace
