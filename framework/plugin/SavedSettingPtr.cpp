#include "SavedSettingPtr.h"

#include <algorithm>
#include <cstring>

#include "FinPI.h"
#include "FinPIException.h"
#include "FinPIUniStringUtil.h"
#include "FinPIUtil.h"

namespace {

// The largest value the header's 16-bit total size can describe.
constexpr long kMaxStoredLength = 0xFFFF;
// A lone surrogate is stored as U+FFFD.
constexpr char32_t kReplacement = 0xFFFD;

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

std::vector<unsigned char> ReadStored(short number) {
    const long stored = FinPIUtil::QLFX_GetSettings(SavedSettingPtr::kCode, number, nullptr, 0,
                                                    SavedSettingPtr::kStoreName, nullptr);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(std::clamp(stored, 0L, kMaxStoredLength + 1)));
    if (!bytes.empty()) {
        FinPIUtil::QLFX_GetSettings(SavedSettingPtr::kCode, number, bytes.data(),
                                    static_cast<long>(bytes.size()), SavedSettingPtr::kStoreName, nullptr);
    }
    return bytes;
}

// The code point starting at text[i] and the units it takes.
std::pair<char32_t, std::size_t> CodePointAt(std::u16string_view text, std::size_t i) {
    const char16_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
        return {0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00), 2};
    }
    if (unit >= 0xD800 && unit <= 0xDFFF) {
        return {kReplacement, 1};
    }
    return {unit, 1};
}

std::size_t Utf8Length(char32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

void AppendUtf8(std::string& out, char32_t c) {
    const std::size_t length = Utf8Length(c);
    if (length == 1) {
        out.push_back(static_cast<char>(c));
        return;
    }
    static constexpr unsigned char kLead[] = {0, 0, 0xC0, 0xE0, 0xF0};
    out.push_back(static_cast<char>(kLead[length] | (c >> (6 * (length - 1)))));
    for (std::size_t shift = length - 1; shift > 0; --shift) {
        out.push_back(static_cast<char>(0x80 | ((c >> (6 * (shift - 1))) & 0x3F)));
    }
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
    std::vector<unsigned char> bytes = ReadStored(number);
    if (!IsUsable(bytes)) {
        bytes.clear();
    }
    return SavedSettingPtr(std::move(bytes));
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
    std::size_t bytes = 0;
    std::size_t units = 0;
    while (units < name.size()) {
        const auto [c, taken] = CodePointAt(name, units);
        if (c == 0 || bytes + Utf8Length(c) > kMaxNameBytes) {
            break;
        }
        bytes += Utf8Length(c);
        units += taken;
    }
    return units;
}

void SavedSettingPtr::SetName(std::u16string_view name) {
    if (m_buffer.empty()) {
        return;
    }
    const std::u16string_view kept = name.substr(0, FittingNameUnits(name));
    std::string utf8;
    for (std::size_t i = 0; i < kept.size();) {
        const auto [c, taken] = CodePointAt(kept, i);
        AppendUtf8(utf8, c);
        i += taken;
    }
    std::memset(Header()->name, 0, sizeof Header()->name);
    std::memcpy(Header()->name, utf8.data(), utf8.size());
}
