// Where a smart shape's ends stand: their entries, positions and grace offsets, its duration, and the
// region it covers.
#include "FinPIDocSwitch.h"
#include "FinPIException.h"
#include "FinPIRegion.h"
#include "FinPISmartShape.h"

// Entry-attached shapes keep an entry number in leftValue and rightValue; other shapes keep an EDU
// position there and get a null entry here. The document switch makes the entry come from the
// shape's own document.
FinPIEntryPtr FinPISmartShape::EntryOf(ufourbyte value, short staff, short measure) const {
    if (!IsEntryAttached()) {
        return FinPIEntryPtr();
    }
    const FinPIDocSwitch here(DocumentID());
    return FinPIEntryPtr(static_cast<long>(value), staff, measure, static_cast<short>(DocumentID()));
}

FinPIEntryPtr FinPISmartShape::LeftEntry() const {
    return EntryOf(leftValue, leftStaff, leftMeasure);
}

FinPIEntryPtr FinPISmartShape::RightEntry() const {
    return EntryOf(rightValue, rightStaff, rightMeasure);
}

// A measure-attached shape's leftValue already is its EDU position. An entry-attached shape uses
// its entry's elapsed time, which is 0 when the entry is missing.
TimeEdu32 FinPISmartShape::LeftEDU() const {
    if (!IsEntryAttached()) {
        return static_cast<TimeEdu32>(leftValue);
    }
    const FinPIEntryPtr entry = LeftEntry();
    return entry.IsNull() ? 0 : entry.Entry()->elapsed;
}

TimeEdu32 FinPISmartShape::RightEDU() const {
    if (!IsEntryAttached()) {
        return static_cast<TimeEdu32>(rightValue);
    }
    const FinPIEntryPtr entry = RightEntry();
    // A missing right entry counts as the end of its measure.
    if (entry.IsNull()) {
        const FinPIDocSwitch here(DocumentID());
        return static_cast<TimeEdu32>(GetMeasureDuration(0, rightMeasure));
    }
    return entry.Entry()->elapsed;
}

long FinPISmartShape::LeftGraceDura() const {
    return IsEntryAttached() ? LeftEntry().GraceEllDur() : 0;
}

long FinPISmartShape::RightGraceDura() const {
    return IsEntryAttached() ? RightEntry().GraceEllDur() : 0;
}

// Right position minus left position, plus the full length of every measure from leftMeasure up to
// rightMeasure but not including it. Example: left at 480 in measure 2 and right at 240 in measure
// 4, with measures 2 and 3 of 1024 each, give 240 - 480 + 2048 = 1808.
TimeEdu32 FinPISmartShape::Dura() const {
    const FinPIDocSwitch here(DocumentID());
    long long total = static_cast<long long>(RightEDU()) - LeftEDU();
    for (int m = leftMeasure; m < rightMeasure; ++m) {
        total += GetMeasureDuration(0, static_cast<twobyte>(m));
    }
    return static_cast<TimeEdu32>(total);
}

tbool FinPISmartShape::ShapeSpansRegion(FinPIRegionView& out, const FinPIRegionView& in,
                                        short withEndEntry) const {
    const FinPIDocSwitch here(in.Document().ID());
    const twobyte leftSlot = in.Inst2Slot(leftStaff);
    const twobyte rightSlot = in.Inst2Slot(rightStaff);
    // If either staff has no slot in the region (slot below 1), the function returns 0 and out is
    // left unset.
    if (leftSlot < 1 || rightSlot < 1) {
        return 0;
    }
    EREGION points{};
    points.start.instrumentList = in.Region().start.instrumentList;
    points.start.slot = leftSlot;
    points.start.measure = leftMeasure;
    points.start.position = LeftEDU();
    points.end.instrumentList = in.Region().start.instrumentList;
    points.end.slot = rightSlot;
    points.end.measure = rightMeasure;
    points.end.position = RightEDU();
    // For entry-attached shapes the end is pushed into the end entry. Without withEndEntry it
    // moves by one EDU; with it, by the entry's duration less one. So an end entry of 1024 EDUs at
    // position 0 ends the region at 1023.
    if (IsEntryAttached()) {
        if (!withEndEntry) {
            points.end.position = RightEDU() + 1;
        } else {
            const FinPIEntryPtr end = RightEntry();
            const TimeEdu32 duration = end.IsNull() ? 0 : end.Entry()->actualDuration;
            if (duration >= 2) {
                points.end.position += duration - 1;
            }
        }
    }
    out.SetPoints(points, in.Document());
    return 1;
}

// True only when the spanned region, end entry included, lies wholly inside region.
tbool FinPISmartShape::IsShapeInRegion(const FinPIRegion& region) const {
    FinPIRegion spanned;
    return ShapeSpansRegion(spanned, region, 1) && region.ContainsRegion(spanned) ? 1 : 0;
}

// Only measure-attached shapes can take a region. Its start and end slots become staves, and its
// positions become the left and right values, with note IDs of 0. Errors are raised for an
// entry-attached shape, a different document, or a slot that maps to no staff.
tbool FinPISmartShape::SetToRegion(const FinPIRegionView& region) {
    constexpr const char* kName = "FinPISmartShape::SetToRegion";
    if (IsEntryAttached()) {
        return Raise(FinPIAppError(kName, "Attempted to set a note-attached shape to a region."));
    }
    if (region.Document().ID() != DocumentID()) {
        return Raise(FinPIAppError(kName, "Region document does not match shape document."));
    }
    const FinPIDocSwitch here(DocumentID());
    const EREGION& points = region.Region();
    const twobyte startStaff = region.Slot2Inst(points.start.slot);
    if (startStaff <= 0) {
        return Raise(FinPIAppError(kName, "Start Slot does not exist."));
    }
    const twobyte endStaff = region.Slot2Inst(points.end.slot);
    if (endStaff <= 0) {
        return Raise(FinPIAppError(kName, "End Slot does not exist."));
    }
    SetLeftEndpoint(startStaff, points.start.measure, static_cast<ufourbyte>(points.start.position), 0);
    SetRightEndpoint(endStaff, points.end.measure, static_cast<ufourbyte>(points.end.position), 0);
    return 1;
}
