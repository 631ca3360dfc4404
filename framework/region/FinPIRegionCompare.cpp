// Comparison, adjacency and trimming of regions. Points compare as (measure, position); slots and
// instrument lists take no part, only the documents must agree.
#include "FinPIRegion.h"

namespace {

// Negative, zero or positive as a lies before, at or after b.
int Compare(const EMUSICPOINT& a, const EMUSICPOINT& b) {
    // Measure decides first and position only breaks ties, so (3, 0) lies after (2, 9999) whatever
    // the positions.
    if (a.measure != b.measure) {
        return a.measure < b.measure ? -1 : 1;
    }
    return a.position < b.position ? -1 : (a.position > b.position ? 1 : 0);
}

// Only measure and position are copied, so a trimmed point keeps its own slot and instrument list.
void MoveTo(EMUSICPOINT& point, const EMUSICPOINT& to) {
    point.measure = to.measure;
    point.position = to.position;
}

}  // namespace

// Regions of different documents are never compared: every test below returns 0 for them, and
// trimming leaves the region as it is.
tbool FinPIRegion::ValidRegionForComparison(const FinPIRegion& other) const {
    return m_document.ID() == other.m_document.ID();
}

// Both ends are inclusive, so a region ending at (4, 100) overlaps one starting at (4, 100).
tbool FinPIRegion::OverlapsRegion(const FinPIRegion& other) const {
    return ValidRegionForComparison(other) && Compare(m_region.start, other.m_region.end) <= 0 &&
           Compare(m_region.end, other.m_region.start) >= 0;
}

tbool FinPIRegion::ContainsRegion(const FinPIRegion& other) const {
    return ValidRegionForComparison(other) && Compare(m_region.start, other.m_region.start) <= 0 &&
           Compare(m_region.end, other.m_region.end) >= 0;
}

// Other must end after this region and its start must leave no gap for staff inst. Two or more
// measures later is a gap. In the next measure, this region must reach the measure's last EDU and
// other must start at position 0 or before. In the same measure, other may start at most one EDU
// later. An earlier measure means the regions overlap.
tbool FinPIRegion::RightAdjacentRegion(const FinPIRegion& other, twobyte inst) const {
    if (!ValidRegionForComparison(other) || Compare(other.m_region.end, m_region.end) <= 0) {
        return 0;
    }
    const EMUSICPOINT& end = m_region.end;
    const EMUSICPOINT& next = other.m_region.start;
    if (next.measure >= end.measure + 2) {
        return 0;
    }
    if (next.measure == end.measure + 1) {
        // With a measure of 4096 EDUs, lastEdu is 4095, so an end at 4095 or beyond meets a start
        // at 0 of the next measure.
        const long long lastEdu =
            static_cast<long long>(m_document.GetMeasureDuration(inst, end.measure)) - 1;
        return next.position <= 0 && end.position >= lastEdu;
    }
    if (next.measure == end.measure) {
        // An end at 480 meets a start at 481; a start at 482 leaves a one-EDU gap and fails.
        return end.position >= static_cast<long long>(next.position) - 1;
    }
    return 1;
}

// This is the mirror of RightAdjacentRegion: other must start earlier than this region and its end
// must reach this region's start with no gap, measured in the measure other ends in.
tbool FinPIRegion::LeftAdjacentRegion(const FinPIRegion& other, twobyte inst) const {
    if (!ValidRegionForComparison(other) || Compare(other.m_region.start, m_region.start) >= 0) {
        return 0;
    }
    const EMUSICPOINT& start = m_region.start;
    const EMUSICPOINT& previous = other.m_region.end;
    if (previous.measure <= start.measure - 2) {
        return 0;
    }
    if (previous.measure == start.measure - 1) {
        const long long lastEdu =
            static_cast<long long>(m_document.GetMeasureDuration(inst, previous.measure)) - 1;
        return start.position <= 0 && previous.position >= lastEdu;
    }
    if (previous.measure == start.measure) {
        return static_cast<long long>(start.position) - 1 <= previous.position;
    }
    return 1;
}

// Only the endpoints that lie outside other are moved in. Slots are untouched, and the result is 1
// for any regions of the same document.
tbool FinPIRegion::TrimToRegion(const FinPIRegion& other) {
    if (!ValidRegionForComparison(other)) {
        return 0;
    }
    if (Compare(m_region.start, other.m_region.start) < 0) {
        MoveTo(m_region.start, other.m_region.start);
    }
    if (Compare(m_region.end, other.m_region.end) > 0) {
        MoveTo(m_region.end, other.m_region.end);
    }
    return 1;
}

// The part of this region after other is kept, and only when the two overlap and this region
// continues other to the right; the new start is one EDU past other's end.
tbool FinPIRegion::TrimToRightRemainder(const FinPIRegion& other, twobyte inst) {
    if (!OverlapsRegion(other) || !other.RightAdjacentRegion(*this, inst)) {
        return 0;
    }
    EMUSICPOINT& start = m_region.start;
    MoveTo(start, other.m_region.end);
    // An end at or past the measure's duration, such as kEndOfMeasure, rolls to position 0 of the
    // next measure; otherwise the start moves one EDU later.
    if (start.position >= static_cast<TimeEdu32>(m_document.GetMeasureDuration(inst, start.measure))) {
        ++start.measure;
        start.position = 0;
    } else {
        ++start.position;
    }
    return 1;
}

// The part of this region before other is kept, under the same tests mirrored; the new end is one
// EDU before other's start.
tbool FinPIRegion::TrimToLeftRemainder(const FinPIRegion& other, twobyte inst) {
    if (!OverlapsRegion(other) || !other.LeftAdjacentRegion(*this, inst)) {
        return 0;
    }
    EMUSICPOINT& end = m_region.end;
    MoveTo(end, other.m_region.start);
    // Position 0 steps back to the end of the previous measure. At position 0 of measure 1 there
    // is none, so the end stays on other's start.
    if (end.position > 0) {
        --end.position;
    } else if (end.measure > 1) {
        --end.measure;
        end.position = kEndOfMeasure;
    }
    return 1;
}
