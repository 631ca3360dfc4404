// What stands at the start of a staff in a system: the room before its first entry and its clef.
#include <cmath>

#include "FXMetrics.h"
#include "FinPIClefChange.h"
#include "FinPIException.h"
#include "FinPIMiscDocPrefs.h"
#include "FinPIPage.h"
#include "FinPIStaff.h"
#include "FinPIStaffSystem.h"
#include "FinPITGFPtr.h"

namespace {

constexpr const char* kLeadInFunction = "Evpu32 FinPIStaffSystem::LeadInWidth(CMPER) const";
constexpr const char* kClefFunction = "tbool FinPIStaffSystem::IsSystemClefVisible(CMPER) const";
// The page's dimensions and margins are already scaled by its reduction.
constexpr utwobyte kPageHoldsMarginsFlag = 0x0002;
// The staff (composite, +22) hides its clef at system starts.
constexpr utwobyte kSystemClefHiddenFlag = 0x0008;
constexpr float kFullScale = 10000.0f;

}  // namespace

// The measure's left edge is in page coordinates, scaled; the page and system margins in front of it
// are taken away at the page's reduction.
Evpu32 FinPIStaffSystem::LeadInWidth(CMPER inst) const {
    if (Inst2Slot(static_cast<twobyte>(inst)) == 0) {
        return Raise(FinPIAppError(kLeadInFunction, "Inst is not visible in this staff system."));
    }
    EMeasureMetrics metrics{};
    FinPITGFPtr frame(static_cast<short>(inst), firstMeasure, 0, static_cast<short>(ID()));
    if (!frame.GetMeasureMetricsInclMultiRests(&metrics, *this)) {
        return Raise(FinPINoMeasureMetrics(kLeadInFunction, static_cast<twobyte>(inst), firstMeasure, 0));
    }
    const FinPIPage page(Cmper1(), tbool{0});
    if (!page.IsLoaded() || metrics.edgeScale == 0) {
        return 0;
    }
    const float percent = page.percent;
    const float scale = metrics.edgeScale / kFullScale;
    const float factor = percent == 100.0f || (page.flags & kPageHoldsMarginsFlag) ? 1.0f : percent / 100.0f;
    const float width =
        (metrics.left * scale - factor * page.leftMargin - leftMargin * percent / 100.0f) / scale;
    return static_cast<Evpu32>(std::round(width));
}

tbool FinPIStaffSystem::IsSystemClefVisible(CMPER inst) const {
    if (Cmper1() != 1) {
        FinPIMiscDocPrefs prefs;
        if (!prefs.Load()) {
            Raise(FinPILoadEDataFailed(kClefFunction, prefs.Tag()));
        } else if (prefs.systemClefsHidden) {
            return 0;
        }
    }
    const FinPIStaff staff(inst, firstMeasure, 0);
    if (staff.flags2 & kSystemClefHiddenFlag) {
        return 0;
    }
    FinPIClefChange clef(inst, static_cast<utwobyte>(firstMeasure), -1);
    if (!clef.LoadEffectiveAt(0)) {
        // Nothing says the clef is hidden: it shows.
        Raise(FinPILoadEDataFailed(kClefFunction, clef.Tag()));
        return 1;
    }
    return (clef.flags & FinPIClefChange::kHiddenAtSystemStartFlag) ? 0 : 1;
}
