// Copying, matching and clearing the items of one kind between places of the score, possibly of two
// documents, and what that walk reads of the regions the records are read or written for.
#include <memory>
#include <utility>

#include "FinPIMeas.h"
#include "FinPIMeasOther.h"
#include "FinPIViriziCache.h"

namespace {

// Where the item being copied lands, for the record it is copied onto.
struct Landing {
    const FinPIMeasOther* target = nullptr;
    const FinPIMeasOther* source = nullptr;
    TimeEdu32 shift = 0;
    const FinPIRegionView* region = nullptr;
};

Landing& HeldNow() {
    static Landing held;
    return held;
}

// Holds a landing for its scope, giving back the one held before (a copy may run inside another).
class HoldLanding {
public:
    explicit HoldLanding(const Landing& landing) : m_before(HeldNow()) { HeldNow() = landing; }
    ~HoldLanding() { HeldNow() = m_before; }
    HoldLanding(const HoldLanding&) = delete;
    HoldLanding& operator=(const HoldLanding&) = delete;

private:
    Landing m_before;
};

}  // namespace

// The host renumbers the instances after a deleted one, so a deleted item's instance number is read
// again; a flag set without any record is brought in step.
tbool FinPIMeasOther::ClearMeasOther(const FinPIMeas& meas) {
    if (!MeasHasThisOther(meas)) {
        return 1;
    }
    bool loadedBefore = false;
    short inci = 0;
    while (LoadInci(inci)) {
        loadedBefore = true;
        if (!IsOutOfRange() && IsForCurrent() && !SkipOnClear()) {
            if (!DeleteMeasOther()) {
                return 0;
            }
            continue;
        }
        ++inci;
    }
    return loadedBefore ? 1 : SetOrResetFlag();
}

tbool FinPIMeasOther::CopyMeasOther(FinPIMeasOther& src, const FinPIMeas& srcMeas, const FinPIMeas& tgtMeas,
                                    TimeEdu32 shift, TimeEdu32 tolerance, tbool createMissing,
                                    tbool copyAsNew) {
    if (!src.MeasHasThisOther(srcMeas) || (!createMissing && !MeasHasThisOther(tgtMeas))) {
        return 1;
    }
    for (short inci = 0; src.LoadInci(inci); ++inci) {
        if (!CopyOneMeasOther(src, tgtMeas.Cmper1(), shift, tolerance, createMissing, copyAsNew)) {
            return 0;
        }
    }
    return 1;
}

tbool FinPIMeasOther::CopyOneMeasOther(FinPIMeasOther& src, CMPER tgtMeas, TimeEdu32 shift,
                                       TimeEdu32 tolerance, tbool createMissing, tbool copyAsNew) {
    if (!src.SupportsMultiDocCopy() && src.FromOtherDocument()) {
        return 1;
    }
    if (src.IsOutOfRange() || !src.IsForCurrent() || src.SkipOnCopyFrom()) {
        return 1;
    }
    const TimeEdu32 tol = src.UseFudgeFactor() ? tolerance : 0;
    // The item already there is looked for where the copy lands, so that a second copy finds what the
    // first one wrote past the target cursor's measure.
    std::unique_ptr<FinPIRegionView> landing;
    const tbool found = LoadSameMeasOther(src, LandingMeasure(src, shift, tgtMeas, landing), shift, tol);
    if (!found && !createMissing) {
        SetMeasNum(tgtMeas);
        return 1;
    }
    if (!found) {
        SetMeasNum(tgtMeas);
    }
    // The landing reads only the source, the document and the regions, none of which the search above
    // writes: the attributes' copy is handed it for this item alone.
    tbool attributes = 0;
    {
        const HoldLanding hold(Landing{this, &src, shift, landing.get()});
        attributes = CopyMeasOtherAttributes(src, shift, found, copyAsNew);
    }
    if (!attributes || IsOutOfRange() || SkipOnCopyTo()) {
        return 1;
    }
    if (!found && src.FromOtherDocument() && !CopyDependentStructs(src, *src.m_cache, copyAsNew)) {
        return 1;
    }
    return Commit();
}

tbool FinPIMeasOther::IsForCurrent() const {
    return m_region ? IsForPlace(static_cast<CMPER>(m_region->CursorMeas())) : 0;
}

tbool FinPIMeasOther::IsForPlace(CMPER meas) const {
    if (!m_region) {
        return 0;
    }
    return MeasNum() == meas && InstNum() == static_cast<CMPER>(m_region->Slot2Inst(m_region->CursorSlot()))
               ? 1
               : 0;
}

CMPER FinPIMeasOther::LandingMeasure(const FinPIMeasOther& src, TimeEdu32 shift, CMPER fallback,
                                     std::unique_ptr<FinPIRegionView>& landing) const {
    if (!m_region) {
        return fallback;
    }
    auto target = m_region->NewRegion();
    if (!GetTargetRegion(src, shift, *target)) {
        return fallback;
    }
    const twobyte measure = target->Region().start.measure;
    landing = std::move(target);
    return measure < 1 ? fallback : static_cast<CMPER>(measure);
}

const FinPIRegionView* FinPIMeasOther::HeldLanding(const FinPIMeasOther& src, TimeEdu32 shift) const {
    const Landing& held = HeldNow();
    return held.target == this && held.source == &src && held.shift == shift ? held.region : nullptr;
}

tbool FinPIMeasOther::IsOutOfRange() const {
    if (!m_region) {
        return 1;
    }
    const long meas = MeasNum();
    const EMUSICPOINT& start = m_region->Region().start;
    const EMUSICPOINT& end = m_region->Region().end;
    if (meas < start.measure || meas > end.measure) {
        return 1;
    }
    if (meas == start.measure && EDUStartPos() < start.position) {
        return 1;
    }
    return meas == end.measure && EDUStartPos() > end.position ? 1 : 0;
}

tbool FinPIMeasOther::LoadSameMeasOther(const FinPIMeasOther& src, CMPER meas, TimeEdu32 shift,
                                        TimeEdu32 tolerance) {
    const FinPIMeas measure(meas);
    SetMeasNum(meas);
    Init(kNewInci);
    if (!m_region || !MeasHasThisOther(measure)) {
        return 0;
    }
    while (LoadNextInci()) {
        if (!IsForPlace(meas)) {
            continue;
        }
        const auto target = m_region->NewRegion();
        if (!GetTargetRegion(src, shift, *target) ||
            target->Region().start.measure != static_cast<long>(MeasNum())) {
            continue;
        }
        // Positions and tolerances are taken in 64 bits, so that no sum wraps.
        const long long landing = target->Region().start.position;
        const long long here = EDUStartPos();
        if (landing >= here - tolerance && landing <= here + tolerance && IsSameMeasOther(src, tolerance)) {
            return 1;
        }
    }
    Init(kNewInci);
    return 0;
}

tbool FinPIMeasOther::PointTargetRegion(const FinPIMeasOther& src, TimeEdu32 shift,
                                        FinPIRegionView& out) const {
    if (!src.m_region || !m_region) {
        return 0;
    }
    const EMUSICPOINT point{src.m_region->Region().start.instrumentList, src.m_region->CursorSlot(),
                            static_cast<twobyte>(src.MeasNum()), src.EDUStartPos()};
    out.SetPoints(EREGION{point, point}, src.m_region->Document());
    return out.ShiftRegionToStartAt(*m_region, shift + src.EDUStartPos(), 0);
}
