/*
 * Builds a readable text snapshot of a dialog from the platform's window queries. DescribeDialog
 * writes the header line and then describes the items in turn, counting from 1 until hasItem
 * fails, so a gap in the item numbers ends the listing. Item text is converted from UTF-16 to
 * UTF-8 and quoted.
 */
#include "DialogDescription.h"

#include <algorithm>
#include <array>

#include "CallerText.h"
#include "platform/Windows.h"

namespace fxengine {
namespace {

namespace windows = platform::windows;

struct KindName {
    platform::ItemKind kind;
    const char* name;
};
constexpr std::array kKindNames{
    KindName{platform::ItemKind::PushButton, "push button"},
    KindName{platform::ItemKind::CheckBox, "check box"},
    KindName{platform::ItemKind::RadioButton, "radio button"},
    KindName{platform::ItemKind::StaticText, "static text"},
    KindName{platform::ItemKind::EditText, "edit text"},
    KindName{platform::ItemKind::PopUp, "pop-up"},
    KindName{platform::ItemKind::UserItem, "user item"},
    KindName{platform::ItemKind::GroupBox, "group box"},
};

std::string NameOf(platform::ItemKind kind) {
    const auto* found = std::ranges::find(kKindNames, kind, &KindName::kind);
    // A kind without a table entry is shown as plain "item".
    return found == kKindNames.end() ? "item" : found->name;
}

std::string Quoted(const std::u16string& text) {
    std::string quoted(1, '"');
    quoted += Utf8FromUtf16(text.c_str(), text.size());
    quoted += '"';
    return quoted;
}

std::string ChosenEntry(OpaqueWindowPtr* window, int item) {
    // The pop-up's control value is passed as the entry number, so a value that names no entry
    // gives ", no entry".
    const auto entry = windows::popupEntryText(window, item, windows::controlValue(window, item));
    return entry ? ", entry " + Quoted(*entry) : std::string(", no entry");
}

std::string DescribeItem(OpaqueWindowPtr* window, int item) {
    const platform::ItemKind kind = windows::itemKind(window, item);
    std::string line = std::to_string(item) + " " + NameOf(kind);
    if (!windows::isItemVisible(window, item)) {
        // A hidden item stops after its kind and leaves out its state, value and text.
        return line + ", hidden";
    }
    line += windows::isItemEnabled(window, item) ? ", enabled" : ", disabled";
    line += ", value " + std::to_string(windows::controlValue(window, item));
    line += ", " + Quoted(windows::itemText(window, item));
    if (kind == platform::ItemKind::PopUp) {
        line += ChosenEntry(window, item);
    }
    return line;
}

}  // namespace

std::string DescribeDialog(OpaqueWindowPtr* window, twobyte id) {
    const platform::Point topLeft = windows::topLeft(window);
    std::string text = "dialog " + std::to_string(id) + " " + Quoted(windows::shownTitle(window)) + " at (" +
                       std::to_string(topLeft.h) + ", " + std::to_string(topLeft.v) + ")";
    for (int item = 1; windows::hasItem(window, item); ++item) {
        text += '\n';
        text += DescribeItem(window, item);
    }
    return text;
}

}  // namespace fxengine
