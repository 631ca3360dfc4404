// The saved frames of entries of one document, keyed by staff, measure and layer. A layer of a staff
// and measure has a frame exactly when the store holds one (possibly without entries).
//
// Each staff's frames are kept in blocks of consecutive measures, sorted by key. Copies of the store
// share the blocks until one of them changes a block, which it then copies: the snapshot an edit takes of
// a large document copies no frames, and a change made afterwards copies one block. A frame is found
// without a search: the staff, the measure's block and the measure's frames in the block by index into
// arrays, then its layer among the measure's few layers.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "FXFrames.h"
#include "FrameEntries.h"
#include "SortedMerge.h"

namespace fxengine {

struct FrameKey {
    twobyte staff = 0;
    twobyte measure = 0;
    twobyte layer = 0;  // 0-based
    auto operator<=>(const FrameKey&) const = default;

    // The key as one number, ordered as the keys are.
    std::uint64_t Ordinal() const {
        return std::uint64_t{Biased(staff)} << 32 | std::uint64_t{Biased(measure)} << 16 | Biased(layer);
    }

private:
    // A signed field moved to 0..65535 with its order kept.
    static std::uint16_t Biased(twobyte value) { return static_cast<std::uint16_t>(value ^ INT16_MIN); }
};

struct Frame {
    utwobyte number = 0;  // what the frame holder reports for the layer; never 0
    FrameEntries entries;
    bool operator==(const Frame&) const = default;
};

class FrameStore {
public:
    // A frame found or declared stays where it is until the store next changes.
    const Frame* Find(const FrameKey& key) const;
    Frame* Find(const FrameKey& key);
    // The frame at key, created without entries (under a fresh frame number) when there is none.
    Frame& Declare(const FrameKey& key);
    bool Erase(const FrameKey& key);
    // Removes the frames of every layer of the staff and measure.
    void EraseAllLayers(twobyte staff, twobyte measure);

    // A fresh entry number, unique in the document.
    ufourbyte NewEntryNumber();
    // Keeps fresh numbers above every number the store holds (after loading entries from a file).
    void NoteEntryNumber(ufourbyte number);

    // Visits the frames of the staff and measure in layer order, as visit(layer, frame).
    template <class Visit>
    void ForEachLayer(twobyte staff, twobyte measure, Visit visit) const {
        const Block* block = BlockOf(staff, measure);
        if (!block) {
            return;
        }
        const auto [first, end] = block->RangeOf(measure);
        for (std::size_t at = first; at < end; ++at) {
            visit(block->frames[at].first.layer, block->frames[at].second);
        }
    }

    // Visits the frames in key order.
    template <class Visit>
    void ForEach(Visit visit) const {
        for (const StaffBlocks& staff : m_staves) {
            for (const auto& block : staff.blocks) {
                if (!block) {
                    continue;
                }
                for (const auto& [key, frame] : block->frames) {
                    visit(key, frame);
                }
            }
        }
    }
    // Visits the frames in key order to change them; blocks another store shares are copied first.
    template <class Visit>
    void ForEach(Visit visit) {
        for (StaffBlocks& staff : m_staves) {
            for (auto& block : staff.blocks) {
                if (!block) {
                    continue;
                }
                if (block.use_count() > 1) {
                    block = std::make_shared<Block>(*block);
                }
                for (auto& [key, frame] : block->frames) {
                    visit(std::as_const(key), frame);
                }
            }
        }
    }

    // Visits the frames that differ from other's in key order, as visit(key, mine, theirs), either null
    // where only one store has the frame. Blocks both stores share are skipped unread.
    template <class Visit>
    void ForEachDifference(const FrameStore& other, Visit visit) const {
        const auto [firstStaff, endStaff] = StaffRange(other);
        for (int staff = firstStaff; staff < endStaff; ++staff) {
            const StaffBlocks& a = StaffAt(staff);
            const StaffBlocks& b = other.StaffAt(staff);
            const auto [first, end] = BlockRange(a, b);
            for (int number = first; number < end; ++number) {
                if (a.At(number) != b.At(number)) {
                    ForEachBlockDifference(a.At(number), b.At(number), visit);
                }
            }
        }
    }

    // The counters are bookkeeping, not content: handing out a number changes nothing a dump shows.
    bool operator==(const FrameStore& other) const;

private:
    // A block holds the frames of 2^kBlockShift consecutive measures of one staff.
    static constexpr int kBlockShift = 5;
    static constexpr std::size_t kBlockMeasures = std::size_t{1} << kBlockShift;

    // The frames of a block's measures in key order, and where each measure's frames end among them.
    struct Block {
        std::vector<std::pair<FrameKey, Frame>> frames;
        // By the measure's place in the block: the index after its last frame (after the frames of the
        // measures before it when it has none).
        std::array<std::uint32_t, kBlockMeasures> ends{};

        // The measure's frames, as indices [first, end) into frames.
        std::pair<std::size_t, std::size_t> RangeOf(twobyte measure) const {
            const std::size_t place = PlaceOf(measure);
            return {place == 0 ? 0 : ends[place - 1], ends[place]};
        }
        // The index of the frame at key; frames.size() when there is none.
        std::size_t IndexOf(const FrameKey& key) const;
        // Moves the ends of the measure and those after it by count frames inserted or (negative) removed.
        void Moved(twobyte measure, std::ptrdiff_t count);
        // The ends follow from the frames.
        bool operator==(const Block& other) const { return frames == other.frames; }
    };
    // The blocks of one staff, by block number from the first; a block without frames is null, a staff
    // without frames has no blocks.
    struct StaffBlocks {
        int first = 0;
        std::vector<std::shared_ptr<Block>> blocks;
        const Block* At(int number) const {
            const auto index = static_cast<std::size_t>(number - first);
            return index < blocks.size() ? blocks[index].get() : nullptr;
        }
    };

    // The block numbers either staff has blocks for, as [first, end).
    static std::pair<int, int> BlockRange(const StaffBlocks& a, const StaffBlocks& b);
    // The staff numbers either store has a place for, as [first, end).
    std::pair<int, int> StaffRange(const FrameStore& other) const;
    // The staff's blocks; none when the store has no place for the staff.
    const StaffBlocks& StaffAt(int staff) const {
        static const StaffBlocks kNone;
        const auto index = static_cast<std::size_t>(staff - m_firstStaff);
        return index < m_staves.size() ? m_staves[index] : kNone;
    }

    // Visits the frames that differ between two blocks of the same place, either of which may be null.
    template <class Visit>
    static void ForEachBlockDifference(const Block* mine, const Block* theirs, Visit& visit) {
        static const Block kNone;
        const auto keyOf = [](const auto& frame) { return frame.first; };
        ForEachByKey(mine ? mine->frames : kNone.frames, theirs ? theirs->frames : kNone.frames, keyOf,
                     [&](const auto* a, const auto* b) {
                         if (!a || !b || a->second != b->second) {
                             visit(a ? a->first : b->first, a ? &a->second : nullptr,
                                   b ? &b->second : nullptr);
                         }
                     });
    }

    // Measures below 0 get blocks below 0.
    static int BlockNumber(twobyte measure) { return static_cast<int>(measure) >> kBlockShift; }
    // The measure's place in its block.
    static std::size_t PlaceOf(twobyte measure) {
        return static_cast<std::size_t>(measure) & (kBlockMeasures - 1);
    }

    const Block* BlockOf(twobyte staff, twobyte measure) const {
        return StaffAt(staff).At(BlockNumber(measure));
    }
    // The block for key's place, created when there is none and copied first when another store shares it.
    Block& WritableBlockOf(const FrameKey& key);
    // Forgets the block of key when it holds no frame, and the staff when it has no block left.
    void DropIfEmpty(const FrameKey& key);

    // The staves by number from the first; a staff without frames has no blocks.
    int m_firstStaff = 0;
    std::vector<StaffBlocks> m_staves;
    ufourbyte m_lastEntryNumber = 0;
    utwobyte m_lastFrameNumber = 0;
};

}  // namespace fxengine
