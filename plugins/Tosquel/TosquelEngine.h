// What the join engine's files share: the flag bits it reads and writes, and small steps on cursors.
#pragma once

#include "FXFrames.h"
#include "FinPI.h"
#include "FinPIEntryDetailMask.h"
#include "FinPIEntryPtr.h"
#include "FinPIException.h"

namespace tosquel {

constexpr short kThisFrame = 1;
constexpr twobyte kBeamableBelow = 1024;
// A note's accidental display bits, cleared or moved with a split half.
constexpr FLAG_32 kAccidentalShown = FX_NOTE_ACCIDENTAL_SHOWN;
constexpr FLAG_32 kAccidentalFrozen = FX_NOTE_ACCIDENTAL_FROZEN;
// The beam extension's flag for a break, and its first beam's bit.
constexpr utwobyte kExtensionBreaks = 0x0800;
constexpr utwobyte kFirstBeamBit = 0x0200;
// The kinds of entry detail that go with a moved entry.
constexpr FLAG_32 kMovedDetails = kDetailTuplets | kDetailArticulations | kDetailExpressions | kDetailLyrics |
                                  kDetailCrossStaff | kDetailSecondaryBeamAlts | kDetailSecondaryBeamBreaks |
                                  kDetailCustomStems | kDetailBeamStubDirection | kDetailFlags10And08 |
                                  kDetailAccidentalMods | kDetailNoteheadMods | kDetailTieStarts |
                                  kDetailTaggedTiesOnly | kDetailDotAlts;
// A tuplet's number and bracket placement bits, all clear on a split half's one-note tuplet.
constexpr utwobyte kTupletPlacementBits = 0x300F;

// Hosts above this version word keep the engine's bits of the second flag word.
inline bool KeepsSecondFlags() {
    return FinPI::HostVersionWord() > 0x06FF;
}

// Hosts below this version word only report an existing join.
inline bool RemovesJoins() {
    return FinPI::HostVersionWord() >= 0x0381;
}

inline short Sign(long value) {
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

// An error of the engine itself; false, so that a step can end with it.
inline tbool Fail(const char* function, const char* text) {
    return Raise(FinPIAppError(function, text));
}

// The cursor on an entry of a frame, found by its number; borrowed from the frame.
inline FinPIEntryPtr Retake(const FinPITGFPtr& frame, ufourbyte entryNumber) {
    const FinPITGFPtr borrowed = frame.Borrowed();
    return FinPIEntryPtr(borrowed.EntrySlot(static_cast<long>(entryNumber)), borrowed);
}

// Steps over grace entries of the same voice, backward or forward.
inline FinPIEntryPtr SkipGraces(FinPIEntryPtr entry, bool forward) {
    while (!entry.IsNull() && entry.IsGrace()) {
        entry = forward ? entry.NextSameVEntry(kThisFrame) : entry.PrevSameVEntry(kThisFrame);
    }
    return entry;
}

inline bool Beamable(const FinPIEntryPtr& entry) {
    return entry.Entry()->duration < kBeamableBelow;
}

inline void ChangeFlags(FinPIEntryPtr& entry, FLAG_32 clear, FLAG_32 set) {
    entry.Entry()->flags = (entry.Entry()->flags & ~clear) | set;
}

inline void ChangeSecondFlags(FinPIEntryPtr& entry, utwobyte clear, utwobyte set) {
    entry.Entry()->secondFlags = static_cast<utwobyte>((entry.Entry()->secondFlags & ~clear) | set);
}

}  // namespace tosquel
