// Reads and writes the fields of a record's bytes, in the host's native layout.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "RecordStore.h"

namespace fxengine {

// 0 for a field that lies past the end of a short record (an older, shorter layout).
template <class T>
requires std::is_trivially_copyable_v<T> T ReadField(const RecordBytes& bytes, std::size_t offset) {
    T value{};
    if (offset + sizeof(T) <= bytes.size()) {
        std::memcpy(&value, bytes.data() + offset, sizeof(T));
    }
    return value;
}

// The record grows with zero bytes when the field lies past its end.
template <class T>
requires std::is_trivially_copyable_v<T>
void WriteField(RecordBytes& bytes, std::size_t offset, T value) {
    if (bytes.size() < offset + sizeof(T)) {
        bytes.resize(offset + sizeof(T));
    }
    std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

// The record as its struct; a record stored shorter than the struct is an older layout whose missing
// tail reads as zero.
template <class Record>
requires std::is_trivially_copyable_v<Record> Record ReadRecord(const RecordBytes& bytes) {
    Record record{};
    if (!bytes.empty()) {
        std::memcpy(&record, bytes.data(), std::min(bytes.size(), sizeof record));
    }
    return record;
}

template <class Record>
requires std::is_trivially_copyable_v<Record> RecordBytes RecordBytesOf(const Record& record) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(&record);
    return RecordBytes(first, first + sizeof record);
}

}  // namespace fxengine
