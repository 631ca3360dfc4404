// Large scores made for measuring, in 4/4: every staff of every measure holds a layer of eighths and a
// layer of quarters; or, for joins across barlines, one layer whose beam groups end and begin at every
// barline.
#pragma once

#include "FXTypes.h"

// Creates the document, lays it out and makes it current; returns its id. Frames are set staff by staff,
// so that their numbers run as a score file reads them.
utwobyte GenerateScore(twobyte staves, twobyte measures);

// Every measure of every staff ends with a pair of beamed eighths and begins with another, so a beam group
// can be joined across every barline, inside systems and at system breaks; the staves let beams cross
// barlines (staff flags 0x0010 and 0x0400 at +44). Made current, laid out; returns its id.
utwobyte GenerateBarlineBeamScore(twobyte staves, twobyte measures);
