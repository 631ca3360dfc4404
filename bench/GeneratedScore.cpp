/*
 * Builds the scores for the benchmarks through the simulator. One builder fills two layers of
 * every staff and measure with fixed music strings. The other first sets each staff's
 * beams-across-barlines flag in its staff record, then fills one layer and updates the layout.
 */
#include "GeneratedScore.h"

#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"

namespace {

// Beamed in fours, and quarters of which the first starts a beam of its own.
constexpr const char* kEighths = "e0 e1 =e2 e3 e4 e5 =e6 e0";
constexpr const char* kQuarters = "[q-4 q-3 q-2 q-1";
// A pair of eighths at each end of the measure.
constexpr const char* kPairsAtTheBarlines = "e3 e4 q2 q1 e0 e1";

}  // namespace

utwobyte GenerateScore(twobyte staves, twobyte measures) {
    const utwobyte document = FXSim_NewDocument("Generated", staves, measures);
    for (twobyte staff = 1; staff <= staves; ++staff) {
        for (twobyte measure = 1; measure <= measures; ++measure) {
            // Staff is the outer loop and measure the inner one, so frames are created staff by
            // staff. Layer 0 gets eighths and layer 1 gets quarters.
            FXSim_SetMusic(document, staff, measure, 0, kEighths);
            FXSim_SetMusic(document, staff, measure, 1, kQuarters);
        }
    }
    return document;
}

utwobyte GenerateBarlineBeamScore(twobyte staves, twobyte measures) {
    const utwobyte document = FXSim_NewDocument("Barline Beams", staves, measures);
    for (twobyte staff = 1; staff <= staves; ++staff) {
        EDTStaffSpec2012 spec{};
        EDataID id{};
        id.other.cmper1 = static_cast<CMPER>(staff);
        // The staff record is loaded whole, one flag is set in it and it is saved back, so its
        // other fields stay as they were.
        ufourbyte size = sizeof spec;
        FX_LoadEData(EDTStaffSpec2012_TAG, &id, &spec, &size, EDTStaffSpec2012_VERSION);
        spec.flags3 |= FX_STAFF3_BEAMS_ACROSS_BARLINES;
        FX_SaveEData(EDTStaffSpec2012_TAG, &id, &spec, sizeof spec, EDTStaffSpec2012_VERSION);
        for (twobyte measure = 1; measure <= measures; ++measure) {
            FXSim_SetMusic(document, staff, measure, 0, kPairsAtTheBarlines);
        }
    }
    FXSim_UpdateLayout(document);
    return document;
}
