// The layout metrics that a rebuild (FinPITGFPtr::RebuildMetrics) had the host work out for every entry of a
// frame just loaded as saved, and the measure's: they are the host's answer to a later question about one
// of those entries while no write since can have changed it (the entry era stands for the frame's staff and
// measure, FinPIHostAnswers), inside a step only. The host looks for an entry's number in the layers of its
// staff and measure from the first on: only first-layer frames are kept, whose entries it finds there first.
// The frames rebuilt last are kept, a frame rebuilt again replacing its own.
#pragma once

#include <span>

#include "FXFrames.h"
#include "FXMetrics.h"

class FinPILaidOutMetrics {
public:
    FinPILaidOutMetrics() = delete;

    // Keeps the metrics the host gave for frame of document as saved: entries[k] for its entry at slot k.
    static void Keep(utwobyte document, const EXTGF2005a& frame, std::span<const EEntryMetrics> entries,
                     const EMeasureMetrics& measure);
    // Whether any frame was ever kept: a plug-in that never rebuilds a frame asks no further.
    static bool AnyKept() { return s_anyKept; }
    // The metrics kept for the entry numbered number at staff and measure of document, and when mm is
    // given the measure's; false when none serve.
    static bool Find(utwobyte document, twobyte staff, twobyte measure, ufourbyte number, EEntryMetrics& em,
                     EMeasureMetrics* mm);

private:
    static inline bool s_anyKept = false;
};
