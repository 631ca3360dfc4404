#include "GeneratedScore.h"

#include <vector>

#include "FXSim.h"

namespace {

std::vector<EXENTRY> Entries(twobyte count, twobyte duration, twobyte step) {
    std::vector<EXENTRY> entries(static_cast<std::size_t>(count));
    for (twobyte i = 0; i < count; ++i) {
        EXENTRY& entry = entries[static_cast<std::size_t>(i)];
        entry.duration = duration;
        entry.flags = FX_ENTRY_NOTE | (i % 4 == 0 ? FX_ENTRY_BEAM_START : 0);
        entry.noteCount = 1;
        entry.notes[0].harmLevel = static_cast<twobyte>(step + i % 7);
        entry.notes[0].noteID = 1;
    }
    return entries;
}

}  // namespace

utwobyte GenerateScore(twobyte staves, twobyte measures) {
    const utwobyte document = FXSim_NewDocument("Generated", staves, measures);
    const auto eighths = Entries(8, 512, 0);
    const auto quarters = Entries(4, 1024, -4);
    for (twobyte measure = 1; measure <= measures; ++measure) {
        for (twobyte staff = 1; staff <= staves; ++staff) {
            FXSim_SetFrame(document, staff, measure, 0, eighths.data(), static_cast<twobyte>(eighths.size()));
            FXSim_SetFrame(document, staff, measure, 1, quarters.data(),
                           static_cast<twobyte>(quarters.size()));
        }
    }
    return document;
}
