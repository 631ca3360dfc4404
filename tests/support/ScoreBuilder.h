// Small scores for framework and plug-in tests, built through the engine's control interface:
//   ScoreBuilder(2, 4).frame(1, 1, 0, "e e e e q q").build()
// A frame is written as a list of entries: s (sixteenth), e (eighth), q (quarter), h (half), w (whole),
// each optionally followed by r (a rest), 2 (voice 2), g (grace) or b (beam start), e.g. "eb e e2 qr".
#pragma once

#include <string>
#include <vector>

#include "FXFrames.h"

class ScoreBuilder {
public:
    ScoreBuilder(twobyte staves, twobyte measures) : m_staves(staves), m_measures(measures) {}

    ScoreBuilder& frame(twobyte staff, twobyte measure, twobyte layer, const std::string& entries);
    // Creates the document, current, with its frames; returns its id.
    utwobyte build() const;

    // The entries a frame description stands for (entry numbers 0, to be assigned by the engine).
    static std::vector<EXENTRY> Entries(const std::string& description);

private:
    struct FrameSpec {
        twobyte staff, measure, layer;
        std::string entries;
    };
    twobyte m_staves;
    twobyte m_measures;
    std::vector<FrameSpec> m_frames;
};

// The saved entries of a frame (empty when there is none).
std::vector<EXENTRY> SavedEntries(utwobyte document, twobyte staff, twobyte measure, twobyte layer);
