// Small scores for framework and plug-in tests, built through the engine's control interface:
//   ScoreBuilder(2, 4).frame(1, 1, 0, "e0 e1 e2 e3 q4 q0").build()
// A frame is one line of the music notation of score files (examples/README.md): a duration (w h q e s,
// dots) with staff steps or r for a rest, "(...)" for a voice-2 group after the entry that launches it,
// and "[" or "=" before an entry whose beam start differs from the default rule.
#pragma once

#include <string>
#include <vector>

#include "FXFrames.h"

class ScoreBuilder {
public:
    ScoreBuilder(twobyte staves, twobyte measures) : m_staves(staves), m_measures(measures) {}

    ScoreBuilder& frame(twobyte staff, twobyte measure, twobyte layer, const std::string& music);
    // Creates the document, current, with its frames set in the order given; returns its id.
    utwobyte build() const;

private:
    struct FrameSpec {
        twobyte staff, measure, layer;
        std::string music;
    };
    twobyte m_staves;
    twobyte m_measures;
    std::vector<FrameSpec> m_frames;
};

// The saved entries of a frame (empty when there is none).
std::vector<EXENTRY> SavedEntries(utwobyte document, twobyte staff, twobyte measure, twobyte layer);
