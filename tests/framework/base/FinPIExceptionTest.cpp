/*
 * Checks how framework errors are parked and shown. Raise stores an error in a single pending slot
 * that keeps only the first one. FinPI::HandleException shows the parked error as an alert and
 * empties the slot. A Watch tells whether the slot was filled by an error raised after the watch
 * was made. The simulator is primed with FXSim_QueueAlertAnswer for the expected message, and
 * Alerts() lists each alert shown with a "0 " prefix; parameterized cases check each error class's
 * code and shown text.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CaseNames.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "FinPI.h"
#include "FinPIException.h"
#include "FrameworkTest.h"

namespace {

using case_names::PrintTo;

class FinPIExceptionTest : public FrameworkTest {};

// The second Raise finds the slot taken and is dropped, so Peek still holds the first error.
TEST_F(FinPIExceptionTest, FirstErrorParkedWins) {
    Raise(FinPIAppError("First::Failure", "first"));
    Raise(FinPIAppError("Second::Failure", "second"));
    ASSERT_NE(FinPIPendingError::Peek(), nullptr);
    EXPECT_STREQ(FinPIPendingError::Peek()->FunctionName(), "First::Failure");
}

TEST_F(FinPIExceptionTest, HandleExceptionShowsTheFirstAndEmptiesTheSlot) {
    Raise(FinPIAppError("First::Failure", "first"));
    Raise(FinPIAppError("Second::Failure", "second"));
    FXSim_QueueAlertAnswer(1, 0, "First::Failure: first");
    // HandleException returns 1 here after showing the parked error, against 0 when nothing is
    // pending.
    EXPECT_EQ(FinPI::HandleException(), 1);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
    // Only the first error is shown; the dropped second one never reaches the alert list.
    EXPECT_EQ(Alerts().size(), 1u);
}

TEST_F(FinPIExceptionTest, HandleExceptionWithNothingPendingShowsNothing) {
    EXPECT_EQ(FinPI::HandleException(), 0);
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(FinPIExceptionTest, RaiseHandleExceptionShowsTheOlderErrorAndDropsTheNewOne) {
    Raise(FinPIAppError("Older::Failure", "older"));
    FXSim_QueueAlertAnswer(1, 0, "Older::Failure: older");
    // The error passed in is raised like any other, so with an older one already parked it is
    // dropped and the older one is what gets shown.
    EXPECT_EQ(FinPI::RaiseHandleException(FinPIAppError("Newer::Failure", "newer")), 1);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
    EXPECT_EQ(Alerts(), std::vector<std::string>{"0 Older::Failure: older"});
}

TEST_F(FinPIExceptionTest, FunctionNameIsCutTo49Characters) {
    const std::string name(60, 'f');
    Raise(FinPIMemoryError(name.c_str()));
    ASSERT_NE(FinPIPendingError::Peek(), nullptr);
    // A 60-character name keeps only its first 49 characters.
    EXPECT_EQ(std::string(FinPIPendingError::Peek()->FunctionName()), name.substr(0, 49));
}

TEST_F(FinPIExceptionTest, AWatchSeesAnErrorParkedAfterIt) {
    const FinPIPendingError::Watch watch;
    // A watch counts only errors raised after it that are still pending.
    EXPECT_FALSE(watch.Parked());
    Raise(FinPIAppError("Step::Failure", "parked"));
    EXPECT_TRUE(watch.Parked());
}

TEST_F(FinPIExceptionTest, AWatchLeavesAnEarlierErrorToItsOwnStep) {
    Raise(FinPIAppError("Earlier::Failure", "earlier"));
    const FinPIPendingError::Watch watch;
    // The slot is already full, so this step's error is dropped and the watch reports nothing even
    // though an error is pending.
    Raise(FinPIAppError("Step::Failure", "dropped"));
    EXPECT_FALSE(watch.Parked());
    ASSERT_NE(FinPIPendingError::Peek(), nullptr);
    EXPECT_STREQ(FinPIPendingError::Peek()->FunctionName(), "Earlier::Failure");
}

TEST_F(FinPIExceptionTest, AWatchSeesNothingOnceTheStepsErrorIsDiscarded) {
    const FinPIPendingError::Watch watch;
    Raise(FinPIAppError("Step::Failure", "discarded"));
    // Parked follows what the slot holds now, so discarding the step's error makes it false again.
    FinPIPendingError::Discard();
    EXPECT_FALSE(watch.Parked());
}

TEST_F(FinPIExceptionTest, ADestroyedPlugInDropsItsPendingErrorUnshown) {
    // A minimal FinPI subclass that gives no config data and a fixed name.
    struct Silent : FinPI {
        using FinPI::FinPI;
        twobyte ConfigDataSize() const override { return 0; }
        void* ConfigData() const override { return nullptr; }
        const eUniChar16* PlugInName() const override { return u"Silent"; }
    };
    {
        Silent plugIn(nullptr, 21100, 0);
        Raise(FinPIAppError("Silent::Work", "dropped"));
    }
    // Leaving the block destroys the plug-in, which discards the parked error without showing an
    // alert.
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
    EXPECT_TRUE(Alerts().empty());
}

// One error class under test: label names the case, make builds a new error on the heap, code is
// its expected Code(), and shown is the exact alert text.
struct ShownCase {
    const char* label;
    FinPIException* (*make)();
    long code;
    const char* shown;
};

class ShownErrorTest : public FrameworkTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(ShownErrorTest, ShowsItsMessageWithItsArguments) {
    const ShownCase& c = GetParam();
    FinPIException* error = c.make();
    EXPECT_EQ(error->Code(), c.code);
    Raise(*error);
    delete error;
    FXSim_QueueAlertAnswer(1, 0, c.shown);
    EXPECT_EQ(FinPI::HandleException(), 1);
    // The shown text is the function name, a colon and the class's own wording with its arguments
    // filled in.
    EXPECT_EQ(Alerts(), std::vector<std::string>{std::string("0 ") + c.shown});
}

// Layer arguments are shown counted from one (layer 0 as layer 1, layer 1 as layer 2), while
// entry, staff and measure numbers are shown as given; the error made with no function name is
// shown without the "name: " prefix.
INSTANTIATE_TEST_SUITE_P(
    Errors, ShownErrorTest,
    ::testing::Values(
        ShownCase{"LoadTagAsFourCharacters",
                  []() -> FinPIException* { return new FinPILoadEDataFailed("A::Load", 'SOBK'); }, 29998,
                  "A::Load: could not load a 'SOBK' record."},
        ShownCase{
            "SaveTag",
            []() -> FinPIException* { return new FinPISaveEDataFailed("A::Save", EDTMeasureSpec2005_TAG); },
            29996, "A::Save: could not save a 'SOMS' record."},
        ShownCase{"EntryMetricsLayerCountsFromOne",
                  []() -> FinPIException* { return new FinPINoEntryMetrics("A::Metrics", 3, 2, 7, 0); },
                  29992, "A::Metrics: no layout for entry 3 of staff 2, measure 7, layer 1."},
        ShownCase{"MeasureMetrics",
                  []() -> FinPIException* { return new FinPINoMeasureMetrics("A::Measure", 2, 7, 1); }, 29993,
                  "A::Measure: no layout for staff 2, measure 7, layer 2."},
        ShownCase{"NoOpenDocumentHasNoFunctionName",
                  []() -> FinPIException* { return new FinPINoOpenDocumentError(""); }, 29987,
                  "There is no open document."},
        ShownCase{"AppErrorText",
                  []() -> FinPIException* { return new FinPIAppError("A::Run", "Went wrong."); }, 29999,
                  "A::Run: Went wrong."}),
    CaseLabel);

TEST_F(FinPIExceptionTest, AppErrorTextIsCutTo255Characters) {
    const std::string text(300, 't');
    FinPIAppError error("A::Run", text.c_str());
    // A 300-character text keeps only its first 255 characters.
    EXPECT_EQ(std::string(error.Text()), text.substr(0, 255));
}

}  // namespace
