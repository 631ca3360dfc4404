// A struct layout's fields in the order of their names, and which of them holds each byte of a struct: the
// fields two structs can differ in, or that one can write, are found from the bytes that differ or are not
// zero, a word at a time, rather than field by field.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FXSimChanges.h"

class StructFieldOrder {
public:
    // Fields up to this place in the order are found by their bytes, as bits of a word of their own; those
    // after it are always visited.
    static constexpr std::size_t kMarked = 64;

    explicit StructFieldOrder(const FXSimStructLayout& layout);

    // The order of the layout, worked out once per layout.
    static const StructFieldOrder& Of(const FXSimStructLayout& layout);

    // The fields' indices in the layout, in the order of their names.
    const std::vector<std::size_t>& Fields() const { return m_fields; }
    // The places, as bits, of the fields with a byte that differs between two structs of the layout.
    std::uint64_t Differing(const unsigned char* a, const unsigned char* b) const;
    // The places, as bits, of the fields with a byte that is not zero.
    std::uint64_t NotZero(const unsigned char* bytes) const;

    // Visits visit(index, place) for the fields at the marked places and every field after kMarked, in
    // the order of their names.
    template <class Visit>
    void ForEach(std::uint64_t marked, Visit visit) const {
        for (; marked != 0; marked &= marked - 1) {
            const auto place = static_cast<std::size_t>(std::countr_zero(marked));
            visit(m_fields[place], place);
        }
        for (std::size_t place = kMarked; place < m_fields.size(); ++place) {
            visit(m_fields[place], place);
        }
    }

private:
    // The places of the fields with a byte where word(offset), the struct's word at offset (or, in a struct
    // shorter than a word, whole(size), its bytes as one), is not zero.
    template <class Word, class Short>
    std::uint64_t Places(Word word, Short whole) const;

    std::vector<std::size_t> m_fields;
    // Per byte of the struct, the places of the marked fields that hold it.
    std::vector<std::uint64_t> m_byteFields;
    // The bytes the fields reach, from the start of the struct.
    std::size_t m_extent = 0;
};
