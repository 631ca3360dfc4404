// The entries at both sides of a barline that a join takes, and the test whether a barline can be joined.
#include <algorithm>

#include "FinPIStaff.h"
#include "Tosquel.h"
#include "TosquelEngine.h"

using namespace tosquel;

namespace {

// Short rests join a beam only on staves that beam them.
bool StaffBeamsRests(const FinPIEntryPtr& entry) {
    return entry.Staff().JoinsBeams() != 0;
}

}  // namespace

FinPIEntryPtr Tosquel::LastLeftEntry(const FinPITGFPtr& left) const {
    const FinPITGFPtr frame = left.Borrowed();
    const short end = frame.EntrySlotForDuraPosV1V2Check(frame.MeasDuration(), 0, 1, 0);
    return FinPIEntryPtr(end < 1 ? static_cast<short>(frame.EntryCount() - 1) : static_cast<short>(end - 1),
                         frame);
}

FinPIEntryPtr Tosquel::FirstRightEntry(const FinPITGFPtr& right) const {
    const FinPITGFPtr frame = right.Borrowed();
    FinPIEntryPtr first(0, frame);
    if (first.IsNull() || Beamable(first) || !first.LaunchesVoice2()) {
        return first;
    }
    FinPIEntryPtr next = first.NextEntry(kThisFrame);
    return !next.IsNull() && next.IsVoice2() ? next : first;
}

FinPIEntryPtr Tosquel::EffLastLeftEntry(const FinPITGFPtr& left, short* beams) const {
    FinPIEntryPtr last = SkipGraces(LastLeftEntry(left), false);
    if (last.IsNull()) {
        return last;
    }
    *beams = last.NumFlags();
    if (last.IsNote() || !Beamable(last) || !StaffBeamsRests(last)) {
        return last;
    }
    const bool secondaryOverRests = last.ExtendSecondaryBeamOverRests() != 0;
    for (FinPIEntryPtr entry = last; !entry.IsNull() && !entry.BeamMustStartHere();) {
        entry = entry.PrevSameVEntry(kThisFrame);
        if (entry.IsNull()) {
            break;
        }
        if (!entry.IsGrace()) {
            *beams = std::min<short>(*beams, secondaryOverRests ? entry.NumFlags() : 1);
            if (entry.IsNote()) {
                return entry;
            }
        }
    }
    *beams = last.NumFlags();
    return last;
}

FinPIEntryPtr Tosquel::EffFirstRightEntry(const FinPITGFPtr& right, short* beams) const {
    FinPIEntryPtr first = SkipGraces(FirstRightEntry(right), true);
    if (first.IsNull()) {
        return first;
    }
    *beams = first.NumFlags();
    if (first.IsNote() || !Beamable(first) || !StaffBeamsRests(first)) {
        return first;
    }
    const bool secondaryOverRests = first.ExtendSecondaryBeamOverRests() != 0;
    for (FinPIEntryPtr entry = first.NextSameVEntry(kThisFrame);
         !entry.IsNull() && !entry.BeamMustStartHere(); entry = entry.NextSameVEntry(kThisFrame)) {
        if (!entry.IsGrace()) {
            *beams = std::min<short>(*beams, secondaryOverRests ? entry.NumFlags() : 1);
            if (entry.IsNote()) {
                return entry;
            }
        }
    }
    *beams = first.NumFlags();
    return first;
}

tbool Tosquel::CanWeBeamToThisTGF(const FinPITGFPtr& right, const FinPITGFPtr& left) const {
    short beams = 0;
    const FinPIEntryPtr first = EffFirstRightEntry(right, &beams);
    const FinPIEntryPtr last = EffLastLeftEntry(left, &beams);
    for (const FinPIEntryPtr* entry : {&first, &last}) {
        if (entry->IsNull() || !entry->IsVisible() || !entry->IsNote() || !Beamable(*entry) ||
            !entry->Staff().JoinsBeams()) {
            return 0;
        }
    }
    const FinPIEntryPtr lastLeft = LastLeftEntry(left);
    if (lastLeft.Slot() != left.EntryCount() - 1) {
        return 0;
    }
    // The left measure must be full: its last entry in time ends at the measure's end.
    const FinPIEntryPtr timed = SkipGraces(lastLeft, false);
    const EXENTRY* entry = timed.Entry();
    return entry && entry->elapsed + entry->actualDuration == left.StaffMeasDuration() ? 1 : 0;
}
