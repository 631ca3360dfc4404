// The clef change as a measure-attached record: what the copy and clear walk asks of it, and the walk
// from one change to the next.
#include <algorithm>
#include <memory>

#include "FinPIClefChange.h"
#include "FinPIDocSwitch.h"
#include "FinPIException.h"
#include "FinPIGfhold.h"
#include "FinPIMeas.h"
#include "FinPIUtilDocument.h"
#include "FinPIViriziCache.h"

namespace {

// Passed to LoadEffectiveAt as a position after every change, so the measure's last change is
// loaded.
constexpr long kEndOfMeasure = 0x7FFFFFFF;

// The last measure of the current document.
twobyte LastMeasureOfDocument() {
    // Read in whatever document is current when called, so callers switch documents first.
    EREGION document{};
    FinPIUtil::QLFX_GetDocRegion(document);
    return document.end.measure;
}

}  // namespace

// All instances from 1 are scanned rather than stopping early, so the smallest position after edu
// is found even when instances are not in order. Instance 0, the start clef, is never a candidate.
// The probe is a copy, so this object changes only when a match is loaded.
tbool FinPIClefChange::LoadNextMidMeasClefChange(long edu) {
    short best = -1;
    long bestPosition = 0;
    FinPIClefChange probe(*this);
    for (short inci = 1; probe.LoadInstance(inci); ++inci) {
        if (probe.position > edu && (best < 0 || probe.position < bestPosition)) {
            best = inci;
            bestPosition = probe.position;
        }
    }
    return best < 0 ? 0 : LoadInstance(best);
}

tbool FinPIClefChange::LoadNextClefChange(const FinPIClefChange& previous) {
    *this = previous;
    if (HasList() && LoadNextMidMeasClefChange(previous.position)) {
        return 1;
    }
    // The walk ends at the region's last measure or, without a region, at the last measure of the
    // record's document.
    const FinPIRegionView* region = previous.Region();
    FinPIViriziCache* cache = previous.Cache();
    twobyte last = 0;
    if (region) {
        last = region->Region().end.measure;
    } else {
        const FinPIDocSwitch here(previous.EffectiveViriziDocID());
        last = LastMeasureOfDocument();
    }
    for (long meas = long{previous.m_measure} + 1; meas <= last; ++meas) {
        FinPIGfhold holder(m_staff, static_cast<utwobyte>(meas), 0);
        // A measure without a holder inherits the clef and cannot hold a change, so it is passed
        // over.
        if (!(cache ? holder.LoadCheckCache(*cache) : holder.Load())) {
            continue;
        }
        *this = FinPIClefChange(m_staff, static_cast<utwobyte>(meas), kNewInci, region, cache);
        if (!LoadInstance(0)) {
            return 0;
        }
        // A start clef that differs from previous's clef is itself the next change.
        if (clefIndex != previous.clefIndex) {
            return 1;
        }
        // Same start clef but a list: the next change is the first one inside that measure,
        // position above 0.
        if (HasList()) {
            return LoadNextMidMeasClefChange(0);
        }
    }
    return 0;
}

tbool FinPIClefChange::IsCacheable() const {
    // A holder-derived instance 0 is cacheable even when not loaded, since it has no list record.
    return IsLoaded() || (!HasList() && Inci() == 0) ? 1 : 0;
}

tbool FinPIClefChange::CacheThis(FinPIViriziCache& cache, short withDependents, short) const {
    // Without a list there is no record of its own, only the frame holder to cache. With a list,
    // existing entries are always kept, whatever the caller asked.
    if (!HasList()) {
        return CacheDependentStructs(cache);
    }
    return FinPIMeasOtherTemplate::CacheThis(cache, withDependents, 1);
}

tbool FinPIClefChange::CacheDependentStructs(FinPIViriziCache& cache) const {
    FinPIGfhold holder(m_staff, m_measure, 0);
    // A holder made from the staff's first clef was never loaded, so there is nothing to cache and
    // the call still succeeds.
    if (!LoadEffectiveGfhold(holder) || !holder.IsLoaded()) {
        return 1;
    }
    return holder.CacheThis(cache, 1, 1);
}

tbool FinPIClefChange::IsSameMeasOther(const FinPIMeasOther& other, TimeEdu32) const {
    const auto* change = dynamic_cast<const FinPIClefChange*>(&other);
    if (!change) {
        return Raise(FinPIAppError(
            "virtual tbool FinPIClefChange::IsSameMeasOther(const FinPIMeasOther&, TimeEdu32) const",
            "dynamic_cast failed."));
    }
    // Only the clef index is compared; positions and percentages do not count.
    return clefIndex == change->clefIndex ? 1 : 0;
}

bool FinPIClefChange::PreviousMeasureLastClef(twobyte& clef) const {
    if (m_measure <= 1) {
        return false;
    }
    // Built with this change's region and cache, so the previous measure is read from the same
    // source.
    FinPIClefChange previous(m_staff, static_cast<utwobyte>(m_measure - 1), 0, Region(), Cache());
    if (!previous.LoadEffectiveAt(kEndOfMeasure)) {
        return false;
    }
    clef = previous.clefIndex;
    return true;
}

tbool FinPIClefChange::SkipOnClear() const {
    if (IsMidMeasure()) {
        return 0;
    }
    twobyte previous = 0;
    // A change inside the measure is never skipped. A start clef is skipped in measure 1, or when
    // the previous measure ends on the same clef.
    return !PreviousMeasureLastClef(previous) || previous == clefIndex ? 1 : 0;
}

tbool FinPIClefChange::SkipOnCopyTo() const {
    // Start clefs and already loaded existing list instances are always written.
    if (position < 1 || (HasList() && IsLoaded() && Inci() != kNewInci)) {
        return 0;
    }
    FinPIClefChange before(m_staff, m_measure, 0, Region(), Cache());
    // Looks one staff EDU before the change. At position 480 in score time, the change in force at
    // 479 is compared.
    return before.LoadEffectiveAt(Global2StaffEDU(position) - 1) && before.clefIndex == clefIndex ? 1 : 0;
}

tbool FinPIClefChange::MeasHasThisOther(const FinPIMeas& meas) const {
    const auto measure = static_cast<utwobyte>(meas.MeasureNumber());
    // Measure 1 and the region's first measure always count as having a clef.
    if (measure <= 1 || (Region() && measure == Region()->Region().start.measure)) {
        return 1;
    }
    const FinPIClefChange here(m_staff, measure, 0, Region(), Cache());
    if (here.HasList()) {
        return 1;
    }
    twobyte previous = 0;
    // Without a list, the measure counts only when its holder's clef differs from how the previous
    // measure ends. A measure without its own holder reports the inherited clef and so does not
    // count.
    return here.PreviousMeasureLastClef(previous) && previous != static_cast<twobyte>(here.m_holderClef) ? 1
                                                                                                         : 0;
}

tbool FinPIClefChange::GetTargetRegion(const FinPIMeasOther& source, TimeEdu32 offset,
                                       FinPIRegionView& out) const {
    const auto* src = dynamic_cast<const FinPIClefChange*>(&source);
    if (!src) {
        return Raise(
            FinPIAppError("virtual tbool FinPIClefChange::GetTargetRegion(const FinPIMeasOther&, "
                          "TimeEdu32, FinPIRegion&) const",
                          "dynamic_cast failed."));
    }
    if (!src->Region() || !Region()) {
        return 0;
    }
    const FinPIRegionView& from = *src->Region();
    const FinPIDocSwitch here(from.Document().ID());
    // Read under the source region's document, since the next change and measure durations come
    // from there.
    const EMUSICPOINT start{from.Region().start.instrumentList,
                            from.Inst2Slot(static_cast<twobyte>(src->m_staff)),
                            static_cast<twobyte>(src->m_measure), src->position};
    EMUSICPOINT end = start;
    FinPIClefChange next(*src);
    const bool hasNext = next.LoadNextClefChange(*src) != 0;
    // A next change inside a measure ends the region at its position. A next change at a measure
    // start ends it at the last EDU of the measure before. With none, the region runs to the end
    // of the source region.
    if (hasNext && next.position > 0) {
        end.measure = static_cast<twobyte>(next.m_measure);
        end.position = next.position;
    } else {
        end.measure = hasNext ? static_cast<twobyte>(next.m_measure - 1) : from.Region().end.measure;
        end.position = from.DuraOfMeas(end.measure) - 1;
    }
    out.SetPoints(EREGION{start, end}, from.Document());
    // The span is shifted so that it starts at the source position plus offset within this
    // object's region.
    return out.ShiftRegionToStartAt(*Region(), src->position + offset, 1);
}

tbool FinPIClefChange::CopyMeasOtherAttributes(const FinPIMeasOther& source, TimeEdu32 offset, tbool, tbool) {
    if (!dynamic_cast<const FinPIClefChange*>(&source)) {
        return Raise(
            FinPIAppError("virtual tbool FinPIClefChange::CopyMeasOtherAttributes(const FinPIMeasOther&, "
                          "TimeEdu32, tbool, tbool)",
                          "dynamic_cast failed."));
    }
    if (!Region()) {
        return 0;
    }
    // Where the source lands, as the copy worked it out when it did.
    const FinPIRegionView* held = HeldLanding(source, offset);
    std::unique_ptr<FinPIRegionView> target;
    if (!held) {
        target = Region()->NewRegion();
        if (!GetTargetRegion(source, offset, *target)) {
            return 0;
        }
    }
    if (!CopyAttributes(source)) {
        return 0;
    }
    const EREGION& landing = (held ? *held : *target).Region();
    // Landing in another measure means a different list or holder, so the measure's clef source is
    // looked up again.
    if (landing.start.measure != static_cast<twobyte>(m_measure)) {
        m_measure = static_cast<utwobyte>(landing.start.measure);
        LoadClefCmper();
    }
    position = static_cast<twobyte>(landing.start.position);
    FinPIClefChange last(m_staff, m_measure, 0, Region(), Cache());
    if (!last.LoadEffectiveAt(kEndOfMeasure)) {
        return Raise(
            FinPIAppError("FinPIClefChange::CopyMeasOtherAttributes", "Unable to find last in measure."));
    }
    // Another change at or after the landing position, in a list or inside the measure, already
    // sets the clef that follows, so nothing is carried forward.
    if (last.Inci() != Inci() && last.position >= position && (HasList() || position != 0)) {
        return 1;
    }
    // Carried no further than both the landing span and this region allow.
    return CarryClefForward(std::min(landing.end.measure, Region()->Region().end.measure));
}

tbool FinPIClefChange::CarryClefForward(twobyte lastMeasure) const {
    // Measures without a holder inherit the clef already and are passed over. A measure whose
    // start clef is in a list ends the carry, since its list can change the clef inside it.
    for (long meas = long{m_measure} + 1; meas <= lastMeasure; ++meas) {
        FinPIGfhold holder(m_staff, static_cast<utwobyte>(meas), 0);
        if (!holder.Load()) {
            continue;
        }
        // No cache, so the start clef is read from the current document's records before being
        // committed.
        FinPIClefChange start(m_staff, static_cast<utwobyte>(meas), 0, Region(), nullptr);
        if (!start.Load()) {
            continue;
        }
        start.clefIndex = clefIndex;
        if (!start.Commit()) {
            return 0;
        }
        if (start.HasList()) {
            break;
        }
    }
    return 1;
}
