// Where a group lies: its slots, fitting a group of another list into this one, and the groups of
// instruments written on several staves.
#include "FXBinding.h"
#include "FinPIStaffGroup.h"

namespace {

// The staff of a slot of list iuList when it also has a slot in list own; 0 otherwise.
twobyte StaffInBoth(twobyte slot, utwobyte iuList, utwobyte own) {
    const twobyte staff = FXBinding::SlotToInst(slot, iuList);
    return staff != 0 && FXBinding::InstToSlot(staff, own) != 0 ? staff : 0;
}

}  // namespace

tbool FinPIStaffGroup::FitIntoIUList(twobyte fromStaff, twobyte toStaff, utwobyte iuList) {
    const twobyte first = FXBinding::InstToSlot(fromStaff, iuList);
    const twobyte last = FXBinding::InstToSlot(toStaff, iuList);
    if (first == 0 || last == 0 || first > last) {
        return 0;
    }
    twobyte start = 0;
    for (twobyte slot = first; slot <= last && start == 0; ++slot) {
        start = StaffInBoth(slot, iuList, Cmper1());
    }
    twobyte end = 0;
    for (twobyte slot = last; slot >= first && end == 0; --slot) {
        end = StaffInBoth(slot, iuList, Cmper1());
    }
    if (start == 0 || end == 0) {
        return 0;
    }
    startStaff = start;
    endStaff = end;
    GetSlots();
    return 1;
}

tbool FinPIStaffGroup::CoversMeasure(twobyte measure) const {
    return firstMeasure <= measure && measure <= lastMeasure;
}

tbool FinPIStaffGroup::LoadBaseMultiStaffInstrumentGroup(twobyte staff) {
    FinPIMultiStaffInstGroup instrument;
    if (!instrument.LoadForInst(staff)) {
        return 0;
    }
    SetCmper2(static_cast<CMPER>(instrument.groupNumber));
    Init(0);
    return Load();
}

tbool FinPIStaffGroup::LoadMultiStaffInstrumentGroup(twobyte staff, twobyte measure) {
    if (!LoadBaseMultiStaffInstrumentGroup(staff)) {
        return 0;
    }
    if (CoversMeasure(measure)) {
        return 1;
    }
    const CMPER base = Cmper2();
    const twobyte baseStart = startStaff;
    const twobyte baseEnd = endStaff;
    SetCmper2(0);
    Init(0);
    while (LoadNext()) {
        if (Cmper2() != base && startStaff == baseStart && endStaff == baseEnd && CoversMeasure(measure) &&
            m_fullName.IsLoaded() && m_fullName.RawText().RawTextLen() > 0) {
            return 1;
        }
    }
    return 0;
}
