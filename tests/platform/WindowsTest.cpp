/*
 * Checks the window layer: creation from a template, visibility, the front-to-back order,
 * selection and its listener, and disposal together with the list boxes a window owns. It also
 * covers position and content size, Unicode titles, a failing title read, neutral answers for
 * unknown windows, and the screens that make up the desktop. The selection listener writes into a
 * static vector shared by all tests, so each test that installs the listener clears the vector
 * first, and TearDown removes the listener.
 */
#include "platform/Windows.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "CaseNames.h"
#include "PlatformTest.h"
#include "TestDialogs.h"
#include "platform/ListBoxes.h"

namespace {

using case_names::PrintTo;

namespace windows = platform::windows;
using platform::ItemKind;
using platform::Point;
using platform::Rect;
using test_dialogs::dialogTemplate;
using test_dialogs::item;
using ::testing::ElementsAre;

class WindowsTest : public PlatformTest {
protected:
    void TearDown() override {
        // The listener is a plain function writing into static storage, so it is removed here
        // before the next test can trigger it.
        windows::setSelectionListener(nullptr);
        PlatformTest::TearDown();
    }

    static windows::Window create(std::u16string title = u"Settings") {
        return windows::create(dialogTemplate(std::move(title)), {item(ItemKind::PushButton, u"OK")});
    }

    static std::vector<windows::Window>& selected() {
        // A function-local static outlives each test and keeps its entries until a test clears
        // them.
        static std::vector<windows::Window> windows;
        return windows;
    }
    static void recordSelection(windows::Window window) { selected().push_back(window); }
};

TEST_F(WindowsTest, NewWindowTakesTheTemplateAndStartsHidden) {
    const auto window = create(u"Beam Settings");

    EXPECT_TRUE(windows::exists(window));
    EXPECT_FALSE(windows::isVisible(window));
    EXPECT_EQ(windows::title(window), u"Beam Settings");
    // Position and content size come from the shared dialog template, not from the title passed
    // here.
    EXPECT_EQ(windows::topLeft(window), (Point{.h = 100, .v = 80}));
    EXPECT_EQ(windows::contentWidth(window), 320);
    EXPECT_EQ(windows::contentHeight(window), 200);
    EXPECT_EQ(windows::itemCount(window), 1);

    windows::show(window);
    EXPECT_TRUE(windows::isVisible(window));
    windows::hide(window);
    EXPECT_FALSE(windows::isVisible(window));
}

TEST_F(WindowsTest, NewWindowsOpenInFront) {
    const auto first = create();
    const auto second = create();
    const auto third = create();
    // Each new window goes to the front, so the newest comes first.
    EXPECT_THAT(windows::frontToBack(), ElementsAre(third, second, first));
}

TEST_F(WindowsTest, SelectBringsToFrontThenTellsTheListener) {
    const auto first = create();
    const auto second = create();
    selected().clear();
    windows::setSelectionListener(&recordSelection);

    // first moves ahead of second, and only then is the listener called, with first as its
    // argument.
    windows::select(first);

    EXPECT_THAT(windows::frontToBack(), ElementsAre(first, second));
    EXPECT_THAT(selected(), ElementsAre(first));
}

TEST_F(WindowsTest, SelectingAnUnknownWindowChangesNothing) {
    const auto first = create();
    const auto second = create();
    windows::dispose(first);
    selected().clear();
    windows::setSelectionListener(&recordSelection);

    // first is disposed, so select neither reorders the remaining window nor calls the listener.
    windows::select(first);

    EXPECT_THAT(windows::frontToBack(), ElementsAre(second));
    EXPECT_TRUE(selected().empty());
}

TEST_F(WindowsTest, DisposeRemovesTheWindowFromTheOrderAndItsLists) {
    const auto first = create();
    const auto second = create();
    const auto list = platform::lists::create(first, Rect{.left = 0, .top = 0, .right = 100, .bottom = 64});
    const auto otherList =
        platform::lists::create(second, Rect{.left = 0, .top = 0, .right = 100, .bottom = 64});

    // Disposing a window also disposes the lists created in it, while lists of other windows
    // remain.
    windows::dispose(first);

    EXPECT_FALSE(windows::exists(first));
    EXPECT_THAT(windows::frontToBack(), ElementsAre(second));
    EXPECT_FALSE(platform::lists::exists(list));
    EXPECT_TRUE(platform::lists::exists(otherList));
}

TEST_F(WindowsTest, HandlesAreNeverReused) {
    const auto first = create();
    windows::dispose(first);
    const auto second = create();
    // A disposed window's handle is not handed out again, so a stale handle cannot reach the new
    // window.
    EXPECT_NE(second, first);
    EXPECT_FALSE(windows::exists(first));
}

TEST_F(WindowsTest, MovesAndSizesTheContent) {
    const auto window = create();
    windows::moveTo(window, Point{.h = -40, .v = 700});
    windows::sizeContent(window, 500, 260);

    EXPECT_EQ(windows::topLeft(window), (Point{.h = -40, .v = 700}));
    EXPECT_EQ(windows::contentWidth(window), 500);
    EXPECT_EQ(windows::contentHeight(window), 260);

    // Negative sizes are clamped to zero, while negative positions such as h = -40 are kept.
    windows::sizeContent(window, -5, -1);
    EXPECT_EQ(windows::contentWidth(window), 0);
    EXPECT_EQ(windows::contentHeight(window), 0);
}

TEST_F(WindowsTest, TitleIsSetAndReadInUnicode) {
    const auto window = create();
    windows::setTitle(window, u"Noten \u00fcberall \u266b");
    EXPECT_EQ(windows::title(window), u"Noten \u00fcberall \u266b");
}

TEST_F(WindowsTest, FailedTitleReadGivesNothingOnce) {
    const auto window = create(u"Settings");
    // Only the next title read takes the failure. shownTitle still returns the title, title then
    // gives nullopt once, and the read after that succeeds.
    platform::testing::failNextTitleRead();

    EXPECT_EQ(windows::shownTitle(window), u"Settings");
    EXPECT_EQ(windows::title(window), std::nullopt);
    EXPECT_EQ(windows::title(window), u"Settings");
}

TEST_F(WindowsTest, UnknownWindowGivesNeutralResults) {
    const auto window = create();
    windows::dispose(window);

    // Each of these is ignored for a disposed handle.
    windows::show(window);
    windows::moveTo(window, Point{.h = 5, .v = 5});
    windows::setTitle(window, u"gone");
    windows::appendItems(window, {item(ItemKind::CheckBox)});
    windows::redraw(window);

    EXPECT_FALSE(windows::isVisible(window));
    EXPECT_EQ(windows::topLeft(window), Point{});
    EXPECT_EQ(windows::contentWidth(window), 0);
    EXPECT_EQ(windows::contentHeight(window), 0);
    EXPECT_EQ(windows::title(window), std::nullopt);
    EXPECT_EQ(windows::itemCount(window), 0);
    EXPECT_FALSE(windows::exists(nullptr));
    // The only window was disposed, so the order is empty.
    EXPECT_TRUE(windows::frontToBack().empty());
}

TEST_F(WindowsTest, OneScreenByDefault) {
    EXPECT_THAT(windows::screens(), ElementsAre(Rect{.left = 0, .top = 0, .right = 1440, .bottom = 900}));
}

struct DesktopCase {
    const char* name;
    Point point;
    bool onDesktop;
};

// Two screens side by side with different heights: (0, 0)-(1440, 900) and (1440, 0)-(2720, 1024).
class DesktopTest : public PlatformTest, public ::testing::WithParamInterface<DesktopCase> {};

TEST_P(DesktopTest, IsTheUnionOfTheScreens) {
    platform::testing::setScreens({Rect{.left = 0, .top = 0, .right = 1440, .bottom = 900},
                                   Rect{.left = 1440, .top = 0, .right = 2720, .bottom = 1024}});
    // The desktop is the union of the two rectangles, with left and top edges inside and right and
    // bottom edges outside. So (10, 900) sits on the first screen's bottom edge and is off the
    // desktop, while (1440, 950) lies within the taller second screen.
    EXPECT_EQ(windows::isOnDesktop(GetParam().point), GetParam().onDesktop);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopTest,
    ::testing::Values(DesktopCase{"origin", {.h = 0, .v = 0}, true},
                      DesktopCase{"first screen", {.h = 700, .v = 450}, true},
                      DesktopCase{"second screen", {.h = 2000, .v = 1000}, true},
                      DesktopCase{"below the first", {.h = 700, .v = 950}, false},
                      DesktopCase{"first screen's bottom edge", {.h = 10, .v = 900}, false},
                      DesktopCase{"second screen's left edge", {.h = 1440, .v = 950}, true},
                      DesktopCase{"right of both", {.h = 2720, .v = 10}, false},
                      DesktopCase{"left of both", {.h = -1, .v = 10}, false},
                      DesktopCase{"above both", {.h = 10, .v = -1}, false}),
    CaseLabel);

}  // namespace
