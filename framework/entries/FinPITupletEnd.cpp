// Tuplets: the last entry, the time modifier that finds it, and what the ends of the tuplet are.
#include <cmath>

#include "FinPIException.h"
#include "FinPITuplet.h"

namespace {

// A walked entry counts as past the end once its scaled onset is this close to the tuplet's span.
constexpr double kEndTolerance = 10;

}  // namespace

double FinPITuplet::EffectiveEVPUModifier() const {
    const EXENTRY* first = EntryPtr().Entry();
    if (!first || first->duration == 0) {
        return 0;
    }
    double modifier = static_cast<double>(first->actualDuration) / first->duration;
    const long span = Span(count, duration);
    const long refSpan = Span(refCount, refDuration);
    FinPITuplet other(EntryPtr(), -1);
    while (other.LoadNext()) {
        if (other.Inci() == Inci()) {
            continue;
        }
        const long otherSpan = Span(other.count, other.duration);
        const long otherRefSpan = Span(other.refCount, other.refDuration);
        // An empty tuplet has no ratio to take out.
        if (otherSpan == 0 || otherRefSpan == 0) {
            continue;
        }
        const bool inner = otherRefSpan < refSpan || (otherRefSpan == refSpan && otherSpan <= span &&
                                                      !(otherSpan == span && other.Inci() < Inci()));
        if (inner) {
            modifier /= static_cast<double>(otherRefSpan) / otherSpan;
        }
    }
    return modifier;
}

void FinPITuplet::GetEndEntrySlot() const {
    const FinPIEntryPtr& first = EntryPtr();
    if (const EXTUPLETINFO* info = first.GetTupletInfo(first.Slot(), Inci())) {
        m_endSlot = info->lastSlot;
        return;
    }
    const double modifier = EffectiveEVPUModifier();
    const long span = Span(count, duration);
    short found = -1;
    // Without a time modifier or a span there is nothing to measure the entries by. The walk stays in the
    // tuplet's frame: elapsed positions start again in the next measure.
    if (modifier != 0 && span != 0) {
        const long start = first.Entry()->elapsed;
        for (FinPIEntryPtr entry = first; !entry.IsNull(); entry = entry.NextSameVEntry(1)) {
            const double onset = std::round((entry.Entry()->elapsed - start) / modifier);
            if (onset > span - kEndTolerance) {
                break;
            }
            found = entry.Slot();
        }
    }
    m_endSlot = found;
    if (found < 0) {
        Raise(FinPIAppError("void FinPITuplet::GetEndEntrySlot() const",
                            "Unable to get end entry slot for tuplet."));
    }
}

short FinPITuplet::EndSlot() const {
    if (m_endSlot < 0) {
        GetEndEntrySlot();
    }
    return m_endSlot;
}

FinPIEntryPtr FinPITuplet::EndEntry() const {
    return FinPIEntryPtr(EndSlot(), static_cast<const FinPITGFPtr&>(EntryPtr()));
}

tbool FinPITuplet::IsEntryInTuplet(const FinPIEntryPtr& entry) const {
    const FinPIEntryPtr& first = EntryPtr();
    if (first.IsNull() || entry.IsNull() || !first.IsSame(entry)) {
        return 0;
    }
    return first.Slot() <= entry.Slot() && entry.Slot() <= EndSlot();
}

tbool FinPITuplet::IsInOneBeam() const {
    const FinPIEntryPtr& first = EntryPtr();
    if (first.IsNull()) {
        return 0;
    }
    short beamStart = 0;
    short beamEnd = 0;
    first.GetBeamSlots(&beamStart, &beamEnd);
    return first.Slot() >= beamStart && EndSlot() <= beamEnd;
}

tbool FinPITuplet::HasRestAtEndPoint() const {
    const FinPIEntryPtr& first = EntryPtr();
    if (first.IsNull()) {
        return 0;
    }
    if (!first.IsNote()) {
        return 1;
    }
    if (m_endSlot < 0) {
        return 0;
    }
    const FinPIEntryPtr end = EndEntry();
    return !end.IsNull() && !end.IsNote();
}

tbool FinPITuplet::EndNeedsIgnoreFormatOffset() const {
    const FinPIEntryPtr end = EndEntry();
    return !end.IsNote() || end.StemDirection(0) != FinPIUtil::STEMDIR_DOWN;
}

tbool FinPITuplet::EndsWithLongNoteValue() const {
    const FinPIEntryPtr end = EndEntry();
    return !end.IsNull() && end.Entry()->duration > duration;
}
