// Entry cursors: which entries may share a beam, and the beam group that holds an entry.
#include <cstdint>

#include "FXBinding.h"
#include "FinPIBeam.h"
#include "FinPIDoc.h"
#include "FinPIEntryAnswers.h"
#include "FinPIEntryPtr.h"
#include "FinPIStaff.h"

bool FinPIEntryPtr::RestsInBeams() {
    return FinPIDoc(FXBinding::GetCurrentViriziDocument()).IncludeRestsInBeamGroup() != 0;
}

bool FinPIEntryPtr::StaffBeamsEntries(long globalPos) const {
    return StaffInPlace(Inst(), globalPos).JoinsBeams();
}

tbool FinPIEntryPtr::BeamMustStartHere() const {
    if (IsNull() || Entry()->duration >= kBeamableBelow || HasFlag(FX_ENTRY_BEAM_START, 0, 0)) {
        return 1;
    }
    return !StaffBeamsEntries(GlobalPos());
}

void FinPIEntryPtr::GetBeamSlots(short* first, short* last) const {
    *first = m_slot;
    *last = m_slot;
    if (IsNull() || Entry()->duration >= kBeamableBelow) {
        return;
    }
    // The search reads a few entry records and the staff at their places: cheaper than keeping its answer.
    FindBeamSlots(first, last);
}

tbool FinPIEntryPtr::IsInBeam() const {
    short first = 0;
    short last = 0;
    GetBeamSlots(&first, &last);
    return first != last;
}

void FinPIEntryPtr::TestBeam() const {
    short first = 0;
    short last = 0;
    GetBeamSlots(&first, &last);
}

FinPIBeam FinPIEntryPtr::Beam() const {
    short first = 0;
    short last = 0;
    GetBeamSlots(&first, &last);
    return BeamOf(first, last);
}

FinPIBeam FinPIEntryPtr::BeamOf(short first, short last) const {
    const FinPITGFPtr& frame = *this;
    return FinPIBeam(FinPIEntryPtr(first, frame), FinPIEntryPtr(last, frame));
}

FinPIUtil::enumSTEM_DIRECTION FinPIEntryPtr::GroupStemDirection(FinPIEntryAnswers& answers,
                                                                std::uint64_t era) const {
    short first = 0;
    short last = 0;
    GetBeamSlots(&first, &last);
    FinPIUtil::enumSTEM_DIRECTION direction = FinPIUtil::STEMDIR_UNKNOWN;
    // A group is worked out from its first and last entries alone: one that another entry of it has
    // worked out already serves, unless the search for it parked an error that working out would meet.
    if (!FinPIEntryAnswers::Keepable(era) ||
        !answers.FindGroupDirection(ID(), *TGF(), first, last, direction)) {
        direction = BeamOf(first, last).WorkOutGroupDirection();
    }
    // The search from the group's last entry, when it is of this entry's voice, passes back over the same
    // entries and stops where this one's did: it finds the same group, and so the same direction, which is
    // kept for it (a tuplet asks about its first and last entries). A voice-2 entry that no entry launched
    // may follow a voice-1 entry in its group, but its own search does not reach back past it.
    if (last != m_slot && FinPIEntryAnswers::Keepable(era) &&
        (TGF()->entries[last].flags & FX_ENTRY_VOICE2) == (Entry()->flags & FX_ENTRY_VOICE2)) {
        answers.KeepStemDirection(ID(), *TGF(), last, era, direction);
    }
    return direction;
}
