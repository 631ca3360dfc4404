/*
 * Opens bundle resource files into the shared table and looks up strings, dialog templates and
 * item lists in them by id. Opening does not change the current file; use does.
 */
#include "platform/Resources.h"

#include "ResFileTable.h"

namespace platform::resources {

ResFile open(const std::string& path, std::string& error) {
    // error is cleared first so that it is empty after a successful open.
    error.clear();
    auto resources = readBundleResources(path, error);
    if (!resources) {
        return kNoResFile;
    }
    return ResFileTable::instance().add(std::move(*resources), false);
}

void close(ResFile file) {
    auto& table = ResFileTable::instance();
    // Only bundle resource files close here; an id of another kind, or one not open, is ignored.
    if (table.find<BundleResources>(file)) {
        table.close(file);
    }
}

ResFile current() {
    return ResFileTable::instance().current();
}

void use(ResFile file) {
    ResFileTable::instance().use(file);
}

namespace {

// The resource id of one kind (strings, dialogs, item lists) of an open bundle resource file.
template <typename Value>
std::optional<Value> lookUp(ResFile file, std::map<int, Value> BundleResources::*kind, int id) {
    const auto* resources = ResFileTable::instance().find<BundleResources>(file);
    if (!resources) {
        return std::nullopt;
    }
    // kind is a member pointer that selects one map of the bundle, so one function serves all
    // three lookups.
    const auto& byId = resources->*kind;
    const auto found = byId.find(id);
    // The value is copied out, so the result stays valid after the file closes.
    return found == byId.end() ? std::nullopt : std::optional<Value>(found->second);
}

}  // namespace

std::optional<std::string> string(ResFile file, int id) {
    return lookUp(file, &BundleResources::strings, id);
}

std::optional<DialogTemplate> dialogTemplate(ResFile file, int id) {
    return lookUp(file, &BundleResources::dialogs, id);
}

std::optional<std::vector<ItemSpec>> itemList(ResFile file, int id) {
    return lookUp(file, &BundleResources::itemLists, id);
}

}  // namespace platform::resources
