// Entry cursors: the layout metrics of an entry and the stem direction they show.
#include "FXBinding.h"
#include "FinPIDocSwitch.h"
#include "FinPIEntryAnswers.h"
#include "FinPIEntryPtr.h"
#include "FinPIException.h"
#include "FinPILaidOutMetrics.h"
#include "FinPIMeasureMetrics.h"
#include "FinPIMetricsCache.h"

namespace {

// GetEntryMetrics past its checks, for an entry that the layout shows and whose metrics are not kept: asks
// the host in the document here has reached, with the measure's metrics unless measureDone, and keeps them.
tbool AskedOfShownEntry(const FinPIEntryPtr& entry, const FinPIDocSwitch& here, EEntryMetrics* em,
                        short option, EMeasureMetrics* mm, bool measureDone) {
    EMeasureMetrics* asked = mm && !measureDone ? mm : nullptr;
    if (!here.Reached()) {
        return 0;
    }
    // What a rebuild had the host lay out answers while it stands.
    const bool laidOut =
        option == 0 && FinPILaidOutMetrics::AnyKept() &&
        FinPILaidOutMetrics::Find(entry.ID(), entry.Inst(), entry.Meas(), entry.EntryNumber(), *em, asked);
    if (!laidOut &&
        !FXBinding::GetEntryMetrics(entry.Inst(), entry.Meas(), entry.EntryNumber(), em, asked, option)) {
        return 0;
    }
    if (asked && !FinPIMeasureMetrics::IsValid(*asked) && !entry.GetMeasureMetrics(asked, 0)) {
        return 0;
    }
    if (mm) {
        FinPIMetricsCache::PutMeasMetInCache(entry, *mm);
    }
    FinPIMetricsCache::PutEntryMetInCache(entry, *em);
    return 1;
}

}  // namespace

tbool FinPIEntryPtr::GetEntryMetrics(EEntryMetrics* em, short option, EMeasureMetrics* mm) const {
    if (IsNull() || !em) {
        return 0;
    }
    // Measure metrics from the cache count as done; otherwise the host fills them with the entry's.
    const bool measureDone = mm && FinPIMetricsCache::GetMeasMetFromCache(*this, *mm);
    if (mm && !measureDone) {
        FinPIMeasureMetrics::MarkMissing(*mm);
    } else if (FinPIMetricsCache::GetEntryMetFromCache(*this, *em)) {
        return 1;
    }
    const FinPIDocSwitch here(ID());
    if (!IsVisible()) {
        return Raise(FinPIEntryNotVisibleError(""));
    }
    if (!IsPageViewVisible()) {
        return Raise(FinPINotPageViewVisibleError(""));
    }
    return AskedOfShownEntry(*this, here, em, option, mm, measureDone);
}

tbool FinPIEntryPtr::TestMetrics(short withMeasure) const {
    if (IsNull()) {
        return 0;
    }
    // The layout's metrics move with what moves the entry answers: a layout redone, a frame or a record
    // written there. Found once, they are found again until then.
    const FinPIEntryAnswers::Round round;
    FinPIEntryAnswers& answers = EntryAnswers();
    const bool measure = withMeasure != 0;
    if (answers.FindMetrics(ID(), *TGF(), m_slot, measure)) {
        return 1;
    }
    const std::uint64_t era = FinPIEntryAnswers::Era();
    EEntryMetrics em{};
    EMeasureMetrics mm{};
    const tbool found = GetEntryMetrics(&em, 0, measure ? &mm : nullptr);
    if (found && FinPIEntryAnswers::Keepable(era)) {
        answers.KeepMetrics(ID(), *TGF(), m_slot, era, measure);
    }
    return found;
}

FinPIUtil::enumSTEM_DIRECTION FinPIEntryPtr::StemDirFromMetrics() const {
    // Callers ask in passing: an entry that the layout does not show has no direction to read, and that
    // must not stop the run the way a failed metrics request does.
    if (IsNull()) {
        return FinPIUtil::STEMDIR_UNKNOWN;
    }
    // Shown, the entry needs no more checks before the host is asked.
    const FinPIDocSwitch here(ID());
    if (!IsVisible() || !IsPageViewVisible()) {
        return FinPIUtil::STEMDIR_UNKNOWN;
    }
    EEntryMetrics em{};
    if (!FinPIMetricsCache::GetEntryMetFromCache(*this, em) &&
        !AskedOfShownEntry(*this, here, &em, 0, nullptr, false)) {
        return FinPIUtil::STEMDIR_UNKNOWN;
    }
    const ERECT& head = em.entryRect;
    const ERECT& stem = em.stemRect;
    if (head.top > stem.top && head.bottom >= stem.bottom) {
        return FinPIUtil::STEMDIR_DOWN;
    }
    if (head.top <= stem.top && head.bottom < stem.bottom) {
        return FinPIUtil::STEMDIR_UP;
    }
    return FinPIUtil::STEMDIR_UNKNOWN;
}
