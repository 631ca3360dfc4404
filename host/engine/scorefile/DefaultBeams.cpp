/*
 * Applies the default beam rule entry by entry, remembering per voice whether its last non-grace
 * entry was beamable; grace entries leave that memory untouched.
 */
#include "DefaultBeams.h"

#include "EntryFlags.h"

namespace fxengine {

bool DefaultBeams::StartsBeam(const EXENTRY& entry) {
    if (IsGrace(entry)) {
        return false;
    }
    bool& previous = m_previousBeamable[IsVoice2(entry) ? 1 : 0];
    const bool beamable = IsBeamable(entry);
    const TimeEdu32 elapsed = entry.elapsed;
    const bool onBeat = m_beatLength > 0 && elapsed % m_beatLength == 0;
    const bool starts = beamable && (!previous || onBeat);
    previous = beamable;
    return starts;
}

}  // namespace fxengine
