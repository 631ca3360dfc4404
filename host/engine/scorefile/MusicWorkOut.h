// What a line of the music notation (MusicLine.h) leaves to its reader: the reader works it out from the
// entries, and the writer works it out the same way to know what a line need not say.
#pragma once

#include <span>

#include "MusicLine.h"

namespace fxengine {

// Sets the tie-end flag of the note each tie ends at: the first note of the same step on the next entry of
// the tie's voice, or, for the steps tied in, on the first entry of each voice.
void WorkOutTieEnds(std::span<EXENTRY> entries, const TiedSteps& tiedIn);

// The elapsed positions and actual durations of the music's entries from the line alone, its tuplets
// as new tuplet records of their ratio.
void WorkOutLineTiming(Music& music);

}  // namespace fxengine
