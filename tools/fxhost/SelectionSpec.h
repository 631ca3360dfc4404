// The selection a user types on the command line: measures with optional beats, and staves (slots of the
// score's staff order), e.g. --measures 3-5 --staves 1-2, or --measures 3:2-5:3 (beat 2 of measure 3
// through beat 3 of measure 5).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "FXTypes.h"

struct MeasurePoint {
    twobyte measure = 0;
    double beat = 0;  // 1-based; 0 = the measure's start (for a range start) or end (for a range end)
};

struct SelectionSpec {
    MeasurePoint first;
    MeasurePoint last;
    twobyte firstStaff = 1;
    twobyte lastStaff = 0;  // 0 = the last staff
};

// Parses "M", "M-N", "M:B-N:B" (beats may have a fraction, 2.5); nothing with the reason on failure.
std::optional<SelectionSpec> ParseMeasures(const std::string& text, std::string& error);
// Parses "S" or "S-T" into the selection's staves; false with the reason on failure.
bool ParseStaves(const std::string& text, SelectionSpec& spec, std::string& error);

// A measure's time signature: beats of beatLength EDU each; a beat length of 0 when the measure does not
// exist.
struct MeasureTime {
    TimeEdu32 beatLength = 0;
    long beats = 0;
};

// The region of the score's staff order (list 0) that the selection names, each end at a whole EDU inside
// its measure; a beat past its measure's end, or a start that rounds to it, is refused. measureTime gives a
// measure's time signature; staffCount the number of slots.
std::optional<EREGION> ToRegion(const SelectionSpec& spec,
                                const std::function<MeasureTime(twobyte)>& measureTime, twobyte staffCount,
                                std::string& error);
