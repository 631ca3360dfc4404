/*
 * Tests lookups in loaded bundles. The test program exports two probe functions whose known return
 * values prove that a found pointer reaches the right code; the main bundle finds both until a
 * name is hidden, through the test control or the FXSIM_HIDDEN_FUNCTIONS environment variable, and
 * resetAll brings it back. The environment variable is read once per process, so its test runs in
 * a child process. findBundle and currentProcess are checked against what is loaded and running.
 */
#include "platform/Bundles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "PlatformTest.h"

// Functions the test program exports for the lookups below.
extern "C" int fxPlatformTestProbe() {
    // C linkage keeps the name unmangled, so a lookup by this plain name can find it.
    return 42;
}
extern "C" int fxPlatformTestHiddenProbe() {
    return 7;
}

namespace {

namespace bundles = platform::bundles;
using ProbeFn = int (*)();

// Gives -1 when the lookup finds nothing, a value neither probe returns.
int callProbe(bundles::BundleRef bundle, const char* name) {
    const auto probe = reinterpret_cast<ProbeFn>(bundles::functionPointer(bundle, name));
    return probe ? probe() : -1;
}

class BundlesTest : public PlatformTest {};

TEST_F(BundlesTest, FindsTheProgramsOwnFunctions) {
    const auto program = bundles::mainBundle();
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(callProbe(program, "fxPlatformTestProbe"), 42);
    EXPECT_EQ(bundles::functionPointer(program, "fxPlatformTestMissing"), nullptr);
    // A null bundle finds nothing rather than falling back to the program.
    EXPECT_EQ(bundles::functionPointer(nullptr, "fxPlatformTestProbe"), nullptr);
}

TEST_F(BundlesTest, HiddenNameIsReportedAbsentWhileOthersAreFound) {
    const auto program = bundles::mainBundle();
    ASSERT_EQ(callProbe(program, "fxPlatformTestHiddenProbe"), 7);

    platform::testing::hideFunction("fxPlatformTestHiddenProbe");

    EXPECT_EQ(bundles::functionPointer(program, "fxPlatformTestHiddenProbe"), nullptr);
    EXPECT_EQ(callProbe(program, "fxPlatformTestProbe"), 42);
    // resetAll undoes the hiding, so later tests find the name again.
    platform::testing::resetAll();
    EXPECT_EQ(callProbe(program, "fxPlatformTestHiddenProbe"), 7);
}

TEST_F(BundlesTest, FindsOnlyLoadedBundles) {
    const auto library = bundles::findBundle("libfxplatform.so");
    ASSERT_NE(library, nullptr);
    // A bundle's lookup sees that bundle's functions, not the program's.
    EXPECT_EQ(bundles::functionPointer(library, "fxPlatformTestProbe"), nullptr);

    EXPECT_EQ(bundles::findBundle("libfxplatform-never-built.so"), nullptr);
    // An empty name matches no bundle.
    EXPECT_EQ(bundles::findBundle(""), nullptr);
}

TEST_F(BundlesTest, ReportsTheRunningProcess) {
    bundles::ProcessInfo info;
    ASSERT_TRUE(bundles::currentProcess(info));
    EXPECT_EQ(info.processId, ::getpid());
    EXPECT_EQ(info.name, "fxplatform_tests");
}

// The environment's list is read at the first lookup of a process, so this runs in a fresh one.
TEST_F(BundlesTest, EnvironmentHidesNamesFromTheFirstLookupOn) {
    // The threadsafe style starts the test program afresh for the block below, so its first lookup
    // is the first of that process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The list has spaces and a trailing comma yet still hides the probe; the second setenv comes
    // after the first lookup, so the probe must still be found, and only both together give exit
    // code 0.
    EXPECT_EXIT(
        {
            ::setenv("FXSIM_HIDDEN_FUNCTIONS", "FX_Other, fxPlatformTestHiddenProbe ,", 1);
            const auto program = bundles::mainBundle();
            const bool hidden = bundles::functionPointer(program, "fxPlatformTestHiddenProbe") == nullptr;
            ::setenv("FXSIM_HIDDEN_FUNCTIONS", "fxPlatformTestProbe", 1);
            const bool readOnce = callProbe(program, "fxPlatformTestProbe") == 42;
            std::exit(hidden && readOnce ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
