// A set of 64-bit numbers in one array (open addressing), for the checks of a file being read that each
// number appears once: no allocation per number, and each is found by its hash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fxengine {

class NumberSet {
public:
    // False when the set holds the number already. UINT64_MAX is never added.
    bool Insert(std::uint64_t number) {
        if (2 * (m_count + 1) > m_slots.size()) {
            Grow();
        }
        std::uint64_t& slot = m_slots[SlotOf(number)];
        if (slot == number) {
            return false;
        }
        slot = number;
        ++m_count;
        return true;
    }

    bool Contains(std::uint64_t number) const {
        return number != kEmpty && !m_slots.empty() && m_slots[SlotOf(number)] == number;
    }

private:
    static constexpr std::uint64_t kEmpty = UINT64_MAX;

    // The number's slot, or the empty slot where it would go.
    std::size_t SlotOf(std::uint64_t number) const {
        const std::size_t mask = m_slots.size() - 1;
        std::uint64_t hash = number * 0x9E3779B97F4A7C15u;
        hash ^= hash >> 29;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            if (m_slots[at] == kEmpty || m_slots[at] == number) {
                return at;
            }
        }
    }

    void Grow() {
        std::vector<std::uint64_t> old(m_slots.empty() ? 64 : 2 * m_slots.size(), kEmpty);
        old.swap(m_slots);
        for (const std::uint64_t number : old) {
            if (number != kEmpty) {
                m_slots[SlotOf(number)] = number;
            }
        }
    }

    std::vector<std::uint64_t> m_slots;
    std::size_t m_count = 0;
};

}  // namespace fxengine
