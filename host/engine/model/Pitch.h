// Pitch arithmetic on the host's key values and notes. A key value holds the signed number of sharps
// (negative = flats) in its low byte and the mode (0 major, 1 minor) in its high byte; a note holds its
// diatonic step from the key's tonic and its alteration relative to the key signature.
#pragma once

#include <cstdint>

#include "FXFrames.h"
#include "FXTypes.h"

namespace fxengine {

// A diatonic step's place on the circle of fifths from C: C 0, D 2, E 4, F -1, G 1, A 3, B 5.
int FifthsOfStep(int step);
// The diatonic step (C = 0, within the octave above C) of the key's tonic.
int TonicStep(twobyte key);
// The key a staff shows for a concert key: a key-signature transposition (bit 0x2000 of the staff's
// transposition word, signed low byte the diatonic interval, signed bits 8-11 the chromatic adjustment)
// moves the key by the interval's fifths; any other staff shows the concert key.
twobyte WrittenKey(twobyte concertKey, std::uint16_t transposition);
// The MIDI number of a note read in a key, step 0 of C major being middle C (60); kept within 0..127.
twobyte MidiNumber(const EXNOTE& note, twobyte key);

}  // namespace fxengine
