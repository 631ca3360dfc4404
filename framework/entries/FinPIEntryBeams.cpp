// Entry cursors: which entries may share a beam, and the beam group that holds an entry.
#include <utility>

#include "FXBinding.h"
#include "FinPIBeam.h"
#include "FinPIDoc.h"
#include "FinPIDocSwitch.h"
#include "FinPIEntryAnswers.h"
#include "FinPIEntryPtr.h"
#include "FinPIStaff.h"

namespace {
constexpr twobyte kBeamableBelow = 1024;
}  // namespace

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

tbool FinPIEntryPtr::IsBeamContinuable(short neighbourCall, short forward) const {
    if (IsNull()) {
        return 0;
    }
    const bool startTest = forward || !neighbourCall;
    const bool startsBeam = HasFlag(FX_ENTRY_BEAM_START, 0, 0);
    if (startTest && startsBeam) {
        return 0;
    }
    const bool beamable = Entry()->duration < kBeamableBelow;
    if ((IsNote() || RestsInBeams()) && IsVisible()) {
        return beamable;
    }
    // An excluded rest or an invisible entry can only stand inside a beam.
    if (startsBeam || m_slot == 0 || m_slot == EntryCount() - 1) {
        return 0;
    }
    if (!(neighbourCall && forward) && !PrevSameVEntry(1).IsBeamContinuable(1, 0)) {
        return 0;
    }
    if (startTest && !NextSameVEntry(1).IsBeamContinuable(1, 1)) {
        return 0;
    }
    return beamable;
}

void FinPIEntryPtr::GetBeamSlots(short* first, short* last) const {
    *first = m_slot;
    *last = m_slot;
    if (IsNull() || Entry()->duration >= kBeamableBelow) {
        return;
    }
    // The group depends on the frame's entries, the staff and the preferences only: every cursor on the
    // frame's handles shares the one found first.
    FinPIEntryAnswers& answers = EntryAnswers();
    if (answers.FindBeamSlots(ID(), *TGF(), m_slot, *first, *last)) {
        return;
    }
    const std::uint64_t era = FinPIEntryAnswers::Era();
    FindBeamSlots(first, last);
    if (FinPIEntryAnswers::Keepable(era)) {
        answers.KeepBeamSlots(ID(), *TGF(), m_slot, era, *first, *last);
    }
}

void FinPIEntryPtr::FindBeamSlots(short* first, short* last) const {
    const FinPIDocSwitch here(ID());
    const bool rests = RestsInBeams();

    // Back while the entries may be beamed; an entry that refuses only because it starts the beam
    // belongs to the group.
    FinPIEntryPtr scan = *this;
    bool stopped = false;
    short start = m_slot;
    for (;;) {
        start = scan.m_slot;
        if (!scan.IsBeamContinuable(0, 0)) {
            stopped = true;
            break;
        }
        scan.ToPrevSameVEntry(1);
        if (scan.IsNull()) {
            break;
        }
    }
    if (stopped && scan.m_slot != m_slot) {
        const bool startsGroup =
            (scan.IsNote() || rests) && scan.IsVisible() && scan.Entry()->duration < kBeamableBelow;
        if (!startsGroup) {
            start = scan.NextSameVEntry(1).m_slot;
        }
    }
    if (start < 0) {
        start = 0;
    }

    // Grace entries and main entries do not share a group.
    while (start < m_slot) {
        const FinPIEntryPtr candidate(start, static_cast<const FinPITGFPtr&>(*this));
        if (candidate.IsGrace() == IsGrace() && candidate.StaffBeamsEntries(candidate.GlobalPos())) {
            break;
        }
        const FinPIEntryPtr next = candidate.NextSameVEntry(1);
        start = next.IsNull() ? m_slot : next.m_slot;
    }
    *first = start;
    if (start == m_slot && ((!IsNote() && !rests) || !IsVisible() || !StaffBeamsEntries(GlobalPos()))) {
        return;
    }

    short end = m_slot;
    for (FinPIEntryPtr next = NextSameVEntry(1); !next.IsNull() && next.IsBeamContinuable(0, 0);
         next.ToNextSameVEntry(1)) {
        end = next.m_slot;
    }
    while (end > m_slot) {
        const FinPIEntryPtr candidate(end, static_cast<const FinPITGFPtr&>(*this));
        if (candidate.IsGrace() == IsGrace()) {
            break;
        }
        const FinPIEntryPtr previous = candidate.PrevSameVEntry(1);
        end = previous.IsNull() ? m_slot : previous.m_slot;
    }
    *last = end;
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
        direction = BeamOf(first, last).GetStemDirection(1);
        if (FinPIEntryAnswers::Keepable(era)) {
            answers.KeepGroupDirection(ID(), *TGF(), first, last, era, direction);
        }
    }
    // The search from the group's last entry, when it is of this entry's voice, passes back over the same
    // entries and stops where this one's did: it finds the same group, and so the same direction. Both are
    // kept for it (a tuplet asks about its first and last entries). A voice-2 entry that no entry launched
    // may follow a voice-1 entry in its group, but its own search does not reach back past it.
    if (last != m_slot && FinPIEntryAnswers::Keepable(era) &&
        (TGF()->entries[last].flags & FX_ENTRY_VOICE2) == (Entry()->flags & FX_ENTRY_VOICE2)) {
        answers.KeepBeamSlots(ID(), *TGF(), last, era, first, last);
        answers.KeepStemDirection(ID(), *TGF(), last, era, direction);
    }
    return direction;
}
