#include "FinPIFileInfo.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "FXRecords.h"
#include "FinPIException.h"

namespace {
constexpr ufourbyte kLayoutVersion = 0x09000000;
}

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
