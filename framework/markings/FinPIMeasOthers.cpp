// A measure's items of the kinds a measure-item mask chooses, cached, cleared and copied kind by kind.
#include <algorithm>
#include <optional>
#include <utility>

#include "FinPIChord.h"
#include "FinPIClefChange.h"
#include "FinPIMeas.h"
#include "FinPIMeasureText.h"
#include "FinPIRegion.h"
#include "FinPIScoreExpr.h"
#include "FinPISmartShapeMeas.h"
#include "FinPIStaffStyleAssign.h"
#include "FinPIViriziCache.h"

namespace {

// The kinds in the order they are processed, with their mask bits and whether they are kept per staff.
struct MeasOtherKind {
    // Also the switch key in WithRecord, so each entry's bits must equal one of its case labels
    // exactly, or that kind fails.
    ufourbyte bits;
    // False kinds are read once for the measure with staff 0; true kinds are read once for each
    // staff.
    bool perStaff;
};
constexpr ufourbyte kSmartShapeBits = 0x001;
// Any of these three bits selects score expressions; FinPIMeas::ScoreExprFlag turns the mask into
// the expression kind.
constexpr ufourbyte kScoreExprBits = 0x002 | 0x040 | 0x080;
constexpr ufourbyte kClefBits = 0x004;
constexpr ufourbyte kMeasureTextBits = 0x008;
// Either bit selects staff style assignments; FinPIMeas::StaffStyleFlag turns the mask into the
// record's flag.
constexpr ufourbyte kStaffStyleBits = 0x010 | 0x020;
constexpr ufourbyte kChordBits = 0x100;
// Array order is processing order: the two measure-wide kinds run before the four per-staff kinds.
constexpr MeasOtherKind kKinds[] = {{kSmartShapeBits, false}, {kScoreExprBits, false}, {kClefBits, true},
                                    {kMeasureTextBits, true}, {kStaffStyleBits, true}, {kChordBits, true}};

// Calls act with the record of a kind for the measure and staff, read for region through cache; the
// result is act's.
template <class Act>
tbool WithRecord(ufourbyte kind, ufourbyte mask, CMPER meas, twobyte staff, const FinPIRegion* region,
                 FinPIViriziCache* cache, Act&& act) {
    // Per-staff records take the staff as an inst; measure-wide records ignore it.
    const auto inst = static_cast<utwobyte>(staff);
    switch (kind) {
        case kSmartShapeBits: {
            // Each record starts at inci 0; act walks its incis from there.
            FinPISmartShapeMeas record(meas, 0, region, cache, 0);
            return act(record);
        }
        case kScoreExprBits: {
            FinPIScoreExpr record(meas, 0, region, cache,
                                  static_cast<utwobyte>(FinPIMeas::ScoreExprFlag(mask)));
            return act(record);
        }
        case kClefBits: {
            FinPIClefChange record(inst, meas, 0, region, cache);
            return act(record);
        }
        case kMeasureTextBits: {
            FinPIMeasureText record(inst, meas, 0, region, cache);
            return act(record);
        }
        case kStaffStyleBits: {
            FinPIStaffStyleAssign record(inst, 0, static_cast<utwobyte>(FinPIMeas::StaffStyleFlag(mask)),
                                         region, cache);
            return act(record);
        }
        case kChordBits: {
            FinPIChord record(region, cache, inst, meas, 0);
            return act(record);
        }
        // Bits with no case yield 0, which the callers count as a failure.
        default:
            return 0;
    }
}

// The staff at the region's cursor slot.
twobyte CursorStaff(const FinPIRegion& region) {
    return region.Slot2Inst(region.CursorSlot());
}

}  // namespace

// Caches every inci of each kind the mask selects. A failure does not stop the loop: writing `&&
// all` after the call keeps every call running, and the result is 1 only when all calls succeed.
tbool FinPIMeas::CacheMeasOthers(ufourbyte measMask, const FinPIRegion& region,
                                 FinPIViriziCache& cache) const {
    const auto cacheAll = [&cache](FinPIMeasOther& record) { return record.CacheEveryInci(cache); };
    tbool all = 1;
    for (const MeasOtherKind& kind : kKinds) {
        if (!(measMask & kind.bits)) {
            continue;
        }
        if (!kind.perStaff) {
            all = WithRecord(kind.bits, measMask, Cmper1(), 0, &region, &cache, cacheAll) && all;
            continue;
        }
        // minmax lets the region's start slot lie below its end; every slot in between is visited,
        // and a slot with no staff (Slot2Inst gives 0) is skipped.
        const auto [low, high] = std::minmax(region.Start().slot, region.End().slot);
        for (twobyte slot = low; slot <= high; ++slot) {
            const twobyte staff = region.Slot2Inst(slot);
            if (staff != 0) {
                all = WithRecord(kind.bits, measMask, Cmper1(), staff, &region, &cache, cacheAll) && all;
            }
        }
    }
    return all;
}

// Clearing goes through a fresh empty cache, so records are read from the document itself.
tbool FinPIMeas::ClearMeasOthers(ufourbyte measMask, const FinPIRegion& region) const {
    FinPIViriziCache empty;
    const auto clear = [this](FinPIMeasOther& record) { return record.ClearMeasOther(*this); };
    tbool all = 1;
    for (const MeasOtherKind& kind : kKinds) {
        if (measMask & kind.bits) {
            // Per-staff kinds are cleared only on the cursor staff, not on every staff of the
            // region.
            const twobyte staff = kind.perStaff ? CursorStaff(region) : twobyte{0};
            all = WithRecord(kind.bits, measMask, Cmper1(), staff, &region, &empty, clear) && all;
        }
    }
    return all;
}

// Copies each selected kind from the source region's cursor measure into this measure. The source
// records are read through sourceCache and the target records through a new empty cache. If the
// source measure does not load, nothing is copied and the result is 0.
tbool FinPIMeas::CopyMeasOthers(ufourbyte measMask, const FinPIRegion& source, const FinPIRegion& target,
                                FinPIViriziCache& sourceCache, TimeEdu32 shift, TimeEdu32 tolerance,
                                tbool createMissing, tbool copyAsNew) const {
    FinPIMeas sourceMeas;
    const auto sourceNumber = static_cast<CMPER>(source.CursorMeas());
    if (!sourceMeas.LoadCheckCachePtr(sourceNumber, &sourceCache)) {
        return 0;
    }
    FinPIViriziCache targetCache;
    // The staves at the cursors, asked once by the first kind kept per staff: copying measure items moves
    // no staff between slots.
    std::optional<std::pair<twobyte, twobyte>> cursorStaves;
    tbool all = 1;
    for (const MeasOtherKind& kind : kKinds) {
        if (!(measMask & kind.bits)) {
            continue;
        }
        if (kind.perStaff && !cursorStaves) {
            // The cursor staves are fetched only when a per-staff kind is selected.
            cursorStaves.emplace(CursorStaff(source), CursorStaff(target));
        }
        const twobyte sourceStaff = kind.perStaff ? cursorStaves->first : twobyte{0};
        const twobyte targetStaff = kind.perStaff ? cursorStaves->second : twobyte{0};
        // For each kind the source record is opened first, and the target record of the same kind
        // is opened inside it; CopyMeasOther then receives both records and both measures,
        // together with shift, tolerance and the two flags.
        all =
            WithRecord(kind.bits, measMask, sourceNumber, sourceStaff, &source, &sourceCache,
                       [&](FinPIMeasOther& from) {
                           return WithRecord(kind.bits, measMask, Cmper1(), targetStaff, &target,
                                             &targetCache, [&](FinPIMeasOther& to) {
                                                 return to.CopyMeasOther(from, sourceMeas, *this, shift,
                                                                         tolerance, createMissing, copyAsNew);
                                             });
                       }) &&
            all;
    }
    return all;
}
