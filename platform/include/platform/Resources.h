// Resource files: each bundle has one, loaded when the host loads the bundle. One of them is current.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/DialogSpecs.h"

namespace platform::resources {

using ResFile = int;  // 0 = none
constexpr ResFile kNoResFile = 0;

// A resource file is JSON: {"strings": {"20005": "text", ...}, "dialogs": {...}, "itemLists": {...}}, ids
// from -32768 to 32767. Each string is at most 255 bytes once converted to Mac Roman. A dialog template
// gives its title, content size and default top-left; an item list its items, numbered 1..n in order,
// each with its kind, rectangle, text, value, range, enabled and visible states and a pop-up's entries.
// Opening a file checks every member and names the place of the first fault
// ("itemLists.20001[2].rect: expected four integers from -32768 to 32767"; [n] counts from 1). Example:
//   "dialogs": {"20001": {"title": "Settings", "size": [320, 120], "topLeft": [100, 80]}},
//   "itemLists": {"20001": [
//       {"item": 1, "kind": "button", "rect": [230, 86, 300, 106], "text": "OK"},
//       {"item": 2, "kind": "checkbox", "rect": [20, 60, 200, 78], "text": "All documents", "value": 1},
//       {"item": 3, "kind": "popup", "rect": [20, 20, 200, 40], "entries": ["Quarter", "Eighth"]}]}
// A template needs "size" [width, height] and "topLeft" [h, v]; "title" is optional. An item needs
// "item", "kind" (button, checkbox, radio, static, edit, popup, user, group) and "rect" [left, top,
// right, bottom] in content pixels; optional: "text" (UTF-8), "enabled" and "visible" (true), "value",
// "min" and "max" (not for check boxes and radio buttons: 0..1), "triState" (check boxes: 0..2) and
// "entries" (pop-ups: range 1..count, value 1). The value must lie within the range.
// A file may instead hold the same resources in the built form the build writes beside each bundle (see
// BuiltResources.h), told apart by its first bytes; it opens without parsing text, and its faults are
// named at the same places.

// Opens a resource file; on failure returns kNoResFile and explains why in error. Ids count up from 1
// and are never reused. Opening does not change the current file.
ResFile open(const std::string& path, std::string& error);
// Closing the current file leaves none current.
void close(ResFile file);
ResFile current();
// Makes file current (kNoResFile: none); an id that is not open changes nothing.
void use(ResFile file);

// The 8-bit (Mac Roman) string resource id of file (at most 255 bytes), or nothing when missing.
std::optional<std::string> string(ResFile file, int id);
// Dialog template id and dialog item list id of file, or nothing when missing.
std::optional<DialogTemplate> dialogTemplate(ResFile file, int id);
std::optional<std::vector<ItemSpec>> itemList(ResFile file, int id);

}  // namespace platform::resources
