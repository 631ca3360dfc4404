/*
 * frame() only records the frame. build() creates the document and sets the frames in the order
 * they were given.
 */
#include "ScoreBuilder.h"

#include <gtest/gtest.h>

#include "FXSim.h"

ScoreBuilder& ScoreBuilder::frame(twobyte staff, twobyte measure, twobyte layer, const std::string& music) {
    m_frames.push_back({staff, measure, layer, music});
    return *this;
}

utwobyte ScoreBuilder::build() const {
    const utwobyte document = FXSim_NewDocument("Test score", m_staves, m_measures);
    for (const FrameSpec& spec : m_frames) {
        // A rejected frame is a non-fatal failure that shows the engine's last error. The
        // remaining frames are still set and the document is still returned.
        EXPECT_NE(FXSim_SetMusic(document, spec.staff, spec.measure, spec.layer, spec.music.c_str()), 0)
            << FXSim_LastError();
    }
    return document;
}

std::vector<EXENTRY> SavedEntries(utwobyte document, twobyte staff, twobyte measure, twobyte layer) {
    std::vector<EXENTRY> entries(32);
    const fourbyte count = FXSim_GetFrame(document, staff, measure, layer, entries.data(), 32);
    // The frame is read into a 32-entry buffer. A count of zero or below gives an empty vector.
    entries.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    return entries;
}
