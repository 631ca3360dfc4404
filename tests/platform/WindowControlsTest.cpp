/*
 * Checks the per-item control layer of a dialog window: how each kind of item clamps its minimum,
 * maximum and value, how a check box becomes tri-state, and that each item maps to one stable
 * control handle. It also covers how items embed in one another and survive replacement by a
 * Unicode edit control. Every test builds its window from the shared dialog template through the
 * fixture, which keeps the handle in m_window, and addresses items by their 1-based number.
 * Embedding takes effect only once createRootControl has run, so the embedding fixture calls it in
 * SetUp after the items exist.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "CaseNames.h"
#include "PlatformTest.h"
#include "TestDialogs.h"
#include "platform/Windows.h"

namespace {

using case_names::PrintTo;

namespace windows = platform::windows;
using platform::ItemKind;
using platform::Rect;
using test_dialogs::dialogTemplate;
using test_dialogs::item;

class WindowControlsTest : public PlatformTest {
protected:
    // Keeps the new window in m_window so the test body and every control query after it work on
    // the same window.
    windows::Window createWith(const std::vector<platform::ItemSpec>& items) {
        m_window = windows::create(dialogTemplate(), items);
        return m_window;
    }

    windows::Window m_window = nullptr;
};

struct RangeCase {
    const char* name;
    ItemKind kind;
    std::int32_t minimum;  // given by the ItemSpec
    std::int32_t maximum;
    std::int32_t value;
    std::int32_t keptMinimum;  // what the control has
    std::int32_t keptMaximum;
    std::int32_t keptValue;
};

class ControlRangeTest : public WindowControlsTest, public ::testing::WithParamInterface<RangeCase> {};

// The kind decides the range: check boxes and radio buttons are forced to 0..1 whatever the spec
// asks, other kinds keep the spec's range, and the value is then clamped into it. For example a
// check box given 0..5 with value 5 ends at 0..1 with value 1, and a user item given 2..6 with
// value -3 ends with value 2.
TEST_P(ControlRangeTest, ValueStartsWithinTheRange) {
    const auto& c = GetParam();
    auto spec = item(c.kind);
    spec.minimum = c.minimum;
    spec.maximum = c.maximum;
    spec.value = c.value;
    createWith({spec});

    // The spec is the window's only item, so item 1 is the control built from it.
    EXPECT_EQ(windows::controlMinimum(m_window, 1), c.keptMinimum);
    EXPECT_EQ(windows::controlMaximum(m_window, 1), c.keptMaximum);
    EXPECT_EQ(windows::controlValue(m_window, 1), c.keptValue);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ControlRangeTest,
    ::testing::Values(RangeCase{"check box range is 0..1", ItemKind::CheckBox, 0, 0, 1, 0, 1, 1},
                      RangeCase{"check box value above 1", ItemKind::CheckBox, 0, 5, 5, 0, 1, 1},
                      RangeCase{"radio button range is 0..1", ItemKind::RadioButton, 3, 9, 0, 0, 1, 0},
                      RangeCase{"button keeps its range", ItemKind::PushButton, 2, 6, 4, 2, 6, 4},
                      RangeCase{"value below the minimum", ItemKind::UserItem, 2, 6, -3, 2, 6, 2},
                      RangeCase{"value above the maximum", ItemKind::GroupBox, 2, 6, 60, 2, 6, 6}),
    CaseLabel);

struct ValueCase {
    const char* label;
    std::int32_t set;
    std::int32_t kept;
};

class ControlValueTest : public WindowControlsTest, public ::testing::WithParamInterface<ValueCase> {};

// A pop-up of three entries: range 1..3.
TEST_P(ControlValueTest, SetValuesAreKeptInRange) {
    // Three entries give the range 1..3, so each set value is clamped into it: 0 and -7 rise to 1,
    // while 4 and 1000 fall to 3.
    createWith({test_dialogs::popup({u"a", u"b", u"c"})});
    windows::setControlValue(m_window, 1, GetParam().set);
    EXPECT_EQ(windows::controlValue(m_window, 1), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Cases, ControlValueTest,
                         ::testing::Values(ValueCase{"minimum", 1, 1}, ValueCase{"maximum", 3, 3},
                                           ValueCase{"middle", 2, 2}, ValueCase{"zero", 0, 1},
                                           ValueCase{"negative", -7, 1},
                                           ValueCase{"just above the range", 4, 3},
                                           ValueCase{"far above the range", 1000, 3}),
                         CaseLabel);

TEST_F(WindowControlsTest, NarrowingTheRangePullsTheValueIn) {
    auto spec = item(ItemKind::UserItem);
    spec.maximum = 10;
    spec.value = 8;
    createWith({spec});

    // Lowering the maximum below the value pulls the value down with it: 8 becomes 5 here, then 3
    // once the range is 1..3.
    windows::setControlMaximum(m_window, 1, 5);
    EXPECT_EQ(windows::controlValue(m_window, 1), 5);
    windows::setControlMinimum(m_window, 1, 1);
    windows::setControlMaximum(m_window, 1, 3);
    EXPECT_EQ(windows::controlValue(m_window, 1), 3);
    EXPECT_EQ(windows::controlMinimum(m_window, 1), 1);
    EXPECT_EQ(windows::controlMaximum(m_window, 1), 3);
}

// A pop-up emptied of its entries goes to 0..0 minimum first; filled again, minimum 1 comes before the
// maximum: the value follows the minimum while the range is upside down.
TEST_F(WindowControlsTest, RangeSetOneEndAtATimeEndsInRange) {
    createWith({test_dialogs::popup({})});
    // With the range at 0..0, a minimum of 1 leaves it upside down at 1..0, and the value follows
    // the minimum to 1 rather than staying at the maximum.
    windows::setControlMinimum(m_window, 1, 1);
    EXPECT_EQ(windows::controlValue(m_window, 1), 1);
    windows::setControlMaximum(m_window, 1, 4);
    windows::setControlValue(m_window, 1, 4);
    // Lowering the minimum first and the maximum second passes through 0..4 on the way to 0..0, so
    // the value of 4 ends clamped to 0.
    windows::setControlMinimum(m_window, 1, 0);
    windows::setControlMaximum(m_window, 1, 0);
    EXPECT_EQ(windows::controlValue(m_window, 1), 0);
}

TEST_F(WindowControlsTest, TriStateCheckBoxTakesTheMixedValue) {
    createWith({item(ItemKind::CheckBox)});
    // Before makeTriState the range is 0..1, so the mixed value 2 is clamped to 1.
    windows::setControlValue(m_window, 1, 2);
    EXPECT_EQ(windows::controlValue(m_window, 1), 1);
    EXPECT_FALSE(windows::isTriState(m_window, 1));

    // makeTriState widens the maximum to 2, which is what lets the following set keep 2.
    windows::makeTriState(m_window, 1);
    windows::setControlValue(m_window, 1, 2);

    EXPECT_TRUE(windows::isTriState(m_window, 1));
    EXPECT_EQ(windows::controlMaximum(m_window, 1), 2);
    EXPECT_EQ(windows::controlValue(m_window, 1), 2);
}

TEST_F(WindowControlsTest, TriStateSpecStartsWithRangeZeroToTwo) {
    auto spec = item(ItemKind::CheckBox);
    spec.triState = true;
    // With triState in the spec the control starts at 0..2, so the initial value 2 is kept rather
    // than clamped.
    spec.value = 2;
    createWith({spec});
    EXPECT_TRUE(windows::isTriState(m_window, 1));
    EXPECT_EQ(windows::controlValue(m_window, 1), 2);
}

TEST_F(WindowControlsTest, OnlyCheckBoxesBecomeTriState) {
    createWith({item(ItemKind::RadioButton)});
    // The call is ignored for a radio button, which stays two-state with maximum 1.
    windows::makeTriState(m_window, 1);
    EXPECT_FALSE(windows::isTriState(m_window, 1));
    EXPECT_EQ(windows::controlMaximum(m_window, 1), 1);
}

TEST_F(WindowControlsTest, EveryItemIsItsOwnControl) {
    createWith({item(ItemKind::PushButton), item(ItemKind::StaticText), item(ItemKind::EditText)});
    // Collecting the handles in a set shows they are distinct: three items must give three
    // entries.
    std::set<OpaqueControlHandle*> controls;
    for (int n = 1; n <= 3; ++n) {
        ASSERT_NE(windows::control(m_window, n), nullptr);
        controls.insert(windows::control(m_window, n));
    }
    EXPECT_EQ(controls.size(), 3u);
    // Asking twice for the same item returns the same handle, and a number past the last item
    // gives null.
    EXPECT_EQ(windows::control(m_window, 1), windows::control(m_window, 1));
    EXPECT_EQ(windows::control(m_window, 4), nullptr);
}

class EmbeddingTest : public WindowControlsTest {
protected:
    // Items: 1 group box, 2 group box, 3 edit text "caf\u00e9", 4 check box.
    void SetUp() override {
        WindowControlsTest::SetUp();
        createWith({item(ItemKind::GroupBox), item(ItemKind::GroupBox),
                    item(ItemKind::EditText, u"caf\u00e9"), item(ItemKind::CheckBox)});
        // Embedding calls are ignored until the root control exists, so it is created after the
        // items and before any test body runs.
        windows::createRootControl(m_window);
    }
};

TEST_F(EmbeddingTest, NeedsTheRootControl) {
    const auto window =
        windows::create(dialogTemplate(), {item(ItemKind::GroupBox), item(ItemKind::CheckBox)});
    // This window has no root control yet, so the first embed is dropped and item 2 reports -1,
    // meaning not embedded.
    windows::embed(window, 2, 1);
    EXPECT_FALSE(windows::hasRootControl(window));
    EXPECT_EQ(windows::embeddingContainer(window, 2), -1);

    windows::createRootControl(window);
    windows::embed(window, 2, 1);
    EXPECT_TRUE(windows::hasRootControl(window));
    EXPECT_EQ(windows::embeddingContainer(window, 2), 1);
}

TEST_F(EmbeddingTest, ItemsHangFromTheRootOrAContainer) {
    // Container 0 stands for the root control, and -1 means the item is not embedded at all.
    EXPECT_EQ(windows::embeddingContainer(m_window, 1), -1);
    windows::embed(m_window, 1, 0);
    windows::embed(m_window, 2, 1);
    windows::embed(m_window, 4, 2);

    EXPECT_EQ(windows::embeddingContainer(m_window, 1), 0);
    EXPECT_EQ(windows::embeddingContainer(m_window, 2), 1);
    EXPECT_EQ(windows::embeddingContainer(m_window, 4), 2);

    // Embedding an item that is already embedded moves it: item 4 goes from group box 2 to the
    // root.
    windows::embed(m_window, 4, 0);
    EXPECT_EQ(windows::embeddingContainer(m_window, 4), 0);
}

TEST_F(EmbeddingTest, ContainersNeverFormALoop) {
    windows::embed(m_window, 2, 1);
    windows::embed(m_window, 4, 2);

    // Each of these is refused: 1 in 4 would close the loop 1, 4, 2, 1; 1 in 1 is a loop of one; 9
    // is no item; and -1 is no container. Item 1 therefore stays unembedded.
    windows::embed(m_window, 1, 4);
    windows::embed(m_window, 1, 1);
    windows::embed(m_window, 1, 9);
    windows::embed(m_window, 1, -1);

    EXPECT_EQ(windows::embeddingContainer(m_window, 1), -1);
}

TEST_F(EmbeddingTest, UnicodeEditReplacementKeepsTextRectStateAndEmbedding) {
    const Rect rect{.left = 60, .top = 20, .right = 140, .bottom = 42};
    // Each state set here is one the replacement must carry over, including item 4 embedded in the
    // edit item itself.
    windows::setItemRect(m_window, 3, rect);
    windows::setItemEnabled(m_window, 3, false);
    windows::hideItem(m_window, 3);
    windows::selectText(m_window, 3, 1, 3);
    windows::embed(m_window, 3, 1);
    windows::embed(m_window, 4, 3);
    const auto plainControl = windows::control(m_window, 3);
    EXPECT_EQ(windows::itemType(m_window, 3), windows::kEditTextItemType);

    // Replacement swaps the control under item 3 for a new one while keeping its number. The item
    // count, the kind, the state and the item embedded in it stay the same; only the item type and
    // the control handle differ.
    windows::replaceWithUnicodeEdit(m_window, 3);

    EXPECT_TRUE(windows::isUnicodeEdit(m_window, 3));
    EXPECT_NE(windows::itemType(m_window, 3), windows::kEditTextItemType);
    EXPECT_NE(windows::control(m_window, 3), plainControl);
    EXPECT_EQ(windows::itemCount(m_window), 4);
    EXPECT_EQ(windows::itemKind(m_window, 3), ItemKind::EditText);
    EXPECT_EQ(windows::itemText(m_window, 3), u"caf\u00e9");
    EXPECT_EQ(windows::itemRect(m_window, 3), rect);
    EXPECT_FALSE(windows::isItemEnabled(m_window, 3));
    EXPECT_FALSE(windows::isItemVisible(m_window, 3));
    EXPECT_EQ(windows::textSelection(m_window, 3), (std::pair<int, int>{1, 3}));
    EXPECT_EQ(windows::embeddingContainer(m_window, 3), 1);
    EXPECT_EQ(windows::embeddingContainer(m_window, 4), 3);
}

TEST_F(EmbeddingTest, UnicodeEditHoldsTextBeyondMacRoman) {
    windows::replaceWithUnicodeEdit(m_window, 3);
    // The text holds two characters from the Basic Multilingual Plane, a space, and one character
    // outside it that needs a surrogate pair. That is five UTF-16 units, so setting it selects
    // 0..5.
    windows::setItemText(m_window, 3, u"\u4e2d\u6587 \U0001d11e");
    EXPECT_EQ(windows::itemText(m_window, 3), u"\u4e2d\u6587 \U0001d11e");
    EXPECT_EQ(windows::textSelection(m_window, 3), (std::pair<int, int>{0, 5}));
}

TEST_F(EmbeddingTest, OnlyPlainEditItemsAreReplaced) {
    // Item 4 is a check box, so nothing happens to it.
    windows::replaceWithUnicodeEdit(m_window, 4);
    EXPECT_FALSE(windows::isUnicodeEdit(m_window, 4));

    windows::replaceWithUnicodeEdit(m_window, 3);
    const auto unicodeControl = windows::control(m_window, 3);
    // A second replacement of an item that is already a Unicode edit does nothing and keeps the
    // same control handle.
    windows::replaceWithUnicodeEdit(m_window, 3);
    EXPECT_EQ(windows::control(m_window, 3), unicodeControl);
}

}  // namespace
