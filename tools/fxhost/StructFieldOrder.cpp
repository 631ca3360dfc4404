#include "StructFieldOrder.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <numeric>
#include <span>

namespace {

constexpr std::size_t kWordSize = sizeof(std::uint64_t);

std::uint64_t WordAt(const unsigned char* bytes, std::size_t offset) {
    std::uint64_t value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

}  // namespace

StructFieldOrder::StructFieldOrder(const FXSimStructLayout& layout) : m_fields(layout.fieldCount) {
    std::iota(m_fields.begin(), m_fields.end(), std::size_t{0});
    std::sort(m_fields.begin(), m_fields.end(), [&layout](std::size_t a, std::size_t b) {
        return std::strcmp(layout.fields[a].name, layout.fields[b].name) < 0;
    });
    for (const FXSimField& field : std::span(layout.fields, layout.fieldCount)) {
        m_extent = std::max(m_extent, field.offset + field.count * field.elementSize);
    }
    m_whole = m_extent / kWordSize;
    m_wordFields.assign((m_extent + kWordSize - 1) / kWordSize, 0);
    for (std::size_t place = 0; place < std::min(kMarked, m_fields.size()); ++place) {
        const FXSimField& field = layout.fields[m_fields[place]];
        const std::size_t end = field.offset + field.count * field.elementSize;
        for (std::size_t word = field.offset / kWordSize; word * kWordSize < end; ++word) {
            m_wordFields[word] |= std::uint64_t{1} << place;
        }
    }
    if (m_whole < m_wordFields.size()) {
        m_tailFields = m_wordFields[m_whole] | (m_whole > 0 ? m_wordFields[m_whole - 1] : 0);
    }
}

const StructFieldOrder& StructFieldOrder::Of(const FXSimStructLayout& layout) {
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
    std::uint64_t places = 0;
    for (std::size_t word = 0; word < m_whole; ++word) {
        if (WordAt(a, word * kWordSize) != WordAt(b, word * kWordSize)) {
            places |= m_wordFields[word];
        }
    }
    if (m_whole < m_wordFields.size() && Tail(a) != Tail(b)) {
        places |= m_tailFields;
    }
    return places;
}

std::uint64_t StructFieldOrder::NotZero(const unsigned char* bytes) const {
    std::uint64_t places = 0;
    for (std::size_t word = 0; word < m_whole; ++word) {
        if (WordAt(bytes, word * kWordSize) != 0) {
            places |= m_wordFields[word];
        }
    }
    if (m_whole < m_wordFields.size() && Tail(bytes) != 0) {
        places |= m_tailFields;
    }
    return places;
}

std::uint64_t StructFieldOrder::Tail(const unsigned char* bytes) const {
    if (m_whole > 0) {
        // The last 8 bytes the fields reach, which take in the last whole word's too.
        return WordAt(bytes, m_extent - kWordSize);
    }
    std::uint64_t value = 0;
    std::memcpy(&value, bytes, m_extent);
    return value;
}
