// Normalising points whose positions run past their measures, and moving a region to a new start.
#include "FXBinding.h"
#include "FinPIDocSwitch.h"
#include "FinPIEntryPtr.h"
#include "FinPIRegion.h"

// A position past its measure is carried into the following ones; for measures of 4096 EDUs,
// measure 2 at 5000 becomes measure 3 at 904. A position equal to the duration stays only with
// endAtMeasureEnd. Leaving the score fails unless stepBack is set.
tbool FinPIRegion::NormalizeEndpoint(EMUSICPOINT& point, tbool endAtMeasureEnd, tbool stepBack) const {
    FinPIDocSwitch current(m_document.ID());
    const bool forward = point.position >= 0;
    while (true) {
        const TimeEdu32 dura = DuraOfMeas(point.measure);
        // A duration below 1 means there is no measure here.
        if (dura < 1) {
            // Past the last measure (or before the first): only a step back can still place the point.
            if (!stepBack) {
                return 0;
            }
            // The direction is read before the loop, so a point that began negative and was parked
            // in measure 0 returns to position 0 of measure 1.
            if (!forward) {
                point.measure = static_cast<twobyte>(point.measure + 1);
                point.position = 0;
                return point.measure >= 1;
            }
            // A point that ran past the last measure lands on the last EDU of the measure before.
            point.measure = static_cast<twobyte>(point.measure - 1);
            const TimeEdu32 last = DuraOfMeas(point.measure);
            point.position = last - 1;
            return point.measure >= 1 && last >= 1;
        }
        if (point.position >= 0) {
            if (point.position < dura || (point.position == dura && endAtMeasureEnd)) {
                return 1;
            }
            point.position -= dura;
            ++point.measure;
        } else if (point.measure > 1) {
            // A negative position is carried backward by the duration of the measure it moves into, so
            // it never overshoots into a positive position beyond that measure.
            --point.measure;
            point.position += DuraOfMeas(point.measure);
        } else {
            // Parking in measure 0 makes the next pass meet a duration below 1 and settle there.
            point.measure = 0;
            point.position = 0;
        }
    }
}

// The region's slot span is kept: slot 3 with region slots 2 to 5 gives slot 6, mapped to its
// staff and back. No staff there gives 0.
twobyte FinPIRegion::EndSlotFrom(twobyte slot, utwobyte list) const {
    const twobyte endStaff =
        FXBinding::SlotToInst(static_cast<twobyte>(slot + (m_region.end.slot - m_region.start.slot)), list);
    return endStaff > 0 ? FXBinding::InstToSlot(endStaff, list) : twobyte{0};
}

// Both points are normalized on copies, so the region changes only when both succeed. The start
// never keeps a position at its measure's end.
tbool FinPIRegion::Normalize(tbool endAtMeasureEnd, tbool stepBack) {
    EMUSICPOINT start = m_region.start;
    EMUSICPOINT end = m_region.end;
    if (!NormalizeEndpoint(start, 0, stepBack) || !NormalizeEndpoint(end, endAtMeasureEnd, stepBack)) {
        return 0;
    }
    m_region.start = start;
    m_region.end = end;
    return 1;
}

// A failed normalization restores the old points and document. The frame and staff caches are
// disposed only on success.
tbool FinPIRegion::MoveRegion(const EMUSICPOINT& start, const EMUSICPOINT& end, const FinPIDoc& document,
                              bool normalize, tbool endAtMeasureEnd, tbool stepBack) {
    const EREGION saved = m_region;
    const FinPIDoc savedDocument = m_document;
    m_region.start = start;
    m_region.end = end;
    m_document = document;
    // The durations were cached for the old measures: normalising must read those of the new ones.
    DuraCacheDispose();
    if (normalize && !Normalize(endAtMeasureEnd, stepBack)) {
        m_region = saved;
        m_document = savedDocument;
        return 0;
    }
    TGFCacheDispose();
    InstCacheDispose();
    return 1;
}

// The region is moved to start at place's cursor slot and measure at pos, keeping its slot span
// and selected duration. A duration of 960 at pos 480 gives an end of 1439, normalized afterwards.
tbool FinPIRegion::ShiftRegionToStartAt(const FinPIRegionView& place, TimeEdu32 pos, tbool stepBack) {
    const utwobyte list = place.Region().start.instrumentList;
    const twobyte slot = place.CursorSlot();
    if (slot < 1) {
        return 0;
    }
    FinPIDocSwitch current(place.Document().ID());
    const twobyte endSlot = EndSlotFrom(slot, list);
    if (endSlot <= 0) {
        return 0;
    }
    // An end lying exactly at its measure's duration is kept at a measure end after the move.
    const tbool endAtMeasureEnd = m_region.end.position == DuraOfMeas(m_region.end.measure);
    const TimeEdu32 dura = SelectedDura();
    const twobyte meas = place.CursorMeas();
    return MoveRegion(EMUSICPOINT{list, slot, meas, pos}, EMUSICPOINT{list, endSlot, meas, dura + pos - 1},
                      place.Document(), true, endAtMeasureEnd, stepBack);
}

// Init comes first, so the document assigned afterwards is the one that stays.
void FinPIRegion::SetPoints(const EREGION& points, const FinPIDoc& document) {
    Init(&points);
    m_document = document;
}

// The region is moved to start on the entry's staff and position, keeping its slot span and
// selected duration.
tbool FinPIRegion::ShiftRegionToStartAt(const FinPIEntryPtr& entry, utwobyte list, tbool stepBack) {
    FinPIDocSwitch current(entry.ID());
    const twobyte slot = FXBinding::InstToSlot(entry.Inst(), list);
    if (slot <= 0) {
        return 0;
    }
    const twobyte endSlot = EndSlotFrom(slot, list);
    if (endSlot <= 0) {
        return 0;
    }
    const TimeEdu32 dura = SelectedDura();
    const TimeEdu32 pos = static_cast<TimeEdu32>(entry.GlobalPos());
    const EMUSICPOINT start{list, slot, entry.Meas(), pos};
    const EMUSICPOINT end{list, endSlot, entry.Meas(), dura + pos - 1};
    // Normalizing happens only when the end differs from the start, that is, when the selected
    // duration is not 1.
    return MoveRegion(start, end, FinPIDoc(entry.ID()), end.position != start.position, 0, stepBack);
}
