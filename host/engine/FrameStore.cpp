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
    return static_cast<int>(measure) >> kBlockShift;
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

const FrameStore::Block* FrameStore::BlockOf(const FrameKey& key) const {
    const auto staff = m_staves.find(key.staff);
    return staff == m_staves.end() ? nullptr : staff->second.At(BlockNumber(key.measure));
}

FrameStore::Block& FrameStore::WritableBlockOf(const FrameKey& key) {
    StaffBlocks& staff = m_staves[key.staff];
    const int number = BlockNumber(key.measure);
    if (staff.blocks.empty()) {
        staff.first = number;
    } else if (number < staff.first) {
        staff.blocks.insert(staff.blocks.begin(), static_cast<std::size_t>(staff.first - number), nullptr);
        staff.first = number;
    }
    const auto index = static_cast<std::size_t>(number - staff.first);
    if (index >= staff.blocks.size()) {
        staff.blocks.resize(index + 1);
    }
    std::shared_ptr<Block>& block = staff.blocks[index];
    if (!block) {
        block = std::make_shared<Block>();
    } else if (block.use_count() > 1) {
        block = std::make_shared<Block>(*block);
    }
    return *block;
}

void FrameStore::DropIfEmpty(const FrameKey& key) {
    const auto staff = m_staves.find(key.staff);
    auto& blocks = staff->second.blocks;
    auto& block = blocks[static_cast<std::size_t>(BlockNumber(key.measure) - staff->second.first)];
    if (block->empty()) {
        block.reset();
    }
    if (std::ranges::none_of(blocks, [](const auto& kept) { return kept != nullptr; })) {
        m_staves.erase(staff);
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
        at = block.insert(at, {key, Frame{.number = m_lastFrameNumber, .entries = {}}});
    }
    return at->second;
}

bool FrameStore::Erase(const FrameKey& key) {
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
    const auto sameMeasure = [&](const auto& entry) {
        return entry.first.staff == staff && entry.first.measure == measure;
    };
    const Block* shared = BlockOf(first);
    if (!shared || std::ranges::none_of(*shared, sameMeasure)) {
        return;
    }
    Block& block = WritableBlockOf(first);
    const auto from = LowerBound(block, first);
    block.erase(from, std::find_if_not(from, block.end(), sameMeasure));
    DropIfEmpty(first);
}

ufourbyte FrameStore::NewEntryNumber() {
    return ++m_lastEntryNumber;
}

void FrameStore::NoteEntryNumber(ufourbyte number) {
    m_lastEntryNumber = std::max(m_lastEntryNumber, number);
}

std::pair<int, int> FrameStore::BlockRange(const StaffBlocks& a, const StaffBlocks& b) {
    const auto end = [](const StaffBlocks& blocks) {
        return blocks.first + static_cast<int>(blocks.blocks.size());
    };
    if (a.blocks.empty() || b.blocks.empty()) {
        const StaffBlocks& some = a.blocks.empty() ? b : a;
        return {some.first, end(some)};
    }
    return {std::min(a.first, b.first), std::max(end(a), end(b))};
}

bool FrameStore::operator==(const FrameStore& other) const {
    if (m_staves.size() != other.m_staves.size()) {
        return false;
    }
    for (auto mine = m_staves.begin(), theirs = other.m_staves.begin(); mine != m_staves.end();
         ++mine, ++theirs) {
        if (mine->first != theirs->first) {
            return false;
        }
        const StaffBlocks& a = mine->second;
        const StaffBlocks& b = theirs->second;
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
