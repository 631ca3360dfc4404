#include "FinPIFileInfo.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "FXBinding.h"
#include "FXRecords.h"
#include "FinPIException.h"
#include "FinPIHostVersion.h"
#include "FinPIUtil.h"

namespace {

constexpr ufourbyte kLayoutVersion = 0x09000000;

// Headers are runs of 12-byte records under their number, read and written as the host's raw runs.
constexpr long kRecordBytes = 12;
constexpr fourbyte kRunVersion = 0x11000000;
constexpr twobyte kLastInci = 32767;
// The most a header can hold: a record at each instance before the last one, which a read steps back
// from and a write deletes from.
constexpr long kMostHeaderBytes = kRecordBytes * long{kLastInci};

constexpr utwobyte kValuesHeader = 1;
constexpr utwobyte kDescriptionHeader = 2;

// Hosts from generation 6 on keep a 374-byte header 1 and the description in header 2; earlier hosts
// keep the description in header 1 at 376, and the header's size (at least 512) at 96.
constexpr ufourbyte kLastEarlierVersion = 0x05FFFFFF;
constexpr utwobyte kLastEarlierVersionWord = 0x05FF;
constexpr std::size_t kCurrentHeaderBytes = 374;
constexpr std::size_t kEarlierHeaderBytes = 512;
constexpr std::size_t kEarlierSizeOffset = 96;
constexpr std::size_t kEarlierDescriptionOffset = 376;
// The longest description an earlier header holds: its size is a 16-bit value.
constexpr std::size_t kEarlierMostDescription = 0xFFFF - kEarlierDescriptionOffset - 1;

// Where each value lies in the record's values and in header 1 of either generation.
struct Placement {
    std::size_t inValues;
    std::size_t bytes;
    std::size_t current;
    std::size_t earlier;
};
constexpr std::array kPlacements{
    Placement{offsetof(FinPIFileInfoValues, blockA), sizeof(FinPIFileInfoValues::blockA), 214, 216},
    Placement{offsetof(FinPIFileInfoValues, values), sizeof(FinPIFileInfoValues::values), 278, 280},
    Placement{offsetof(FinPIFileInfoValues, blockB), sizeof(FinPIFileInfoValues::blockB), 310, 312},
    Placement{offsetof(FinPIFileInfoValues, valueC), sizeof(FinPIFileInfoValues::valueC), 103, 105},
    Placement{offsetof(FinPIFileInfoValues, valueD), sizeof(FinPIFileInfoValues::valueD), 105, 107},
    Placement{offsetof(FinPIFileInfoValues, valueE), sizeof(FinPIFileInfoValues::valueE), 141, 143},
    Placement{offsetof(FinPIFileInfoValues, valueF), sizeof(FinPIFileInfoValues::valueF), 143, 145},
};

// The values out of a header of any length: bytes past its end read as zeros.
void TakeValues(const unsigned char* header, std::size_t size, bool current, FinPIFileInfoValues& values) {
    auto* to = reinterpret_cast<unsigned char*>(&values);
    for (const Placement& placement : kPlacements) {
        const std::size_t at = current ? placement.current : placement.earlier;
        for (std::size_t k = 0; k < placement.bytes; ++k) {
            to[placement.inValues + k] = at + k < size ? header[at + k] : 0;
        }
    }
}

// Writes the values into a header that holds every place of its generation.
void PutValues(const FinPIFileInfoValues& values, bool current, unsigned char* header) {
    const auto* from = reinterpret_cast<const unsigned char*>(&values);
    for (const Placement& placement : kPlacements) {
        std::memcpy(header + (current ? placement.current : placement.earlier), from + placement.inValues,
                    placement.bytes);
    }
}

// A string of stored bytes: up to its terminator or the end of the bytes, whichever comes first.
std::string StoredString(const unsigned char* bytes, std::size_t size) {
    if (!bytes) {
        return {};
    }
    const auto* text = reinterpret_cast<const char*>(bytes);
    return std::string(text, static_cast<std::size_t>(std::find(text, text + size, '\0') - text));
}

EDataID HeaderId(utwobyte n, twobyte inci) {
    EDataID id{};
    id.other.cmper1 = n;
    id.other.inci = inci;
    return id;
}

}  // namespace

FinPIFileInfo::FinPIFileInfo() : FinPIViriziData(FileInfo_TAG, 0, 0, 0, kLayoutVersion, 1) {
    Init(0);
}

void FinPIFileInfo::Init(short inci) {
    m_values = FinPIFileInfoValues{};
    m_description.clear();
    SetLoaded(0);
    SetInci(inci);
    TakeCurrentDocument();
}

tbool FinPIFileInfo::Delete() {
    return Raise(FinPIAppError("FinPIFileInfo::Delete", "Header cannot be deleted."));
}

const void* FinPIFileInfo::DataBuffer() const {
    Raise(FinPIAppError("FinPIFileInfo::DataBuffer", "DataBuffer() method not supported for FinPIFileInfo."));
    return nullptr;
}

void* FinPIFileInfo::DataBuffer() {
    // Refused the same way as the read-only buffer.
    std::as_const(*this).DataBuffer();
    return nullptr;
}

long FinPIFileInfo::DataSize() const {
    return Raise(
        FinPIAppError("FinPIFileInfo::DataSize", "DataSize() method not supported for FinPIFileInfo."));
}

void FinPIFileInfo::SetEDataID(EDataID&) const {
    Raise(FinPIAppError("FinPIFileInfo::SetEDataID", "SetEDataID() method not supported for FinPIFileInfo."));
}

void FinPIFileInfo::GetFromEDataID(const EDataID&) {
    Raise(FinPIAppError("FinPIFileInfo::GetFromEDataID",
                        "GetFromEDataID() method not supported for FinPIFileInfo."));
}

ufourbyte FinPIFileInfo::EDataIDNumber() const {
    return static_cast<ufourbyte>(Raise(FinPIAppError(
        "FinPIFileInfo::EDataIDNumber", "EDataIDNumber() method not supported for FinPIFileInfo.")));
}

short FinPIFileInfo::EDataIDSize(const EDataID&) const {
    return static_cast<short>(Raise(FinPIAppError("FinPIFileInfo::EDataIDSize",
                                                  "EDataIDSize() method not supported for FinPIFileInfo.")));
}

char* FinPIFileInfo::GetDescription(char* buf, long size) const {
    if (!buf || size < 1) {
        return buf;
    }
    const auto count = std::min<std::size_t>(m_description.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buf, m_description.data(), count);
    buf[count] = '\0';
    return buf;
}

tbool FinPIFileInfo::SetDescription(const char* text) {
    m_description = text ? text : "";
    return 1;
}

void FinPIFileInfo::SetDescPtr(char* text) {
    m_description = text ? text : "";
    std::free(text);
}

void FinPIFileInfo::Copy(const FinPIFileInfo& other) {
    m_values = other.m_values;
    m_description = other.m_description;
}

tbool FinPIFileInfo::CopyAttributes(const FinPIViriziData& other) {
    const auto* info = dynamic_cast<const FinPIFileInfo*>(&other);
    if (!info) {
        return Raise(FinPIAppError("virtual tbool FinPIFileInfo::CopyAttributes(const FinPIViriziData&)",
                                   "dynamic_cast failed."));
    }
    Copy(*info);
    return 1;
}

long FinPIFileInfo::GetFieldSize(short field, utwobyte) const {
    switch (field) {
        case 1:
            return sizeof m_values;
        case 2:
            return static_cast<long>(m_description.size()) + 1;
        default:
            return 0;
    }
}

tbool FinPIFileInfo::GetField(short field, utwobyte, void* buf, long size) const {
    if (field != 1 && field != 2) {
        return 0;
    }
    if (!buf || size < 1) {
        return 1;
    }
    // The field's bytes as far as they go; the rest of the buffer is zeros (the description's terminator
    // among them).
    const void* from = field == 1 ? static_cast<const void*>(&m_values) : m_description.c_str();
    const std::size_t available = field == 1 ? sizeof m_values : m_description.size();
    const auto count = std::min(available, static_cast<std::size_t>(size));
    std::memcpy(buf, from, count);
    std::memset(static_cast<unsigned char*>(buf) + count, 0, static_cast<std::size_t>(size) - count);
    return 1;
}

tbool FinPIFileInfo::PutField(short field, utwobyte, const void* data, long size) {
    switch (field) {
        case 1:
            if (data && size > 0) {
                std::memcpy(&m_values, data, std::min(sizeof m_values, static_cast<std::size_t>(size)));
            }
            return 1;
        case 2:
            if (data && size > 0) {
                m_description =
                    StoredString(static_cast<const unsigned char*>(data), static_cast<std::size_t>(size));
            }
            return 1;
        default:
            return 0;
    }
}

tbool FinPIFileInfo::GetHeaderBuf(utwobyte n, FinPIVarLenStruct<unsigned char>& buf) const {
    EDataID id = HeaderId(n, kLastInci);
    unsigned char scratch[kRecordBytes] = {};
    if (FXBinding::PreviousEData(FileInfo_TAG, &id, scratch, sizeof scratch, kRunVersion) &&
        id.other.cmper1 == n && id.other.inci >= 0) {
        const auto bytes = static_cast<ufourbyte>(kRecordBytes * (long{id.other.inci} + 1));
        EDataID first = HeaderId(n, 0);
        if (buf.AllocPtr(bytes) && FinPIUtil::QLFX_MiscOtherDataIO(FinPIUtil::IO_LOAD, FileInfo_TAG, first,
                                                                   buf.Ptr(), static_cast<long>(bytes)) > 0) {
            return 1;
        }
    }
    buf.DeallocPtr();
    return 0;
}

tbool FinPIFileInfo::PutHeaderBuf(utwobyte n, const char* data, long size) const {
    if (size < 0 || size > kMostHeaderBytes || (size > 0 && !data)) {
        return 0;
    }
    if (size > 0) {
        EDataID first = HeaderId(n, 0);
        // The run is written from a copy: the transfer takes a writable buffer.
        std::string bytes(data, static_cast<std::size_t>(size));
        if (FinPIUtil::QLFX_MiscOtherDataIO(FinPIUtil::IO_SAVE, FileInfo_TAG, first, bytes.data(), size) ==
            0) {
            return 0;
        }
    }
    // Each deletion moves the later records down to the same instance.
    EDataID after = HeaderId(n, static_cast<twobyte>((size + kRecordBytes - 1) / kRecordBytes));
    for (long k = 0; k <= kLastInci && FXBinding::DeleteEData(FileInfo_TAG, &after, kRunVersion); ++k) {
        after = HeaderId(n, after.other.inci);
    }
    return 1;
}

tbool FinPIFileInfo::Load() {
    FinPIVarLenStruct<unsigned char> header;
    if (!GetHeaderBuf(kValuesHeader, header)) {
        return 0;
    }
    const bool current = FinPIHostVersion::value > kLastEarlierVersion;
    TakeValues(header.Ptr(), header.Size(), current, m_values);
    if (current) {
        FinPIVarLenStruct<unsigned char> text;
        GetHeaderBuf(kDescriptionHeader, text);
        m_description = StoredString(text.Ptr(), text.Size());
    } else {
        m_description = header.Size() > kEarlierDescriptionOffset
                            ? StoredString(header.Ptr() + kEarlierDescriptionOffset,
                                           header.Size() - kEarlierDescriptionOffset)
                            : std::string();
    }
    SetLoaded(1);
    return 1;
}

tbool FinPIFileInfo::Save() {
    return FinPIHostVersion::Word() > kLastEarlierVersionWord ? SaveCurrent() : SaveEarlier();
}

// Header 1 rewritten as 374 bytes (what the document held, else zeros) with the values; the description
// with its terminator as header 2, which goes when there is none.
tbool FinPIFileInfo::SaveCurrent() {
    FinPIVarLenStruct<unsigned char> old;
    GetHeaderBuf(kValuesHeader, old);
    std::string header(kCurrentHeaderBytes, '\0');
    if (old.Ptr()) {
        std::memcpy(header.data(), old.Ptr(), std::min<std::size_t>(old.Size(), header.size()));
    }
    PutValues(m_values, true, reinterpret_cast<unsigned char*>(header.data()));
    if (!PutHeaderBuf(kValuesHeader, header.data(), static_cast<long>(header.size()))) {
        return 0;
    }
    if (m_description.empty()) {
        return PutHeaderBuf(kDescriptionHeader, nullptr, 0);
    }
    // As much of the description as a header holds, always with its terminator.
    std::string text = m_description.substr(0, kMostHeaderBytes - 1);
    text.push_back('\0');
    return PutHeaderBuf(kDescriptionHeader, text.data(), static_cast<long>(text.size()));
}

// Header 1 rebuilt from the first 512 bytes of the old one (zeros past its end), with the values, the
// description at 376 and the size at 96: 512 bytes, or more for a description over 135 characters.
tbool FinPIFileInfo::SaveEarlier() {
    FinPIVarLenStruct<unsigned char> old;
    if (!GetHeaderBuf(kValuesHeader, old)) {
        return 0;
    }
    const std::size_t length = std::min(m_description.size(), kEarlierMostDescription);
    const std::size_t size = std::max(kEarlierHeaderBytes, kEarlierDescriptionOffset + length + 1);
    std::string header(size, '\0');
    std::memcpy(header.data(), old.Ptr(), std::min<std::size_t>(old.Size(), kEarlierDescriptionOffset));
    auto* bytes = reinterpret_cast<unsigned char*>(header.data());
    PutValues(m_values, false, bytes);
    std::memcpy(bytes + kEarlierDescriptionOffset, m_description.data(), length);
    const auto stored = static_cast<utwobyte>(size);
    std::memcpy(bytes + kEarlierSizeOffset, &stored, sizeof stored);
    return PutHeaderBuf(kValuesHeader, header.data(), static_cast<long>(size));
}
