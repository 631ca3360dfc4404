#include "FinPILaidOutMetrics.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "FinPIHostAnswers.h"

namespace {

// A join rebuilds the frames on both sides of its barline, and asks about both afterwards.
constexpr std::size_t kFramesKept = 4;

struct LaidOutFrame {
    bool kept = false;
    utwobyte document = 0;
    twobyte staff = 0;
    twobyte measure = 0;
    std::uint64_t era = 0;
    EMeasureMetrics measureMetrics{};
    // The entries' numbers, and their metrics at the same index; the room stays for the next frame.
    std::vector<ufourbyte> numbers;
    std::vector<EEntryMetrics> entries;
};

std::array<LaidOutFrame, kFramesKept> gFrames;
std::size_t gOldest = 0;

// Whether kept holds the frame at staff and measure of document.
bool Holds(const LaidOutFrame& kept, utwobyte document, twobyte staff, twobyte measure) {
    return kept.kept && kept.document == document && kept.staff == staff && kept.measure == measure;
}

bool Stands(const LaidOutFrame& kept, utwobyte document, twobyte staff, twobyte measure) {
    return Holds(kept, document, staff, measure) &&
           FinPIHostAnswers::EntryAnswersStand(kept.era, document, staff, measure);
}

// Where the frame at staff and measure of document goes: its own place, else the oldest.
LaidOutFrame& PlaceFor(utwobyte document, twobyte staff, twobyte measure) {
    for (LaidOutFrame& kept : gFrames) {
        if (Holds(kept, document, staff, measure)) {
            return kept;
        }
    }
    LaidOutFrame& oldest = gFrames[gOldest];
    gOldest = (gOldest + 1) % kFramesKept;
    return oldest;
}

}  // namespace

void FinPILaidOutMetrics::Keep(utwobyte document, const EXTGF2005a& frame,
                               std::span<const EEntryMetrics> entries, const EMeasureMetrics& measure) {
    if (!FinPIHostAnswers::InStep() || frame.layer != 0) {
        return;
    }
    s_anyKept = true;
    LaidOutFrame& kept = PlaceFor(document, frame.staff, frame.measure);
    kept.kept = true;
    kept.document = document;
    kept.staff = frame.staff;
    kept.measure = frame.measure;
    kept.era = FinPIHostAnswers::EntryEra();
    kept.measureMetrics = measure;
    const std::size_t count =
        std::min(entries.size(), static_cast<std::size_t>(std::max<twobyte>(frame.entryCount, 0)));
    kept.numbers.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
        kept.numbers[k] = frame.entries[k].entryNumber;
    }
    kept.entries.assign(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(count));
}

bool FinPILaidOutMetrics::Find(utwobyte document, twobyte staff, twobyte measure, ufourbyte number,
                               EEntryMetrics& em, EMeasureMetrics* mm) {
    if (!FinPIHostAnswers::InStep()) {
        return false;
    }
    for (const LaidOutFrame& kept : gFrames) {
        if (!Stands(kept, document, staff, measure)) {
            continue;
        }
        const auto found = std::find(kept.numbers.begin(), kept.numbers.end(), number);
        if (found == kept.numbers.end()) {
            return false;
        }
        em = kept.entries[static_cast<std::size_t>(found - kept.numbers.begin())];
        if (mm) {
            *mm = kept.measureMetrics;
        }
        return true;
    }
    return false;
}
