// The marks of the music notation (MusicLine.h) for the flags of an entry and of a note that the line's
// shape does not give: an entry's flags and second flags as words after a '/', a note's as one character.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "FXFrames.h"

namespace fxengine {

struct MusicMark {
    std::uint32_t bit;
    std::string_view text;  // the word after '/' of an entry mark; the character of a note mark
};

// Bits of EXENTRY.flags, then of EXENTRY.secondFlags, each marked "/hidden" and the like, in the order a
// line writes them.
std::span<const MusicMark> EntryFlagMarks();
std::span<const MusicMark> SecondFlagMarks();
// Bits of EXNOTE.flags other than the ties: "!" and the like, in the order a line writes them.
std::span<const MusicMark> NoteFlagMarks();
// The note mark of the character; nullptr for none.
const MusicMark* NoteMarkOf(char c);

// The bits of EXENTRY.flags and EXNOTE.flags that a line gives by its shape: notes or "r", the voice-2
// group, "g", the tuplet, the beam marks; "~" and the worked-out tie end.
inline constexpr std::uint32_t kShapeEntryFlags = FX_ENTRY_NOTE | FX_ENTRY_LAUNCHES_VOICE2 | FX_ENTRY_VOICE2 |
                                                  FX_ENTRY_GRACE | FX_ENTRY_TUPLET_START |
                                                  FX_ENTRY_BEAM_START;
inline constexpr std::uint32_t kShapeNoteFlags = FX_NOTE_TIE_START | FX_NOTE_TIE_END;

// Before an entry's duration: hidden, its beam joined to a copy (FX_ENTRY_HIDDEN and
// FX_ENTRY2_BEAM_JOINED at once).
inline constexpr char kHiddenJoinedMark = '_';
// After an entry's notes, then its position offset: a copy (FX_ENTRY2_JOIN_COPY), numbered apart.
inline constexpr char kCopyMark = '@';

// The mark of the word or character; nullptr for none.
const MusicMark* MarkNamed(std::span<const MusicMark> marks, std::string_view text);

}  // namespace fxengine
