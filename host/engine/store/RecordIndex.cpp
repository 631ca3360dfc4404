#include "RecordIndex.h"

#include <utility>

namespace fxengine {
namespace {

constexpr std::size_t kFirstSize = 16;

}  // namespace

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
