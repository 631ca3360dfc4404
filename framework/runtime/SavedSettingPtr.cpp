/*
 * Owns one saved setting as a single byte vector: a fixed header followed by the record, moved to
 * and from the settings store under code 'QLSC' and "Save Settings". An empty vector means no
 * setting. A negative size at construction or DeleteSavedSetting produces it; then Header and
 * Record return null, and GetFromFile and PutToFile do nothing.
 */
#include "SavedSettingPtr.h"

#include <cstring>

#include "FinPI.h"
#include "FinPIException.h"
#include "FinPIUtil.h"

namespace {
constexpr ufourbyte kSavedSettingCode = 'QLSC';
constexpr const char* kSavedSettingName = "Save Settings";
}  // namespace

SavedSettingPtr::SavedSettingPtr(short recordSize) {
    if (recordSize < 0) {
        return;
    }
    // recordSize 40 gives kHeaderSize + 40 zero bytes; as recordSize is at most 32767, the total
    // fits the 16-bit totalSize.
    m_buffer.assign(SavedSettingData::kHeaderSize + static_cast<std::size_t>(recordSize), 0);
    Header()->totalSize = static_cast<utwobyte>(m_buffer.size());
    Header()->headerSize = SavedSettingData::kHeaderSize;
    Header()->hostVersion = FinPI::FinaleVersion;
}

SavedSettingData* SavedSettingPtr::Header() {
    return m_buffer.empty() ? nullptr : reinterpret_cast<SavedSettingData*>(m_buffer.data());
}

const SavedSettingData* SavedSettingPtr::Header() const {
    return m_buffer.empty() ? nullptr : reinterpret_cast<const SavedSettingData*>(m_buffer.data());
}

unsigned char* SavedSettingPtr::Record() {
    return m_buffer.empty() ? nullptr : m_buffer.data() + SavedSettingData::kHeaderSize;
}

long SavedSettingPtr::GetFromFile(short number) {
    if (m_buffer.empty()) {
        return 0;
    }
    const long stored =
        FinPIUtil::QLFX_GetSettings(kSavedSettingCode, number, m_buffer.data(),
                                    static_cast<long>(m_buffer.size()), kSavedSettingName, nullptr);
    // The header is checked only when something was stored; a result of 0 returns 0 without any
    // error.
    if (stored > 0 && (stored < static_cast<long>(sizeof(SavedSettingData)) ||
                       Header()->headerSize != SavedSettingData::kHeaderSize)) {
        FinPI::RaiseHandleException(
            FinPIAppError("fourbyte SavedSettingPtr::GetFromFile(twobyte)",
                          "The stored settings are not compatible with the current version of the plugin."));
        return 0;
    }
    return stored;
}

void SavedSettingPtr::PutToFile(short number, short setHeader) {
    if (m_buffer.empty()) {
        return;
    }
    if (setHeader) {
        // Restamping matters after a header was copied in from another setting or the record was
        // resized, so totalSize matches the bytes written.
        Header()->totalSize = static_cast<utwobyte>(m_buffer.size());
        Header()->headerSize = SavedSettingData::kHeaderSize;
        Header()->hostVersion = FinPI::FinaleVersion;
    }
    // The outcome stays readable through Written(); a failed write also raises a configuration
    // write error.
    m_written = FinPIUtil::QLFX_PutSettings(kSavedSettingCode, number, m_buffer.data(),
                                            static_cast<long>(m_buffer.size()), kSavedSettingName, 0);
    if (!m_written) {
        Raise(FinPIConfigWriteError("SavedSettingPtr::PutToFile"));
    }
}

// Removes the entry from the store but leaves the buffer, while DeleteSavedSetting only clears the
// buffer and leaves the store.
void SavedSettingPtr::DeleteFromFile(short number) const {
    FinPIUtil::QLFX_DeleteSettings(kSavedSettingCode, number, kSavedSettingName);
}

void SavedSettingPtr::DeleteSavedSetting() {
    m_buffer.clear();
}
