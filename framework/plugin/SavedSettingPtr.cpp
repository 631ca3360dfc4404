#include "SavedSettingPtr.h"

#include <algorithm>
#include <cstring>

#include "FinPI.h"
#include "FinPIException.h"
#include "FinPIUniStringUtil.h"
#include "FinPIUtil.h"
#include "platform/TextEncoding.h"

namespace {

// The largest value the header's 16-bit total size can describe.
constexpr long kMaxStoredLength = 0xFFFF;
// A lone surrogate is stored as U+FFFD.
constexpr char16_t kReplacement = 0xFFFD;

// A stored value is usable when it holds a whole header of the known size and a total size between the
// header and the stored length, and when its length fits the total size field. Anything else, a header
// written by an incompatible version included, counts as missing.
bool IsUsable(const std::vector<unsigned char>& bytes) {
    const long length = static_cast<long>(bytes.size());
    if (length < static_cast<long>(sizeof(SavedSettingData)) || length > kMaxStoredLength) {
        return false;
    }
    SavedSettingData header;
    std::memcpy(&header, bytes.data(), sizeof header);
    return header.headerSize == SavedSettingData::kHeaderSize &&
           header.totalSize >= SavedSettingData::kHeaderSize && header.totalSize <= length;
}

long StoredLength(short number) {
    return FinPIUtil::QLFX_GetSettings(SavedSettingPtr::kCode, number, nullptr, 0,
                                       SavedSettingPtr::kStoreName, nullptr);
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The name's bytes as stored: UTF-8 up to the name's first NUL, a lone surrogate as U+FFFD (one unit for
// one, so the units kept are those converted), cut before the first character that passes kMaxNameBytes.
std::string StoredName(std::u16string_view name) {
    std::u16string text(name.substr(0, name.find(u'\0')));
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            ++i;
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            text[i] = kReplacement;
        }
    }
    std::string bytes = platform::text::toUtf8(text).value_or(std::string());
    std::size_t cut = std::min(bytes.size(), SavedSettingPtr::kMaxNameBytes);
    // A continuation byte (10xxxxxx) right after the cut belongs to the character the cut would split.
    while (cut > 0 && cut < bytes.size() && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    bytes.resize(cut);
    return bytes;
}

}  // namespace

SavedSettingPtr::SavedSettingPtr(short recordSize) {
    if (recordSize < 0) {
        return;
    }
    m_buffer.assign(SavedSettingData::kHeaderSize + static_cast<std::size_t>(recordSize), 0);
    Header()->totalSize = static_cast<utwobyte>(m_buffer.size());
    Header()->headerSize = SavedSettingData::kHeaderSize;
    Header()->hostVersion = FinPI::FinaleVersion;
}

SavedSettingPtr::SavedSettingPtr(std::vector<unsigned char> bytes) : m_buffer(std::move(bytes)) {}

SavedSettingPtr SavedSettingPtr::Load(short number) {
    // Room for the whole stored value, or for a header when less is stored, so that GetFromFile can tell
    // a short value from one of another layout.
    const long stored = std::clamp(StoredLength(number), 0L, kMaxStoredLength + 1);
    if (stored == 0) {
        return SavedSettingPtr(std::vector<unsigned char>());
    }
    SavedSettingPtr setting(std::vector<unsigned char>(
        std::max<std::size_t>(static_cast<std::size_t>(stored), sizeof(SavedSettingData))));
    const long read = setting.GetFromFile(number);
    std::vector<unsigned char> bytes = std::move(setting.m_buffer);
    bytes.resize(static_cast<std::size_t>(std::clamp(read, 0L, stored)));
    if (!IsUsable(bytes)) {
        bytes.clear();
    }
    return SavedSettingPtr(std::move(bytes));
}

long SavedSettingPtr::GetFromFile(short number) {
    if (m_buffer.empty()) {
        return 0;
    }
    std::fill(m_buffer.begin(), m_buffer.end(), 0);
    const long stored =
        FinPIUtil::QLFX_GetSettings(kCode, number, m_buffer.data(), Size(), kStoreName, nullptr);
    if (stored > 0 && (Size() < static_cast<long>(sizeof(SavedSettingData)) ||
                       Header()->headerSize != SavedSettingData::kHeaderSize)) {
        FinPI::RaiseHandleException(
            FinPIAppError("fourbyte SavedSettingPtr::GetFromFile(twobyte)",
                          "The stored settings are not compatible with the current version of the plugin."));
        // Nothing of another layout stays in the buffer to be taken for this one's.
        std::fill(m_buffer.begin(), m_buffer.end(), 0);
        return 0;
    }
    return stored;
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

const unsigned char* SavedSettingPtr::Record() const {
    return m_buffer.empty() ? nullptr : m_buffer.data() + SavedSettingData::kHeaderSize;
}

long SavedSettingPtr::RecordLength() const {
    if (m_buffer.empty()) {
        return 0;
    }
    const long total = static_cast<long>(Header()->totalSize) - static_cast<long>(Header()->headerSize);
    return std::max(0L, std::min(Size() - static_cast<long>(SavedSettingData::kHeaderSize), total));
}

void SavedSettingPtr::PutToFile(short number, short setHeader) {
    if (m_buffer.empty()) {
        return;
    }
    if (setHeader) {
        Header()->totalSize = static_cast<utwobyte>(m_buffer.size());
        Header()->headerSize = SavedSettingData::kHeaderSize;
        Header()->hostVersion = FinPI::FinaleVersion;
    }
    m_written = FinPIUtil::QLFX_PutSettings(kCode, number, m_buffer.data(),
                                            static_cast<long>(m_buffer.size()), kStoreName, 0);
    if (!m_written) {
        Raise(FinPIConfigWriteError("SavedSettingPtr::PutToFile"));
    }
}

void SavedSettingPtr::DeleteFromFile(short number) const {
    FinPIUtil::QLFX_DeleteSettings(kCode, number, kStoreName);
}

void SavedSettingPtr::DeleteSavedSetting() {
    m_buffer.clear();
}

std::u16string SavedSettingPtr::Name() const {
    if (m_buffer.empty()) {
        return {};
    }
    char text[sizeof(SavedSettingData::name) + 1];
    std::memcpy(text, Header()->name, sizeof Header()->name);
    text[sizeof Header()->name] = '\0';
    return FinPIUniStringUtil::Decode8Bit(text, 0).value_or(std::u16string());
}

std::size_t SavedSettingPtr::FittingNameUnits(std::u16string_view name) {
    return platform::text::fromUtf8(StoredName(name)).value_or(std::u16string()).size();
}

void SavedSettingPtr::SetName(std::u16string_view name) {
    if (m_buffer.empty()) {
        return;
    }
    const std::string utf8 = StoredName(name);
    std::memset(Header()->name, 0, sizeof Header()->name);
    std::memcpy(Header()->name, utf8.data(), utf8.size());
}
