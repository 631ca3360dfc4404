// Random but valid scores for the validator, written as score files (version 2) so that opening one runs
// the engine's reader: staves with their clefs and clef changes (at barlines and inside measures), time
// signatures and keys, both layers, voice-2 groups, tuplets, grace notes, chords, rests and ties, beam
// extensions of the user's own, tuplet records with placements and options of their own, over enough
// measures for several systems and pages. The same seed gives the same score.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "FXTypes.h"

using Random = std::mt19937_64;

// A number drawn evenly from first to last, both included.
int Draw(Random& random, int first, int last);
// True with the given chance, in percent.
bool Chance(Random& random, int percent);

// Where a tuplet starts: its staff, measure, layer (0 the first) and its position in the measure (EDU).
struct TupletStart {
    int staff = 0;
    int measure = 0;
    int layer = 0;
    int position = 0;
};

struct GeneratedScore {
    std::string text;  // the score file
    twobyte staves = 0;
    twobyte measures = 0;
    std::vector<int> beatLengths;  // of each measure (EDU), from measure 1 at index 1
    int userExtensions = 0;        // entries with a beam extension of the user's own
    bool checksNotes = false;      // the document's notes-and-rests check is on
    // Tuplets whose record says an enhanced tuplet, steers the tuplet by bit 0x0001 or 0x0008 of its word
    // at +8, or places it in a mode other than 0 and 0x10: what tuplet positioning does not handle.
    std::vector<TupletStart> unhandledTuplets;
};

// With pageTexts, the score also has texts on its pages (on one page or on a range), in several fonts,
// some hidden; drawn after everything else, so that the rest of the score is the same without them.
GeneratedScore GenerateScore(Random& random, bool pageTexts = false);
