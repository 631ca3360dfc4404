/*
 * Keeps each loaded frame copy in a map keyed by the address of the copy's frame. That address is
 * what the caller receives, so finding it in the map shows the copy is still live. Release erases
 * the entry, and LiveCopyOrReport reports an unknown pointer through the failure handler.
 */
#include "LoadedFrames.h"

#include <string>

#include "Failures.h"

namespace fxengine {

void LoadedFrame::Publish() {
    // Empty vectors publish nullptr, and counts are cast to twobyte. This must run again after the
    // vectors change, because growing them can move their data.
    frame.entries = entries.empty() ? nullptr : entries.data();
    frame.entryCount = static_cast<twobyte>(entries.size());
    frame.tuplets = tuplets.empty() ? nullptr : tuplets.data();
    frame.tupletCount = static_cast<twobyte>(tuplets.size());
}

EXTGF2005a* LoadedFrames::Add(std::unique_ptr<LoadedFrame> copy) {
    copy->Publish();
    // The address stays valid after the move below, because the LoadedFrame itself stays on the
    // heap and only its owning unique_ptr moves into the map.
    EXTGF2005a* frame = &copy->frame;
    m_copies.emplace(frame, std::move(copy));
    return frame;
}

LoadedFrame* LoadedFrames::Find(const EXTGF2005a* frame) {
    const auto found = m_copies.find(frame);
    return found == m_copies.end() ? nullptr : found->second.get();
}

bool LoadedFrames::Release(const EXTGF2005a* frame) {
    return m_copies.erase(frame) > 0;
}

LoadedFrame* LiveCopyOrReport(LoadedFrames& frames, const char* call, const EXTGF2005a* frame) {
    LoadedFrame* copy = frames.Find(frame);
    if (!copy) {
        ReportFailure(std::string(call) + ": not a loaded frame (never loaded, or already freed)");
    }
    return copy;
}

}  // namespace fxengine
