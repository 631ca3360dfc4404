/*
 * Checks platform::testing, the switches tests use to bend the simulated platform. It covers the
 * preferences root chosen from environment variables, and resetAll, which must undo every switch,
 * dispose every window and list, and restore screens, pen, system version, appearance attributes
 * and keyboard. EnvironmentGuard sets variables for one test and puts them back when it goes out
 * of scope. Tests call resetAll after setting variables, so the default root is worked out again
 * from them.
 */
#include "platform/TestControls.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "CaseNames.h"
#include "PlatformTest.h"
#include "platform/Bundles.h"
#include "platform/Keyboard.h"
#include "platform/ListBoxes.h"
#include "platform/Preferences.h"
#include "platform/SystemInfo.h"
#include "platform/Windows.h"

// extern "C" keeps the name unmangled, so bundles::functionPointer can find it by its plain name.
// hideFunction hides it, and resetAll must make it visible again.
extern "C" int fxPlatformTestControlsProbe() {
    return 1;
}

namespace {

using case_names::PrintTo;

namespace testing = platform::testing;

class TestControlsTest : public PlatformTest {};

// Sets environment variables for one test and puts the old values back afterwards.
class EnvironmentGuard {
public:
    // Goes through each variable touched, putting back its old value or unsetting it if it had
    // none.
    ~EnvironmentGuard() {
        for (const auto& [name, value] : m_saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    // Only the first set of a name records the old value, so repeated sets still restore what was
    // there before the guard. A null value unsets the variable.
    void set(const std::string& name, const char* value) {
        if (!m_saved.contains(name)) {
            const char* old = std::getenv(name.c_str());
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            ::setenv(name.c_str(), value, 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

private:
    // Variable name mapped to its value before the first set; nullopt means it was unset.
    std::map<std::string, std::optional<std::string>> m_saved;
};

// One environment and the root expected from it. A null pointer leaves that variable unset.
struct RootCase {
    const char* name;
    const char* prefsDir;
    const char* xdgConfigHome;
    const char* home;
    const char* root;
};

class PreferencesRootTest : public TestControlsTest, public ::testing::WithParamInterface<RootCase> {};

// The guard sits in an inner block, so the variables are restored before the second resetAll.
// Later tests then get a root worked out from the restored environment.
TEST_P(PreferencesRootTest, DefaultRootFollowsTheEnvironment) {
    const auto& c = GetParam();
    {
        EnvironmentGuard environment;
        environment.set("FXSIM_PREFS_DIR", c.prefsDir);
        environment.set("XDG_CONFIG_HOME", c.xdgConfigHome);
        environment.set("HOME", c.home);
        testing::resetAll();
        EXPECT_EQ(testing::preferencesRoot(), c.root);
    }
    testing::resetAll();
}

// The cases give the order of choice. A non-empty FXSIM_PREFS_DIR is used as it is. Otherwise an
// absolute XDG_CONFIG_HOME gets torvane-fxsim/preferences appended. Otherwise HOME gets
// .config/torvane-fxsim/preferences appended. An empty test folder or a relative configuration
// folder falls through to the next choice.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferencesRootTest,
    ::testing::Values(
        RootCase{"test folder first", "/tmp/prefs", "/cfg", "/home/u", "/tmp/prefs"},
        RootCase{"configuration folder", nullptr, "/cfg", "/home/u", "/cfg/torvane-fxsim/preferences"},
        RootCase{"empty test folder ignored", "", "/cfg", "/home/u", "/cfg/torvane-fxsim/preferences"},
        RootCase{"home folder", nullptr, nullptr, "/home/u", "/home/u/.config/torvane-fxsim/preferences"},
        RootCase{"relative configuration folder ignored", nullptr, "cfg", "/home/u",
                 "/home/u/.config/torvane-fxsim/preferences"}),
    CaseLabel);

// Sets every switch, then checks after a single resetAll that each is back to its default.
TEST_F(TestControlsTest, ResetAllRestoresEveryDefault) {
    const auto defaultRoot =
        std::filesystem::temp_directory_path() / ("fxplatform-controls-" + std::to_string(::getpid()));
    EnvironmentGuard environment;
    environment.set("FXSIM_PREFS_DIR", defaultRoot.c_str());
    testing::resetAll();
    testing::setPreferencesRoot((defaultRoot / "elsewhere").string());
    testing::failPreferenceWrites(true);
    testing::failPreferenceWriteAt(2);
    testing::hideFunction("fxPlatformTestControlsProbe");
    testing::setKeyDown(platform::keyboard::kShiftKey, true);
    testing::setSystemVersion(0x0900);
    testing::setAppearanceAttributes(0);
    ASSERT_TRUE(platform::legacy::createFolder(u"Torvane"));

    testing::resetAll();

    EXPECT_EQ(testing::preferencesRoot(), defaultRoot.string());
    // Synchronizing twice covers failPreferenceWriteAt(2) as well as failPreferenceWrites, since
    // both calls must now succeed.
    platform::prefs::setBool("com.torvane.controls", "written", true);
    EXPECT_TRUE(platform::prefs::synchronize("com.torvane.controls"));
    EXPECT_TRUE(platform::prefs::synchronize("com.torvane.controls"));
    EXPECT_TRUE(std::filesystem::exists(defaultRoot / "com.torvane.controls.json"));
    EXPECT_NE(
        platform::bundles::functionPointer(platform::bundles::mainBundle(), "fxPlatformTestControlsProbe"),
        nullptr);
    EXPECT_FALSE(platform::keyboard::isKeyDown(platform::keyboard::kShiftKey));
    EXPECT_EQ(platform::system::version(), 0x1049u);
    EXPECT_EQ(platform::system::appearanceAttributes(), 1u);
    EXPECT_FALSE(platform::legacy::exists(u"", u"Torvane"));
    // The default root lies outside the fixture folders, so the test removes it itself.
    std::filesystem::remove_all(defaultRoot);
}

TEST_F(TestControlsTest, ResetAllDisposesEveryWindowAndRestoresTheScreens) {
    const platform::DialogTemplate settings{.title = u"Settings", .width = 200, .height = 100, .topLeft = {}};
    const auto first = platform::windows::create(settings, {});
    const auto second = platform::windows::create(settings, {});
    const auto list = platform::lists::create(second, platform::Rect{.right = 100, .bottom = 48});
    platform::lists::setPen(platform::lists::Pen{.size = 4, .mode = 10});
    platform::lists::frameRect(second, platform::Rect{.right = 5, .bottom = 5});
    testing::setScreens({platform::Rect{.left = -800, .top = 0, .right = 0, .bottom = 600}});
    testing::failNextTitleRead();

    // failNextTitleRead was set and never used, so the title read of the third window shows
    // resetAll cleared it too.
    testing::resetAll();

    EXPECT_FALSE(platform::windows::exists(first));
    EXPECT_FALSE(platform::windows::exists(second));
    EXPECT_TRUE(platform::windows::frontToBack().empty());
    EXPECT_FALSE(platform::lists::exists(list));
    EXPECT_EQ(platform::lists::pen(), platform::lists::Pen{});
    EXPECT_EQ(platform::lists::lastFramed().window, nullptr);
    // The single default screen is 1440 by 900 at the origin, replacing the 800-wide screen set to
    // its left.
    EXPECT_EQ(
        platform::windows::screens(),
        (std::vector<platform::Rect>{platform::Rect{.left = 0, .top = 0, .right = 1440, .bottom = 900}}));
    const auto third = platform::windows::create(settings, {});
    EXPECT_EQ(platform::windows::title(third), u"Settings");
}

}  // namespace
