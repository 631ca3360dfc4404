// Edit boxes coupled with check boxes, check boxes that open sub-dialogs, and measures in edit boxes.
#include <memory>

#include "FXBinding.h"
#include "FinPI.h"
#include "FinPIDialog.h"
#include "FinPIEditEVPUUnits.h"
#include "FinPIMeas.h"
#include "FinPIUniStringUtil.h"
#include "FinPIUtil.h"
#include "platform/Windows.h"

namespace {

constexpr ufourbyte kMeasureTextUnits = 256;
constexpr int kWholeText = 32767;

}  // namespace

long* FinPIDialog::EditBoxValueHolder(OpaqueWindowPtr*, long) {
    return nullptr;
}

void FinPIDialog::CheckBoxTrigger(OpaqueWindowPtr*, long, short) const {}

tbool FinPIDialog::CheckBoxCanBeChecked(OpaqueWindowPtr*, long) const {
    return 1;
}

FinPIDialog* FinPIDialog::CheckBoxDialog(OpaqueWindowPtr*, long) {
    return nullptr;
}

long FinPIDialog::GetEditBoxValue(OpaqueWindowPtr* dlg, long editItem) const {
    return FinPIUtil::QLFX_GetDlgItemEVPUVal(dlg, static_cast<short>(editItem));
}

void FinPIDialog::SetNewCheckBoxVal(OpaqueWindowPtr* dlg, long item, long value, short force) const {
    FXBinding::SetDlgCntlVal(dlg, item, value);
    if (value != 0 || force) {
        CheckBoxTrigger(dlg, item, static_cast<short>(value));
    }
}

tbool FinPIDialog::CheckAndUpdateEditBox(OpaqueWindowPtr* dlg, long editItem, long checkItem, short force) {
    long* holder = EditBoxValueHolder(dlg, editItem);
    if (!holder) {
        return 0;
    }
    if (!FinPIEditEVPUUnits::TakeNewValue(*holder, GetEditBoxValue(dlg, editItem), force != 0)) {
        return 0;
    }
    if (checkItem >= 1) {
        SetNewCheckBoxVal(dlg, checkItem, 1, 0);
    }
    return 1;
}

void FinPIDialog::SetNewEditBoxVal(OpaqueWindowPtr* dlg, long editItem, long value, long checkItem) {
    // The holder and value hooks may ask which item is being changed.
    const long commandItem = m_commandItem;
    m_commandItem = editItem;
    FXBinding::SetDlgItemUser(dlg, editItem, 0, static_cast<double>(value));
    CheckAndUpdateEditBox(dlg, editItem, 0, 0);
    m_commandItem = commandItem;
    if (checkItem != 0) {
        SetNewCheckBoxVal(dlg, checkItem, 1, 0);
    }
}

void FinPIDialog::TabToEditBoxForCheckBox(OpaqueWindowPtr* dlg, long editItem) const {
    if (editItem == m_commandItem) {
        return;
    }
    FXBinding::SetDlgFocus(dlg, static_cast<fourbyte>(editItem));
    platform::windows::selectText(FinPIUtil::QLFX_ConvertFXDlgToDialogPtr(dlg), static_cast<int>(editItem), 0,
                                  kWholeText);
}

void FinPIDialog::OnCheckBoxDlgLauncher(OpaqueWindowPtr* dlg, long checkItem, long checked) {
    if (!checked) {
        SetNewCheckBoxVal(dlg, checkItem, 0, 0);
        return;
    }
    const std::unique_ptr<FinPIDialog> sub(CheckBoxDialog(dlg, checkItem));
    if (!sub) {
        FinPI::HandleException();
        return;
    }
    ShowChildDialog(dlg, *sub);
    if (sub->Accepted()) {
        SetNewCheckBoxVal(dlg, checkItem, CheckBoxCanBeChecked(dlg, checkItem), 0);
    }
}

long FinPIDialog::GetEditBoxMeas(OpaqueWindowPtr* dlg, long item) const {
    eUniChar16 text[kMeasureTextUnits + 1] = {};
    FXBinding::GetDlgString_UTF16(dlg, item, text, kMeasureTextUnits + 1);
    FinPIMeas measure;
    if (!measure.InitMeas(text, FinPIUniStringUtil::UniChar_strlen(text))) {
        return 0;
    }
    return measure.MeasureNumber();
}

void FinPIDialog::SetEditBoxMeas(OpaqueWindowPtr* dlg, long item, utwobyte measure) const {
    const FinPIMeas loaded(measure);
    if (!loaded.IsLoaded()) {
        return;
    }
    eUniChar16 text[kMeasureTextUnits + 1] = {};
    loaded.Description(text, kMeasureTextUnits + 1);
    FXBinding::SetDlgString_UTF16(dlg, item, text);
}
