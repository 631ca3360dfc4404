// Searches in arrays sorted by a 64-bit ordinal. The loop has no branch that depends on the values, so a
// search costs the same few steps whatever it finds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace fxengine {

// The index of the first value whose ordinal is not below key (or, After, above key); the count when
// there is none.
template <bool After, class Value, class Ordinal>
std::size_t SortedPosition(std::span<const Value> values, std::uint64_t key, Ordinal ordinal) {
    const auto before = [&](const Value& value) {
        const std::uint64_t probe = ordinal(value);
        return static_cast<std::size_t>(After ? probe <= key : probe < key);
    };
    // The place lies in [first, first + count]; each step halves count.
    std::size_t first = 0;
    std::size_t count = values.size();
    while (count > 1) {
        const std::size_t half = count / 2;
        first += half & (std::size_t{0} - before(values[first + half - 1]));
        count -= half;
    }
    return count == 1 ? first + before(values[first]) : first;
}

}  // namespace fxengine
