// Building record ids and moving bytes in and out of the current document in tests.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "FXFunctions.h"
#include "RecordIds.h"

using Bytes = std::vector<std::uint8_t>;
using Words = std::array<std::uint16_t, 4>;

constexpr fourbyte kVersion = FX_INTERFACE_VERSION;
// A tag the engine knows no layout of: its records are kept as plain bytes, with ids {number, inci}.
constexpr EXTAG kPlainTag = 'zzTT';
// The number of the document's own record among the records of a tag.
constexpr CMPER kDocumentRecord = 0xFFFE;

inline EDataID IdOf(Words words) {
    EDataID id;
    std::memcpy(&id, words.data(), sizeof id);
    return id;
}

inline Words WordsOf(const EDataID& id) {
    Words words;
    std::memcpy(words.data(), &id, sizeof words);
    return words;
}

// The value stored at a byte offset of a record; zero when the record is too short to hold it.
template <class T>
T FieldOf(const Bytes& bytes, std::size_t offset) {
    T value{};
    if (offset + sizeof value <= bytes.size()) {
        std::memcpy(&value, bytes.data() + offset, sizeof value);
    }
    return value;
}

template <class T>
void SetField(Bytes& bytes, std::size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// The bytes of a value as it lies in memory: a record struct, say.
template <class T>
Bytes BytesOf(const T& value) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(&value);
    return Bytes(first, first + sizeof value);
}

// Adds the bytes of a value, as BytesOf gives them, to the end of bytes.
template <class T>
void AppendBytesOf(Bytes& bytes, const T& value) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(&value);
    bytes.insert(bytes.end(), first, first + sizeof value);
}

// The bytes of a UTF-16 text with its terminating zero unit, as a raw text record holds it.
inline Bytes TextBytes(std::u16string_view text) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(text.data());
    Bytes bytes(first, first + text.size() * sizeof(char16_t));
    bytes.resize(bytes.size() + sizeof(char16_t), 0);
    return bytes;
}

inline bool Save(EXTAG tag, EDataID id, const Bytes& bytes) {
    return FX_SaveEData(tag, &id, bytes.data(), static_cast<ufourbyte>(bytes.size()), kVersion) != 0;
}

// The stored bytes, empty when the record does not exist.
inline Bytes Load(EXTAG tag, EDataID id) {
    ufourbyte size = 0;
    if (!FX_LoadEData(tag, &id, nullptr, &size, kVersion)) {
        return {};
    }
    Bytes bytes(size);
    FX_LoadEData(tag, &id, bytes.data(), &size, kVersion);
    return bytes;
}

// Sets a field of a stored record through the record calls, as a plug-in does.
template <class T>
void EditField(EXTAG tag, EDataID id, std::size_t offset, T value) {
    Bytes bytes = Load(tag, id);
    ASSERT_GE(bytes.size(), offset + sizeof value);
    SetField<T>(bytes, offset, value);
    ASSERT_TRUE(Save(tag, id, bytes));
}

inline bool Exists(EXTAG tag, EDataID id) {
    ufourbyte size = 0;
    return FX_LoadEData(tag, &id, nullptr, &size, kVersion) != 0;
}

// Every record of the tag as (the first `words` words of its id, its first byte), in the host's order.
// Walks backwards from the highest id so that a record at id 0 is seen too.
// A record of the given struct, read from its stored bytes (zeros where it is stored shorter).
template <class Record>
Record LoadRecord(EXTAG tag, EDataID id) {
    Record record{};
    const Bytes bytes = Load(tag, id);
    std::memcpy(&record, bytes.data(), std::min(bytes.size(), sizeof record));
    return record;
}

inline std::vector<std::pair<Words, std::uint8_t>> ListTag(EXTAG tag, int words) {
    std::vector<std::pair<Words, std::uint8_t>> records;
    EDataID id = IdOf({0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF});
    std::uint8_t first = 0;
    while (FX_PreviousEData(tag, &id, &first, 1, kVersion)) {
        Words key{};
        std::copy_n(WordsOf(id).begin(), words, key.begin());
        records.insert(records.begin(), {key, first});
    }
    return records;
}

// Deletes every record of the tag in the current document.
inline void RemoveAll(EXTAG tag) {
    EDataID id = IdOf({0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF});
    while (FX_PreviousEData(tag, &id, nullptr, 0, kVersion)) {
        EDataID removed = id;
        FX_DeleteEData(tag, &removed, kVersion);
    }
}
