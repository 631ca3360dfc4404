/*
 * Lets the user pick which note alterations a copy or clear takes, editing the owner's settings
 * record through a table that pairs check box items 3 to 8 with GrelvinConfig member pointers.
 * Start-up shows the table's words, then enables "only notes already tied" (item 8) only while the
 * ties box (item 7) is on, and CheckBoxTrigger repeats that rule whenever the ties box changes.
 * Commands go to OK and Cancel first, then to CheckBoxCommand with all on (9) and all off (10). At
 * OK the table's boxes are stored back into the same record, and two static helpers let the main
 * window fill and test that record without opening the dialog.
 */
#include "GrelvinNoteAltDlg.h"

#include "Grelvin.h"
#include "GrelvinCheckBoxes.h"

namespace {

constexpr long kTies = 7;
constexpr long kTaggedOnly = 8;
constexpr long kAllOn = 9;
constexpr long kAllOff = 10;

constexpr GrelvinCheckBox kBoxes[] = {
    {3, &GrelvinConfig::accidentals}, {4, &GrelvinConfig::crossStaff},
    {5, &GrelvinConfig::dots},        {6, &GrelvinConfig::noteheads},
    {kTies, &GrelvinConfig::ties},    {kTaggedOnly, &GrelvinConfig::taggedTiesOnly},
};

}  // namespace

GrelvinNoteAltDlg::GrelvinNoteAltDlg(const eUniChar16* name, Grelvin& owner)
    : FinPIDialog(owner, kDialogID, name, nullptr, nullptr), m_grelvin(&owner) {}

tbool GrelvinNoteAltDlg::OnInitializeWindow(OpaqueWindowPtr* dlg) {
    const GrelvinConfig& config = m_grelvin->Config();
    ShowCheckBoxes(dlg, kBoxes, config);
    // Must follow ShowCheckBoxes, so that ControlValue reads the ties box already set from the
    // record; e.g. ties 0 leaves item 8 disabled even when taggedTiesOnly is 1.
    EnableItems(dlg, {kTaggedOnly}, ControlValue(dlg, kTies) != 0);
    return 1;
}

void GrelvinNoteAltDlg::CheckBoxTrigger(OpaqueWindowPtr* dlg, long checkItem, short value) const {
    if (checkItem == kTies) {
        EnableItems(dlg, {kTaggedOnly}, value != 0);
    }
}

tbool GrelvinNoteAltDlg::OnCommandExecute(OpaqueWindowPtr* dlg, long item) {
    if (HandleOKCancel(dlg, item)) {
        return 1;
    }
    // All on and All off set the ties before "only notes already tied", which the ties' trigger enables.
    return CheckBoxCommand(*this, dlg, item, kBoxes, kAllOn, kAllOff) ? 1 : 0;
}

tbool GrelvinNoteAltDlg::CopyDialogToConfigData(OpaqueWindowPtr* dlg) {
    GrelvinConfig& config = m_grelvin->Config();
    StoreCheckBoxes(dlg, kBoxes, config);
    return 1;
}

void GrelvinNoteAltDlg::SetAllItemsInConfig(GrelvinConfig& config) {
    config.accidentals = 1;
    config.crossStaff = 1;
    config.dots = 1;
    config.noteheads = 1;
    config.ties = 1;
}

// Answers from the record's AnyNoteAlt; the main window asks this before it lets the
// note-alterations box be ticked.
bool GrelvinNoteAltDlg::StemBeamOptsRequested(const GrelvinConfig& config) {
    return config.AnyNoteAlt();
}
