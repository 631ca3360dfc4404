// Finds the bytes of a record by its key's ordinal without a search: a table with open addressing, each
// key at its home slot or in the next free one after it. One probe finds most records, however many the
// tag holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "RecordBytes.h"
#include "RecordKey.h"

namespace fxengine {

class RecordIndex {
public:
    // Inline: the host's record calls look records up millions of times.
    const RecordBytes* Find(std::uint64_t key) const {
        return m_slots.empty() ? nullptr : m_slots[SlotOf(key)].bytes;
    }
    // Adds the key, or points it at other bytes.
    void Put(std::uint64_t key, const RecordBytes* bytes);
    void Remove(std::uint64_t key);

private:
    static constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

    struct Slot {
        std::uint64_t key = 0;
        const RecordBytes* bytes = nullptr;  // nullptr: the slot is free
    };

    // Each group of four instances of one record (one cache line) is scattered over the table on its own
    // (Fibonacci hashing of the record's numbers and the group), and the four lie side by side. Scattering
    // every group keeps long runs of keys (a staff's thousand measures, a list of thousands of rows) from
    // piling up behind each other, which would make each search walk the runs before it.
    std::size_t Home(std::uint64_t key) const {
        const RecordKey fields = RecordKey::FromOrdinal(key);
        const std::uint64_t group = std::uint64_t{fields.number} << 32 | std::uint64_t{fields.second} << 14 |
                                    std::uint64_t{fields.inci} >> 2;
        const std::uint64_t scattered = group * kMultiplier >> 32;
        return (scattered + (fields.inci & 3u)) & m_mask;
    }
    // The slot that holds key, or the free slot where the search for it ends.
    std::size_t SlotOf(std::uint64_t key) const {
        std::size_t at = Home(key);
        while (m_slots[at].bytes && m_slots[at].key != key) {
            at = (at + 1) & m_mask;
        }
        return at;
    }
    void Grow();

    std::vector<Slot> m_slots;  // a power of two in size, never more than half full
    std::size_t m_used = 0;
    std::size_t m_mask = 0;  // the size less one
};

}  // namespace fxengine
