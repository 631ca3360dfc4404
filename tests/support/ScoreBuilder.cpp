#include "ScoreBuilder.h"

#include <gtest/gtest.h>

#include <sstream>

#include "FXSim.h"

namespace {

twobyte Duration(char value) {
    switch (value) {
        case 's':
            return 256;
        case 'e':
            return 512;
        case 'q':
            return 1024;
        case 'h':
            return 2048;
        case 'w':
            return 4096;
        default:
            ADD_FAILURE() << "unknown duration " << value;
            return 1024;
    }
}

}  // namespace

ScoreBuilder& ScoreBuilder::frame(twobyte staff, twobyte measure, twobyte layer, const std::string& entries) {
    m_frames.push_back({staff, measure, layer, entries});
    return *this;
}

std::vector<EXENTRY> ScoreBuilder::Entries(const std::string& description) {
    std::vector<EXENTRY> entries;
    std::istringstream words(description);
    std::string word;
    while (words >> word) {
        EXENTRY entry{};
        entry.duration = Duration(word[0]);
        entry.flags = FX_ENTRY_NOTE;
        entry.noteCount = 1;
        entry.notes[0].harmLevel = static_cast<twobyte>(entries.size() % 5);
        entry.notes[0].noteID = 1;
        for (const char modifier : word.substr(1)) {
            switch (modifier) {
                case 'r':
                    entry.flags &= ~FX_ENTRY_NOTE;
                    entry.noteCount = 0;
                    entry.notes[0] = EXNOTE{};
                    break;
                case '2':
                    entry.flags |= FX_ENTRY_VOICE2;
                    break;
                case 'g':
                    entry.flags |= FX_ENTRY_GRACE;
                    break;
                case 'b':
                    entry.flags |= FX_ENTRY_BEAM_START;
                    break;
                default:
                    ADD_FAILURE() << "unknown entry modifier in " << word;
            }
        }
        // The voice-1 entry before a voice-2 run launches it.
        if ((entry.flags & FX_ENTRY_VOICE2) && !entries.empty() &&
            !(entries.back().flags & FX_ENTRY_VOICE2)) {
            entries.back().flags |= FX_ENTRY_LAUNCHES_VOICE2;
        }
        entries.push_back(entry);
    }
    return entries;
}

utwobyte ScoreBuilder::build() const {
    const utwobyte document = FXSim_NewDocument("Test score", m_staves, m_measures);
    for (const FrameSpec& spec : m_frames) {
        const auto entries = Entries(spec.entries);
        FXSim_SetFrame(document, spec.staff, spec.measure, spec.layer, entries.data(),
                       static_cast<twobyte>(entries.size()));
    }
    return document;
}

std::vector<EXENTRY> SavedEntries(utwobyte document, twobyte staff, twobyte measure, twobyte layer) {
    std::vector<EXENTRY> entries(32);
    const fourbyte count = FXSim_GetFrame(document, staff, measure, layer, entries.data(), 32);
    entries.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    return entries;
}
