// The saved frames of entries of one document, keyed by staff, measure and layer. A layer of a staff
// and measure has a frame exactly when the store holds one (possibly without entries).
//
// Each staff's frames are kept in blocks of consecutive measures, sorted by key. Copies of the store
// share the blocks until one of them changes a block, which it then copies: the snapshot an edit takes of
// a large document copies no frames, and a change made afterwards copies one block. A frame is found
// without searching the whole store: the staff and the measure's block by index into arrays, then inside
// the block.
#pragma once

#include <compare>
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
        const FrameKey first{staff, measure, kFirstLayer};
        const Block* block = BlockOf(first);
        if (!block) {
            return;
        }
        for (auto at = LowerBound(*block, first);
             at != block->end() && at->first.staff == staff && at->first.measure == measure; ++at) {
            visit(at->first.layer, at->second);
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
                for (const auto& [key, frame] : *block) {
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
                for (auto& [key, frame] : *block) {
                    visit(key, frame);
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
    using Block = std::vector<std::pair<FrameKey, Frame>>;
    // The blocks of one staff, by block number from the first; a block without frames is null, a staff
    // without frames has no blocks.
    struct StaffBlocks {
        int first = 0;
        std::vector<std::shared_ptr<Block>> blocks;
        const Block* At(int number) const;
    };

    static constexpr twobyte kFirstLayer = INT16_MIN;

    // The block numbers either staff has blocks for, as [first, end).
    static std::pair<int, int> BlockRange(const StaffBlocks& a, const StaffBlocks& b);
    // The staff numbers either store has a place for, as [first, end).
    std::pair<int, int> StaffRange(const FrameStore& other) const;
    // The staff's blocks; none when the store has no place for the staff.
    const StaffBlocks& StaffAt(int staff) const;

    // Visits the frames that differ between two blocks of the same place, either of which may be null.
    template <class Visit>
    static void ForEachBlockDifference(const Block* mine, const Block* theirs, Visit& visit) {
        static const Block kNone;
        const auto keyOf = [](const auto& frame) { return frame.first; };
        ForEachByKey(
            mine ? *mine : kNone, theirs ? *theirs : kNone, keyOf, [&](const auto* a, const auto* b) {
                if (!a || !b || a->second != b->second) {
                    visit(a ? a->first : b->first, a ? &a->second : nullptr, b ? &b->second : nullptr);
                }
            });
    }

    // Where key is, or would go, in a block.
    static Block::const_iterator LowerBound(const Block& block, const FrameKey& key);
    static Block::iterator LowerBound(Block& block, const FrameKey& key);
    const Block* BlockOf(const FrameKey& key) const;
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
