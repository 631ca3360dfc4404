// Control interface: the keys of measures and the time signatures of single staves.
#include <cstdint>

#include "Engine.h"
#include "Export.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "MeasureFacts.h"

using namespace fxengine;

FX_EXPORT tbool FXSim_SetKeySig(utwobyte document, twobyte measure, twobyte key) {
    Document* target = TheEngine().documents.Find(document);
    // Measure numbers start at 1. A key that IsValidKey rejects leaves the facts unchanged.
    if (!target || measure < 1 || !IsValidKey(key)) {
        return 0;
    }
    target->Content().facts.SetKey(measure, key);
    return 1;
}

FX_EXPORT tbool FXSim_SetStaffTimeSig(utwobyte document, twobyte staff, twobyte measure, utwobyte beats,
                                      utwobyte beatLength) {
    Document* target = TheEngine().documents.Find(document);
    if (!target || staff < 1 || measure < 1) {
        return 0;
    }
    // Zero beats together with a zero beat length clears the staff's own time for that measure.
    // This succeeds even for a staff or measure that has no spec record.
    if (beats == 0 && beatLength == 0) {
        target->Content().facts.ClearStaffTime(staff, measure);
        return 1;
    }
    const TimeSignature time{.beats = beats, .beatLength = beatLength};
    const RecordStore& records = target->Content().records;
    // The call is refused for a single zero value, a signature that Fits refuses, or a staff or
    // measure with no spec record.
    if (beats == 0 || beatLength == 0 || !time.Fits() ||
        !records.Find(EDTStaffSpec2012_TAG, {.number = static_cast<std::uint32_t>(staff)}) ||
        !records.Find(EDTMeasureSpec2005_TAG, {.number = static_cast<std::uint32_t>(measure)})) {
        return 0;
    }
    target->Content().facts.SetStaffTime(staff, measure, time);
    return 1;
}
