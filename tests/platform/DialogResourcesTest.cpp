/*
 * Checks how dialog templates and dialog item lists are read from JSON resource files through
 * platform::resources. Each test writes a JSON text with the fixture's write, opens it with
 * openValid, and looks up a template or list by its 16-bit id. readItems wraps the given items in
 * list 1 so that single items can be read back. The parameterised ItemDefaultsTest checks the
 * range and value each item kind gets when the file leaves them out. BadDialogResourceTest hands
 * malformed files to the fixture's expectRefused; each case's message begins with the JSON path of
 * the faulty member.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "ResourceFileFixture.h"
#include "platform/Resources.h"

namespace {

using case_names::PrintTo;

namespace resources = platform::resources;
using platform::ItemKind;
using platform::Point;
using platform::Rect;
using ::testing::ElementsAre;

// Adds one helper to the resource file fixture, for tests that only care about the items of a
// single list.
class DialogResourcesTest : public ResourceFileFixture {
protected:
    // The items of list 1 of a file that holds just that list.
    std::vector<platform::ItemSpec> readItems(const std::string& items) {
        // For items `{"item": 1, ...}` the file reads `{"itemLists": {"1": [{"item": 1, ...}]}}`,
        // so the caller gives only the comma-separated item objects.
        const auto file = openValid(write("Items.json", R"({"itemLists": {"1": [)" + items + "]}}"));
        // A missing list becomes an empty vector rather than nullopt, so callers assert on the
        // size to tell a list that was read from one that was not.
        return resources::itemList(file, 1).value_or(std::vector<platform::ItemSpec>{});
    }
};

TEST_F(DialogResourcesTest, TemplatesAreReadBackById) {
    const auto file = openValid(write("Dialogs.json", R"({"dialogs": {
        "20001": {"title": "R\u00e9glages \u266b", "size": [320, 140], "topLeft": [100, -20]},
        "-5": {"size": [0, 0], "topLeft": [-32768, 32767]}}})"));

    const auto settings = resources::dialogTemplate(file, 20001);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->title, u"R\u00e9glages \u266b");
    EXPECT_EQ(settings->width, 320);
    EXPECT_EQ(settings->height, 140);
    // topLeft [100, -20] maps its first number to h and its second to v.
    EXPECT_EQ(settings->topLeft, (Point{.h = 100, .v = -20}));

    const auto untitled = resources::dialogTemplate(file, -5);
    ASSERT_TRUE(untitled);
    // A template without a "title" member reads back with an empty title, not as a refused
    // template.
    EXPECT_EQ(untitled->title, u"");
    EXPECT_EQ(untitled->topLeft, (Point{.h = -32768, .v = 32767}));

    // An id with no template gives nullopt.
    EXPECT_EQ(resources::dialogTemplate(file, 20002), std::nullopt);
    // Dialogs and item lists are looked up separately: 20001 names a dialog here but no item list,
    // so itemList finds nothing.
    EXPECT_EQ(resources::itemList(file, 20001), std::nullopt);
    resources::close(file);
    // After close, the same handle no longer finds the template it found before.
    EXPECT_EQ(resources::dialogTemplate(file, 20001), std::nullopt);
}

TEST_F(DialogResourcesTest, ItemListsGiveEveryMember) {
    // One item of each of four kinds, setting between them every optional member: text, value,
    // triState, enabled, visible, entries, min and max.
    const auto items = readItems(R"(
        {"item": 1, "kind": "button", "rect": [230, 86, 300, 106], "text": "OK"},
        {"item": 2, "kind": "checkbox", "rect": [20, 60, 200, 78], "text": "Alle St\u00fccke", "value": 2,
         "triState": true, "enabled": false},
        {"item": 3, "kind": "popup", "rect": [20, 20, 200, 40], "entries": ["Quarter", "\u266a Eighth"],
         "value": 2, "visible": false},
        {"item": 4, "kind": "edit", "rect": [90, 100, 150, 116], "text": "12", "min": -5, "max": 99,
         "value": -5})");

    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].kind, ItemKind::PushButton);
    EXPECT_EQ(items[0].rect, (Rect{.left = 230, .top = 86, .right = 300, .bottom = 106}));
    EXPECT_EQ(items[0].text, u"OK");
    // The button sets neither "enabled" nor "visible", so both read back true.
    EXPECT_TRUE(items[0].enabled);
    EXPECT_TRUE(items[0].visible);

    EXPECT_EQ(items[1].kind, ItemKind::CheckBox);
    EXPECT_EQ(items[1].text, u"Alle St\u00fccke");
    // A tri-state check box accepts value 2 and gets maximum 2; a plain check box has the range 0
    // to 1, as the defaults cases below show.
    EXPECT_TRUE(items[1].triState);
    EXPECT_EQ(items[1].value, 2);
    EXPECT_EQ(items[1].maximum, 2);
    EXPECT_FALSE(items[1].enabled);

    EXPECT_EQ(items[2].kind, ItemKind::PopUp);
    // Pop-up entries keep their order and turn from UTF-8 JSON text into UTF-16.
    EXPECT_THAT(items[2].entries, ElementsAre(u"Quarter", u"\u266a Eighth"));
    // With two entries the pop-up's range is 1 to 2, so value 2 selects the second entry.
    EXPECT_EQ(items[2].value, 2);
    EXPECT_FALSE(items[2].visible);

    EXPECT_EQ(items[3].kind, ItemKind::EditText);
    // An edit item takes its range from "min" and "max", and its value may sit on the minimum.
    EXPECT_EQ(items[3].minimum, -5);
    EXPECT_EQ(items[3].maximum, 99);
    EXPECT_EQ(items[3].value, -5);
}

// One row of the defaults table: an item text and the kind, range and value it must read back as.
struct DefaultsCase {
    const char* name;
    // JSON text of one item object; readItems places it in list 1.
    const char* item;  // item 1 of a list
    ItemKind kind;
    std::int32_t minimum;
    std::int32_t maximum;
    std::int32_t value;
};

// Reuses readItems from the dialog fixture and takes one DefaultsCase per run.
class ItemDefaultsTest : public DialogResourcesTest, public ::testing::WithParamInterface<DefaultsCase> {};

// Besides the range and value, each case also checks that a missing "enabled" or "visible"
// defaults to true.
TEST_P(ItemDefaultsTest, KindGivesTheRange) {
    const auto& c = GetParam();
    const auto items = readItems(c.item);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, c.kind);
    EXPECT_EQ(items[0].minimum, c.minimum);
    EXPECT_EQ(items[0].maximum, c.maximum);
    EXPECT_EQ(items[0].value, c.value);
    EXPECT_TRUE(items[0].enabled);
    EXPECT_TRUE(items[0].visible);
}

// When "value" is absent, the cases expect the value in the range nearest zero. This gives 0 for
// 0..1, 1 for a pop-up of three entries (range 1..3), 3 for a group box of 3..8 and -3 for -8..-3.
// A pop-up's maximum is its entry count unless "max" overrides it: one entry with "max": 4 gives
// 1..4. With no entries the range falls to 0..0.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ItemDefaultsTest,
    ::testing::Values(
        DefaultsCase{"button", R"({"item": 1, "kind": "button", "rect": [0, 0, 1, 1]})", ItemKind::PushButton,
                     0, 0, 0},
        DefaultsCase{"check box", R"({"item": 1, "kind": "checkbox", "rect": [0, 0, 1, 1]})",
                     ItemKind::CheckBox, 0, 1, 0},
        DefaultsCase{"tri-state check box",
                     R"({"item": 1, "kind": "checkbox", "rect": [0, 0, 1, 1], "triState": true})",
                     ItemKind::CheckBox, 0, 2, 0},
        DefaultsCase{"radio button", R"({"item": 1, "kind": "radio", "rect": [0, 0, 1, 1], "value": 1})",
                     ItemKind::RadioButton, 0, 1, 1},
        DefaultsCase{"static text", R"({"item": 1, "kind": "static", "rect": [0, 0, 1, 1]})",
                     ItemKind::StaticText, 0, 0, 0},
        DefaultsCase{"edit text", R"({"item": 1, "kind": "edit", "rect": [0, 0, 1, 1]})", ItemKind::EditText,
                     0, 0, 0},
        DefaultsCase{"pop-up with entries",
                     R"({"item": 1, "kind": "popup", "rect": [0, 0, 1, 1], "entries": ["a", "b", "c"]})",
                     ItemKind::PopUp, 1, 3, 1},
        DefaultsCase{"pop-up without entries", R"({"item": 1, "kind": "popup", "rect": [0, 0, 1, 1]})",
                     ItemKind::PopUp, 0, 0, 0},
        DefaultsCase{"pop-up with its own range",
                     R"({"item": 1, "kind": "popup", "rect": [0, 0, 1, 1], "entries": ["a"], "max": 4})",
                     ItemKind::PopUp, 1, 4, 1},
        DefaultsCase{"user item", R"({"item": 1, "kind": "user", "rect": [0, 0, 1, 1]})", ItemKind::UserItem,
                     0, 0, 0},
        DefaultsCase{"group box above zero",
                     R"({"item": 1, "kind": "group", "rect": [0, 0, 1, 1], "min": 3, "max": 8})",
                     ItemKind::GroupBox, 3, 8, 3},
        DefaultsCase{"range below zero", R"({"item": 1, "kind": "user", "rect": [0, 0, 1, 1], "min": -8,
                     "max": -3})",
                     ItemKind::UserItem, -8, -3, -3}),
    CaseLabel);

TEST_F(DialogResourcesTest, EmptyItemListHasNoItems) {
    // Unlike readItems, this reads the list directly, so an empty list shows up as a present but
    // empty vector rather than nullopt.
    const auto file = openValid(write("Empty.json", R"({"itemLists": {"7": []}})"));
    const auto items = resources::itemList(file, 7);
    ASSERT_TRUE(items);
    EXPECT_TRUE(items->empty());
}

// Item 2 of list 20001, after a valid item 1.
std::string itemTwo(const std::string& item) {
    // The argument is spliced in verbatim as the second array element, so it may be any JSON
    // value, not only an object.
    return R"({"itemLists": {"20001": [{"item": 1, "kind": "button", "rect": [0, 0, 10, 10]}, )" + item +
           "]}}";
}

// Wraps the given members in dialog 20001, so a case names only the members it wants present or
// broken.
std::string dialog(const std::string& members) {
    return R"({"dialogs": {"20001": {)" + members + "}}}";
}

// Each run hands one BadFileCase, a case name, a file text and an expected message, to
// expectRefused.
class BadDialogResourceTest : public ResourceFileFixture,
                              public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadDialogResourceTest, IsRefusedAtThePlaceOfTheFault) {
    expectRefused(GetParam());
}

// Faults are reported at the deepest member reached, for example dialogs.20001.size for a bad size
// but dialogs.20001 for a missing member. A size must hold two integers from 0 to 32767, and a
// top-left two integers from -32768 to 32767. An unknown member is refused with the list of known
// ones.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, BadDialogResourceTest,
    ::testing::Values(BadFileCase{"dialogs not an object", R"({"dialogs": []})",
                                  "dialogs: expected a JSON object, not array"},
                      BadFileCase{"dialog id not a number", R"({"dialogs": {"x1": {}}})",
                                  "dialogs.x1: the id is not an integer from -32768 to 32767"},
                      BadFileCase{"dialog not an object", R"({"dialogs": {"20001": "Settings"}})",
                                  "dialogs.20001: expected a JSON object, not string"},
                      BadFileCase{"size missing", dialog(R"("topLeft": [0, 0])"),
                                  "dialogs.20001: the member \"size\" is missing"},
                      BadFileCase{"top-left missing", dialog(R"("size": [10, 10])"),
                                  "dialogs.20001: the member \"topLeft\" is missing"},
                      BadFileCase{"size of three numbers", dialog(R"("size": [1, 2, 3], "topLeft": [0, 0])"),
                                  "dialogs.20001.size: expected two integers from 0 to 32767"},
                      BadFileCase{"negative size", dialog(R"("size": [-1, 2], "topLeft": [0, 0])"),
                                  "dialogs.20001.size: expected two integers from 0 to 32767"},
                      BadFileCase{"fractional top-left", dialog(R"("size": [1, 2], "topLeft": [0.5, 0])"),
                                  "dialogs.20001.topLeft: expected two integers from -32768 to 32767"},
                      BadFileCase{"top-left out of range", dialog(R"("size": [1, 2], "topLeft": [0, 40000])"),
                                  "dialogs.20001.topLeft: expected two integers"},
                      BadFileCase{"title a number",
                                  dialog(R"("title": 5, "size": [1, 2], "topLeft": [0, 0])"),
                                  "dialogs.20001.title: expected text, not number"},
                      BadFileCase{"unknown dialog member",
                                  dialog(R"("size": [1, 2], "topLeft": [0, 0], "modal": true)"),
                                  "dialogs.20001: unknown member \"modal\" (known: title, size, topLeft)"}),
    CaseLabel);

// Item list faults name the list id and the item position, counting from 1. Items must carry
// "item" equal to their position: a second item numbered 3 is refused with "expected 2".
// Kind-specific members are refused on other kinds, min and max must lie within 32 bits with max
// not below min, and a value must lie inside the item's range.
INSTANTIATE_TEST_SUITE_P(
    ItemLists, BadDialogResourceTest,
    ::testing::Values(
        BadFileCase{"item lists not an object", R"({"itemLists": [[]]})",
                    "itemLists: expected a JSON object, not array"},
        BadFileCase{"list id out of range", R"({"itemLists": {"40000": []}})",
                    "itemLists.40000: the id is not an integer from -32768 to 32767"},
        BadFileCase{"list not an array", R"({"itemLists": {"20001": {}}})",
                    "itemLists.20001: expected an array of items, not object"},
        BadFileCase{"item not an object", itemTwo("7"),
                    "itemLists.20001[2]: expected a JSON object, not number"},
        BadFileCase{"item number missing", itemTwo(R"({"kind": "button", "rect": [0, 0, 1, 1]})"),
                    "itemLists.20001[2]: the member \"item\" is missing"},
        BadFileCase{"items out of order", itemTwo(R"({"item": 3, "kind": "button", "rect": [0, 0, 1, 1]})"),
                    "itemLists.20001[2].item: expected 2 (items are numbered 1..n in order)"},
        BadFileCase{"item number as text",
                    itemTwo(R"({"item": "2", "kind": "button", "rect": [0, 0, 1, 1]})"),
                    "itemLists.20001[2].item: expected an integer"},
        BadFileCase{"kind missing", itemTwo(R"({"item": 2, "rect": [0, 0, 1, 1]})"),
                    "itemLists.20001[2]: the member \"kind\" is missing"},
        BadFileCase{"unknown kind", itemTwo(R"({"item": 2, "kind": "slider", "rect": [0, 0, 1, 1]})"),
                    "itemLists.20001[2].kind: expected one of button, checkbox, radio, static, edit, popup, "
                    "user, group"},
        BadFileCase{"rect missing", itemTwo(R"({"item": 2, "kind": "button"})"),
                    "itemLists.20001[2]: the member \"rect\" is missing"},
        BadFileCase{"rect of three numbers", itemTwo(R"({"item": 2, "kind": "button", "rect": [0, 0, 1]})"),
                    "itemLists.20001[2].rect: expected four integers from -32768 to 32767"},
        BadFileCase{"rect with text", itemTwo(R"({"item": 2, "kind": "button", "rect": [0, "0", 1, 1]})"),
                    "itemLists.20001[2].rect: expected four integers"},
        BadFileCase{"rect beyond 16 bits",
                    itemTwo(R"({"item": 2, "kind": "button", "rect": [0, 0, 1, 99999]})"),
                    "itemLists.20001[2].rect: expected four integers"},
        BadFileCase{"rect right of left",
                    itemTwo(R"({"item": 2, "kind": "button", "rect": [50, 0, 40, 10]})"),
                    "itemLists.20001[2].rect: the right edge lies left of the left edge"},
        BadFileCase{"rect upside down", itemTwo(R"({"item": 2, "kind": "button", "rect": [0, 50, 40, 10]})"),
                    "itemLists.20001[2].rect: the bottom edge lies above the top edge"},
        BadFileCase{"text a list",
                    itemTwo(R"({"item": 2, "kind": "static", "rect": [0, 0, 1, 1], "text": []})"),
                    "itemLists.20001[2].text: expected text, not array"},
        BadFileCase{"enabled a number",
                    itemTwo(R"({"item": 2, "kind": "static", "rect": [0, 0, 1, 1], "enabled": 1})"),
                    "itemLists.20001[2].enabled: expected true or false, not number"},
        BadFileCase{"visible as text",
                    itemTwo(R"({"item": 2, "kind": "static", "rect": [0, 0, 1, 1], "visible": "no"})"),
                    "itemLists.20001[2].visible: expected true or false, not string"},
        BadFileCase{"tri-state radio button",
                    itemTwo(R"({"item": 2, "kind": "radio", "rect": [0, 0, 1, 1], "triState": true})"),
                    "itemLists.20001[2].triState: only check boxes have a mixed state"},
        BadFileCase{"entries of a button",
                    itemTwo(R"({"item": 2, "kind": "button", "rect": [0, 0, 1, 1], "entries": ["a"]})"),
                    "itemLists.20001[2].entries: only pop-ups have entries"},
        BadFileCase{"entries not a list",
                    itemTwo(R"({"item": 2, "kind": "popup", "rect": [0, 0, 1, 1], "entries": "a"})"),
                    "itemLists.20001[2].entries: expected an array of texts, not string"},
        BadFileCase{"entry a number",
                    itemTwo(R"({"item": 2, "kind": "popup", "rect": [0, 0, 1, 1], "entries": ["a", 2]})"),
                    "itemLists.20001[2].entries[2]: expected text, not number"},
        BadFileCase{"range of a check box",
                    itemTwo(R"({"item": 2, "kind": "checkbox", "rect": [0, 0, 1, 1], "max": 3})"),
                    "itemLists.20001[2].max: check boxes and radio buttons have a fixed range"},
        BadFileCase{"range upside down",
                    itemTwo(R"({"item": 2, "kind": "user", "rect": [0, 0, 1, 1], "min": 5, "max": 2})"),
                    "itemLists.20001[2]: max 2 lies below min 5"},
        BadFileCase{"minimum beyond 32 bits",
                    itemTwo(R"({"item": 2, "kind": "user", "rect": [0, 0, 1, 1], "min": 4294967296})"),
                    "itemLists.20001[2].min: expected an integer from -2147483648 to 2147483647"},
        BadFileCase{"check box value 2",
                    itemTwo(R"({"item": 2, "kind": "checkbox", "rect": [0, 0, 1, 1], "value": 2})"),
                    "itemLists.20001[2].value: expected an integer from 0 to 1"},
        BadFileCase{
            "pop-up value past its entries",
            itemTwo(R"({"item": 2, "kind": "popup", "rect": [0, 0, 1, 1], "entries": ["a"], "value": 2})"),
            "itemLists.20001[2].value: expected an integer from 1 to 1"},
        BadFileCase{"unknown item member",
                    itemTwo(R"({"item": 2, "kind": "static", "rect": [0, 0, 1, 1], "colour": "red"})"),
                    "itemLists.20001[2]: unknown member \"colour\""}),
    CaseLabel);

}  // namespace
