// The frame copies callers have loaded and not yet given back. Each copy is the caller's to change; the
// engine keeps its storage, so that a copy freed twice, or a pointer that was never a copy, is recognised
// instead of corrupting memory.
#pragma once

#include <cstddef>
#include <map>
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
    // Points the caller's view at the arrays after they changed.
    void Publish();
};

class LoadedFrames {
public:
    // Takes the copy over and returns the pointer the caller receives.
    EXTGF2005a* Add(std::unique_ptr<LoadedFrame> copy);
    // nullptr for a pointer that is not a live copy.
    LoadedFrame* Find(const EXTGF2005a* frame);
    // False for a pointer that is not a live copy.
    bool Release(const EXTGF2005a* frame);
    std::size_t Count() const { return m_copies.size(); }
    void Clear() { m_copies.clear(); }

private:
    std::map<const EXTGF2005a*, std::unique_ptr<LoadedFrame>> m_copies;
};

// The live copy behind a caller's pointer. Any other pointer is the caller's mistake: it is reported as
// such through the failure handler, naming the call, and nullptr comes back.
LoadedFrame* LiveCopyOrReport(LoadedFrames& frames, const char* call, const EXTGF2005a* frame);

}  // namespace fxengine
