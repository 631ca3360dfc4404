#include "GrelvinConfig.h"

#include <algorithm>
#include <cstring>

void GrelvinConfig::Complete(long storedLength) {
    GrelvinConfig completed{};
    // Only whole words count as stored: a word cut short would be half stored, half left over.
    const long whole = std::clamp<long>(storedLength, 0, sizeof(GrelvinConfig)) / 2 * 2;
    std::memcpy(&completed, this, static_cast<std::size_t>(whole));
    // Each older length lacks the words added after it; the steps apply in order.
    if (storedLength < 1) {
        completed = GrelvinConfig{};
        completed.tuplets = 1;
    }
    if (storedLength < 23) {
        completed.useTolerance = 1;
        completed.tolerance = 256;
    }
    if (storedLength < 57 && completed.crossStaff) {
        completed.noteAlts = 1;
    }
    if (storedLength <= 76) {
        completed.skipEmptyTargets = 1;
    }
    completed.size = sizeof(GrelvinConfig);
    *this = completed;
}

bool GrelvinConfig::AnyStemBeam() const {
    return primaryBeamAlts || secondaryBeamAlts || stemAlts || beamedStemAlts || customStems || beamStubs ||
           secondaryBeamBreaks || beamExtensions || frozenStems || flags10And08;
}

bool GrelvinConfig::AnyNoteAlt() const {
    return accidentals || crossStaff || dots || noteheads || ties;
}
