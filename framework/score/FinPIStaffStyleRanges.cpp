#include "FinPIStaffStyleRanges.h"

#include <algorithm>
#include <limits>

#include "FXRecords.h"
#include "FinPIOtherTemplate.h"
#include "FinPIStaff.h"

namespace {

using StyleAssignment =
    FinPIOtherTemplate<EDTStaffStyleAssign, EDTStaffStyleAssign_TAG, EDTStaffStyleAssign_VERSION>;

constexpr TimeEdu32 kEndOfMeasure = FinPIStaff::kEndOfMeasure;

}  // namespace

FinPIStaffStyleRanges::FinPIStaffStyleRanges(CMPER staff) {
    StyleAssignment range(staff, 0);
    for (tbool found = range.Load(); found; found = range.LoadNextInci()) {
        // The record's fields are packed: read them by value.
        const TimeEdu32 start = range.startPosition;
        const TimeEdu32 stop = range.endPosition;
        m_ranges.push_back({{range.startMeasure, start}, {range.endMeasure, stop}});
    }
}

FinPIStaffStyleRanges::Place FinPIStaffStyleRanges::StateLast(Place place) const {
    Place last{std::numeric_limits<twobyte>::max(), kEndOfMeasure};
    for (const Range& range : m_ranges) {
        if (range.first > place) {
            // The state stops before the style starts: at the end of the measure before when the style
            // starts a later measure at its beginning.
            const bool startsMeasure = range.first.measure > place.measure && range.first.position <= 0;
            const Place before = startsMeasure
                                     ? Place{static_cast<twobyte>(range.first.measure - 1), kEndOfMeasure}
                                     : Place{range.first.measure, range.first.position - 1};
            last = std::min(last, before);
        } else if (place <= range.last) {
            last = std::min(last, range.last);
        }
    }
    return last;
}

FinPIStaffStyleRanges::Place FinPIStaffStyleRanges::StateFirst(Place place) const {
    Place first{std::numeric_limits<twobyte>::min(), std::numeric_limits<TimeEdu32>::min()};
    for (const Range& range : m_ranges) {
        if (range.last < place) {
            // The state starts after the style stops: at the start of the next measure when the style
            // lasts to its measure's end.
            const Place after = range.last.position >= kEndOfMeasure
                                    ? Place{static_cast<twobyte>(range.last.measure + 1), 0}
                                    : Place{range.last.measure, range.last.position + 1};
            first = std::max(first, after);
        } else if (range.first <= place) {
            first = std::max(first, range.first);
        }
    }
    return first;
}

TimeEdu32 FinPIStaffStyleRanges::EndIn(Place last, twobyte measure) {
    return last.measure == measure ? last.position : kEndOfMeasure;
}
