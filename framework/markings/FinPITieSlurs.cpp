// Whether a slur starts or ends on a tie's notes, or on the notes of its tie chain.
#include "FinPITie.h"

namespace {

// Walks a tie chain from start, backwards over tie ends or forwards over tie starts, and answers whether
// an entry on the way meets atEntry; with needFlag the note found must also carry that flag.
template <class Test>
tbool WalkChain(const FinPINotePtr& start, bool forwards, short followChain, unsigned long needFlag,
                Test atEntry, FinPINotePtr& found) {
    const unsigned long continues = forwards ? FX_NOTE_TIE_START : FX_NOTE_TIE_END;
    FinPINotePtr current = start;
    while (true) {
        if (atEntry(current) && (needFlag == 0 || current.HasFlag(needFlag, 0))) {
            found = start;
            return 1;
        }
        if (!followChain || !current.IsValidNote() || !current.HasFlag(continues, 0)) {
            return 0;
        }
        current = forwards ? current.TiedToNote() : current.TiedFromNote();
    }
}

}  // namespace

tbool FinPITie::DoesSlurStartHere(short followChain, short atFarEnd, FinPINotePtr& found) const {
    const auto slurStarts = [](const FinPINotePtr& note) { return note.SlurStartsHere(); };
    if (!atFarEnd) {
        if (m_isEnd && !followChain) {
            return 0;
        }
        const FinPINotePtr start = m_isEnd ? m_note.TiedFromNote() : m_note;
        return WalkChain(start, false, followChain, 0, slurStarts, found);
    }
    const FinPINotePtr start = m_isEnd ? m_note : m_note.TiedToNote();
    return WalkChain(start, true, followChain, FX_NOTE_TIE_END, slurStarts, found);
}

tbool FinPITie::DoesSlurEndHere(short followChain, short atNearEnd, FinPINotePtr& found) const {
    const auto slurEnds = [](const FinPINotePtr& note) { return note.SlurEndsHere(); };
    if (!atNearEnd) {
        const FinPINotePtr start = m_isEnd ? m_note : m_note.TiedToNote();
        return WalkChain(start, true, followChain, 0, slurEnds, found);
    }
    if (m_isEnd && !followChain) {
        return 0;
    }
    const FinPINotePtr start = m_isEnd ? m_note.TiedFromNote() : m_note;
    return WalkChain(start, false, followChain, FX_NOTE_TIE_START, slurEnds, found);
}
