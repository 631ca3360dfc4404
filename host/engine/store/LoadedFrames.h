// The frame copies callers have loaded and not yet given back. Each copy is the caller's to change; the
// engine keeps its storage, so that a copy freed twice, or a pointer that was never a copy, is recognised
// instead of corrupting memory.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "FXFrames.h"
#include "FrameStore.h"

namespace fxengine {

struct LoadedFrame {
    EXTGF2005a frame{};  // what the caller holds a pointer to
    utwobyte document = 0;
    std::vector<EXENTRY> entries;
    std::vector<EXTUPLETINFO> tuplets;

    FrameKey Key() const { return {frame.staff, frame.measure, frame.layer}; }
    // Makes the copy blank again but for its entries, which the next load writes over; the arrays keep
    // their room.
    void Clear();
    // Points the caller's view at the arrays after they changed.
    void Publish();
};

class LoadedFrames {
public:
    // A new live copy of a blank frame, for the caller to fill, writing over what its entries hold, and
    // publish. A copy given back earlier is used again when there is one, the one given back last first:
    // its arrays keep their room, so loading frame after frame allocates nothing.
    LoadedFrame& Add();
    // nullptr for a pointer that is not a live copy.
    LoadedFrame* Find(const EXTGF2005a* frame);
    // False for a pointer that is not a live copy.
    bool Release(const EXTGF2005a* frame);
    // The slots made, less the free ones.
    std::size_t Count() const {
        return kFirstBlock * ((std::size_t{1} << m_blocks.size()) - 1) - m_free.size();
    }
    void Clear();

private:
    // A copy with its place in the slots.
    struct Slot : LoadedFrame {
        bool live = false;
    };

    // The live slot whose copy's frame is at frame; nullptr for any other pointer. The blocks are few: a
    // pointer is placed by its address, without a search among the copies, the copy found last first.
    Slot* LiveSlotOf(const EXTGF2005a* frame) const;

    // The slots, in blocks that never move, block n holding kFirstBlock << n of them.
    static constexpr std::size_t kFirstBlock = 16;
    std::vector<std::unique_ptr<Slot[]>> m_blocks;
    std::vector<Slot*> m_free;  // the slots not live, the one freed last at the back
    // The live copy added or found last, asked about again most often; nullptr once it is released.
    Slot* m_last = nullptr;
};

// The live copy behind a caller's pointer. Any other pointer is the caller's mistake: it is reported as
// such through the failure handler, naming the call, and nullptr comes back.
LoadedFrame* LiveCopyOrReport(LoadedFrames& frames, const char* call, const EXTGF2005a* frame);

}  // namespace fxengine
