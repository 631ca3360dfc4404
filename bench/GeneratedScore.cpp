#include "GeneratedScore.h"

#include "FXSim.h"

namespace {

// Beamed in fours, and quarters of which the first starts a beam of its own.
constexpr const char* kEighths = "e0 e1 =e2 e3 e4 e5 =e6 e0";
constexpr const char* kQuarters = "[q-4 q-3 q-2 q-1";

}  // namespace

utwobyte GenerateScore(twobyte staves, twobyte measures) {
    const utwobyte document = FXSim_NewDocument("Generated", staves, measures);
    for (twobyte staff = 1; staff <= staves; ++staff) {
        for (twobyte measure = 1; measure <= measures; ++measure) {
            FXSim_SetMusic(document, staff, measure, 0, kEighths);
            FXSim_SetMusic(document, staff, measure, 1, kQuarters);
        }
    }
    return document;
}
