// Note cursors: the notes a tie joins, found among the neighbouring entries by concert pitch and the
// tie flags.
#include "FinPINotePtr.h"

namespace {

// A note of entry equal in pitch to note and carrying the tie flag; a null cursor when none does.
FinPINotePtr TiedNoteIn(const FinPIEntryPtr& entry, const FinPINotePtr& note, unsigned long tieFlag) {
    const short slot = entry.EqualNoteSlot(note, tieFlag);
    return slot >= 0 ? FinPINotePtr(slot, entry) : FinPINotePtr();
}

}  // namespace

// A tie ends in the next entry (or, when that entry launches voice 2, in the one after it); from a grace
// note it may also end in a later grace note or in the first entry after the grace notes.
FinPINotePtr FinPINotePtr::TiedToNote() const {
    if (!IsValidNote()) {
        return FinPINotePtr();
    }
    for (FinPIEntryPtr entry = NextEntry(0); !entry.IsNull(); entry = entry.NextEntry(0)) {
        FinPINotePtr found = TiedNoteIn(entry, *this, FX_NOTE_TIE_END);
        if (found.IsNull() && entry.LaunchesVoice2()) {
            found = TiedNoteIn(entry.NextEntry(0), *this, FX_NOTE_TIE_END);
        }
        if (!found.IsNull()) {
            return found;
        }
        if (!IsGrace() || !entry.IsGrace()) {
            break;
        }
    }
    return FinPINotePtr();
}

// The walk goes back through this measure and the one before it, never further.
FinPINotePtr FinPINotePtr::TiedFromNote() const {
    if (!IsValidNote()) {
        return FinPINotePtr();
    }
    short measure = Meas();
    bool crossed = false;
    for (FinPIEntryPtr entry = PrevEntry(0); !entry.IsNull(); entry = entry.PrevEntry(0)) {
        if (entry.Meas() != measure) {
            if (crossed) {
                break;
            }
            crossed = true;
            measure = entry.Meas();
        }
        FinPINotePtr found = TiedNoteIn(entry, *this, FX_NOTE_TIE_START);
        if (!found.IsNull()) {
            return found;
        }
    }
    return FinPINotePtr();
}
