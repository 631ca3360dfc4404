// Entry cursors: the entry's extent within its staff, from the layout metrics, its note-attached
// expressions and the staff's lines.
#include "FinPIDocSwitch.h"
#include "FinPIEntryPtr.h"
#include "FinPIException.h"
#include "FinPIRound.h"
#include "FinPIStaff.h"
#include "FinPIStaffExpr.h"

namespace {

// Edge scales count ten-thousandths, so an edge scale of 10000 is a factor of 1.
constexpr double kFullScale = 10000.0;
// Staff line positions from the staff are counted in steps, and each step is this many EVPUs.
constexpr Evpu32 kEvpuPerStep = 12;

// Host rectangles are packed: their fields are compared as values, never bound to references.
fourbyte Lower(fourbyte a, fourbyte b) {
    return a < b ? a : b;
}
fourbyte Higher(fourbyte a, fourbyte b) {
    return a > b ? a : b;
}

// Widens rect to take in other.
void Widen(ERECT& rect, const ERECT& other) {
    // Top takes the higher value and bottom the lower, so larger values lie upward.
    rect.left = Lower(rect.left, other.left);
    rect.top = Higher(rect.top, other.top);
    rect.right = Higher(rect.right, other.right);
    rect.bottom = Lower(rect.bottom, other.bottom);
}

}  // namespace

// Joins the head and stem rectangles divided by the edge scale, takes in the note-attached
// expressions when asked, then the staff lines, and finally makes top and bottom relative to the
// extent base. For example, an edgeScale of 5000 gives a factor of 0.5, so a head left of 100
// becomes 200. A failed or zero-scale metrics request raises; a staff that does not load just
// fails.
tbool FinPIEntryPtr::SystemExtentRect(ERECT& rect, short withExpressions) const {
    static constexpr const char* kFunction = "FinPIEntryPtr::SystemExtentRect";
    if (IsNull()) {
        return Raise(FinPIAppError(kFunction, "Entry is NULL."));
    }
    EEntryMetrics em{};
    EMeasureMetrics mm{};
    // Extents are divided by the edge scale: a layout without one has no usable metrics.
    if (!GetEntryMetrics(&em, 0, &mm) || mm.edgeScale == 0) {
        return RaiseNoEntryMetrics(kFunction);
    }
    const ERECT& head = em.entryRect;
    const ERECT& stem = em.stemRect;
    const double edgeScale = mm.edgeScale / kFullScale;
    rect.left = FinPIRound::HalfAway(Lower(head.left, stem.left) / edgeScale);
    rect.top = FinPIRound::HalfAway(Higher(head.top, stem.top) / edgeScale);
    rect.right = FinPIRound::HalfAway(Higher(head.right, stem.right) / edgeScale);
    rect.bottom = FinPIRound::HalfAway(Lower(head.bottom, stem.bottom) / edgeScale);

    const FinPIDocSwitch here(ID());
    const Evpu32 staffTop = mm.staffTop;
    const FinPIStaff staff = Staff();
    if (!staff.IsLoaded()) {
        return 0;
    }
    // This is the stretch over the edge scale. For example, a stretch of 12000 with an edge scale
    // of 10000 gives 1.2, which scales the stem-side adjust, the expression rectangles and the
    // staff lines.
    const double ratio = static_cast<double>(mm.stretch) / mm.edgeScale;
    if (withExpressions && HasFlag(FX_ENTRY2_EXPRESSIONS, 0, 1)) {
        fourbyte adjust = StemSideAdjust(em, FinPIUtil::STEMDIR_DOWN);
        if (ratio != 1.0) {
            adjust = FinPIRound::HalfAway(ratio * adjust);
        }
        // Expressions are placed from the head's left edge in the metrics' own units, not divided
        // by the edge scale, and moved by the stem-side adjust only when the stem points down.
        const double shift = static_cast<double>(head.left) + adjust;
        // Incis are tried upward from 0, and the first one that fails to load ends the loop.
        for (short inci = 0;; ++inci) {
            FinPIStaffExpr expression(*this, inci);
            if (!expression.Load()) {
                break;
            }
            ERECT placed{};
            expression.GetRect(placed, ratio);
            // Expression rectangles come relative to the staff top, which is added to them
            // unscaled.
            placed.top = FinPIRound::HalfAway(static_cast<double>(placed.top) + staffTop);
            placed.bottom = FinPIRound::HalfAway(static_cast<double>(placed.bottom) + staffTop);
            placed.left = FinPIRound::HalfAway(placed.left + shift);
            placed.right = FinPIRound::HalfAway(placed.right + shift);
            Widen(rect, placed);
        }
    }
    if (staff.HasStaffLines()) {
        double topLine = static_cast<double>(staff.GetTopStaffLine()) * kEvpuPerStep;
        double bottomLine = static_cast<double>(staff.GetBotStaffLine()) * kEvpuPerStep;
        double linesTop = staffTop;
        // Lines are scaled only when stretch and edge scale differ, and then the staff top is
        // scaled too, unlike for the expressions above.
        if (mm.stretch != mm.edgeScale) {
            topLine = FinPIRound::HalfAway(topLine * ratio);
            bottomLine = FinPIRound::HalfAway(bottomLine * ratio);
            linesTop = FinPIRound::HalfAway(linesTop * ratio);
        }
        rect.top = Higher(rect.top, FinPIRound::HalfAway(topLine + linesTop));
        rect.bottom = Lower(rect.bottom, FinPIRound::HalfAway(bottomLine + linesTop));
    }
    // Only top and bottom are made relative to the extent base; left and right stay as they are.
    rect.top = FinPIRound::HalfAway(static_cast<double>(rect.top) - mm.extentBase);
    rect.bottom = FinPIRound::HalfAway(static_cast<double>(rect.bottom) - mm.extentBase);
    return 1;
}
