/*
 * Reads and writes the raw layout of a block. The header holds the version, the total length, the
 * first field's offset, the data offset within a field and the field count. Each field holds a
 * number and a size, then its data padded to an even length. Values are copied with memcpy in host
 * byte order, at any alignment.
 */
#include "FinPISerializedBlock.h"

#include <cstdint>
#include <cstring>

namespace FinPISerializedBlock {
namespace {

// Offsets of the header's members.
constexpr std::size_t kVersionAt = 0;
// The version takes bytes 0–1 and the total bytes 2–5; the three 16-bit words follow.
constexpr std::size_t kTotalAt = 2;
constexpr std::size_t kFirstFieldAt = 6;
constexpr std::size_t kDataOffsetAt = 8;
constexpr std::size_t kCountAt = 10;
// Offsets within a field.
constexpr std::size_t kNumberAt = 0;
constexpr std::size_t kSizeAt = 2;

template <class T>
T ReadAt(const unsigned char* bytes, std::size_t at) {
    T value;
    std::memcpy(&value, bytes + at, sizeof value);
    return value;
}

template <class T>
void WriteAt(unsigned char* bytes, std::size_t at, T value) {
    std::memcpy(bytes + at, &value, sizeof value);
}

}  // namespace

std::optional<ufourbyte> FieldLength(long size) {
    const std::uint64_t length =
        (static_cast<std::uint64_t>(size) + kFieldHeaderSize + 1) & ~std::uint64_t{1};
    // Checked after the sum because a negative size wraps when cast; the cap leaves room for the
    // block header.
    if (size < 0 || length > UINT32_MAX - kHeaderSize) {
        return std::nullopt;
    }
    return static_cast<ufourbyte>(length);
}

std::optional<Contents> Read(const void* block, long length) {
    if (!block || length < static_cast<long>(kHeaderSize)) {
        return std::nullopt;
    }
    const auto* bytes = static_cast<const unsigned char*>(block);
    const auto total = ReadAt<ufourbyte>(bytes, kTotalAt);
    const auto firstField = ReadAt<utwobyte>(bytes, kFirstFieldAt);
    const auto dataOffset = ReadAt<utwobyte>(bytes, kDataOffsetAt);
    const auto count = ReadAt<twobyte>(bytes, kCountAt);
    // The block ends where its header says, which must be within the bytes given.
    if (total < kHeaderSize || total > static_cast<unsigned long>(length) || firstField != kHeaderSize ||
        dataOffset < kFieldHeaderSize || count < 0) {
        return std::nullopt;
    }
    Contents contents{ReadAt<utwobyte>(bytes, kVersionAt), {}};
    contents.fields.reserve(static_cast<std::size_t>(count));
    std::uint64_t at = kHeaderSize;
    for (twobyte k = 0; k < count; ++k) {
        // Each field's header and data start must lie within the total.
        if (at + kFieldHeaderSize > total || at + dataOffset > total) {
            return std::nullopt;
        }
        const auto size = ReadAt<ufourbyte>(bytes, at + kSizeAt);
        // Written as a subtraction so that a large size cannot wrap the sum.
        if (size > total - (at + dataOffset)) {
            return std::nullopt;
        }
        // The data points into the caller's block and is not copied, so it stays valid only while
        // that block lives.
        contents.fields.push_back({ReadAt<twobyte>(bytes, at + kNumberAt), bytes + at + dataOffset, size});
        at += (std::uint64_t{size} + kFieldHeaderSize + 1) & ~std::uint64_t{1};
    }
    return contents;
}

void WriteHeader(void* block, utwobyte version, ufourbyte total) {
    auto* bytes = static_cast<unsigned char*>(block);
    WriteAt(bytes, kVersionAt, version);
    WriteAt(bytes, kTotalAt, total);
    WriteAt(bytes, kFirstFieldAt, static_cast<utwobyte>(kHeaderSize));
    WriteAt(bytes, kDataOffsetAt, kFieldHeaderSize);
    // The count starts at 0, and CountField raises it once for each packed field.
    WriteAt(bytes, kCountAt, twobyte{0});
}

void WriteFieldHeader(void* field, short number, ufourbyte size) {
    auto* bytes = static_cast<unsigned char*>(field);
    WriteAt(bytes, kNumberAt, number);
    WriteAt(bytes, kSizeAt, size);
}

void* DataOf(void* field) {
    return static_cast<unsigned char*>(field) + kFieldHeaderSize;
}

void CountField(void* block) {
    auto* bytes = static_cast<unsigned char*>(block);
    WriteAt(bytes, kCountAt, static_cast<twobyte>(ReadAt<twobyte>(bytes, kCountAt) + 1));
}

}  // namespace FinPISerializedBlock
