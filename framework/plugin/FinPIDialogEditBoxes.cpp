// Edit boxes coupled with check boxes, edit boxes with value holders, enabling items, check boxes that
// open sub-dialogs, and measures in edit boxes.
#include <algorithm>
#include <memory>

#include "FXBinding.h"
#include "FinPI.h"
#include "FinPIDialog.h"
#include "FinPIEditEVPUUnits.h"
#include "FinPIException.h"
#include "FinPIMeas.h"
#include "FinPIUniStringUtil.h"
#include "FinPIUtilDialogs.h"
#include "platform/Windows.h"

namespace {

constexpr ufourbyte kMeasureTextUnits = 256;
// The selection runs from 0 to this end, which is far enough to take in all of a box's text.
constexpr int kWholeText = 32767;
// What FX_GetDlgItemUser and FX_SetDlgItemUser take for a length, and FX_GetDlgItemVal for a number.
constexpr twobyte kLengthInUnits = 0;
constexpr twobyte kPlainNumber = 3;
// One EFIX is 1/64 EVPU, so a holder of 128 in an EFIX box is shown as 2 EVPU, in the document's
// unit.
constexpr double kEvpuPerEfix = 1.0 / 64.0;

// The entry of a holder table for an item, or null.
template <class Table>
auto* FindHeld(Table& table, long item) {
    // A linear search that returns the first match; Hold never adds a second entry for an item, so
    // there is at most one match.
    const auto held =
        std::find_if(table.begin(), table.end(), [&](const auto& h) { return h.box.item == item; });
    return held == table.end() ? nullptr : &*held;
}

}  // namespace

// The base keeps no values, so CheckAndUpdateEditBox returns false for every box until a subclass
// returns a holder.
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

// The base reads every box in EVPU; a dialog with EFIX or plain-number boxes must override this,
// or CheckAndUpdateEditBox takes values in the wrong unit.
long FinPIDialog::GetEditBoxValue(OpaqueWindowPtr* dlg, long editItem) const {
    return ReadEditBox(dlg, editItem);
}

long FinPIDialog::ReadEditBox(OpaqueWindowPtr* dlg, long item, EditUnit unit) {
    switch (unit) {
        case EditUnit::kEfix:
            return FinPIUtil::QLFX_GetDlgItemEFIXVal(dlg, static_cast<short>(item));
        case EditUnit::kNumber:
            return FXBinding::GetDlgItemVal(dlg, static_cast<fourbyte>(item), kPlainNumber);
        case EditUnit::kEvpu:
            break;
    }
    // kEvpu, and any value outside the enum, both read in EVPU.
    return FinPIUtil::QLFX_GetDlgItemEVPUVal(dlg, static_cast<short>(item));
}

void FinPIDialog::ShowEditBox(OpaqueWindowPtr* dlg, long item, long value, EditUnit unit) {
    switch (unit) {
        case EditUnit::kEfix:
            FXBinding::SetDlgItemUser(dlg, static_cast<fourbyte>(item), kLengthInUnits,
                                      static_cast<double>(value) * kEvpuPerEfix);
            return;
        case EditUnit::kNumber:
            FXBinding::SetDlgItemVal(dlg, static_cast<fourbyte>(item), kPlainNumber,
                                     static_cast<fourbyte>(value));
            return;
        case EditUnit::kEvpu:
            FXBinding::SetDlgItemUser(dlg, static_cast<fourbyte>(item), kLengthInUnits,
                                      static_cast<double>(value));
            return;
    }
}

void FinPIDialog::EnableItems(OpaqueWindowPtr* dlg, long first, long last, bool enable) {
    // The range includes both ends, and first greater than last touches nothing.
    for (long item = first; item <= last; ++item) {
        FXBinding::EnableDlgItem(dlg, static_cast<fourbyte>(item), enable ? 1 : 0);
    }
}

void FinPIDialog::EnableItems(OpaqueWindowPtr* dlg, std::initializer_list<long> items, bool enable) {
    for (const long item : items) {
        FXBinding::EnableDlgItem(dlg, static_cast<fourbyte>(item), enable ? 1 : 0);
    }
}

bool FinPIDialog::EnableItemsByCheckBox(OpaqueWindowPtr* dlg, long checkItem, long first, long last) {
    const bool ticked = ControlValue(dlg, checkItem) != 0;
    EnableItems(dlg, first, last, ticked);
    return ticked;
}

bool FinPIDialog::EnableItemsByCheckBox(OpaqueWindowPtr* dlg, const CoupledItems& coupled) {
    return EnableItemsByCheckBox(dlg, coupled.checkItem, coupled.first, coupled.last);
}

void FinPIDialog::EditBoxHolders::Hold(OpaqueWindowPtr* dlg, const EditBox& box) {
    // The box is read before the search, so taking it again refreshes both its value and its unit
    // in the same entry. A deque keeps references to its elements valid on push_back, so holders
    // already handed out stay usable.
    const Held taken{box, ReadEditBox(dlg, box.item, box.unit)};
    if (Held* held = FindHeld(m_held, box.item)) {
        *held = taken;
        return;
    }
    m_held.push_back(taken);
}

long* FinPIDialog::EditBoxHolders::Holder(long item) {
    if (Held* held = FindHeld(m_held, item)) {
        return &held->value;
    }
    // A dialog without the item gets null back, and the error names m_function.
    Raise(FinPIAppError(m_function, "The input cmdID is not an edit box."));
    return nullptr;
}

long FinPIDialog::EditBoxHolders::Read(OpaqueWindowPtr* dlg, long item) const {
    const Held* held = FindHeld(m_held, item);
    // The unit is looked up by item, so a box must be held with its unit to read in EFIX or as a
    // number.
    return ReadEditBox(dlg, item, held ? held->box.unit : EditUnit::kEvpu);
}

void FinPIDialog::EditBoxHolders::ShowAll(OpaqueWindowPtr* dlg) const {
    // Boxes are shown in the order they were first taken.
    for (const Held& held : m_held) {
        ShowEditBox(dlg, held.box.item, held.value, held.box.unit);
    }
}

void FinPIDialog::SetNewCheckBoxVal(OpaqueWindowPtr* dlg, long item, long value, short force) const {
    // The control is set before CheckBoxTrigger runs, so the hook reads the new state; clearing a
    // box without force tells the hook nothing.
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
    // Returns false, leaving the check box alone, when TakeNewValue reports that nothing was
    // taken.
    if (!FinPIEditEVPUUnits::TakeNewValue(*holder, GetEditBoxValue(dlg, editItem), force != 0)) {
        return 0;
    }
    // Items below 1 mean "no check box".
    if (checkItem >= 1) {
        SetNewCheckBoxVal(dlg, checkItem, 1, 0);
    }
    return 1;
}

void FinPIDialog::SetNewEditBoxVal(OpaqueWindowPtr* dlg, long editItem, long value, long checkItem) {
    // The holder and value hooks may ask which item is being changed.
    const long commandItem = m_commandItem;
    // The hooks run with editItem as the current command, and the previous item comes back
    // afterwards, so the caller's command handling is not disturbed.
    m_commandItem = editItem;
    ShowEditBox(dlg, editItem, value);
    // checkItem 0 here: the check box is ticked at most once, below, and even when the value did
    // not change.
    CheckAndUpdateEditBox(dlg, editItem, 0, 0);
    m_commandItem = commandItem;
    if (checkItem != 0) {
        SetNewCheckBoxVal(dlg, checkItem, 1, 0);
    }
}

void FinPIDialog::TabToEditBoxForCheckBox(OpaqueWindowPtr* dlg, long editItem) const {
    // A box the user is typing in keeps its caret and is not selected again.
    if (editItem == m_commandItem) {
        return;
    }
    FXBinding::SetDlgFocus(dlg, static_cast<fourbyte>(editItem));
    SelectEditBoxText(dlg, editItem);
}

fourbyte FinPIDialog::ControlValue(OpaqueWindowPtr* dlg, long item) {
    return FXBinding::GetDlgCntlVal(dlg, static_cast<fourbyte>(item));
}

void FinPIDialog::SetControlValue(OpaqueWindowPtr* dlg, long item, fourbyte value) {
    FXBinding::SetDlgCntlVal(dlg, static_cast<fourbyte>(item), value);
}

void FinPIDialog::SelectEditBoxText(OpaqueWindowPtr* dlg, long item) {
    platform::windows::selectText(FinPIUtil::QLFX_ConvertFXDlgToDialogPtr(dlg), static_cast<int>(item), 0,
                                  kWholeText);
}

void FinPIDialog::OnCheckBoxDlgLauncher(OpaqueWindowPtr* dlg, long checkItem, long checked) {
    if (!checked) {
        SetNewCheckBoxVal(dlg, checkItem, 0, 0);
        return;
    }
    // The caller owns the sub-dialog, and the unique_ptr deletes it on every return path.
    const std::unique_ptr<FinPIDialog> sub(CheckBoxDialog(dlg, checkItem));
    if (!sub) {
        // When there is no sub-dialog, the exception handler runs and this method leaves the check
        // box as it is.
        FinPI::HandleException();
        return;
    }
    ShowChildDialog(dlg, *sub);
    // When the sub-dialog was not accepted, this method leaves the box as it is. When it was
    // accepted, the box becomes CheckBoxCanBeChecked's answer, 1 or 0.
    if (sub->Accepted()) {
        SetNewCheckBoxVal(dlg, checkItem, CheckBoxCanBeChecked(dlg, checkItem), 0);
    }
}

long FinPIDialog::GetEditBoxMeas(OpaqueWindowPtr* dlg, long item) const {
    // One unit more than the text room, so a full box still ends in the zero from the initialiser.
    eUniChar16 text[kMeasureTextUnits + 1] = {};
    FXBinding::GetDlgString_UTF16(dlg, item, text, kMeasureTextUnits + 1);
    FinPIMeas measure;
    // Text that does not parse as a measure reads as 0.
    if (!measure.InitMeas(text, FinPIUniStringUtil::UniChar_strlen(text))) {
        return 0;
    }
    return measure.MeasureNumber();
}

void FinPIDialog::SetEditBoxMeas(OpaqueWindowPtr* dlg, long item, utwobyte measure) const {
    const FinPIMeas loaded(measure);
    // A measure number that does not load leaves the box's text as it was.
    if (!loaded.IsLoaded()) {
        return;
    }
    eUniChar16 text[kMeasureTextUnits + 1] = {};
    loaded.Description(text, kMeasureTextUnits + 1);
    FXBinding::SetDlgString_UTF16(dlg, item, text);
}
