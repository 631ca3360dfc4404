/*
 * Keeps each measure's key and any staff's own time signature, in sorted maps so that equal facts
 * compare equal.
 */
#include "MeasureFacts.h"

#include <cstdint>

namespace fxengine {

std::string TimeText(const TimeSignature& time) {
    return std::to_string(time.beats) + " beats of " + std::to_string(time.beatLength) + " EDU";
}

twobyte MeasureFacts::Key(twobyte measure) const {
    const auto found = m_keys.find(measure);
    // Measures without an entry read as C major, matching SetKey, which stores none for it.
    return found == m_keys.end() ? kCMajor : found->second;
}

void MeasureFacts::SetKey(twobyte measure, twobyte key) {
    if (key == kCMajor) {
        m_keys.erase(measure);
    } else {
        m_keys[measure] = key;
    }
}

const TimeSignature* MeasureFacts::StaffTime(twobyte staff, twobyte measure) const {
    const auto found = m_staffTimes.find({staff, measure});
    return found == m_staffTimes.end() ? nullptr : &found->second;
}

void MeasureFacts::SetStaffTime(twobyte staff, twobyte measure, TimeSignature time) {
    // Inserts or overwrites the staff's time in that measure.
    m_staffTimes[{staff, measure}] = time;
}

void MeasureFacts::ClearStaffTime(twobyte staff, twobyte measure) {
    m_staffTimes.erase({staff, measure});
}

bool IsValidKey(twobyte key) {
    // E.g. 0x01FD gives sharps -3 and mode 1, three flats minor; 0x0108 gives 8 sharps and is
    // refused.
    const auto sharps = static_cast<std::int8_t>(key & 0xFF);
    const int mode = (static_cast<utwobyte>(key) >> 8) & 0xFF;
    return sharps >= -7 && sharps <= 7 && (mode == 0 || mode == 1);
}

}  // namespace fxengine
