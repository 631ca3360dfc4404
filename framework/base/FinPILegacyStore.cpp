/*
 * Keeps plug-in settings as named resources in a legacy preferences file, which sits in a folder
 * of its own or, failing that, loose at the top of the preferences location. GetPrefsFile finds
 * the file, and repairs the folder and file names and where the file sits. Put, Get and Delete
 * each open the file through OpenLegacyFile only for the length of one call. Migrate copies every
 * record into the settings store that QLFX_PutSettings writes, and removes the legacy file only
 * once all of them are stored.
 */
#include "FinPILegacyStore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "FinPIHostAlert.h"
#include "FinPIUtil.h"
#include "platform/LegacyPrefsFolder.h"

namespace legacy = platform::legacy;

namespace {

const std::u16string kFolderName = u"Torvane Plug-Ins";
const std::u16string kFileName = u"Torvane Plug-Ins Preferences";
constexpr long kFolderRenamedStrID = 20051;
constexpr const char* kCheckAgainName = "Dont Show Again Alert";
constexpr const char* kOlderCheckAgainPrefix = "KZV ";

std::u16string WithTrailingZero(const std::u16string& name) {
    return name + u'\0';
}

// The resource name: the key's name, a blank, the code's four characters and the number.
std::string ResourceName(ufourbyte code, short number, const char* name) {
    char text[256];
    std::snprintf(text, sizeof text, "%s %c%c%c%c%d", name ? name : "", static_cast<char>(code >> 24),
                  static_cast<char>(code >> 16), static_cast<char>(code >> 8), static_cast<char>(code),
                  number);
    return text;
}

// The key's name back from a resource name: everything before its last blank.
std::string KeyName(const std::string& resourceName) {
    // "Key WXYZ3" gives "Key", and " WXYZ3" gives an empty name. A name that itself holds blanks
    // keeps everything up to the last one.
    const auto blank = resourceName.rfind(' ');
    return blank == std::string::npos ? resourceName : resourceName.substr(0, blank);
}

// Opens the legacy file; the resource file current before is current again once it is closed.
class OpenLegacyFile {
public:
    // When no preferences file can be found, or the open fails, m_file stays kNoResFile and every
    // caller treats that as failure.
    OpenLegacyFile(bool forWriting, bool create) {
        FinPIPrefsFileSpec spec;
        if (FinPIUtil::GetPrefsFile(&spec, create ? 1 : 0)) {
            m_file = legacy::openFile(spec.folder, spec.name, forWriting, create, FinPILegacyStore::kCreator,
                                      FinPILegacyStore::kFileType);
            // If the file can't be opened for writing, it is opened for reading instead, so that
            // reads still work.
            if (!m_file && forWriting && !create) {
                m_file = legacy::openFile(spec.folder, spec.name, false, false, 0, 0);
            }
        }
    }
    ~OpenLegacyFile() {
        if (m_file) {
            legacy::closeFile(m_file);
        }
    }
    OpenLegacyFile(const OpenLegacyFile&) = delete;
    OpenLegacyFile& operator=(const OpenLegacyFile&) = delete;

    platform::resources::ResFile get() const { return m_file; }

private:
    platform::resources::ResFile m_file = platform::resources::kNoResFile;
};

}  // namespace

// The order matters: folder names are repaired before the folder is looked for. A loose file is
// moved in only once a folder exists, and is used in place when there is none. Returns 0 only when
// there is neither a folder nor a loose file.
tbool FinPIUtil::GetPrefsFile(FinPIPrefsFileSpec* spec, short create) {
    // Older versions named the folder with a 0 character at its end.
    if (legacy::isFolder(u"", WithTrailingZero(kFolderName)) && !legacy::exists(u"", kFolderName)) {
        legacy::rename(u"", WithTrailingZero(kFolderName), kFolderName);
        FinPIHostAlert::AlertStrID(nullptr, FinPIHostAlert::kOK, kFolderRenamedStrID);
    }
    bool haveFolder = legacy::isFolder(u"", kFolderName);
    if (!haveFolder && create) {
        haveFolder = legacy::createFolder(kFolderName);
    }
    if (legacy::exists(u"", kFileName) && !legacy::isFolder(u"", kFileName)) {
        if (!haveFolder) {
            *spec = {u"", kFileName};
            return 1;
        }
        legacy::moveIntoFolder(kFileName, kFolderName);
    }
    if (!haveFolder) {
        return 0;
    }
    // The renaming happens only when the plain name is free, so an existing file is never
    // overwritten.
    if (!legacy::exists(kFolderName, kFileName) && legacy::exists(kFolderName, WithTrailingZero(kFileName))) {
        legacy::rename(kFolderName, WithTrailingZero(kFileName), kFileName);
    }
    *spec = {kFolderName, kFileName};
    return 1;
}

// Creates the file and the resource when needed. The resource name is rewritten on every call.
tbool FinPILegacyStore::Put(ufourbyte code, short number, const void* data, long size, const char* name,
                            short exact) {
    OpenLegacyFile file(true, true);
    if (!file.get()) {
        return 0;
    }
    legacy::Resource resource =
        legacy::get(file.get(), code, number).value_or(legacy::Resource{code, number, {}, {}});
    const auto wanted = static_cast<std::size_t>(size);
    // Without exact, a resource is only ever grown, so a shorter record keeps the older tail.
    if (exact || resource.data.size() < wanted) {
        resource.data.resize(wanted);
    }
    if (wanted > 0) {
        std::memcpy(resource.data.data(), data, wanted);
    }
    resource.name = ResourceName(code, number, name);
    return legacy::put(file.get(), resource) ? 1 : 0;
}

// Returns the stored size, not the bytes copied. Status is set only when the file can't be opened;
// a missing resource just returns 0.
long FinPILegacyStore::Get(ufourbyte code, short number, void* buf, long size, const char* name,
                           short* status) {
    OpenLegacyFile file(true, false);
    if (!file.get()) {
        if (status) {
            *status = 1;
        }
        return 0;
    }
    const auto resource = legacy::get(file.get(), code, number);
    if (!resource) {
        return 0;
    }
    // Answers of an older kind were named differently and mean something else: drop them.
    if (name && std::strcmp(name, kCheckAgainName) == 0 && resource->name.rfind(kCheckAgainName, 0) != 0 &&
        resource->name.rfind(kOlderCheckAgainPrefix, 0) == 0) {
        legacy::erase(file.get(), code, number);
        return 0;
    }
    const long stored = static_cast<long>(resource->data.size());
    if (buf && size > 0) {
        // With 4 bytes stored and size 10, it copies 4, zeroes 6 and returns 4. With 12 stored and
        // size 8, it copies 8 and returns 12, so the caller can see the record was cut.
        const long copied = std::min(stored, size);
        // An empty record has no bytes to copy from.
        if (copied > 0) {
            std::memcpy(buf, resource->data.data(), static_cast<std::size_t>(copied));
        }
        std::memset(static_cast<unsigned char*>(buf) + copied, 0, static_cast<std::size_t>(size - copied));
    }
    return stored;
}

// A negative number deletes every resource of the code. A missing file counts as done.
tbool FinPILegacyStore::Delete(ufourbyte code, short number) {
    OpenLegacyFile file(true, false);
    if (!file.get()) {
        return 1;
    }
    const auto ids = number >= 0 ? std::vector<std::int16_t>{number} : legacy::ids(file.get(), code);
    tbool removed = 1;
    for (const std::int16_t id : ids) {
        // Ids with no resource are skipped. A failed erase makes the result 0 but doesn't stop the
        // rest.
        if (legacy::get(file.get(), code, id) && !legacy::erase(file.get(), code, id)) {
            removed = 0;
        }
    }
    return removed;
}

void FinPILegacyStore::Migrate() {
    FinPIPrefsFileSpec spec;
    if (!FinPIUtil::GetPrefsFile(&spec, 0) || !legacy::exists(spec.folder, spec.name)) {
        return;
    }
    bool everyRecordStored = true;
    {
        OpenLegacyFile file(false, false);
        if (!file.get()) {
            return;
        }
        for (const std::uint32_t type : legacy::types(file.get())) {
            for (const std::int16_t id : legacy::ids(file.get(), type)) {
                const auto resource = legacy::get(file.get(), type, id);
                // The put comes before the running flag, so one failure still lets later records
                // be copied.
                everyRecordStored = resource &&
                                    FinPIUtil::QLFX_PutSettings(type, id, resource->data.data(),
                                                                static_cast<long>(resource->data.size()),
                                                                KeyName(resource->name).c_str(), 0) &&
                                    everyRecordStored;
            }
        }
    }
    if (everyRecordStored) {
        legacy::remove(spec.folder, spec.name);
    }
}
