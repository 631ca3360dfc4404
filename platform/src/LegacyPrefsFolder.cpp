/*
 * Models the legacy Preferences folder in memory: top-level entries are folders or resource files,
 * and folders hold entries one level deep through folderNamed. Opening a file registers a
 * LegacyHandle in ResFileTable holding a shared pointer to the file. Resource reads, lists and
 * writes then go through that handle rather than through the folder. Renaming, moving or removing
 * an entry changes only the folder map, so handles that are already open keep working on the same
 * LegacyFile. Writes go through writableFile, so only handles opened for writing can change
 * resources.
 */
#include "platform/LegacyPrefsFolder.h"

#include "LegacyFolderModel.h"
#include "ResFileTable.h"

namespace platform::legacy {

using resources::LegacyHandle;
using resources::ResFileTable;

namespace {

// Resource names longer than this many bytes are refused by put.
constexpr std::size_t kMaxResourceNameBytes = 255;

// The Preferences folder for an empty name, else its sub-folder of that name; null when missing.
Folder* folderNamed(const Name& name) {
    Folder& preferences = preferencesFolder();
    // An empty name always means the Preferences folder itself, so callers pass an empty folder
    // name to address top-level entries.
    if (name.empty()) {
        return &preferences;
    }
    const auto found = preferences.entries.find(name);
    if (found == preferences.entries.end()) {
        return nullptr;
    }
    // A file that has the requested name is not a folder, so the lookup yields null as if nothing
    // were there.
    const auto* folder = std::get_if<std::shared_ptr<Folder>>(&found->second);
    return folder ? folder->get() : nullptr;
}

const Entry* entryNamed(const Name& folder, const Name& name) {
    const Folder* parent = folderNamed(folder);
    if (!parent) {
        return nullptr;
    }
    const auto found = parent->entries.find(name);
    return found == parent->entries.end() ? nullptr : &found->second;
}

// Yields the LegacyHandle the table holds for file, or null; every resource call below does
// nothing and reports failure when it is null.
LegacyHandle* handleOf(resources::ResFile file) {
    return ResFileTable::instance().find<LegacyHandle>(file);
}

LegacyHandle* writableFile(resources::ResFile file) {
    LegacyHandle* handle = handleOf(file);
    // Handles opened only for reading come back null here, so put and erase fail on them.
    return handle && handle->writable ? handle : nullptr;
}

}  // namespace

Folder& preferencesFolder() {
    // Allocated once and never deleted, so the folder stays usable for the whole run of the
    // process.
    static auto* folder = new Folder();
    return *folder;
}

bool exists(const Name& folder, const Name& name) {
    return entryNamed(folder, name) != nullptr;
}

bool isFolder(const Name& folder, const Name& name) {
    const Entry* entry = entryNamed(folder, name);
    return entry && std::holds_alternative<std::shared_ptr<Folder>>(*entry);
}

bool createFolder(const Name& name) {
    // Folders exist only at the top level. try_emplace leaves an existing entry of either kind
    // untouched and reports false for it.
    return !name.empty() && preferencesFolder().entries.try_emplace(name, std::make_shared<Folder>()).second;
}

bool rename(const Name& folder, const Name& oldName, const Name& newName) {
    Folder* parent = folderNamed(folder);
    // All checks come before the extract, so a failed rename leaves the old entry in place.
    // Renaming an entry to its own name fails because newName is already present.
    if (!parent || newName.empty() || parent->entries.contains(newName)) {
        return false;
    }
    // The extracted node carries its shared pointer along, so a renamed file stays the same object
    // for its open handles.
    auto entry = parent->entries.extract(oldName);
    if (entry.empty()) {
        return false;
    }
    entry.key() = newName;
    parent->entries.insert(std::move(entry));
    return true;
}

bool moveIntoFolder(const Name& file, const Name& folder) {
    Folder& preferences = preferencesFolder();
    // An empty folder name gives no target, so files can only move from the top level into a named
    // sub-folder, never back out.
    Folder* target = folder.empty() ? nullptr : folderNamed(folder);
    const auto found = preferences.entries.find(file);
    if (!target || found == preferences.entries.end() ||
        !std::holds_alternative<std::shared_ptr<LegacyFile>>(found->second) ||
        target->entries.contains(file)) {
        return false;
    }
    // Moving the node between maps keeps the same LegacyFile, so open handles are unaffected.
    target->entries.insert(preferences.entries.extract(found));
    return true;
}

bool remove(const Name& folder, const Name& name) {
    Folder* parent = folderNamed(folder);
    if (!parent) {
        return false;
    }
    const auto found = parent->entries.find(name);
    if (found == parent->entries.end()) {
        return false;
    }
    // Like the file system, a folder is removed only when it is empty.
    if (const auto* sub = std::get_if<std::shared_ptr<Folder>>(&found->second);
        sub && !(*sub)->entries.empty()) {
        return false;
    }
    // Erasing a file drops only the folder's share; any open handle keeps the file alive.
    parent->entries.erase(found);
    return true;
}

// An existing file is opened as it is, and creator and fileType are used only when a new file is
// made. A name that belongs to a folder fails.
resources::ResFile openFile(const Name& folder, const Name& name, bool forWriting, bool create,
                            std::uint32_t creator, std::uint32_t fileType) {
    Folder* parent = folderNamed(folder);
    if (!parent || name.empty()) {
        return resources::kNoResFile;
    }
    std::shared_ptr<LegacyFile> file;
    if (const auto found = parent->entries.find(name); found != parent->entries.end()) {
        const auto* existing = std::get_if<std::shared_ptr<LegacyFile>>(&found->second);
        if (!existing) {
            return resources::kNoResFile;
        }
        file = *existing;
    } else {
        // A new file is created only when create and forWriting are both set, so a read-only open
        // never adds an entry.
        if (!create || !forWriting) {
            return resources::kNoResFile;
        }
        file = std::make_shared<LegacyFile>(
            LegacyFile{.creator = creator, .fileType = fileType, .resources = {}});
        parent->entries.emplace(name, file);
    }
    // The handle shares the file with the folder entry.
    return ResFileTable::instance().add(LegacyHandle{.file = std::move(file), .writable = forWriting}, true);
}

void closeFile(resources::ResFile file) {
    if (handleOf(file)) {
        ResFileTable::instance().close(file);
    }
}

std::vector<std::uint32_t> types(resources::ResFile file) {
    std::vector<std::uint32_t> found;
    if (const LegacyHandle* handle = handleOf(file)) {
        for (const auto& entry : handle->file->resources) {
            // The map is ordered by type and then id, so equal types are adjacent and comparing
            // with the last pushed type removes repeats. For example, keys (A,1), (A,2), (B,5)
            // give [A, B] in ascending order.
            if (found.empty() || found.back() != entry.first.first) {
                found.push_back(entry.first.first);
            }
        }
    }
    return found;
}

std::vector<std::int16_t> ids(resources::ResFile file, std::uint32_t type) {
    std::vector<std::int16_t> found;
    if (const LegacyHandle* handle = handleOf(file)) {
        for (const auto& entry : handle->file->resources) {
            // Scans every resource; ids come out ascending because the map sorts by id within a
            // type.
            if (entry.first.first == type) {
                found.push_back(entry.first.second);
            }
        }
    }
    return found;
}

std::optional<Resource> get(resources::ResFile file, std::uint32_t type, std::int16_t id) {
    const LegacyHandle* handle = handleOf(file);
    if (!handle) {
        return std::nullopt;
    }
    const auto found = handle->file->resources.find({type, id});
    if (found == handle->file->resources.end()) {
        return std::nullopt;
    }
    // The caller receives its own Resource, so changing it does not touch the file until put is
    // called.
    return found->second;
}

bool put(resources::ResFile file, const Resource& resource) {
    LegacyHandle* handle = writableFile(file);
    if (!handle || resource.name.size() > kMaxResourceNameBytes) {
        return false;
    }
    // Replaces any resource with the same type and id, keeping its name and content from the new
    // resource.
    handle->file->resources[{resource.type, resource.id}] = resource;
    return true;
}

bool erase(resources::ResFile file, std::uint32_t type, std::int16_t id) {
    LegacyHandle* handle = writableFile(file);
    // Reports false both for a read-only or unknown handle and for a type and id that were not
    // present.
    return handle && handle->file->resources.erase({type, id}) > 0;
}

}  // namespace platform::legacy
