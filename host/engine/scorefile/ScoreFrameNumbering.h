// The frame and entry numbers a version-2 score file leaves out. Frames are read in the order of staff,
// measure and layer; a frame without a written number gets the number after the previous frame's (1 for
// the first, 1 again after 65535), an entry without one the number after the previous entry's (1 for the
// first).
#pragma once

#include <optional>
#include <vector>

#include "FXFrames.h"
#include "FrameStore.h"

namespace fxengine {

class FrameNumbering {
public:
    utwobyte NextFrame() const { return m_lastFrame == 0xFFFF ? 1 : static_cast<utwobyte>(m_lastFrame + 1); }
    ufourbyte NextEntry() const { return m_lastEntry + 1; }
    void TookFrame(utwobyte number) { m_lastFrame = number; }
    void TookEntry(ufourbyte number) { m_lastEntry = number; }

private:
    utwobyte m_lastFrame = 0;
    ufourbyte m_lastEntry = 0;
};

// An elapsed position or actual duration a file gives because it is not what working out the timing gives.
struct TimingOverride {
    FrameKey key;
    std::size_t entry;
    std::optional<TimeEdu32> elapsed;
    std::optional<TimeEdu32> actualDuration;
};

}  // namespace fxengine
