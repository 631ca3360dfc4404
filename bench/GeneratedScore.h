// Large scores made for measuring: every staff of every measure holds a layer of eighths and a layer of
// quarters, in 4/4.
#pragma once

#include "FXTypes.h"

// Creates the document, lays it out and makes it current; returns its id. Frames are set staff by staff,
// so that their numbers run as a score file reads them.
utwobyte GenerateScore(twobyte staves, twobyte measures);
