/*
 * Checks how ListMenuItems lists the menu items of bundles. SetUp resets the simulator and the
 * platform's test controls, and points preferences at an emptied folder named after the test. List
 * resolves each bundle name in the build's bundle folder and then lists the bundles for one host
 * version. One test strips the timing lines from a timed listing and compares the rest with an
 * untimed one; the other checks that a bundle that fails to load gets no timing line.
 */
#include "MenuListing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "FXSim.h"
#include "LoadedBundle.h"
#include "platform/TestControls.h"

namespace {

constexpr ufourbyte kHostVersion = 0x11000000;

class MenuListingTest : public ::testing::Test {
protected:
    void SetUp() override {
        FXSim_Reset();
        platform::testing::resetAll();
        const auto folder = std::filesystem::path(::testing::TempDir()) / "fxhost-list" /
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
        platform::testing::setPreferencesRoot((folder / "prefs").string());
    }

    // The listing of the bundles, and whether each loaded.
    std::string List(const std::vector<std::string>& names, bool timings, bool& loaded) {
        std::vector<std::string> paths;
        for (const std::string& name : names) {
            paths.push_back(ResolveBundle(name, FX_BUNDLE_DIR));
        }
        std::ostringstream out;
        std::ostringstream err;
        loaded = ListMenuItems(paths, kHostVersion, out, err, timings);
        m_err = err.str();
        return out.str();
    }

    std::string m_err;
};

TEST_F(MenuListingTest, TimingsEndEachBundlesListingAndChangeNothingElse) {
    const std::vector<std::string> bundles{"Yarvex", "Zelbrin"};
    bool loaded = false;
    const std::string plain = List(bundles, false, loaded);
    ASSERT_TRUE(loaded) << m_err;
    const std::string timed = List(bundles, true, loaded);
    ASSERT_TRUE(loaded) << m_err;

    // Each timing line shows two figures with two decimals, and both must be above zero.
    const std::regex line(
        R"(  load, init and enumerate: (\d+\.\d\d) ms of CPU time, (\d+\.\d\d) ms on the clock\n)");
    std::vector<double> cpu;
    std::string untimed;
    std::size_t from = 0;
    for (std::sregex_iterator found(timed.begin(), timed.end(), line), end; found != end; ++found) {
        cpu.push_back(std::stod((*found)[1]));
        EXPECT_GT(std::stod((*found)[2]), 0.0);
        // Each figure closes a bundle's listing: the next bundle (or the end) follows it.
        const std::size_t after = static_cast<std::size_t>(found->position() + found->length());
        EXPECT_TRUE(after == timed.size() || timed.compare(after, 7, "Zelbrin") == 0) << timed;
        // The text between the timing lines is gathered into untimed, which must then equal the
        // plain listing exactly, so timings add nothing but their own lines.
        untimed += timed.substr(from, static_cast<std::size_t>(found->position()) - from);
        from = after;
    }
    untimed += timed.substr(from);
    ASSERT_EQ(cpu.size(), bundles.size()) << timed;
    for (const double milliseconds : cpu) {
        EXPECT_GT(milliseconds, 0.0);
    }
    EXPECT_EQ(untimed, plain);
    EXPECT_THAT(plain, ::testing::Not(::testing::HasSubstr("load, init and enumerate")));
}

TEST_F(MenuListingTest, ABundleThatFailsToLoadHasNoTimings) {
    bool loaded = true;
    // The missing bundle reports to err and prints nothing to out: the listing starts with Yarvex,
    // which alone gets the one timing line, while the overall result is still false.
    const std::string timed = List({"NoSuchPlugIn", "Yarvex"}, true, loaded);
    EXPECT_FALSE(loaded);
    EXPECT_THAT(m_err, ::testing::HasSubstr("no bundle file at"));
    EXPECT_NE(timed.find("load, init and enumerate"), std::string::npos) << timed;
    EXPECT_EQ(timed.find("load, init and enumerate"), timed.rfind("load, init and enumerate"));
    EXPECT_EQ(timed.rfind("Yarvex", 0), 0u) << timed;
}

}  // namespace
