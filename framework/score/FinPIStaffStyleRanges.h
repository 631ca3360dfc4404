// The ranges of a staff over which staff styles are assigned, read from the current document, and the
// span over which the staff state found at a place holds: the composite staff is the staff with the
// styles assigned there applied, so it stays the same from that place until a style starts or one in
// force stops, across barlines too.
#pragma once

#include <compare>
#include <vector>

#include "FXTypes.h"

class FinPIStaffStyleRanges {
public:
    // A place in the score, ordered as the score runs: a measure and a position in it (EDU).
    struct Place {
        twobyte measure;
        TimeEdu32 position;
        auto operator<=>(const Place&) const = default;
    };

    // The assignments of staff, in the order the host keeps them.
    explicit FinPIStaffStyleRanges(CMPER staff);

    // The last place at which the state in force at place still holds: the place before the first style
    // that starts after it, or the end of a style in force there, whichever comes first; the end of the
    // last measure when neither comes.
    Place StateLast(Place place) const;
    // The first place at which the state in force at place holds: the place after the last style that
    // stops before it, or the start of a style in force there, whichever comes last; the start of the
    // score when neither comes.
    Place StateFirst(Place place) const;
    // The last position of measure up to which a state that holds through last stays.
    static TimeEdu32 EndIn(Place last, twobyte measure);

private:
    struct Range {
        Place first;
        Place last;
    };
    std::vector<Range> m_ranges;
};
