#include "platform/Resources.h"

#include "ResFileTable.h"

namespace platform::resources {

ResFile open(const std::string& path, std::string& error) {
    error.clear();
    auto resources = readBundleResources(path, error);
    if (!resources) {
        return kNoResFile;
    }
    return ResFileTable::instance().add(std::move(*resources), false);
}

void close(ResFile file) {
    auto& table = ResFileTable::instance();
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

std::optional<std::string> string(ResFile file, int id) {
    const auto* resources = ResFileTable::instance().find<BundleResources>(file);
    if (!resources) {
        return std::nullopt;
    }
    const auto found = resources->strings.find(id);
    if (found == resources->strings.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace platform::resources
