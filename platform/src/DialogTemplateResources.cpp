/*
 * Reads the "dialogs" member of a JSON resource file into DialogTemplates by id, through readById
 * and the shared value helpers.
 */
#include "DialogResources.h"

#include <cstdint>
#include <limits>

namespace platform::resources {
namespace {

constexpr std::int32_t kLowest = std::numeric_limits<std::int16_t>::min();
constexpr std::int32_t kHighest = std::numeric_limits<std::int16_t>::max();

DialogTemplate readDialog(const json& dialog, const std::string& place) {
    expectObject(dialog, place);
    refuseUnknownMembers(dialog, place, {"title", "size", "topLeft"});
    DialogTemplate result;
    if (const auto title = dialog.find("title"); title != dialog.end()) {
        result.title = text(*title, place + ".title");
    }
    // Width and height must be 0 to 32767, the range the built reader also checks, while topLeft
    // may take any 16-bit value. Both are required; the title is optional and keeps its default
    // when absent.
    const auto size = integers(requiredMember(dialog, place, "size"), place + ".size", 2, 0, kHighest);
    result.width = size[0];
    result.height = size[1];
    const auto topLeft =
        integers(requiredMember(dialog, place, "topLeft"), place + ".topLeft", 2, kLowest, kHighest);
    result.topLeft = Point{.h = topLeft[0], .v = topLeft[1]};
    return result;
}

}  // namespace

std::map<int, DialogTemplate> readDialogs(const json& section) {
    return readById(section, "dialogs", readDialog);
}

}  // namespace platform::resources
