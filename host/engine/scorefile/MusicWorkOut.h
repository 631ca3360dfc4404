// What a line of the music notation (MusicLine.h) leaves to its reader: the reader works it out from the
// entries, and the writer works it out the same way to know what a line need not say.
#pragma once

#include <span>

#include "FrameTiming.h"
#include "MusicLine.h"
#include "TagRecords.h"

namespace fxengine {

// Sets the tie-end flag of the note each tie ends at: the first note of the same step on the next entry of
// the tie's voice, or, for the steps tied in, on the first entry of each voice.
void WorkOutTieEnds(std::span<EXENTRY> entries, const TiedSteps& tiedIn);

// The tuplet one of the music's tuplets stands for: a new tuplet record of its ratio on its first entry.
NumberedTuplet LineTupletRecord(const Music& music, const MusicTuplet& tuplet);

// The elapsed positions and actual durations of the music's entries from the line alone, its tuplets
// as new tuplet records of their ratio.
void WorkOutLineTiming(Music& music);

// Whether the records give the entry of the number the first tuplet a line gave it (the last of given for
// its number), or none where the line gave none. When they do for every entry that starts a tuplet, the
// timing the records give the line's entries is the one the line works out.
bool RecordsKeepLineTuplet(const TagRecords& records, std::span<const NumberedTuplet> given,
                           ufourbyte number);

}  // namespace fxengine
