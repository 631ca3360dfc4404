// The clef at a joined barline: the right measure's opening clef moves to the end of the left measure with
// the copied group, and goes again when the join is removed.
#include "FXBinding.h"
#include "FinPIClefChange.h"
#include "FinPIDoc.h"
#include "FinPIRound.h"
#include "Tosquel.h"

namespace {

constexpr long kMeasureEnd = 0x7FFFFFFF;

// The clef in effect at the start of the right measure and at the end of the left one; false when either
// does not load.
bool LoadBarlineClefs(FinPIClefChange& rightClef, FinPIClefChange& leftClef) {
    return rightClef.LoadEffectiveAt(0) && leftClef.LoadEffectiveAt(kMeasureEnd);
}

}  // namespace

tbool Tosquel::ProcessClefChange(const FinPITGFPtr& right, const FinPITGFPtr& left) const {
    FinPIClefChange rightClef(static_cast<utwobyte>(right.Inst()), static_cast<utwobyte>(right.Meas()), 0);
    FinPIClefChange leftClef(static_cast<utwobyte>(left.Inst()), static_cast<utwobyte>(left.Meas()), 0);
    if (!LoadBarlineClefs(rightClef, leftClef)) {
        return 0;
    }
    const long end = left.StaffMeasDuration();
    if (leftClef.Global2StaffEDU(leftClef.position) >= end || leftClef.clefIndex == rightClef.clefIndex) {
        return 1;
    }
    FinPIClefChange change(static_cast<utwobyte>(left.Inst()), static_cast<utwobyte>(left.Meas()), -1);
    change.clefIndex = rightClef.clefIndex;
    change.position = FinPIRound::Saturate16(change.Staff2GlobalEDU(end));
    change.hOffset =
        FinPIRound::Saturate16(long{FinPIDoc(change.DocumentID()).ClefChangeOffset()} + m_config.clefOffset);
    return change.Commit();
}

tbool Tosquel::RemoveClefChange(const FinPITGFPtr& right, const FinPITGFPtr& left) const {
    FinPIClefChange rightClef(static_cast<utwobyte>(right.Inst()), static_cast<utwobyte>(right.Meas()), 0);
    FinPIClefChange leftClef(static_cast<utwobyte>(left.Inst()), static_cast<utwobyte>(left.Meas()), 0);
    if (!LoadBarlineClefs(rightClef, leftClef)) {
        return 0;
    }
    const bool atEnd = leftClef.Global2StaffEDU(leftClef.position) == left.StaffMeasDuration() ||
                       leftClef.position == FXBinding::GetMeasureDuration(0, left.Meas()) - 1;
    if (!atEnd || leftClef.clefIndex != rightClef.clefIndex) {
        return 1;
    }
    return leftClef.Delete();
}
