// Entry cursors: horizontal distances and alignment worked out from the layout metrics.
#include "FXBinding.h"
#include "FinPIEntryPtr.h"
#include "FinPIException.h"
#include "FinPIMeasureMetrics.h"
#include "FinPINotesRestsPrefs.h"
#include "FinPIPreferenceAnswer.h"
#include "FinPIRound.h"

namespace {

constexpr double kFullScale = 10000.0;

// A page distance in the measure's own units: the stretch taken out, then the system's scaling unless
// the caller wants it kept.
double InMeasureUnits(double distance, const EMeasureMetrics& mm, short unscaled) {
    const double systemScale = unscaled ? 1.0 : mm.unscaledScale / kFullScale;
    return distance / (mm.stretch / kFullScale) / systemScale;
}

// Whether a shift between entries stays in page units: the first notes-and-rests switch of the current
// document, kept inside a step while no preference is written. Preferences that do not load give no
// answer to keep: the stretch is taken out, and the next shift reads them again.
FinPIPreferenceAnswer<bool> gShiftInPageUnits;

bool ShiftStaysInPageUnits() {
    const utwobyte document = FXBinding::GetCurrentViriziDocument();
    if (const bool* kept = gShiftInPageUnits.Find(document)) {
        return *kept;
    }
    FinPINotesRestsPrefs prefs;
    if (!prefs.Load()) {
        return false;
    }
    const bool pageUnits = prefs.switches[0] != 0;
    gShiftInPageUnits.Keep(document, pageUnits);
    return pageUnits;
}

}  // namespace

fourbyte FinPIEntryPtr::StemSideAdjust(const EEntryMetrics& em, FinPIUtil::enumSTEM_DIRECTION dir) const {
    return em.stemSideAdjust != 0 && StemDirection(0) == dir ? em.stemSideAdjust : 0;
}

tbool FinPIEntryPtr::RaiseNoEntryMetrics(const char* function) const {
    return Raise(FinPINoEntryMetrics(function, Slot(), Inst(), Meas(), Layer()));
}

Evpu32 FinPIEntryPtr::HorizDistanceTo(const FinPIEntryPtr& other, short secondRect, short unscaled) const {
    static constexpr const char* kFunction = "FinPIEntryPtr::HorizDistanceTo";
    EEntryMetrics em{};
    EMeasureMetrics mm{};
    if (!GetEntryMetrics(&em, 0, &mm)) {
        return RaiseNoEntryMetrics(kFunction);
    }
    EEntryMetrics otherEm{};
    if (!other.GetEntryMetrics(&otherEm, 0, nullptr)) {
        return other.RaiseNoEntryMetrics(kFunction);
    }
    double distance = 0;
    if (secondRect) {
        distance = static_cast<double>(otherEm.stemRect.right) - em.stemRect.left;
    } else {
        distance = static_cast<double>(otherEm.entryRect.right) -
                   other.StemSideAdjust(otherEm, FinPIUtil::STEMDIR_UP) -
                   StemSideAdjust(em, FinPIUtil::STEMDIR_DOWN) - em.entryRect.left;
    }
    return FinPIRound::HalfAway(InMeasureUnits(distance, mm, unscaled));
}

Evpu32 FinPIEntryPtr::HorizDistToEdge(short toLeftEdge, short secondRect, short unscaled) const {
    EEntryMetrics em{};
    EMeasureMetrics mm{};
    if (!GetEntryMetrics(&em, 0, &mm)) {
        return RaiseNoEntryMetrics("FinPIEntryPtr::HorizDistToEdge");
    }
    const double edge = toLeftEdge ? mm.left : FinPIMeasureMetrics::RightEdge(mm);
    const ERECT& rect = secondRect ? em.stemRect : em.entryRect;
    const double entrySide = toLeftEdge ? rect.left : rect.right;
    return FinPIRound::HalfAway(InMeasureUnits(edge * (mm.edgeScale / kFullScale) - entrySide, mm, unscaled));
}

tbool FinPIEntryPtr::VerticalAlignTo(const FinPIEntryPtr& other) {
    static constexpr const char* kFunction = "FinPIEntryPtr::VerticalAlignTo";
    if (IsNull() || other.IsNull()) {
        return 0;
    }
    EEntryMetrics em{};
    EMeasureMetrics mm{};
    if (!GetEntryMetrics(&em, 0, &mm)) {
        return RaiseNoEntryMetrics(kFunction);
    }
    EEntryMetrics otherEm{};
    if (!other.GetEntryMetrics(&otherEm, 0, nullptr)) {
        return other.RaiseNoEntryMetrics(kFunction);
    }
    long long shift = static_cast<long long>(otherEm.entryRect.left) - em.entryRect.left;
    // With the first notes-and-rests switch set the shift stays in page units; otherwise the stretch is
    // taken out of it.
    if (!ShiftStaysInPageUnits()) {
        shift = FinPIRound::HalfAway(static_cast<double>(shift) / (mm.stretch / kFullScale));
    }
    Entry()->posOffset = FinPIRound::Saturate16(Entry()->posOffset + shift);
    return 1;
}
