// What a document knows of its measures besides their 'SOMS' records: the key of each measure and the
// time signatures that single staves have of their own.
#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "FXTypes.h"

namespace fxengine {

struct TimeSignature {
    utwobyte beats = 0;
    utwobyte beatLength = 0;  // EDU
    // Whether a measure of this time is short enough for a TimeEdu32; 65535 beats of 65535 EDU are not.
    bool Fits() const { return std::int64_t{beats} * beatLength <= INT32_MAX; }
    // Beats times beat length; a time that does not fit is held at the longest duration there is.
    TimeEdu32 Duration() const {
        return static_cast<TimeEdu32>(std::min<std::int64_t>(std::int64_t{beats} * beatLength, INT32_MAX));
    }
    auto operator<=>(const TimeSignature&) const = default;
};

// "65535 beats of 65535 EDU", for messages.
std::string TimeText(const TimeSignature& time);

// Key values: low byte the signed number of sharps (negative = flats), high byte 0 major, 1 minor.
inline constexpr twobyte kCMajor = 0;

class MeasureFacts {
public:
    // The key of the measure; C major where none was set.
    twobyte Key(twobyte measure) const;
    // Setting C major forgets the measure's entry, so equal facts hold equal entries.
    void SetKey(twobyte measure, twobyte key);

    // The staff's own time signature in the measure, nullptr when it follows the measure's.
    const TimeSignature* StaffTime(twobyte staff, twobyte measure) const;
    void SetStaffTime(twobyte staff, twobyte measure, TimeSignature time);
    void ClearStaffTime(twobyte staff, twobyte measure);

    template <class Visit>
    void ForEachKey(Visit visit) const {
        for (const auto& [measure, key] : m_keys) {
            visit(measure, key);
        }
    }
    template <class Visit>
    void ForEachStaffTime(Visit visit) const {
        for (const auto& [place, time] : m_staffTimes) {
            visit(place.first, place.second, time);
        }
    }

    bool operator==(const MeasureFacts&) const = default;

private:
    std::map<twobyte, twobyte> m_keys;
    std::map<std::pair<twobyte, twobyte>, TimeSignature> m_staffTimes;  // by (staff, measure)
};

// True for a key value a document can hold: -7..7 sharps, major or minor.
bool IsValidKey(twobyte key);

}  // namespace fxengine
