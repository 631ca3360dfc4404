// The user's Preferences folder of older systems, with the resource files kept in it. Names are
// UTF-16 and may end in a 0 character, as some older versions of the suite wrote them.
// Opening a resource file makes it the current resource file (Resources.h); closing it makes the file
// that was current before it current again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Resources.h"

namespace platform::legacy {

using Name = std::u16string;

// Entries directly in the Preferences folder (folder empty) or in one of its sub-folders. Folders are
// created in the Preferences folder only; a folder is removed only when it is empty.
bool exists(const Name& folder, const Name& name);
bool isFolder(const Name& folder, const Name& name);
bool createFolder(const Name& name);
bool rename(const Name& folder, const Name& oldName, const Name& newName);
// Moves a file from the Preferences folder into one of its sub-folders.
bool moveIntoFolder(const Name& file, const Name& folder);
bool remove(const Name& folder, const Name& name);

struct Resource {
    std::uint32_t type = 0;
    std::int16_t id = 0;
    std::string name;  // 8-bit, at most 255 bytes
    std::vector<unsigned char> data;
};

// Opens a resource file of the folder; with create, a missing file is created with the given
// creator and type. kNoResFile when it cannot be opened (missing, or refused for writing).
resources::ResFile openFile(const Name& folder, const Name& name, bool forWriting, bool create,
                            std::uint32_t creator, std::uint32_t fileType);
// Closes the file. Changes made through a file opened for writing are in the folder model already.
void closeFile(resources::ResFile file);
std::vector<std::uint32_t> types(resources::ResFile file);
std::vector<std::int16_t> ids(resources::ResFile file, std::uint32_t type);
std::optional<Resource> get(resources::ResFile file, std::uint32_t type, std::int16_t id);
// Adds or replaces a resource; false for a file opened read-only or a name longer than 255 bytes.
bool put(resources::ResFile file, const Resource& resource);
// Removes a resource; false for a file opened read-only or a missing resource.
bool erase(resources::ResFile file, std::uint32_t type, std::int16_t id);

}  // namespace platform::legacy
