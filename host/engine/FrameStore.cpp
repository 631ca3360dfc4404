/*
 * Keeps FrameStore's frames in copy-on-write blocks. Staves are indexed from m_firstStaff, and
 * each staff has shared blocks of 32 measures indexed from its own first block number. Each block
 * is a vector of key and frame pairs sorted by key ordinal. Reads go through BlockOf and a search
 * inside the block and never copy anything. Every write first goes through WritableBlockOf, which
 * grows the arrays and creates or unshares the block before searching it. After an erase,
 * DropIfEmpty releases empty blocks. Equality and differences walk the union of both stores' staff
 * and block ranges and skip blocks the two stores share.
 */
#include "FrameStore.h"

#include <algorithm>
#include <span>
#include <utility>

#include "SortedSearch.h"

namespace fxengine {
namespace {

// A block holds the frames of 2^5 = 32 consecutive measures of one staff.
constexpr int kBlockShift = 5;

// Measures below 0 get blocks below 0.
int BlockNumber(twobyte measure) {
    // The right shift rounds toward minus infinity: measures 0 to 31 are block 0, 32 is block 1,
    // and -1 is block -1 rather than 0.
    return static_cast<int>(measure) >> kBlockShift;
}

// The element for number in an array of elements by number from first, the array grown (and first moved
// down) to hold it.
template <class Element>
Element& GrownToHold(std::vector<Element>& elements, int& first, int number) {
    if (elements.empty()) {
        // The first element fixes the origin.
        first = number;
    } else if (number < first) {
        // Growing downward inserts blank elements at the front: with first 5 and number 2, three
        // go in and first becomes 2.
        elements.insert(elements.begin(), static_cast<std::size_t>(first - number), Element{});
        first = number;
    }
    const auto index = static_cast<std::size_t>(number - first);
    if (index >= elements.size()) {
        elements.resize(index + 1);
    }
    // The reference points into the vector, so it holds only until that vector next grows.
    return elements[index];
}

// The numbers either of two arrays of elements by number (from first) has a place for, as [first, end).
template <class Element>
std::pair<int, int> NumbersOfEither(int firstA, const std::vector<Element>& a, int firstB,
                                    const std::vector<Element>& b) {
    const int endA = firstA + static_cast<int>(a.size());
    const int endB = firstB + static_cast<int>(b.size());
    // An empty array adds no range, so its leftover first is ignored: [3,5) and an empty array
    // give [3,5).
    if (a.empty() || b.empty()) {
        return a.empty() ? std::pair(firstB, endB) : std::pair(firstA, endA);
    }
    // [0,2) and [4,6) give [0,6); numbers in the gap find no element on either side.
    return {std::min(firstA, firstB), std::max(endA, endB)};
}

// Where key is, or would go, in a block.
std::ptrdiff_t PositionIn(std::span<const std::pair<FrameKey, Frame>> block, const FrameKey& key) {
    return static_cast<std::ptrdiff_t>(SortedPosition<false>(
        block, key.Ordinal(), [](const std::pair<FrameKey, Frame>& entry) { return entry.first.Ordinal(); }));
}

}  // namespace

FrameStore::Block::const_iterator FrameStore::LowerBound(const Block& block, const FrameKey& key) {
    return block.begin() + PositionIn(block, key);
}

FrameStore::Block::iterator FrameStore::LowerBound(Block& block, const FrameKey& key) {
    return block.begin() + PositionIn(block, key);
}

const FrameStore::Block* FrameStore::StaffBlocks::At(int number) const {
    const int index = number - first;
    return index >= 0 && index < static_cast<int>(blocks.size())
               ? blocks[static_cast<std::size_t>(index)].get()
               : nullptr;
}

const FrameStore::StaffBlocks& FrameStore::StaffAt(int staff) const {
    // Staves outside the array all map to one empty static, so callers get no blocks without
    // needing a null check.
    static const StaffBlocks kNone;
    const int index = staff - m_firstStaff;
    return index >= 0 && index < static_cast<int>(m_staves.size()) ? m_staves[static_cast<std::size_t>(index)]
                                                                   : kNone;
}

const FrameStore::Block* FrameStore::BlockOf(const FrameKey& key) const {
    return StaffAt(key.staff).At(BlockNumber(key.measure));
}

FrameStore::Block& FrameStore::WritableBlockOf(const FrameKey& key) {
    StaffBlocks& staff = GrownToHold(m_staves, m_firstStaff, key.staff);
    std::shared_ptr<Block>& block = GrownToHold(staff.blocks, staff.first, BlockNumber(key.measure));
    // A missing block is created, and one shared with another store is replaced by a private copy,
    // so the other store's frames stay unchanged.
    if (!block) {
        block = std::make_shared<Block>();
    } else if (block.use_count() > 1) {
        block = std::make_shared<Block>(*block);
    }
    return *block;
}

void FrameStore::DropIfEmpty(const FrameKey& key) {
    // Indexed directly, since this is only called after a write through WritableBlockOf on the
    // same key, so the staff and its block exist.
    auto& blocks = m_staves[static_cast<std::size_t>(key.staff - m_firstStaff)].blocks;
    auto& block = blocks[static_cast<std::size_t>(BlockNumber(key.measure) - StaffAt(key.staff).first)];
    if (block->empty()) {
        block.reset();
    }
    // A staff left with only null blocks loses its array, so its first no longer counts in
    // BlockRange.
    if (std::ranges::none_of(blocks, [](const auto& kept) { return kept != nullptr; })) {
        blocks.clear();
    }
}

const Frame* FrameStore::Find(const FrameKey& key) const {
    const Block* block = BlockOf(key);
    if (!block) {
        return nullptr;
    }
    const auto found = LowerBound(*block, key);
    return found != block->end() && found->first == key ? &found->second : nullptr;
}

Frame* FrameStore::Find(const FrameKey& key) {
    // The read-only lookup runs first so a miss neither creates nor unshares a block; a hit then
    // unshares the block, because the caller may change the frame.
    if (!std::as_const(*this).Find(key)) {
        return nullptr;
    }
    return &LowerBound(WritableBlockOf(key), key)->second;
}

Frame& FrameStore::Declare(const FrameKey& key) {
    Block& block = WritableBlockOf(key);
    auto at = LowerBound(block, key);
    if (at == block.end() || at->first != key) {
        // Frame numbers only need to be non-zero; after the last one they start again from 1.
        m_lastFrameNumber = m_lastFrameNumber == 0xFFFF ? 1 : static_cast<utwobyte>(m_lastFrameNumber + 1);
        // Inserting at the lower bound keeps the block sorted, and an existing frame is returned
        // without taking a new number.
        at = block.insert(at, {key, Frame{.number = m_lastFrameNumber, .entries = {}}});
    }
    return at->second;
}

bool FrameStore::Erase(const FrameKey& key) {
    // A miss returns before WritableBlockOf, which would otherwise create or copy a block for
    // nothing.
    if (!std::as_const(*this).Find(key)) {
        return false;
    }
    Block& block = WritableBlockOf(key);
    block.erase(LowerBound(block, key));
    DropIfEmpty(key);
    return true;
}

void FrameStore::EraseAllLayers(twobyte staff, twobyte measure) {
    const FrameKey first{staff, measure, kFirstLayer};
    // The layers of one staff and measure have adjacent ordinals, and kFirstLayer is the smallest
    // layer value, so they form one run that starts at the lower bound of first.
    const auto sameMeasure = [&](const auto& entry) {
        return entry.first.staff == staff && entry.first.measure == measure;
    };
    const Block* shared = BlockOf(first);
    // Checked on the read-only block first, so no block is copied when there is nothing to erase.
    if (!shared || std::ranges::none_of(*shared, sameMeasure)) {
        return;
    }
    Block& block = WritableBlockOf(first);
    const auto from = LowerBound(block, first);
    block.erase(from, std::find_if_not(from, block.end(), sameMeasure));
    DropIfEmpty(first);
}

ufourbyte FrameStore::NewEntryNumber() {
    // Pre-increment: a fresh store hands out 1 first, and each later number is one above the
    // highest noted or issued.
    return ++m_lastEntryNumber;
}

void FrameStore::NoteEntryNumber(ufourbyte number) {
    // Only ever raises the counter; noting a lower number has no effect.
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
    // A staff or block missing on one side reads as null, so a block holding frames on only one
    // side makes the stores unequal.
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
