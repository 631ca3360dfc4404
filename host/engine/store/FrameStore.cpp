/*
 * Implements the copy-on-write block storage behind FrameStore. Staves sit in a vector indexed
 * from m_firstStaff; each staff has a vector of shared blocks indexed from its own first block
 * number; each block keeps the frames of 32 measures sorted by key, with per-measure end indices.
 * Reads go through BlockOf and never copy. Every change goes through WritableBlockOf, which
 * creates or unshares the block, then updates ends with Moved and, after removals, prunes with
 * DropIfEmpty. Equality and difference walks cover the union of both stores' staff and block
 * ranges, and treat the same shared pointer as equal without reading it.
 */
#include "FrameStore.h"

#include <algorithm>
#include <utility>

namespace fxengine {
namespace {

// The element for number in an array of elements by number from first, the array grown (and first moved
// down) to hold it.
template <class Element>
Element& GrownToHold(std::vector<Element>& elements, int& first, int number) {
    // The first element placed fixes first.
    if (elements.empty()) {
        first = number;
    } else if (number < first) {
        // With first 5 and number 2, three empty elements are inserted at the front and first
        // becomes 2. This shifts the existing elements, so earlier references into the vector no
        // longer hold.
        elements.insert(elements.begin(), static_cast<std::size_t>(first - number), Element{});
        first = number;
    }
    const auto index = static_cast<std::size_t>(number - first);
    if (index >= elements.size()) {
        // With first 2, three elements and number 7, the index is 5 and the vector grows to 6.
        elements.resize(index + 1);
    }
    return elements[index];
}

// The numbers either of two arrays of elements by number (from first) has a place for, as [first, end).
template <class Element>
std::pair<int, int> NumbersOfEither(int firstA, const std::vector<Element>& a, int firstB,
                                    const std::vector<Element>& b) {
    const int endA = firstA + static_cast<int>(a.size());
    const int endB = firstB + static_cast<int>(b.size());
    // An empty array's first is ignored, since it can be left over from a staff whose blocks were
    // cleared. When both are empty, the range returned is empty.
    if (a.empty() || b.empty()) {
        return a.empty() ? std::pair(firstB, endB) : std::pair(firstA, endA);
    }
    return {std::min(firstA, firstB), std::max(endA, endB)};
}

}  // namespace

// A linear scan of the measure's range, which holds only that measure's few layers.
std::size_t FrameStore::Block::IndexOf(const FrameKey& key) const {
    const auto [first, end] = RangeOf(key.measure);
    for (std::size_t at = first; at < end; ++at) {
        if (frames[at].first.layer == key.layer) {
            return at;
        }
    }
    return frames.size();
}

void FrameStore::Block::Moved(twobyte measure, std::ptrdiff_t count) {
    // Inserting one frame into place 3 adds 1 to ends[3] through ends[31]; the ends of earlier
    // places are unchanged.
    for (std::size_t place = PlaceOf(measure); place < kBlockMeasures; ++place) {
        ends[place] = static_cast<std::uint32_t>(static_cast<std::ptrdiff_t>(ends[place]) + count);
    }
}

FrameStore::Block& FrameStore::WritableBlockOf(const FrameKey& key) {
    // New places in either vector start empty, or as null blocks. A block whose use_count is above
    // 1 is copied, and this store's pointer is replaced, so the change does not reach the other
    // copies.
    StaffBlocks& staff = GrownToHold(m_staves, m_firstStaff, key.staff);
    std::shared_ptr<Block>& block = GrownToHold(staff.blocks, staff.first, BlockNumber(key.measure));
    if (!block) {
        block = std::make_shared<Block>();
    } else if (block.use_count() > 1) {
        block = std::make_shared<Block>(*block);
    }
    return *block;
}

void FrameStore::DropIfEmpty(const FrameKey& key) {
    // Precondition: the staff and block of key exist, as they do right after WritableBlockOf for
    // the same key.
    StaffBlocks& staff = m_staves[static_cast<std::size_t>(key.staff - m_firstStaff)];
    auto& block = staff.blocks[static_cast<std::size_t>(BlockNumber(key.measure) - staff.first)];
    if (block->frames.empty()) {
        block.reset();
    }
    // The staff keeps its entry in m_staves and its first value; only its blocks vector is
    // cleared.
    if (std::ranges::none_of(staff.blocks, [](const auto& kept) { return kept != nullptr; })) {
        staff.blocks.clear();
    }
}

const Frame* FrameStore::Find(const FrameKey& key) const {
    const Block* block = BlockOf(key.staff, key.measure);
    if (!block) {
        return nullptr;
    }
    const std::size_t at = block->IndexOf(key);
    return at < block->frames.size() ? &block->frames[at].second : nullptr;
}

Frame* FrameStore::Find(const FrameKey& key) {
    const Block* shared = BlockOf(key.staff, key.measure);
    // The read-only lookup runs first, so a miss never copies a shared block. After a hit the
    // index stays valid in the copy, because copying keeps the order of the frames.
    const std::size_t at = shared ? shared->IndexOf(key) : 0;
    if (!shared || at == shared->frames.size()) {
        return nullptr;
    }
    return &WritableBlockOf(key).frames[at].second;
}

Frame& FrameStore::Declare(const FrameKey& key) {
    Block& block = WritableBlockOf(key);
    const auto [first, end] = block.RangeOf(key.measure);
    std::size_t at = first;
    // The scan stops at the first layer not below key.layer, which keeps the layers sorted after
    // the insert.
    while (at < end && block.frames[at].first.layer < key.layer) {
        ++at;
    }
    if (at == end || block.frames[at].first.layer != key.layer) {
        // Frame numbers only need to be non-zero; after the last one they start again from 1.
        m_lastFrameNumber = m_lastFrameNumber == 0xFFFF ? 1 : static_cast<utwobyte>(m_lastFrameNumber + 1);
        block.frames.insert(block.frames.begin() + static_cast<std::ptrdiff_t>(at),
                            {key, Frame{.number = m_lastFrameNumber, .entries = {}}});
        block.Moved(key.measure, 1);
    }
    // Returns either the existing frame or the new one; the reference holds only until the store
    // next changes.
    return block.frames[at].second;
}

bool FrameStore::Erase(const FrameKey& key) {
    const Block* shared = BlockOf(key.staff, key.measure);
    // As in Find, a miss returns false without unsharing the block.
    const std::size_t at = shared ? shared->IndexOf(key) : 0;
    if (!shared || at == shared->frames.size()) {
        return false;
    }
    Block& block = WritableBlockOf(key);
    block.frames.erase(block.frames.begin() + static_cast<std::ptrdiff_t>(at));
    block.Moved(key.measure, -1);
    DropIfEmpty(key);
    return true;
}

void FrameStore::EraseAllLayers(twobyte staff, twobyte measure) {
    const Block* shared = BlockOf(staff, measure);
    if (!shared) {
        return;
    }
    const auto [first, end] = shared->RangeOf(measure);
    // An empty range returns before WritableBlockOf, so nothing is copied.
    if (first == end) {
        return;
    }
    // Layer 0 only locates the block; every layer in the range is erased.
    const FrameKey key{staff, measure, 0};
    Block& block = WritableBlockOf(key);
    block.frames.erase(block.frames.begin() + static_cast<std::ptrdiff_t>(first),
                       block.frames.begin() + static_cast<std::ptrdiff_t>(end));
    block.Moved(measure, -static_cast<std::ptrdiff_t>(end - first));
    DropIfEmpty(key);
}

ufourbyte FrameStore::NewEntryNumber() {
    // Pre-increment, so the first number handed out is 1.
    return ++m_lastEntryNumber;
}

void FrameStore::NoteEntryNumber(ufourbyte number) {
    // Never lowers the counter, so numbers already handed out are not issued again.
    m_lastEntryNumber = std::max(m_lastEntryNumber, number);
}

std::pair<int, int> FrameStore::BlockRange(const StaffBlocks& a, const StaffBlocks& b) {
    return NumbersOfEither(a.first, a.blocks, b.first, b.blocks);
}

std::pair<int, int> FrameStore::StaffRange(const FrameStore& other) const {
    return NumbersOfEither(m_firstStaff, m_staves, other.m_firstStaff, other.m_staves);
}

bool FrameStore::operator==(const FrameStore& other) const {
    const auto [firstStaff, endStaff] = StaffRange(other);
    // StaffAt yields an empty staff outside a store's range, so a staff present in only one store
    // is compared against nothing.
    for (int staff = firstStaff; staff < endStaff; ++staff) {
        const StaffBlocks& a = StaffAt(staff);
        const StaffBlocks& b = other.StaffAt(staff);
        const auto [first, end] = BlockRange(a, b);
        for (int number = first; number < end; ++number) {
            const Block* x = a.At(number);
            const Block* y = b.At(number);
            // Shared blocks are equal without a look inside.
            if (x != y && (!x || !y || *x != *y)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace fxengine
