// Large scores with an example's kind of content: the example's staves repeated over the given number of
// staves, and its measures over the given number of measures. Each staff's lines of music repeat its
// source staff's; time and key signatures repeat where they change; the records of entries and the frame
// holders' records are copied to every entry and every staff and measure that repeats theirs, and
// multimeasure rests and measure-number regions to the measures that repeat theirs; other records
// (preferences), the selection and the window's view state are kept once. The file is then opened and saved
// by the engine, so that it reads as the engine writes scores.
#pragma once

#include <string>

#include "FXTypes.h"

// Writes the score made from the example file to path. False, with the reason, when the example cannot be
// read or holds what cannot be repeated (frames in full form, lines that name their numbers).
bool WriteRepeatedExample(const std::string& example, twobyte staves, twobyte measures,
                          const std::string& path, std::string& error);
