// Tosquel's window (dialog 20900): its controls show the settings record, Go runs the join.
#include "FXBinding.h"
#include "FinPIDoc.h"
#include "FinPIRound.h"
#include "FinPIStaffView.h"
#include "FinPIUtilDialogs.h"
#include "Tosquel.h"

namespace {

// Item numbers of the dialog's controls. OnInitializeWindow picks the mode's button as kJoin plus
// the stored mode, so the four radio items must stay consecutive and in mode order.
enum Item : long {
    kGo = FinPIDialog::kOKItem,
    kClose = FinPIDialog::kCancelItem,
    kJoin = 3,  // the mode's radio buttons, 3 to 6 in the order of the modes
    kRemoveOnly = 4,
    kRebuild = 5,
    kRebuildKeepingExpressions = 6,
    kClefOffsetLabel = 7,
    kClefOffset = 8,
    kMultiBarline = 9,
    kEveryBarline = 10,
    kUnifyStems = 11,
    kExtensionLabel = 12,
    kRightExtensionLabel = 13,
    kRightExtension = 14,
    kLeftExtensionLabel = 15,
    kLeftExtension = 16,
    kBreakAngleLabel = 17,
    kBreakAngle = 18,
    kSlantAngleLabel = 19,
    kSlantAngle = 20,
    kCompanionOffsetLabel = 21,
    kCompanionOffset = 22,
    kSlantSingletons = 23,
    kAllParts = 24,
    kAllDocuments = 25,
    kCloseAfterGo = 26,
    kSaveSettings = 27,
};

// Hosts up to this version word have no mode 3.
constexpr utwobyte kLastVersionWithoutMode3 = 0x0DFF;

namespace Util = FinPIUtil;

// Example: a host version word of 0x0E00 is greater than 0x0DFF, so that host gets the fourth mode
// button and may keep mode 3.
bool HasMode3() {
    return FinPI::HostVersionWord() > kLastVersionWithoutMode3;
}

// The edit boxes, with their record fields and units: lengths in EVPU, angles in EFIX.
struct ConfigBox {
    // The dialog item that shows this field.
    long item;
    // A member pointer, so one loop can show, hold and read every box with `m_config.*field`.
    twobyte TosquelConfig::*field;
    FinPIDialog::EditUnit unit;
};

// Each edit box is shown, held and read through this one table, so the three loops stay in step. A
// new box must also be added to OnCommandExecute's edit-box cases.
constexpr ConfigBox kBoxes[] = {
    {kLeftExtension, &TosquelConfig::leftExtension, FinPIDialog::EditUnit::kEvpu},
    {kRightExtension, &TosquelConfig::rightExtension, FinPIDialog::EditUnit::kEvpu},
    {kClefOffset, &TosquelConfig::clefOffset, FinPIDialog::EditUnit::kEvpu},
    {kCompanionOffset, &TosquelConfig::companionOffset, FinPIDialog::EditUnit::kEvpu},
    {kSlantAngle, &TosquelConfig::slantAngle, FinPIDialog::EditUnit::kEfix},
    {kBreakAngle, &TosquelConfig::breakAngle, FinPIDialog::EditUnit::kEfix},
};

// The check boxes that show one record field each.
struct Check {
    long item;
    twobyte TosquelConfig::*field;
};

constexpr Check kChecks[] = {
    {kMultiBarline, &TosquelConfig::multiBarline}, {kEveryBarline, &TosquelConfig::everyBarline},
    {kUnifyStems, &TosquelConfig::unifyStems},     {kSlantSingletons, &TosquelConfig::slantSingletons},
    {kAllParts, &TosquelConfig::allParts},         {kAllDocuments, &TosquelConfig::allDocuments},
    {kCloseAfterGo, &TosquelConfig::closeAfterGo},
};

// The slant options, enabled only while one-note halves are slanted.
constexpr FinPIDialog::CoupledItems kSlantOptions{kSlantSingletons, kBreakAngleLabel, kCompanionOffset};

// Items placed after another on their row: the item, then the one it follows.
constexpr long kPlacedAfter[][2] = {
    {kRightExtension, kRightExtensionLabel},   {kLeftExtensionLabel, kRightExtension},
    {kLeftExtension, kLeftExtensionLabel},     {kClefOffset, kClefOffsetLabel},
    {kBreakAngle, kBreakAngleLabel},           {kSlantAngle, kSlantAngleLabel},
    {kCompanionOffset, kCompanionOffsetLabel},
};

}  // namespace

void Tosquel::OnInitializeWindowSize(OpaqueWindowPtr* dlg) {
    for (const Item item : {kJoin, kRemoveOnly, kRebuild, kEveryBarline}) {
        Util::QLFX_SetChkRadioBtnWidth(dlg, item);
    }
    for (const Item item : {kExtensionLabel, kRightExtensionLabel, kLeftExtensionLabel, kClefOffsetLabel,
                            kBreakAngleLabel, kSlantAngleLabel, kCompanionOffsetLabel}) {
        Util::QLFX_SetLabelWidth(dlg, item);
    }
    Util::QLFX_SetCmdBtnWidth(dlg, kClose);
    // Items are placed in table order. The extension row is a chain (right label, right box, left
    // label, left box), so each entry follows the entry that placed its neighbour.
    for (const auto& [item, after] : kPlacedAfter) {
        Util::QLFX_DlgItemPlaceAfter(dlg, item, after, 0);
    }
    // On hosts without mode 3 the fourth radio button is hidden, not removed.
    if (!HasMode3()) {
        FXBinding::ShowHideDlgItem(dlg, kRebuildKeepingExpressions, 0);
    }
}

tbool Tosquel::OnInitializeWindow(OpaqueWindowPtr* dlg) {
    for (const ConfigBox& box : kBoxes) {
        ShowEditBox(dlg, box.item, m_config.*box.field, box.unit);
    }
    twobyte mode = m_config.mode;
    // A mode 3 saved on a newer host falls back to rebuild here, because its button is hidden on
    // this host.
    if (!HasMode3() && mode > TosquelConfig::kRebuild) {
        mode = TosquelConfig::kRebuild;
    }
    // A stored mode outside the four buttons leaves every mode button as it is.
    if (mode >= TosquelConfig::kJoin && mode <= TosquelConfig::kRebuildKeepingExpressions) {
        Util::QLFX_SetRadioButton(dlg, kJoin + mode, kJoin, kRebuildKeepingExpressions);
    }
    for (const Check& check : kChecks) {
        SetControlValue(dlg, check.item, m_config.*check.field);
    }
    // Values are held only after every box has been shown. The holder keeps each item with its
    // unit, so OnUnitsChanged can show all of them again in the new units.
    for (const ConfigBox& box : kBoxes) {
        m_editValues.Hold(dlg, {box.item, box.unit});
    }
    EnableDisable(dlg);
    SelectEditBoxText(dlg, kRightExtension);
    // The keep-alive callback reruns EnableDisable, so the enabled state follows selection changes
    // while the window stays open.
    StartKeepAliveTimer(dlg);
    return 1;
}

tbool Tosquel::CopyDialogToConfigData(OpaqueWindowPtr* dlg) {
    for (const ConfigBox& box : kBoxes) {
        // Each box is read in its own unit and passed through FinPIRound::Saturate16 before it is
        // stored in the record's 16-bit field.
        m_config.*box.field = FinPIRound::Saturate16(ReadEditBox(dlg, box.item, box.unit));
    }
    // The mode is taken from whichever of buttons 3 to 6 is set.
    m_config.mode = Util::QLFX_GetRadioButtonVal(dlg, kJoin, kRebuildKeepingExpressions);
    for (const Check& check : kChecks) {
        m_config.*check.field = static_cast<twobyte>(ControlValue(dlg, check.item));
    }
    return 1;
}

// Gives the host the stored value of an edit box that was registered in OnInitializeWindow.
long* Tosquel::EditBoxValueHolder(OpaqueWindowPtr*, long editItem) {
    return m_editValues.Holder(editItem);
}

long Tosquel::GetEditBoxValue(OpaqueWindowPtr* dlg, long editItem) const {
    return m_editValues.Read(dlg, editItem);
}

void Tosquel::OnUnitsChanged(OpaqueWindowPtr* dlg) {
    m_editValues.ShowAll(dlg);
}

void Tosquel::OnKeepAlive(OpaqueWindowPtr* dlg) {
    EnableDisable(dlg);
}

// The slant options follow their check box. "All parts" is enabled only when parts exist, and "all
// documents" only when several documents are open; both are disabled while something is selected.
void Tosquel::EnableDisable(OpaqueWindowPtr* dlg) const {
    EnableItemsByCheckBox(dlg, kSlantOptions);
    const bool selected = SomethingSelected();
    EnableItems(dlg, {kAllParts}, FinPIStaffView::PartsExist() && !selected);
    EnableItems(dlg, {kAllDocuments}, FinPIDoc::AreMultipleDocsOpen() && !selected);
}

// Returns 1 for an item it handled and 0 for any other item.
tbool Tosquel::OnCommandExecute(OpaqueWindowPtr* dlg, long item) {
    switch (item) {
        case kGo:
        case kClose:
            // Go and Close share one handler, which also checks kCloseAfterGo.
            return HandleGoClose(dlg, item, kCloseAfterGo);
        case kJoin:
        case kRemoveOnly:
        case kRebuild:
        case kRebuildKeepingExpressions:
            // Clicking a mode button sets it and clears the other three.
            Util::QLFX_SetRadioButton(dlg, item, kJoin, kRebuildKeepingExpressions);
            return 1;
        case kClefOffset:
        case kRightExtension:
        case kLeftExtension:
        case kBreakAngle:
        case kSlantAngle:
        case kCompanionOffset:
            // An edited box is checked and redrawn as soon as it reports a change.
            CheckAndUpdateEditBox(dlg, item, 0, 0);
            return 1;
        case kMultiBarline:
        case kEveryBarline:
        case kUnifyStems:
        case kAllParts:
        case kAllDocuments:
        case kCloseAfterGo:
            ToggleCheckBox(dlg, item);
            return 1;
        case kSlantSingletons:
            // Toggling the coupled set also enables or disables every item from the break-angle
            // label to the companion offset.
            ToggleCheckBox(dlg, kSlantOptions);
            return 1;
        case kSaveSettings:
            DoSaveSettingsDialog(dlg, 0);
            return 1;
        default:
            return 0;
    }
}
