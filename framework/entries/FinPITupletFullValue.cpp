// Tuplets: how far the bracket reaches right so that it covers the last entry's full value, up to the next
// entry or, when the last entry ends the measure, up to the measure's right edge.
#include <algorithm>
#include <cmath>

#include "FinPIException.h"
#include "FinPITuplet.h"

namespace {

constexpr const char* kFunction = "FinPITuplet::OffsetRightToFullValue";
constexpr double kScale = 10000.0;

tbool NoMetrics(const FinPIEntryPtr& entry) {
    return Raise(FinPINoEntryMetrics(kFunction, entry.Slot(), entry.Inst(), entry.Meas(), entry.Layer()));
}

// The measure's right edge in page coordinates: its left edge, its width and the host's addition.
double RightEdge(const EMeasureMetrics& mm) {
    return static_cast<double>(mm.left) + mm.width + mm.rightEdgeAdd;
}

}  // namespace

short FinPITuplet::RightOffsetForFullValue(short unscaled, short skipGrace) const {
    const FinPIEntryPtr end = EndEntry();
    if (end.IsNull()) {
        return Raise(FinPIAppError(kFunction, "End entry has not been calculated."));
    }
    EEntryMetrics endMetrics{};
    EMeasureMetrics mm{};
    if (!end.GetEntryMetrics(&endMetrics, 0, &mm)) {
        return NoMetrics(end);
    }
    FinPIEntryPtr next = end.NextMetricEntry(1);
    while (skipGrace && next.IsGrace()) {
        next = next.NextMetricEntry(1);
    }
    double right = 0;
    if (next.IsNull()) {
        const EXENTRY& last = *end.Entry();
        if (last.elapsed + last.actualDuration != end.StaffMeasDuration()) {
            return 0;
        }
        right = RightEdge(mm) * mm.edgeScale / kScale;
    } else {
        EEntryMetrics nextMetrics{};
        if (!next.GetEntryMetrics(&nextMetrics, 0, nullptr)) {
            return NoMetrics(next);
        }
        const bool nextDown = next.StemDirection(0) == FinPIUtil::STEMDIR_DOWN;
        right = static_cast<double>(nextMetrics.entryRect.left) + (nextDown ? nextMetrics.stemSideAdjust : 0);
    }
    const bool endUp = end.StemDirection(0) == FinPIUtil::STEMDIR_UP;
    const double endRight =
        static_cast<double>(endMetrics.entryRect.right) - (endUp ? endMetrics.stemSideAdjust : 0);
    const double scale = unscaled ? 1.0 : mm.unscaledScale / kScale;
    const double reach = std::trunc((right - endRight) / (mm.stretch / kScale) / scale + 0.499);
    // A reach beyond 16 bits saturates.
    return reach < 0 ? 0 : static_cast<short>(std::min(reach, 32767.0));
}
