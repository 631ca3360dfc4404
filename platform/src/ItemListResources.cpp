/*
 * Reads the "itemLists" section of dialog resources, where each list is a JSON array of item
 * objects. readItemList numbers the items, and readItem checks each one member by member. A
 * ResourceFault is thrown at the first problem, and it names its place path, such as "[2].rect" or
 * "[3].entries[1]". readRange runs last because it depends on the kind, triState and entries
 * already read.
 */
#include "DialogResources.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

namespace platform::resources {
namespace {

// Edges are stored as 32-bit numbers but must fit the 16-bit signed coordinate range.
constexpr std::int32_t kLowestCoordinate = std::numeric_limits<std::int16_t>::min();
constexpr std::int32_t kHighestCoordinate = std::numeric_limits<std::int16_t>::max();
constexpr std::int32_t kLowestValue = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kHighestValue = std::numeric_limits<std::int32_t>::max();

struct KindName {
    std::string_view name;
    ItemKind kind;
};

// This table is the only map from kind names to kinds, and its order is also the order of the
// names listed in the fault message.
constexpr KindName kKinds[] = {{"button", ItemKind::PushButton}, {"checkbox", ItemKind::CheckBox},
                               {"radio", ItemKind::RadioButton}, {"static", ItemKind::StaticText},
                               {"edit", ItemKind::EditText},     {"popup", ItemKind::PopUp},
                               {"user", ItemKind::UserItem},     {"group", ItemKind::GroupBox}};

// A value that is not a string and an unknown name both throw the same fault, which lists every
// accepted name.
ItemKind readKind(const json& value, const std::string& place) {
    if (value.is_string()) {
        for (const auto& [name, kind] : kKinds) {
            if (value.get_ref<const std::string&>() == name) {
                return kind;
            }
        }
    }
    std::string names;
    for (const auto& [name, kind] : kKinds) {
        names += (names.empty() ? "" : ", ") + std::string(name);
    }
    throw ResourceFault(place, "expected one of " + names);
}

Rect readRect(const json& value, const std::string& place) {
    // integers is asked for four values, left, top, right and bottom, each within the coordinate
    // range.
    const auto edges = integers(value, place, 4, kLowestCoordinate, kHighestCoordinate);
    const Rect rect{.left = edges[0], .top = edges[1], .right = edges[2], .bottom = edges[3]};
    // Equal edges pass, so a rectangle of zero width or height is accepted; only reversed edges
    // are refused.
    if (rect.right < rect.left) {
        throw ResourceFault(place, "the right edge lies left of the left edge");
    }
    if (rect.bottom < rect.top) {
        throw ResourceFault(place, "the bottom edge lies above the top edge");
    }
    return rect;
}

std::vector<std::u16string> readEntries(const json& value, const std::string& place) {
    if (!value.is_array()) {
        throw ResourceFault(place, "expected an array of texts, not " + std::string(value.type_name()));
    }
    std::vector<std::u16string> entries;
    for (const auto& entry : value) {
        // Places are 1-based, so the first entry is reported as "entries[1]".
        entries.push_back(text(entry, place + "[" + std::to_string(entries.size() + 1) + "]"));
    }
    return entries;
}

// The range and value: the kind's defaults, then what the item gives.
void readRange(const json& item, const std::string& place, ItemSpec& spec) {
    // When fixedRange gives a range for this kind and triState, the item may not set min or max
    // itself.
    if (const auto range = fixedRange(spec.kind, spec.triState)) {
        spec.minimum = range->minimum;
        spec.maximum = range->maximum;
        for (const char* name : {"min", "max"}) {
            if (item.contains(name)) {
                throw ResourceFault(place + "." + name, "check boxes and radio buttons have a fixed range");
            }
        }
    } else if (spec.kind == ItemKind::PopUp && !spec.entries.empty()) {
        // A pop-up with entries defaults to the range 1..count with the first entry chosen;
        // explicit min, max or value below still override these.
        spec.minimum = 1;
        spec.maximum = static_cast<std::int32_t>(spec.entries.size());
        spec.value = 1;
    }
    if (const auto minimum = item.find("min"); minimum != item.end()) {
        spec.minimum = integer(*minimum, place + ".min", kLowestValue, kHighestValue);
    }
    if (const auto maximum = item.find("max"); maximum != item.end()) {
        spec.maximum = integer(*maximum, place + ".max", kLowestValue, kHighestValue);
    }
    // min equal to max is allowed; only a max strictly below min is refused.
    if (spec.maximum < spec.minimum) {
        throw ResourceFault(
            place, "max " + std::to_string(spec.maximum) + " lies below min " + std::to_string(spec.minimum));
    }
    if (const auto value = item.find("value"); value != item.end()) {
        // An explicit value must lie within the range, while a default value is clamped into it:
        // with min 5 and max 10, a default of 0 becomes 5.
        spec.value = integer(*value, place + ".value", spec.minimum, spec.maximum);
    } else {
        spec.value = std::clamp(spec.value, spec.minimum, spec.maximum);
    }
}

ItemSpec readItem(const json& item, const std::string& place, int number) {
    expectObject(item, place);
    // Any member name outside this list is refused, so a misspelt member fails instead of being
    // ignored.
    refuseUnknownMembers(
        item, place,
        {"item", "kind", "rect", "text", "value", "min", "max", "enabled", "visible", "triState", "entries"});
    // The "item" member must equal the item's 1-based position: the third element of the array
    // must say 3.
    if (integer(requiredMember(item, place, "item"), place + ".item", kLowestValue, kHighestValue) !=
        number) {
        throw ResourceFault(place + ".item",
                            "expected " + std::to_string(number) + " (items are numbered 1..n in order)");
    }
    ItemSpec spec;
    spec.kind = readKind(requiredMember(item, place, "kind"), place + ".kind");
    spec.rect = readRect(requiredMember(item, place, "rect"), place + ".rect");
    if (const auto caption = item.find("text"); caption != item.end()) {
        spec.text = text(*caption, place + ".text");
    }
    if (const auto enabled = item.find("enabled"); enabled != item.end()) {
        spec.enabled = flag(*enabled, place + ".enabled");
    }
    if (const auto visible = item.find("visible"); visible != item.end()) {
        spec.visible = flag(*visible, place + ".visible");
    }
    // kind is already read here, so triState and entries can be refused on the wrong kind of item.
    if (const auto triState = item.find("triState"); triState != item.end()) {
        if (spec.kind != ItemKind::CheckBox) {
            throw ResourceFault(place + ".triState", "only check boxes have a mixed state");
        }
        spec.triState = flag(*triState, place + ".triState");
    }
    if (const auto entries = item.find("entries"); entries != item.end()) {
        if (spec.kind != ItemKind::PopUp) {
            throw ResourceFault(place + ".entries", "only pop-ups have entries");
        }
        spec.entries = readEntries(*entries, place + ".entries");
    }
    // This runs last because the default range depends on the kind, triState and the number of
    // entries.
    readRange(item, place, spec);
    return spec;
}

std::vector<ItemSpec> readItemList(const json& list, const std::string& place) {
    if (!list.is_array()) {
        throw ResourceFault(place, "expected an array of items, not " + std::string(list.type_name()));
    }
    std::vector<ItemSpec> items;
    for (const auto& item : list) {
        // The 1-based position is checked by readItem and appears in the place, as in "[1]".
        const int number = static_cast<int>(items.size()) + 1;
        items.push_back(readItem(item, place + "[" + std::to_string(number) + "]", number));
    }
    return items;
}

}  // namespace

std::map<int, std::vector<ItemSpec>> readItemLists(const json& section) {
    return readById(section, "itemLists", readItemList);
}

}  // namespace platform::resources
