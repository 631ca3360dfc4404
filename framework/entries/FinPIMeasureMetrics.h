// The rules every reader of a measure's layout metrics shares: when the host's answer counts as metrics
// at all, and where the measure ends.
#pragma once

#include "FXMetrics.h"

class FinPIMeasureMetrics {
public:
    FinPIMeasureMetrics() = delete;

    // The host marks metrics it could not work out by leaving the scales zero; a measure without width
    // has no layout either.
    static bool IsValid(const EMeasureMetrics& mm) {
        return mm.unscaledScale != 0 && mm.stretch != 0 && mm.width != 0;
    }
    // Marks the record as not (yet) holding metrics, before the host is asked to fill it.
    static void MarkMissing(EMeasureMetrics& mm) {
        mm.unscaledScale = 0;
        mm.stretch = 0;
    }
    // The measure's right edge, page coordinates: its left edge, its width and the host's addition.
    static Evpu32 RightEdge(const EMeasureMetrics& mm) { return mm.left + mm.width + mm.rightEdgeAdd; }
};
