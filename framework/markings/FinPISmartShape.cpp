/*
 * Wraps one smart shape record and keeps the host's per-measure records and measure flag in step
 * with its left and right measures. Load records the measures the shape spans in m_assignedStart
 * and m_assignedEnd, with 0 meaning unassigned. Commit compares those with the current ends: when
 * they differ, DeleteFromMeasures clears the old span and AssignToMeasures fills the new one.
 * AssignToMeasures writes a measure record for each measure spanned and a center record for each
 * inner measure. DeleteFromMeasures removes this shape's records and clears a measure's flag only
 * when that measure has no record left.
 */
#include "FinPISmartShape.h"

#include <cstring>

#include "FinPIDetailTemplate.h"
#include "FinPIDocSwitch.h"
#include "FinPIException.h"
#include "FinPIHostVersion.h"
#include "FinPIMeas.h"
#include "FinPISmartShapeMeasSimple.h"

namespace {

// One bit per slur type.
constexpr unsigned long kSlurTypes = 0x18303;
// This bound keeps the shift in IsSlur inside the mask.
constexpr twobyte kLastSlurType = 16;

// The measure flag (flags1, +8) of a measure that a smart shape passes through.
constexpr utwobyte kHasShapes = 0x2000;

// The middle part of a shape in an inner measure, {shape, center number, inci}.
using CenterShape = FinPIDetailTemplate<EDTCenterShape, EDTCenterShape_TAG, EDTCenterShape_VERSION>;

// Loads a measure and sets or clears its shapes flag; false when it does not load or commit.
bool MarkMeasure(int measure, bool hasShapes) {
    FinPIMeas meas(static_cast<CMPER>(measure));
    if (!meas.IsLoaded()) {
        return false;
    }
    // Only the kHasShapes bit changes, and the measure's other flag bits are kept.
    meas.flags1 = static_cast<utwobyte>(hasShapes ? meas.flags1 | kHasShapes : meas.flags1 & ~kHasShapes);
    return meas.Commit() != 0;
}

}  // namespace

FinPISmartShape::FinPISmartShape(utwobyte number) : FinPIOtherTemplate(number, 0) {
    if (FinPIHostVersion::Word() < kCurrentTagHostWord) {
        // Hosts before word 0x0900 keep shapes under the older tag, so the tag must be set before
        // Load.
        SetTag(kOldTag);
    }
    // With kNoShape, nothing is read and the object is left as constructed.
    if (number != kNoShape) {
        Load();
    }
}

void FinPISmartShape::Init(short) {
    FinPIOtherTemplate::Init(0);
    // Zero assigned measures mark the shape as not yet put into any measure.
    m_assignedStart = 0;
    m_assignedEnd = 0;
}

tbool FinPISmartShape::Load() {
    if (!FinPIOtherTemplate::Load()) {
        // A failed load resets the object, so the assigned measures are 0 again.
        Init(0);
        return 0;
    }
    // The loaded ends become the assigned span that Commit later compares against.
    m_assignedStart = static_cast<utwobyte>(leftMeasure);
    m_assignedEnd = static_cast<utwobyte>(rightMeasure);
    return 1;
}

tbool FinPISmartShape::Commit() {
    if (IsEmpty()) {
        // An empty shape is deleted: first its measures' records, which name it.
        if (m_assignedStart != 0 && m_assignedEnd != 0 && !DeleteFromMeasures()) {
            return 0;
        }
        return FinPIOtherTemplate::Commit();
    }
    // The span is copied before the base Commit, which may change these fields.
    const utwobyte start = m_assignedStart;
    const utwobyte end = m_assignedEnd;
    const tbool result = FinPIOtherTemplate::Commit();
    if (!result) {
        return result;
    }
    // A shape never assigned has nothing to remove and goes straight to assignment.
    if (start != 0 && end != 0) {
        if (static_cast<utwobyte>(leftMeasure) == start && static_cast<utwobyte>(rightMeasure) == end) {
            return result;
        }
        // The commit may have reloaded the shape: the measures it spanned before are the ones to clear.
        m_assignedStart = start;
        m_assignedEnd = end;
        if (!DeleteFromMeasures()) {
            return 0;
        }
    }
    // For example, a shape loaded over measures 3..5 whose right end moved to 7 has its records
    // removed from 3..5 and then written to 3..7.
    return AssignToMeasures();
}

tbool FinPISmartShape::Delete() {
    if (!DeleteFromMeasures()) {
        return 0;
    }
    return FinPIOtherTemplate::Delete();
}

tbool FinPISmartShape::IsSlur() const {
    // The type selects a bit of the mask: type 16 tests bit 16, while a type of -1 or 17 fails the
    // bound check before any shift.
    return shapeType >= 0 && shapeType <= kLastSlurType && ((kSlurTypes >> shapeType) & 1) != 0;
}

short FinPISmartShape::Direction() const {
    switch (shapeType) {
        case 1:
        case 9:
            return 1;
        case 0:
        case 8:
            return 2;
        case 15:
        case 16:
            return 0;
        default:
            return kNoDirection;
    }
}

tbool FinPISmartShape::IsEntryAttached() const {
    // The explicit flag always makes a shape entry-attached; on hosts from word 0x0900 on, the
    // note flag and the two entry types do too.
    if (flags & kEntryAttachedFlag) {
        return 1;
    }
    return FinPIHostVersion::Word() >= kCurrentTagHostWord &&
                   ((flags & kNoteAttachedFlag) || shapeType == kEntryTypeA || shapeType == kEntryTypeB)
               ? 1
               : 0;
}

void FinPISmartShape::SetLeftEndpoint(short staff, short measure, ufourbyte value, short noteID) {
    leftStaff = staff;
    leftMeasure = measure;
    leftValue = value;
    leftNoteID = noteID;
}

void FinPISmartShape::SetRightEndpoint(short staff, short measure, ufourbyte value, short noteID) {
    rightStaff = staff;
    rightMeasure = measure;
    rightValue = value;
    rightNoteID = noteID;
}

tbool FinPISmartShape::AssignToMeasures() {
    const FinPIDocSwitch here(DocumentID());
    const CMPER number = Cmper1();
    // The span is inclusive: for measures 2..4, all three get a record and the flag.
    for (int m = leftMeasure; m <= rightMeasure; ++m) {
        if (!MarkMeasure(m, true)) {
            return 0;
        }
        twobyte center = 0;
        // Only measures strictly between the ends get a center part, and end measures record
        // center 0.
        if (m > leftMeasure && m < rightMeasure) {
            CenterShape part(number, FinPIViriziData::kNewCmper, 0);
            std::memcpy(part.shapeWords, words20, sizeof part.shapeWords);
            if (!part.Commit()) {
                return 0;
            }
            // The center number stored is the new center record's Cmper2, or 0 when that record
            // did not load.
            center = part.IsLoaded() ? static_cast<twobyte>(part.Cmper2()) : 0;
        }
        FinPISmartShapeMeasSimple record(static_cast<CMPER>(m), FinPIViriziData::kNewInci);
        record.shapeNumber = static_cast<twobyte>(number);
        record.centerShapeNumber = center;
        if (!record.Commit()) {
            return Raise(FinPICreateEDataFailed("FinPISmartShape::AssignToMeasures", record.Tag()));
        }
    }
    // Once every measure is written, the current ends become the span that Commit and
    // DeleteFromMeasures use.
    m_assignedStart = static_cast<utwobyte>(leftMeasure);
    m_assignedEnd = static_cast<utwobyte>(rightMeasure);
    return 1;
}

tbool FinPISmartShape::DeleteFromMeasures() {
    // A shape with no assigned span cannot be removed, so Commit checks the span before calling
    // this.
    if (m_assignedStart == 0 || m_assignedEnd == 0) {
        return Raise(FinPIAppError("FinPISmartShape::DeleteFromMeasures", "Original measures are zero."));
    }
    const FinPIDocSwitch here(DocumentID());
    const CMPER number = Cmper1();
    for (int m = static_cast<twobyte>(m_assignedStart); m <= static_cast<twobyte>(m_assignedEnd); ++m) {
        FinPISmartShapeMeasSimple record(static_cast<CMPER>(m), 0);
        // Only the record naming this shape is removed, and then the center part it pointed to.
        if (record.LoadForShapeID(number)) {
            const twobyte center = record.centerShapeNumber;
            if (!record.Delete()) {
                return Raise(FinPIDeleteEDataFailed("FinPISmartShape::DeleteFromMeasures", record.Tag()));
            }
            if (center != 0) {
                CenterShape part(number, static_cast<CMPER>(center), 0);
                if (!part.Delete()) {
                    return 0;
                }
            }
        }
        FinPISmartShapeMeasSimple first(static_cast<CMPER>(m), 0);
        // The flag is cleared only when the measure has no record left at inci 0, so other shapes
        // keep it set.
        if (!first.Load() && !MarkMeasure(m, false)) {
            return 0;
        }
    }
    // The span is cleared only after every measure succeeded, and an early return leaves it set.
    m_assignedStart = 0;
    m_assignedEnd = 0;
    return 1;
}
