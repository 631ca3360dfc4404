// Where each entry of a frame sits in time: its elapsed position (+136) and actual duration (+140).
#pragma once

#include <span>

#include "FXFrames.h"
#include "RecordStore.h"
#include "Tuplets.h"

namespace fxengine {

// Per voice: voice-1 entries run from 0 by actual duration; voice-2 entries run from the elapsed position
// of the voice-1 entry that launches them. Grace entries take no time and sit at the next non-grace
// entry of their voice. Inside a tuplet the actual positions are the notated ones scaled by the tuplet's
// ratio, rounded down, so that the tuplet as a whole takes exactly its actual time.
void RecomputeTiming(const RecordStore& records, std::span<EXENTRY> entries);

// A tuplet given apart from the records: the number of the entry it starts on, and its ratio.
struct NumberedTuplet {
    ufourbyte entryNumber;
    Tuplet tuplet;
};

// The same with the tuplets given instead of read from records: an entry that starts a tuplet takes the
// last of them given for its number, as if each had been saved in turn as the first record of its entry.
void RecomputeTiming(std::span<const NumberedTuplet> tuplets, std::span<EXENTRY> entries);

}  // namespace fxengine
