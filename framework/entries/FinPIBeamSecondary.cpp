// Where the secondary beams of a group start and end, as beam levels (1 the primary beam, 2 the first
// secondary beam ...; 0 none).
#include <algorithm>
#include <iterator>

#include "FinPIBeam.h"
#include "FinPIBeamExtension.h"
#include "FinPISecondaryBeamBreak.h"

namespace {
// The level at which the entry's secondary beam break record breaks the beams, 0 when none.
short BreakLevel(const FinPIEntryPtr& entry) {
    if (!entry.HasFlag(FX_ENTRY_BEAM_BREAKS, 0, 0)) {
        return 0;
    }
    FinPISecondaryBeamBreak breaks(entry, 0);
    if (!breaks.Load()) {
        return 0;
    }
    // The first nonzero slot names the level; slots begin at level 2, so a first nonzero slot at
    // index 1 gives level 3.
    const auto* first = std::find_if(std::begin(breaks.levels), std::end(breaks.levels),
                                     [](uint8_t level) { return level != 0; });
    return first == std::end(breaks.levels) ? 0 : static_cast<short>(2 + (first - std::begin(breaks.levels)));
}
}  // namespace

short FinPIBeam::SecBeamStartsHere(const FinPIEntryPtr& entry) const {
    if (!HasFrames() || entry.IsNull() || IsSingleEntry()) {
        return 0;
    }
    if (IsStart(entry)) {
        return 1;
    }
    const short flags = entry.NumFlags();
    // An entry with one flag has no secondary beam; a rest starts none unless the preference lets
    // secondary beams run over rests.
    if (flags < 2 || (!entry.IsNote() && !SecondaryBeamsOverRests())) {
        return 0;
    }
    const short broken = BreakLevel(entry);
    const FinPIEntryPtr previous = Prev(entry);
    if (previous.IsNull()) {
        return broken;
    }
    // When the previous entry is a rest that carries no secondary beams, every secondary level
    // starts again here, at 2.
    if (!previous.IsNote() && !SecondaryBeamsOverRests()) {
        return 2;
    }
    const short previousFlags = previous.NumFlags();
    // Levels above the previous entry's flag count start here, but a break at or below that level
    // wins: previous 2 flags, this entry 3, break at level 2 gives 2.
    if (flags > previousFlags) {
        return broken != 0 && previousFlags + 1 >= broken ? broken : static_cast<short>(previousFlags + 1);
    }
    return broken;
}

short FinPIBeam::SecBeamEndsHere(const FinPIEntryPtr& entry) const {
    if (!HasFrames() || entry.IsNull() || IsSingleEntry()) {
        return 0;
    }
    if (IsEnd(entry)) {
        return 1;
    }
    const FinPIEntryPtr next = Next(entry);
    const short flags = entry.NumFlags();
    const short nextStarts = SecBeamStartsHere(next);
    // Levels that the next entry starts and this entry reaches end here; otherwise an entry with 3
    // flags before one with 1 ends levels 2 and up, giving 2.
    if (nextStarts != 0 && flags >= nextStarts) {
        return nextStarts;
    }
    const short nextFlags = next.NumFlags();
    return flags > nextFlags ? static_cast<short>(nextFlags + 1) : 0;
}

short FinPIBeam::SingletonBeamStub(const FinPIEntryPtr& entry) const {
    if (!HasFrames() || entry.IsNull() || IsSingleEntry()) {
        return 0;
    }
    const short starts = SecBeamStartsHere(entry);
    if (starts == 0) {
        return 0;
    }
    // At the end a secondary beam starting here has nothing to join, so its start level is the
    // stub.
    if (IsEnd(entry)) {
        return starts;
    }
    const FinPIEntryPtr next = Next(entry);
    const short flags = entry.NumFlags();
    const short nextStarts = SecBeamStartsHere(next);
    if (nextStarts != 0 && flags >= nextStarts) {
        // Inside the group the stub is what ends here, taking the larger level when the next entry
        // restarts beams.
        return std::max(nextStarts, starts);
    }
    const short nextFlags = next.NumFlags();
    return flags > nextFlags ? static_cast<short>(nextFlags + 1) : 0;
}

short FinPIBeam::SecondaryBeamForFrenchBeam(const FinPIEntryPtr& entry) const {
    if (!HasFrames() || entry.IsNull() || IsSingleEntry()) {
        return 0;
    }
    const short flags = entry.NumFlags();
    // A level of 0 counts as the entry's flag count, any other as the level below it; 3 flags with
    // no secondary starting or ending gives 3, while a beam starting at 3 gives 2.
    const auto below = [flags](short level) { return level - 1 < 0 ? flags : static_cast<short>(level - 1); };
    const short level = std::min(below(SecBeamEndsHere(entry)), below(SecBeamStartsHere(entry)));
    return level > 1 ? level : 0;
}

short FinPIBeam::MaxUnbrokenBeam(short dflt) const {
    FinPIBeamExtension extension(m_start, 0);
    return extension.Load() ? extension.MaxUnbrokenBeam(dflt) : dflt;
}
