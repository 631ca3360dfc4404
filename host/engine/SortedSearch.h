// Searches in arrays sorted by a 64-bit ordinal. The loop has no branch that depends on the values, so a
// search costs the same few steps whatever it finds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace fxengine {

// The index of the first value whose ordinal is not below key (after = false) or above key (after =
// true); the count when there is none.
template <class Value, class Ordinal>
std::size_t SortedPosition(std::span<const Value> values, std::uint64_t key, bool after, Ordinal ordinal) {
    const Value* base = values.data();
    std::size_t count = values.size();
    while (count > 1) {
        const std::size_t half = count / 2;
        const std::uint64_t probe = ordinal(base[half - 1]);
        base = (after ? probe <= key : probe < key) ? base + half : base;
        count -= half;
    }
    const std::size_t index = static_cast<std::size_t>(base - values.data());
    if (count == 1) {
        const std::uint64_t probe = ordinal(*base);
        return index + ((after ? probe <= key : probe < key) ? 1 : 0);
    }
    return index;
}

}  // namespace fxengine
