#include "RecordIndex.h"

#include <utility>

#include "RecordKey.h"

namespace fxengine {
namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
constexpr std::size_t kFirstSize = 16;

}  // namespace

// Each group of four instances of one record (one cache line) is scattered over the table on its own
// (Fibonacci hashing of the record's numbers and the group), and the four lie side by side. Scattering
// every group keeps long runs of keys (a staff's thousand measures, a list of thousands of rows) from
// piling up behind each other, which would make each search walk the runs before it.
std::size_t RecordIndex::Home(std::uint64_t key) const {
    const RecordKey fields = RecordKey::FromOrdinal(key);
    const std::uint64_t group = std::uint64_t{fields.number} << 32 | std::uint64_t{fields.second} << 14 |
                                std::uint64_t{fields.inci} >> 2;
    const std::uint64_t scattered = group * kMultiplier >> 32;
    return (scattered + (fields.inci & 3u)) & m_mask;
}

std::size_t RecordIndex::SlotOf(std::uint64_t key) const {
    std::size_t at = Home(key);
    while (m_slots[at].bytes && m_slots[at].key != key) {
        at = (at + 1) & m_mask;
    }
    return at;
}

const RecordBytes* RecordIndex::Find(std::uint64_t key) const {
    return m_slots.empty() ? nullptr : m_slots[SlotOf(key)].bytes;
}

void RecordIndex::Put(std::uint64_t key, const RecordBytes* bytes) {
    if (2 * (m_used + 1) > m_slots.size()) {
        Grow();
    }
    Slot& slot = m_slots[SlotOf(key)];
    m_used += slot.bytes ? 0 : 1;
    slot = {key, bytes};
}

// The slots after the removed one move back where their search would otherwise stop at the gap.
void RecordIndex::Remove(std::uint64_t key) {
    if (m_slots.empty()) {
        return;
    }
    std::size_t gap = SlotOf(key);
    if (!m_slots[gap].bytes) {
        return;
    }
    m_slots[gap] = {};
    --m_used;
    for (std::size_t at = (gap + 1) & m_mask; m_slots[at].bytes; at = (at + 1) & m_mask) {
        // The slot stays when its home lies after the gap, up to the slot itself (cyclically).
        const std::size_t home = Home(m_slots[at].key);
        const bool stays = gap <= at ? gap < home && home <= at : gap < home || home <= at;
        if (!stays) {
            m_slots[gap] = std::exchange(m_slots[at], {});
            gap = at;
        }
    }
}

void RecordIndex::Grow() {
    const std::size_t size = m_slots.empty() ? kFirstSize : 2 * m_slots.size();
    std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(size));
    m_mask = size - 1;
    m_used = 0;
    for (const Slot& slot : old) {
        if (slot.bytes) {
            Put(slot.key, slot.bytes);
        }
    }
}

}  // namespace fxengine
