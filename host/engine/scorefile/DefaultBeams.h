// Where beams start when nothing says otherwise: the rule the music notation of score files assumes.
#pragma once

#include "FXFrames.h"

namespace fxengine {

// A note entry shorter than a quarter that is not a grace note starts a beam when the previous entry of
// its voice that is not a grace note is no such note (or there is none), or when it sits on a beat: its
// elapsed position is a multiple of beatLength (the beat of the staff's time signature in the measure,
// 1024 in 4/4, 1536 in 6/8; 0 = no beats). No other entry starts a beam. The entries' elapsed positions
// must be worked out.
//
// The rule is applied entry by entry, in the frame's order.
class DefaultBeams {
public:
    explicit DefaultBeams(TimeEdu32 beatLength) : m_beatLength(beatLength) {}

    // Whether the next entry of the frame starts a beam by the rule.
    bool StartsBeam(const EXENTRY& entry);

private:
    TimeEdu32 m_beatLength;
    bool m_previousBeamable[2] = {false, false};  // of each voice
};

}  // namespace fxengine
