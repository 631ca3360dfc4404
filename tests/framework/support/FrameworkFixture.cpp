/*
 * Implements the framework fixture's setup, teardown and static readers. SetUp resets the engine
 * and platform state, points the preferences store at a per-test directory that it empties first,
 * opens and makes current the test resource file, runs the bundle's main, and resets framework
 * globals. TearDown discards any pending error and closes the resource file. The pending-error
 * readers peek at the parked exception and fall back to zero or empty when nothing of the expected
 * kind is pending.
 */
#include "FrameworkTest.h"

#include <filesystem>

#include "FXSim.h"
#include "FinPI.h"
#include "FinPIBundle.h"
#include "FinPIConfigConverter.h"
#include "FinPIException.h"
#include "FinPISaveSettingsDlg.h"
#include "FinPIUtil.h"
#include "platform/Resources.h"
#include "platform/TestControls.h"

void FrameworkTest::SetUp() {
    FXSim_Reset();
    platform::testing::resetAll();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The directory is keyed by suite and test name and removed first, so preferences saved by an
    // earlier run cannot leak in.
    const auto prefs =
        std::filesystem::path(::testing::TempDir()) / "finpi-prefs" / test->test_suite_name() / test->name();
    std::filesystem::remove_all(prefs);
    platform::testing::setPreferencesRoot(prefs.string());

    std::string error;
    m_resources = platform::resources::open(FX_TEST_RESOURCES, error);
    ASSERT_NE(m_resources, 0) << error;
    platform::resources::use(m_resources);
    // Main runs only after the test resources are current, so it records this file.
    ASSERT_EQ(FinPIBundle::Main(1, 1), 1);

    FinPI::FinaleVersion = 0x11000000;
    FinPIUtil::EventHandlerModifiers = 0;
    FinPISaveSettingsDlg::RestartNeededStorage = 0;
    FinPIConfigConverter::PassDone = 0;
}

void FrameworkTest::TearDown() {
    FinPIPendingError::Discard();
    platform::resources::use(platform::resources::kNoResFile);
    platform::resources::close(m_resources);
}

std::vector<std::string> FrameworkTest::Alerts() {
    std::vector<std::string> alerts;
    for (std::size_t i = 0; i < FXSim_LogCount("alert"); ++i) {
        alerts.emplace_back(FXSim_LogLine("alert", i));
    }
    return alerts;
}

utwobyte FrameworkTest::NewDocument(twobyte staves, twobyte measures) {
    return FXSim_NewDocument("Test", staves, measures);
}

EREGION FrameworkTest::Region(twobyte startSlot, twobyte startMeasure, twobyte endSlot, twobyte endMeasure) {
    EREGION region{};
    region.start = {0, startSlot, startMeasure, 0};
    // The end position 0x7FFFFFFF carries the region to the end of endMeasure, while the start is
    // position 0 of startMeasure.
    region.end = {0, endSlot, endMeasure, 0x7FFFFFFF};
    return region;
}

const FinPIException* FrameworkTest::Pending() {
    return FinPIPendingError::Peek();
}

std::string FrameworkTest::PendingText() {
    // The dynamic_cast yields null for any other kind of error, so a pending error that is not an
    // application error reads as empty text.
    const auto* error = dynamic_cast<const FinPIAppError*>(Pending());
    return error ? error->Text() : "";
}

EXTAG FrameworkTest::PendingTag() {
    const auto* error = dynamic_cast<const FinPIEDataIOFailed*>(Pending());
    return error ? error->Tag() : 0;
}

void FrameworkTest::ClearPending() {
    FinPIPendingError::Discard();
}
