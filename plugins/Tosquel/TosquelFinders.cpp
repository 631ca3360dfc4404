// The entries at both sides of a barline that a join takes, and the test whether a barline can be joined.
#include <algorithm>
#include <utility>

#include "FinPIStaff.h"
#include "Tosquel.h"
#include "TosquelEngine.h"

using namespace tosquel;

namespace {

// Short rests join a beam only on staves that beam them.
bool StaffBeamsRests(const FinPIEntryPtr& entry) {
    return entry.Staff().JoinsBeams() != 0;
}

// The next entry of the same voice in the entry's beam group, forward or backward; null past the group's
// edge.
FinPIEntryPtr StepInGroup(const FinPIEntryPtr& entry, bool forward) {
    if (forward) {
        FinPIEntryPtr next = entry.NextSameVEntry(kThisFrame);
        return next.IsNull() || next.BeamMustStartHere() ? FinPIEntryPtr() : next;
    }
    return entry.BeamMustStartHere() ? FinPIEntryPtr() : entry.PrevSameVEntry(kThisFrame);
}

// From a group's entry at the barline, the first note inward (forward from the right measure's start,
// backward from the left measure's end), reached over short rests where the staff beams them; the end
// itself when it is a note, cannot be beamed, or no note follows in its group. beams receives the number
// of beams the join may carry.
FinPIEntryPtr EffectiveEnd(const FinPIEntryPtr& end, bool forward, short* beams) {
    if (end.IsNull()) {
        return end;
    }
    *beams = end.NumFlags();
    if (end.IsNote() || !Beamable(end) || !StaffBeamsRests(end)) {
        return end;
    }
    const bool secondaryOverRests = end.ExtendSecondaryBeamOverRests() != 0;
    for (FinPIEntryPtr entry = StepInGroup(end, forward); !entry.IsNull();
         entry = StepInGroup(entry, forward)) {
        if (!entry.IsGrace()) {
            *beams = std::min<short>(*beams, secondaryOverRests ? entry.NumFlags() : 1);
            if (entry.IsNote()) {
                return entry;
            }
        }
    }
    *beams = end.NumFlags();
    return end;
}

}  // namespace

FinPIEntryPtr Tosquel::LastLeftEntry(const FinPITGFPtr& left) const {
    FinPITGFPtr frame = left.Borrowed();
    const short end = frame.EntrySlotForDuraPosV1V2Check(frame.MeasDuration(), 0, 1, 0);
    const short slot = end < 1 ? static_cast<short>(frame.EntryCount() - 1) : static_cast<short>(end - 1);
    return FinPIEntryPtr(slot, std::move(frame));
}

FinPIEntryPtr Tosquel::FirstRightEntry(const FinPITGFPtr& right) const {
    FinPIEntryPtr first(0, right.Borrowed());
    if (first.IsNull() || Beamable(first) || !first.LaunchesVoice2()) {
        return first;
    }
    FinPIEntryPtr next = first.NextEntry(kThisFrame);
    return !next.IsNull() && next.IsVoice2() ? next : first;
}

FinPIEntryPtr Tosquel::EffLastLeftEntry(const FinPITGFPtr& left, short* beams) const {
    return EffLastLeftFrom(LastLeftEntry(left), beams);
}

FinPIEntryPtr Tosquel::EffLastLeftFrom(const FinPIEntryPtr& lastLeft, short* beams) const {
    return EffectiveEnd(SkipGraces(lastLeft, false), false, beams);
}

FinPIEntryPtr Tosquel::EffFirstRightEntry(const FinPITGFPtr& right, short* beams) const {
    return EffFirstRightFrom(FirstRightEntry(right), beams);
}

FinPIEntryPtr Tosquel::EffFirstRightFrom(const FinPIEntryPtr& firstRight, short* beams) const {
    return EffectiveEnd(SkipGraces(firstRight, true), true, beams);
}

Tosquel::BarlineEnds Tosquel::FindBarlineEnds(const FinPITGFPtr& right, const FinPITGFPtr& left) const {
    short beams = 0;
    BarlineEnds ends;
    ends.lastLeft = LastLeftEntry(left);
    ends.first = FirstRightEntry(right);
    ends.firstHalf = EffFirstRightFrom(ends.first, &beams);
    ends.lastHalf = EffLastLeftFrom(ends.lastLeft, &beams);
    return ends;
}

tbool Tosquel::CanWeBeamToThisTGF(const BarlineEnds& ends, const FinPITGFPtr& left) const {
    const FinPIEntryPtr& lastLeft = ends.lastLeft;
    for (const FinPIEntryPtr* entry : {&ends.firstHalf, &ends.lastHalf}) {
        if (entry->IsNull() || !entry->IsVisible() || !entry->IsNote() || !Beamable(*entry) ||
            !entry->Staff().JoinsBeams()) {
            return 0;
        }
    }
    if (lastLeft.Slot() != left.EntryCount() - 1) {
        return 0;
    }
    // The left measure must be full: its last entry in time ends at the measure's end.
    const FinPIEntryPtr timed = SkipGraces(lastLeft, false);
    const EXENTRY* entry = timed.Entry();
    return entry && entry->elapsed + entry->actualDuration == left.StaffMeasDuration() ? 1 : 0;
}
