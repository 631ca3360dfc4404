// Random but valid scores for the validator, written as score files (version 2) so that opening one runs
// the engine's reader: staves with their clefs and clef changes, time signatures and keys, both layers,
// voice-2 groups, tuplets, grace notes, chords, rests and ties, over enough measures for several systems
// and pages. The same seed gives the same score.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "FXTypes.h"

using Random = std::mt19937_64;

// A number drawn evenly from first to last, both included.
int Draw(Random& random, int first, int last);
// True with the given chance, in percent.
bool Chance(Random& random, int percent);

struct GeneratedScore {
    std::string text;  // the score file
    twobyte staves = 0;
    twobyte measures = 0;
};

GeneratedScore GenerateScore(Random& random);
