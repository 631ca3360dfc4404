/*
 * Reads and rewrites saved settings in the settings store, under code 'QLSC' and the name "Save
 * Settings", at store number settingsId + n. LoadStored is the shared gate: it asks for the stored
 * length, fetches the bytes, copies the header out and rejects entries whose sizes disagree. The
 * public functions then read the header fields, read the record bytes after the header, or replace
 * the record while keeping the header.
 */
#include "FinPISaveSettingsDlg.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "FinPI.h"
#include "FinPIException.h"
#include "FinPIUniStringUtil.h"
#include "FinPIUtil.h"
#include "SavedSettingPtr.h"

utwobyte FinPISaveSettingsDlg::RestartNeededStorage = 0;

namespace {

// These must equal the constants in SavedSettingPtr.cpp, which writes the entries read here.
constexpr ufourbyte kSavedSettingCode = 'QLSC';
constexpr const char* kSavedSettingName = "Save Settings";

// The header parsed out of the bytes, next to every stored byte.
struct StoredSetting {
    SavedSettingData header;
    std::vector<unsigned char> bytes;  // header included

    // The smaller of the bytes after the fixed header and totalSize - headerSize: 40 bytes stored
    // after the header with totalSize - headerSize = 20 gives 20.
    long RecordLength() const {
        return std::min<long>(static_cast<long>(bytes.size()) - SavedSettingData::kHeaderSize,
                              header.totalSize - header.headerSize);
    }
};

// Saved setting n as stored, when its sizes are consistent: a header of 160 bytes, a total size between
// the header and the stored length, and a length its 16-bit size field can express.
std::optional<StoredSetting> LoadStored(short settingsId, short n) {
    const short number = static_cast<short>(settingsId + n);
    // Asked with no buffer and size 0, the result is used only as the stored length that sizes the
    // buffer for the second read.
    const long stored =
        FinPIUtil::QLFX_GetSettings(kSavedSettingCode, number, nullptr, 0, kSavedSettingName, nullptr);
    if (stored < static_cast<long>(sizeof(SavedSettingData)) || stored > 0xFFFF) {
        return std::nullopt;
    }
    StoredSetting setting{};
    setting.bytes.resize(static_cast<std::size_t>(stored));
    FinPIUtil::QLFX_GetSettings(kSavedSettingCode, number, setting.bytes.data(), stored, kSavedSettingName,
                                nullptr);
    // The header is copied out instead of being read in place, so the byte buffer's alignment does
    // not matter.
    std::memcpy(&setting.header, setting.bytes.data(), sizeof setting.header);
    const SavedSettingData& header = setting.header;
    if (header.headerSize != SavedSettingData::kHeaderSize ||
        header.totalSize < SavedSettingData::kHeaderSize || header.totalSize > stored) {
        return std::nullopt;
    }
    return setting;
}

}  // namespace

tbool FinPISaveSettingsDlg::GetSavedSettingsMenuItem(short settingsId, short n, eUniChar16* name,
                                                     short* menuIndex, short* runWithoutDialog,
                                                     short* windowId) {
    const auto setting = LoadStored(settingsId, n);
    if (!setting) {
        return 0;
    }
    if (name) {
        // The stored name field need not end in 0, so it is copied into a buffer one byte longer
        // and terminated before encoding.
        char text[sizeof setting->header.name + 1];
        std::memcpy(text, setting->header.name, sizeof setting->header.name);
        text[sizeof setting->header.name] = '\0';
        FinPIUniStringUtil::UniChar_Utf16encode(name, text, sizeof text, 0);
    }
    if (menuIndex) {
        *menuIndex = static_cast<short>(setting->header.menuIndex);
    }
    if (runWithoutDialog) {
        *runWithoutDialog = static_cast<short>(setting->header.runWithoutDialog);
    }
    if (windowId) {
        *windowId = static_cast<short>(setting->header.windowID);
    }
    return 1;
}

long FinPISaveSettingsDlg::GetSavedSettings(short settingsId, short n, void* buf, short size) {
    const auto setting = LoadStored(settingsId, n);
    // A missing or malformed setting counts as length 0, so a given buffer is filled with zeros.
    const long length = setting ? setting->RecordLength() : 0;
    if (buf && size > 0) {
        // With length 20 and size 32, 20 bytes are copied and 12 zeroed; with length 50 and size
        // 32, 32 are copied, none are zeroed, and 50 is returned so the caller sees the record was
        // longer.
        const long copied = std::clamp<long>(length, 0, size);
        if (copied > 0) {
            std::memcpy(buf, setting->bytes.data() + SavedSettingData::kHeaderSize,
                        static_cast<std::size_t>(copied));
        }
        std::memset(static_cast<unsigned char*>(buf) + copied, 0, static_cast<std::size_t>(size - copied));
    }
    return std::max(length, 0L);
}

void FinPISaveSettingsDlg::PutSavedSettings(short settingsId, short n, const void* data, short size) {
    const auto setting = LoadStored(settingsId, n);
    if (!setting) {
        // Only an existing, well-formed saved setting can be updated; otherwise an error is
        // reported and nothing is written.
        FinPI::RaiseHandleException(
            FinPIAppError("FinPISaveSettingsDlg::PutSavedSettings", "Can't find specified saved setting."));
        return;
    }
    // The old header is copied over the new buffer's header, old totalSize included, and PutToFile
    // with setHeader 1 then restamps size, header size and host version to fit the new record.
    SavedSettingPtr updated(size);
    std::memcpy(updated.Header(), &setting->header, sizeof setting->header);
    if (size > 0 && data) {
        // With size 0 or no data, the record is written as zeros; a negative size leaves the
        // buffer empty, so PutToFile writes nothing.
        std::memcpy(updated.Record(), data, static_cast<std::size_t>(size));
    }
    updated.PutToFile(static_cast<short>(settingsId + n), 1);
}
