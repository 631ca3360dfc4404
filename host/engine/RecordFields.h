// Reads and writes the fields of a record's bytes at their offsets, in the host's native layout.
#pragma once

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

}  // namespace fxengine
