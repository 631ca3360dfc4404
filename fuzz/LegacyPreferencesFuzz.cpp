// The legacy preferences file as older versions of the suite may have left it, with any resources: the
// framework moves every record into the preferences and deletes the file, or keeps the file whole; on
// old systems it reads each record from the file within its length.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FinPIUtil.h"
#include "FrameworkHost.h"
#include "FuzzSupport.h"
#include "platform/LegacyPrefsFolder.h"
#include "platform/Preferences.h"
#include "platform/TestControls.h"

namespace {

namespace legacy = platform::legacy;

const std::u16string kFolder = u"Torvane Plug-Ins";
const std::u16string kFile = u"Torvane Plug-Ins Preferences";

enum Flags : std::uint8_t {
    kFolderNameWithZero = 0x01,  // as some older versions named the folder
    kFileNameWithZero = 0x02,
    kFileOutsideTheFolder = 0x04,
    kWritesFail = 0x08,
    kOldSystem = 0x10,  // before 10.0 the file is the store itself
};

using Records = std::map<std::pair<std::uint32_t, std::int16_t>, legacy::Resource>;

// Makes the legacy file with the input's resources; the records it holds, by type and id.
Records MakeLegacyFile(std::uint8_t flags, fuzz::Input& input) {
    const std::u16string folder = flags & kFileOutsideTheFolder ? u"" : kFolder;
    if (!folder.empty()) {
        legacy::createFolder(flags & kFolderNameWithZero ? kFolder + u'\0' : kFolder);
    }
    const auto file =
        legacy::openFile(flags & kFolderNameWithZero && !folder.empty() ? kFolder + u'\0' : folder,
                         flags & kFileNameWithZero ? kFile + u'\0' : kFile, true, true, 'FIN3', 'pref');
    fuzz::Require(file != 0, "the legacy file can be made");
    Records records;
    while (!input.Empty()) {
        legacy::Resource resource;
        resource.type = input.Long();
        resource.id = static_cast<std::int16_t>(input.Word());
        resource.name = input.Bytes(input.Byte());
        const std::string data = input.Bytes(input.Word() % 1024);
        resource.data.assign(data.begin(), data.end());
        legacy::put(file, resource);
        records[{resource.type, resource.id}] = resource;
    }
    legacy::closeFile(file);
    return records;
}

// The value stored in the preferences for a record of type and id, whatever name its key has.
std::optional<std::vector<unsigned char>> Migrated(std::uint32_t type, std::int16_t id) {
    const std::string prefix = FinPIUtil::PREFKEY_NAME(type, id, "");
    std::optional<std::vector<unsigned char>> found;
    for (const std::string& key : platform::prefs::keys(FinPIUtil::PrefsDomain())) {
        if (key.compare(0, prefix.size(), prefix) == 0) {
            fuzz::Require(!found, "one key per migrated record");
            found = platform::prefs::copyValue(FinPIUtil::PrefsDomain(), key)->data;
        }
    }
    return found;
}

// Where a legacy file is left, under any of the names the framework knows or renames; nothing when none.
std::optional<std::pair<std::u16string, std::u16string>> LegacyFileLeft() {
    for (const std::u16string& folder : {std::u16string(), kFolder, kFolder + u'\0'}) {
        for (const std::u16string& name : {kFile, kFile + u'\0'}) {
            if (legacy::exists(folder, name) && !legacy::isFolder(folder, name)) {
                return std::make_pair(folder, name);
            }
        }
    }
    return std::nullopt;
}

bool FileHolds(const std::pair<std::u16string, std::u16string>& where, const Records& records) {
    const auto file = legacy::openFile(where.first, where.second, false, false, 0, 0);
    if (!file) {
        return false;
    }
    bool whole = true;
    for (const auto& [key, resource] : records) {
        const auto kept = legacy::get(file, key.first, key.second);
        whole = whole && kept && kept->data == resource.data;
    }
    legacy::closeFile(file);
    return whole;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartFrameworkHost();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ResetFrameworkState();
    fuzz::Input input(data, size);
    const std::uint8_t flags = input.Byte();
    const Records records = MakeLegacyFile(flags, input);
    platform::testing::failPreferenceWrites(flags & kWritesFail);
    if (flags & kOldSystem) {
        platform::testing::setSystemVersion(0x0922);
    }
    // The first read finds the file (renaming what older versions named otherwise) and, on newer
    // systems, moves its records into the preferences.
    FinPIUtil::QLFX_GetSettings('QLCF', 21100, nullptr, 0, "Yarvex", nullptr);
    if (flags & kOldSystem) {
        // A file beside the folder is looked for under its own name only.
        const bool found = !(flags & kFileOutsideTheFolder && flags & kFileNameWithZero);
        for (auto [key, resource] : records) {
            if (!found) {
                resource.data.clear();
            }
            std::vector<unsigned char> buffer(resource.data.size() + 8, 0xEE);
            const long length = FinPIUtil::QLFX_GetSettings(
                key.first, key.second, buffer.data(), static_cast<long>(buffer.size()), "Fuzz", nullptr);
            fuzz::Require(length == static_cast<long>(resource.data.size()),
                          "an old system reads the stored length");
            fuzz::Require(std::equal(resource.data.begin(), resource.data.end(), buffer.begin()) &&
                              std::all_of(buffer.begin() + length, buffer.end(),
                                          [](unsigned char b) { return b == 0; }),
                          "an old system reads the stored bytes, then zeros");
        }
    } else if (const auto left = LegacyFileLeft()) {
        fuzz::Require(FileHolds(*left, records), "a legacy file that stays holds every record");
    } else {
        for (const auto& [key, resource] : records) {
            fuzz::Require(Migrated(key.first, key.second) == resource.data,
                          "a deleted legacy file left every record in the preferences");
        }
    }
    return 0;
}
