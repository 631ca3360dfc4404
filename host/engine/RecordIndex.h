// Finds the bytes of a record by its key's ordinal without a search: a table with open addressing, each
// key at its home slot or in the next free one after it. One probe finds most records, however many the
// tag holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "RecordBytes.h"

namespace fxengine {

class RecordIndex {
public:
    const RecordBytes* Find(std::uint64_t key) const;
    // Adds the key, or points it at other bytes.
    void Put(std::uint64_t key, const RecordBytes* bytes);
    void Remove(std::uint64_t key);

private:
    struct Slot {
        std::uint64_t key = 0;
        const RecordBytes* bytes = nullptr;  // nullptr: the slot is free
    };

    std::size_t Home(std::uint64_t key) const;
    // The slot that holds key, or the free slot where the search for it ends.
    std::size_t SlotOf(std::uint64_t key) const;
    void Grow();

    std::vector<Slot> m_slots;  // a power of two in size, never more than half full
    std::size_t m_used = 0;
    std::size_t m_mask = 0;  // the size less one
};

}  // namespace fxengine
