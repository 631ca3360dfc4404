// The thickness of a group's beams at its entries, the entry whose beams come closest to its notes, and
// French beams, whose stems end at the lowest beam over them.
#include <cstdlib>

#include "FinPIBeam.h"
#include "FinPIException.h"
#include "FinPIStem.h"

// Width plus one separation per further beam: width 24 and separation 18 give 24 + 2 × 18 = 60 for
// three beams; no beams or no width give 0.
long FinPIBeam::PrefBeamThickness(utwobyte beams) const {
    const long width = WidthEvpu();
    if (beams == 0 || width == 0) {
        return 0;
    }
    return width + (beams - 1L) * Separation();
}

long FinPIBeam::BeamThickness(const FinPIEntryPtr& entry, Direction dir, short n) const {
    const short flags = entry.NumFlags();
    // An n below 1 means the entry's deepest level; levels above its flag count give 0, and the
    // result carries the stem side's sign.
    const short level = n >= 1 ? n : flags;
    if (level < 1 || level > flags) {
        return 0;
    }
    const long width = WidthEvpu();
    long thickness = width == 0 ? 0 : width + (level - 1L) * Separation();
    thickness *= entry.StemSign(dir);
    if (level < 2) {
        return thickness;
    }
    // The entry where the level's beam starts may move that beam with its secondary record.
    FinPIEntryPtr starter = entry;
    // Walks back to the nearest entry, possibly this one, where SecBeamStartsHere reports a start
    // at this level or a shallower one.
    for (; !starter.IsNull(); starter = Prev(starter)) {
        const short starts = SecBeamStartsHere(starter);
        if (starts != 0 && level >= starts) {
            break;
        }
    }
    EDTBeamAltRecord rec{};
    // The secondary record is keyed by 1024 >> level, which is 256 for level 2; its start
    // adjustment counts only under a current stamp.
    if (!starter.IsNull() && starter.HasFlag(FX_ENTRY_STEM_DETAILS, 0, 0) &&
        LoadSecAltRecord(starter, 1024L >> level, &rec, nullptr, dir) && IsCurrentStamp(rec)) {
        thickness -= rec.startAdjust;
    }
    return thickness;
}

long FinPIBeam::GetMaxBeamThickness(Direction dir) const {
    long largest = 0;
    EachEntry([&](const FinPIEntryPtr& entry) {
        const long thickness = BeamThickness(entry, dir, 0);
        // Kept by magnitude with its sign; a tie keeps the earlier entry.
        if (std::labs(thickness) > std::labs(largest)) {
            largest = thickness;
        }
        return true;
    });
    return largest;
}

FinPIEntryPtr FinPIBeam::GetClosestEntryToBeam(Direction dir) const {
    const short sign = m_start.StemSign(dir);
    const tbool grace = m_start.IsGrace();
    long best = -32767L * sign;
    FinPIEntryPtr closest;
    EachEntry([&](const FinPIEntryPtr& entry) {
        if (entry.IsGrace() != grace) {
            return true;
        }
        // Reach is the stem-side staff position times 12 plus the signed thickness; the start's
        // stem sign decides whether the largest or smallest reach wins, among entries of the
        // start's grace kind only.
        const long reach = entry.StemSideStaffPos(dir, nullptr) * 12L + BeamThickness(entry, dir, 0);
        if (sign > 0 ? reach > best : reach < best) {
            best = reach;
            closest = entry;
        }
        return true;
    });
    return closest;
}

long FinPIBeam::GetMinDistanceToBeam(Direction dir) const {
    const FinPIEntryPtr closest = GetClosestEntryToBeam(dir);
    if (closest.IsNull()) {
        return 0;
    }
    return FinPIStem(closest, IsSingleEntry() ? 0 : 1).StemLength(dir) - BeamThickness(closest, dir, 0);
}

tbool FinPIBeam::ProcessFrenchBeam(FinPITGFPtr& frame, Direction dir, short clear) {
    if (!HasFrames() || IsSingleEntry()) {
        return 0;
    }
    const long primaryWidth = DefaultWidth() / 64;
    return EditEachEntry(frame, [&](FinPIEntryPtr& entry) {
        if (entry.HasCustomStem(dir)) {
            return true;
        }
        const FinPIPendingError::Watch error;
        FinPIStem stem(entry, 1);
        // A stem that parks an error while being read ends the walk with failure.
        if (error.Parked()) {
            return false;
        }
        // With clear, level 0 gives offset 0; otherwise the stem moves by the thickness at the
        // French beam's level less the signed primary width, negated.
        const short level = clear ? 0 : SecondaryBeamForFrenchBeam(entry);
        const long offset =
            level > 0 ? BeamThickness(entry, dir, level) - entry.StemSign(dir) * primaryWidth : 0;
        stem.SetStemOffset(-offset, FinPIUtil::STEMDIR_UNKNOWN);
        return stem.CommitAltRecord(entry) != 0;
    });
}
