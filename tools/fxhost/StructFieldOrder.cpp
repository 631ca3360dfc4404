/*
 * Maps each byte of a struct layout to the fields that cover it, so finding the fields two structs
 * differ in costs one pass over 8-byte words instead of one per field. Fields are numbered by
 * place, their rank by name. The first kMarked places get a bit each, and m_byteFields holds, for
 * each byte, the bits of the fields covering it. Places ORs those masks over the nonzero bytes of
 * each word: the word is the XOR of two structs for Differing, or the struct itself for NotZero.
 * Of keeps one order per layout address.
 */
#include "StructFieldOrder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <numeric>
#include <span>

namespace {

constexpr std::size_t kWordSize = sizeof(std::uint64_t);
static_assert(std::endian::native == std::endian::little, "a word's first byte is its lowest");

std::uint64_t WordAt(const unsigned char* bytes, std::size_t offset) {
    std::uint64_t value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

// The bytes of a word that are not zero, as the low 8 bits (bit i for byte i).
unsigned NotZeroBytes(std::uint64_t word) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
    // Each byte's high bit set where the byte is not zero, then the 8 high bits gathered into the top byte.
    const std::uint64_t high = (((word & kLow7) + kLow7) | word) & ~kLow7;
    // After the shift, each byte's flag sits at bit 8i, and the multiply moves bit 8i to bit 56+i
    // without carries, so the top byte is the mask. Example: 0x0000000000FF0001, with bytes 0 and
    // 2 nonzero, gives 0b101, which is 5.
    return static_cast<unsigned>(((high >> 7) * 0x0102040810204080) >> 56);
}

}  // namespace

StructFieldOrder::StructFieldOrder(const FXSimStructLayout& layout) : m_fields(layout.fieldCount) {
    std::iota(m_fields.begin(), m_fields.end(), std::size_t{0});
    std::sort(m_fields.begin(), m_fields.end(), [&layout](std::size_t a, std::size_t b) {
        return std::strcmp(layout.fields[a].name, layout.fields[b].name) < 0;
    });
    for (const FXSimField& field : std::span(layout.fields, layout.fieldCount)) {
        // The extent is the furthest end of any field, its offset plus count times element size;
        // bytes past it are never read.
        m_extent = std::max(m_extent, field.offset + field.count * field.elementSize);
    }
    m_byteFields.assign(m_extent, 0);
    // Only the first kMarked places by name get a bit. Overlapping fields each mark every byte
    // they share.
    for (std::size_t place = 0; place < std::min(kMarked, m_fields.size()); ++place) {
        const FXSimField& field = layout.fields[m_fields[place]];
        for (std::size_t at = field.offset; at < field.offset + field.count * field.elementSize; ++at) {
            m_byteFields[at] |= std::uint64_t{1} << place;
        }
    }
}

const StructFieldOrder& StructFieldOrder::Of(const FXSimStructLayout& layout) {
    // Keyed by the layout's address, so each layout object gets one order. std::map never moves
    // its values, so lastOrder stays valid while entries are added.
    static std::map<const FXSimStructLayout*, StructFieldOrder> orders;
    // Records of one kind come together: the layout asked for last is most often asked for again.
    static const FXSimStructLayout* lastLayout = nullptr;
    static const StructFieldOrder* lastOrder = nullptr;
    if (&layout != lastLayout) {
        lastOrder = &orders.try_emplace(&layout, layout).first->second;
        lastLayout = &layout;
    }
    return *lastOrder;
}

std::uint64_t StructFieldOrder::Differing(const unsigned char* a, const unsigned char* b) const {
    return Places([a, b](std::size_t offset) { return WordAt(a, offset) ^ WordAt(b, offset); },
                  [a, b](std::size_t size) {
                      std::uint64_t x = 0;
                      std::uint64_t y = 0;
                      std::memcpy(&x, a, size);
                      std::memcpy(&y, b, size);
                      return x ^ y;
                  });
}

std::uint64_t StructFieldOrder::NotZero(const unsigned char* bytes) const {
    return Places([bytes](std::size_t offset) { return WordAt(bytes, offset); },
                  [bytes](std::size_t size) {
                      std::uint64_t x = 0;
                      std::memcpy(&x, bytes, size);
                      return x;
                  });
}

template <class Word, class Short>
std::uint64_t StructFieldOrder::Places(Word word, Short whole) const {
    std::uint64_t places = 0;
    const auto add = [this, &places](std::size_t offset, std::uint64_t value) {
        for (unsigned bytes = NotZeroBytes(value); bytes != 0; bytes &= bytes - 1) {
            places |= m_byteFields[offset + static_cast<std::size_t>(std::countr_zero(bytes))];
        }
    };
    // A struct shorter than a word is read whole, m_extent bytes, since an 8-byte read would pass
    // its end.
    if (m_extent < kWordSize) {
        add(0, whole(m_extent));
        return places;
    }
    std::size_t offset = 0;
    for (; offset + kWordSize <= m_extent; offset += kWordSize) {
        if (const std::uint64_t value = word(offset)) {
            add(offset, value);
        }
    }
    // The bytes after the whole words, as the last 8 the fields reach.
    if (offset < m_extent) {
        // The tail word ends exactly at m_extent and overlaps the word before it; bytes read twice
        // only OR the same masks again. With m_extent 20, the words read are at 0 and 8, then the
        // tail at 12.
        if (const std::uint64_t value = word(m_extent - kWordSize)) {
            add(m_extent - kWordSize, value);
        }
    }
    return places;
}
