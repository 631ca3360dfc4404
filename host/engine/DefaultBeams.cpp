/*
 * Marks which entries start a beam by default: a beamable entry starts one when the previous
 * non-grace entry of its voice was not beamable, or when it falls on a beat.
 */
#include "DefaultBeams.h"

#include "EntryFlags.h"

namespace fxengine {

std::vector<bool> DefaultBeamStarts(std::span<const EXENTRY> entries, TimeEdu32 beatLength) {
    std::vector<bool> starts(entries.size());
    bool previousBeamable[2] = {false, false};
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const EXENTRY& entry = entries[index];
        // A grace entry never starts a beam and leaves its voice's state unchanged.
        if (IsGrace(entry)) {
            continue;
        }
        bool& previous = previousBeamable[IsVoice2(entry) ? 1 : 0];
        const bool beamable = IsBeamable(entry);
        const TimeEdu32 elapsed = entry.elapsed;
        // A beat length of 0 puts nothing on a beat; with 1024, an elapsed 2048 is on one.
        const bool onBeat = beatLength > 0 && elapsed % beatLength == 0;
        starts[index] = beamable && (!previous || onBeat);
        previous = beamable;
    }
    return starts;
}

}  // namespace fxengine
