// The whole document, and the staff systems and pages a region covers. Each answer is read in the
// region's document.
#include "FinPIDocSwitch.h"
#include "FinPIMeas.h"
#include "FinPIPage.h"
#include "FinPIRegion.h"
#include "FinPIStaffSystem.h"

// The system comes from a measure object set to meas, and updateLayout is passed through.
CMPER FinPIRegion::MeasureSystem(twobyte meas, tbool updateLayout) {
    FinPIMeas measure;
    measure.SetCmper1(static_cast<CMPER>(meas));
    return measure.StaffSystemNum(updateLayout);
}

CMPER FinPIRegion::MeasurePage(twobyte meas, tbool updateLayout) {
    FinPIMeas measure;
    measure.SetCmper1(static_cast<CMPER>(meas));
    return measure.PageNum(updateLayout);
}

// A whole document starts at measure 1 at position 0 or before, ends at kEndOfMeasure, has no
// instrument list and starts on slot 1 or lower. No measure may follow its end and no staff may
// follow its end slot.
tbool FinPIRegion::IsWholeDocument() const {
    FinPIDocSwitch current(m_document.ID());
    if (m_region.start.measure > 1 || m_region.start.position > 0 || m_region.end.position != kEndOfMeasure ||
        m_region.start.instrumentList != 0 || m_region.start.slot > 1) {
        return 0;
    }
    FinPIMeas next;
    return !next.LoadCmper(static_cast<CMPER>(m_region.end.measure + 1), 0) &&
           Slot2Inst(static_cast<twobyte>(m_region.end.slot + 1)) == 0;
}

CMPER FinPIRegion::FirstStaffSystem(tbool updateLayout) const {
    FinPIDocSwitch current(m_document.ID());
    // A whole document starts at system 1 without asking the measure.
    return IsWholeDocument() ? CMPER{1} : MeasureSystem(m_region.start.measure, updateLayout);
}

CMPER FinPIRegion::LastStaffSystem(tbool updateLayout) const {
    FinPIDocSwitch current(m_document.ID());
    return MeasureSystem(m_region.end.measure, updateLayout);
}

CMPER FinPIRegion::StartSystemNum(tbool updateLayout) const {
    FinPIDocSwitch current(m_document.ID());
    return FinPIStaffSystem::FindStaffSystemNum(m_region.start.measure, updateLayout, 1);
}

CMPER FinPIRegion::EndSystemNum(tbool updateLayout) const {
    FinPIDocSwitch current(m_document.ID());
    return FinPIStaffSystem::FindStaffSystemNum(m_region.end.measure, updateLayout, 1);
}

CMPER FinPIRegion::FirstPage(tbool updateLayout) const {
    FinPIDocSwitch current(m_document.ID());
    return IsWholeDocument() ? CMPER{1} : MeasurePage(m_region.start.measure, updateLayout);
}

CMPER FinPIRegion::LastPage(tbool updateLayout) const {
    FinPIDocSwitch current(m_document.ID());
    // A whole document ends on the last page in view rather than on the page of its last measure.
    return IsWholeDocument() ? FinPIPage::LastPageInView() : MeasurePage(m_region.end.measure, updateLayout);
}

tbool FinPIRegion::IsPageInRegion(CMPER page, tbool updateLayout) const {
    FinPIDocSwitch current(m_document.ID());
    // LastPage is asked with 0, so only FirstPage may update the layout.
    return IsWholeDocument() || (FirstPage(updateLayout) <= page && page <= LastPage(0));
}
