// Item 0: the system that holds the selection's first measure shows full staff names.
#include <string>
#include <vector>

#include "CaseNames.h"
#include "ScoreRoundTrip.h"
#include "ScriptedDialogs.h"
#include "VesselorTest.h"

namespace vesselor_test {
namespace {

using case_names::PrintTo;

// The two bits a successful run sets: kFlag1 in flags1 and kFlag2 in flags2.
constexpr utwobyte kFlag1 = 0x0800;
constexpr utwobyte kFlag2 = 0x8000;

EDTMeasureSpec2005 Measure(twobyte number) {
    // If the load fails, the EXPECT records a failure and a zeroed spec is returned, so both flags
    // read as unset.
    EDTMeasureSpec2005 spec{};
    EDataID id = OtherId(static_cast<CMPER>(number), 0);
    ufourbyte size = sizeof spec;
    EXPECT_TRUE(FX_LoadEData(EDTMeasureSpec2005_TAG, &id, &spec, &size, EDTMeasureSpec2005_VERSION));
    return spec;
}

// The measures with both flags set.
std::vector<twobyte> Flagged() {
    std::vector<twobyte> flagged;
    // Only measures 1 to 20 are checked.
    for (twobyte number = 1; number <= 20; ++number) {
        const EDTMeasureSpec2005 spec = Measure(number);
        if ((spec.flags1 & kFlag1) && (spec.flags2 & kFlag2)) {
            flagged.push_back(number);
        }
    }
    return flagged;
}

struct NamesCase {
    // The measure to select, the scripted answer, the run's result, and the measures expected to
    // end up with both flags.
    const char* label;
    twobyte selected;
    int answer;  // the button clicked in the question, 0 when it must not be asked
    fourbyte result;
    std::vector<twobyte> flagged;
};

class VesselorNamesTest : public VesselorTest, public ::testing::WithParamInterface<NamesCase> {};

TEST_P(VesselorNamesTest, FlagsTheFirstMeasureOfTheSystem) {
    const NamesCase& c = GetParam();
    const std::string before = Dump();
    // The answer is queued before the run; a zero count of pending actions afterwards shows that a
    // question was asked and the answer taken whenever an answer was queued.
    if (c.answer != 0) {
        dialogscript::Click(kCheckAgain, c.answer);
    }
    EXPECT_EQ(Run(0, c.selected), c.result);
    EXPECT_EQ(FXSim_PendingActions(), 0u);
    EXPECT_EQ(Flagged(), c.flagged);
    EXPECT_EQ(FXSim_OpenEditCount(m_document), 0u);
    // A refused run must leave the document as it was and create no undo step.
    if (c.result == 0) {
        EXPECT_EQ(Dump(), before);
        EXPECT_EQ(FXSim_UndoStepCount(m_document), 0u);
        return;
    }
    // A successful run must save and reload, and its single undo step must restore the document.
    ExpectScoreRoundTrips(m_document);
    ASSERT_EQ(FXSim_UndoStepCount(m_document), 1u);
    ASSERT_TRUE(FXSim_Undo(m_document));
    EXPECT_EQ(Dump(), before);
}

// Selecting 9 flags 9 without a question. Selecting 11 asks: Yes flags 9, while No gives 0 and
// flags nothing. Selecting 20 flags 17. Measure 1, and measure 3 even after a Yes, return 0 with
// nothing flagged.
INSTANTIATE_TEST_SUITE_P(Selections, VesselorNamesTest,
                         ::testing::Values(NamesCase{"AtTheSystemsFirstMeasure", 9, 0, 1, {9}},
                                           NamesCase{"InsideTheSystemAnsweredYes", 11, 1, 1, {9}},
                                           NamesCase{"InsideTheSystemAnsweredNo", 11, 2, 0, {}},
                                           NamesCase{"LastMeasureOfTheScore", 20, 1, 1, {17}},
                                           NamesCase{"TheFirstMeasure", 1, 0, 0, {}},
                                           NamesCase{"InsideTheFirstSystemAnsweredYes", 3, 1, 0, {}}),
                         CaseLabel);

TEST_F(VesselorTest, TheOtherFlagsOfTheMeasureStay) {
    EDTMeasureSpec2005 spec = Measure(5);
    // Unrelated bits are set first, so the run must combine its bits with them rather than replace
    // them.
    spec.flags1 = 0x0001;
    spec.flags2 = 0x0004;
    EDataID id = OtherId(5, 0);
    ASSERT_TRUE(FX_SaveEData(EDTMeasureSpec2005_TAG, &id, &spec, sizeof spec, EDTMeasureSpec2005_VERSION));
    EXPECT_EQ(Run(0, 5), 1);
    // 0x0001 | 0x0800 = 0x0801, and 0x0004 | 0x8000 = 0x8004.
    EXPECT_EQ(Measure(5).flags1, 0x0801);
    EXPECT_EQ(Measure(5).flags2, 0x8004);
}

TEST_F(VesselorTest, TheUndoStepNamesThePlugInAndTheMeasure) {
    ASSERT_EQ(Run(0, 13), 1);
    ASSERT_EQ(FXSim_UndoStepCount(m_document), 1u);
    EXPECT_STREQ(FXSim_UndoStepName(m_document, 0), "Vesselor 13");
}

TEST_F(VesselorTest, ANoKeptWithDontShowAgainIsNotAskedAgain) {
    // Item 4 is ticked and then No (item 2) is clicked, so the refusal is kept.
    dialogscript::Click(kCheckAgain, 4);
    dialogscript::Click(kCheckAgain, 2);
    EXPECT_EQ(Run(0, 10), 0);
    const std::string before = Dump();
    // The second run at measure 10 has no answer queued and must still return 0 without asking.
    EXPECT_EQ(Run(0, 10), 0);
    EXPECT_EQ(FXSim_PendingActions(), 0u);
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(Flagged(), std::vector<twobyte>{});
    // Measure 9 needs no question, so a run there still succeeds.
    EXPECT_EQ(Run(0, 9), 1);
}

// The call made to fail and the alert expected because of it.
struct NamesFailureCase {
    const char* label;
    const char* call;
    const char* alert;
};

class VesselorNamesFailureTest : public VesselorTest,
                                 public ::testing::WithParamInterface<NamesFailureCase> {};

TEST_P(VesselorNamesFailureTest, ChangesNothingAndSaysWhy) {
    const std::string before = Dump();
    // Only measure spec calls in this document fail, starting with the first one.
    FXSim_FailCall(GetParam().call, m_document, EDTMeasureSpec2005_TAG, 0);
    FXSim_QueueAlertAnswer(1, 0, GetParam().alert);
    EXPECT_EQ(Run(0, 9), 0);
    EXPECT_EQ(FXSim_PendingAlertAnswers(), 0u);
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(FXSim_UndoStepCount(m_document), 0u);
    EXPECT_EQ(FXSim_OpenEditCount(m_document), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, VesselorNamesFailureTest,
    ::testing::Values(NamesFailureCase{"MeasureNotSaved", "FX_SaveEData",
                                       "FinPIViriziData::Save: could not save a 'SOMS' record."},
                      NamesFailureCase{"MeasureNotRead", "FX_LoadEData",
                                       "FinPIMeas::FinPIMeas: could not load a 'SOMS' record."}),
    CaseLabel);

// The system still begins at measure 9, whose record is gone: no measure is made up to hold the flags.
TEST_F(VesselorTest, AMeasureThatDoesNotLoadIsNotWritten) {
    EDataID id = OtherId(9, 0);
    ASSERT_TRUE(FX_DeleteEData(EDTMeasureSpec2005_TAG, &id, EDTMeasureSpec2005_VERSION));
    const std::string before = Dump();
    // Yes is queued, so the run gets as far as the measure that begins the system, and that
    // measure is missing.
    dialogscript::Click(kCheckAgain, 1);
    FXSim_QueueAlertAnswer(1, -1, nullptr);
    // Run must return 0 without saving a new record for measure 9.
    EXPECT_EQ(Run(0, 10), 0);
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(FXSim_UndoStepCount(m_document), 0u);
}

// Without an edit that opens, or one that closes, the changes could not be undone: none is kept, and the
// user is told why.
class VesselorEditFailureTest : public VesselorTest,
                                public ::testing::WithParamInterface<NamesFailureCase> {};

TEST_P(VesselorEditFailureTest, ChangesNothingAndSaysWhy) {
    const std::string before = Dump();
    // The edit call is made to fail in this document; nothing may change, and no edit may stay
    // open.
    FXSim_FailCall(GetParam().call, m_document, 0, 0);
    FXSim_QueueAlertAnswer(1, 0, GetParam().alert);
    EXPECT_EQ(Run(0, 9), 0);
    EXPECT_EQ(FXSim_PendingAlertAnswers(), 0u);
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(FXSim_UndoStepCount(m_document), 0u);
    EXPECT_EQ(FXSim_OpenEditCount(m_document), 0u);
}

// Both cases must leave the document as it was: when an edit cannot be opened nothing is changed,
// and when it cannot be closed the changes are undone.
INSTANTIATE_TEST_SUITE_P(
    Calls, VesselorEditFailureTest,
    ::testing::Values(
        NamesFailureCase{"NotOpened", "FX_StartFinaleEdit_UTF16",
                         "Vesselor::DoPlugIn: The host could not open an undoable edit; nothing was "
                         "changed."},
        NamesFailureCase{"NotClosed", "FX_EndFinaleEdit",
                         "Vesselor::DoPlugIn: The host could not close its undoable edit; the changes "
                         "were undone."}),
    CaseLabel);

}  // namespace
}  // namespace vesselor_test
