// The in-memory Preferences folder of older systems: folders and resource files by UTF-16 name.
// Open files share ownership of their file, so an open file outlives its removal from the folder.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <variant>

#include "platform/LegacyPrefsFolder.h"

namespace platform::legacy {

struct LegacyFile {
    std::uint32_t creator = 0;
    std::uint32_t fileType = 0;
    std::map<std::pair<std::uint32_t, std::int16_t>, Resource> resources;  // by type, then id
};

struct Folder;
using Entry = std::variant<std::shared_ptr<Folder>, std::shared_ptr<LegacyFile>>;

struct Folder {
    std::map<Name, Entry> entries;
};

// The Preferences folder itself.
Folder& preferencesFolder();

}  // namespace platform::legacy
