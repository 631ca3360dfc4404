// The clef at a joined barline: the right measure's opening clef moves to the end of the left measure with
// the copied group, and goes again when the join is removed.
#include "FXBinding.h"
#include "FinPIClefChange.h"
#include "Tosquel.h"

namespace {

constexpr long kMeasureEnd = 0x7FFFFFFF;

// The clef in effect at the start of the right measure and at the end of the left one; false when either
// does not load.
bool LoadBarlineClefs(FinPIClefChange& rightClef, FinPIClefChange& leftClef) {
    return rightClef.LoadEffectiveAt(0) && leftClef.LoadEffectiveAt(kMeasureEnd);
}

}  // namespace

// A clef change inside a measure lives in the measure's clef list, which clef changes cannot be committed
// into yet: a join that needs one is refused rather than made without its clef.
tbool Tosquel::ProcessClefChange(const FinPITGFPtr& right, const FinPITGFPtr& left) const {
    FinPIClefChange rightClef(static_cast<utwobyte>(right.Inst()), static_cast<utwobyte>(right.Meas()), 0);
    FinPIClefChange leftClef(static_cast<utwobyte>(left.Inst()), static_cast<utwobyte>(left.Meas()), 0);
    if (!LoadBarlineClefs(rightClef, leftClef)) {
        return 0;
    }
    return leftClef.Global2StaffEDU(leftClef.position) >= left.StaffMeasDuration() ||
                   leftClef.clefIndex == rightClef.clefIndex
               ? 1
               : 0;
}

tbool Tosquel::RemoveClefChange(const FinPITGFPtr& right, const FinPITGFPtr& left) const {
    FinPIClefChange rightClef(static_cast<utwobyte>(right.Inst()), static_cast<utwobyte>(right.Meas()), 0);
    FinPIClefChange leftClef(static_cast<utwobyte>(left.Inst()), static_cast<utwobyte>(left.Meas()), 0);
    if (!LoadBarlineClefs(rightClef, leftClef)) {
        return 0;
    }
    const bool atEnd =
        leftClef.Global2StaffEDU(leftClef.position) == left.StaffMeasDuration() ||
        leftClef.position == FXBinding::GetMeasureDuration(0, static_cast<twobyte>(left.Meas())) - 1;
    return atEnd && leftClef.clefIndex == rightClef.clefIndex ? 0 : 1;
}
