/*
 * Binds a length edit item to the host's EVPU conversions. When OnEditEvent reads a new length,
 * compared against m_lastValue through TakeNewValue, it ticks the coupled check box.
 */
#include "FinPIEditEVPUUnits.h"

#include "FXBinding.h"
#include "FinPIUtilDialogs.h"

namespace {
// FX_SetDlgItemUser's kind for a length given in EVPU.
constexpr twobyte kLength = 0;
}  // namespace

long FinPIEditEVPUUnits::Value() const {
    return IsBound() ? FinPIUtil::QLFX_GetDlgItemEVPUVal(Dialog(), ItemID()) : 0;
}

void FinPIEditEVPUUnits::SetValue(long value) const {
    if (IsBound()) {
        FXBinding::SetDlgItemUser(Dialog(), ItemID(), kLength, static_cast<double>(value));
    }
}

// last is updated even when nothing ticks: 120 followed by 0 without force gives false, yet typing
// 120 again ticks.
bool FinPIEditEVPUUnits::TakeNewValue(long& last, long value, bool force) {
    const bool ticks = value != last && (value != 0 || force);
    last = value;
    return ticks;
}

void FinPIEditEVPUUnits::OnEditEvent() {
    if (TakeNewValue(m_lastValue, Value(), m_force != 0) && m_checkBox) {
        m_checkBox->SetValue(1);
    }
}

void FinPIEditEVPUUnits::OnCheckboxClick() {
    if (!m_checkBox) {
        return;
    }
    m_checkBox->OnClick();
    if (m_checkBox->Value()) {
        OnEditEvent();
        OnSetFocus();
    }
}
