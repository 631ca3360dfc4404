/*
 * Edits the owner's general options: eight check boxes mapped through a table, and a tolerance
 * number in edit box 8. The sizing step lays out the tolerance row and, on hosts below a version
 * word, disables the other-sort box; start-up fills the boxes and edit box, copies the tolerance
 * into m_toleranceValue for the base class's edit-box handling, and disables copy-as-new on hosts
 * below its own version word. OK, and Save Settings acting as OK, end in CopyDialogToConfigData,
 * which writes the boxes and a 16-bit-clamped tolerance into the record. The owner reads
 * SaveRequested after the dialog closes.
 */
#include "GrelvinOptionsDlg.h"

#include "FinPIException.h"
#include "FinPIHostVersion.h"
#include "FinPIRound.h"
#include "FinPIUtilDialogs.h"
#include "Grelvin.h"
#include "GrelvinCheckBoxes.h"

namespace {

namespace Util = FinPIUtil;

// OK and Cancel take the base class's item numbers; the rest are this dialog's own items.
enum Item : long {
    kOK = FinPIDialog::kOKItem,
    kCancel = FinPIDialog::kCancelItem,
    kCloseAfterGo = 3,
    kGoOnReinvoke = 4,
    kShiftCaptures = 5,
    kChangeExisting = 6,
    kUseTolerance = 7,
    kTolerance = 8,
    kToleranceUnit = 9,
    kCopyAsNew = 10,
    kSkipEmpty = 11,
    kExprsOtherSort = 12,
    kSaveSettings = 13,
};

// Compared with FinPIHostVersion::Word(); e.g. a host word of 0x0C00 keeps copy-as-new enabled
// (0x0C00 >= 0x0800) but disables the other-sort box (0x0C00 < 0x0E00).
constexpr utwobyte kCopyAsNewVersionWord = 0x0800;
constexpr utwobyte kOtherSortVersionWord = 0x0E00;

// The tolerance edit box and its unit label are not in the table, so the default branch of
// OnCommandExecute toggles only these eight items.
constexpr GrelvinCheckBox kBoxes[] = {
    {kCloseAfterGo, &GrelvinConfig::closeAfterGo},
    {kGoOnReinvoke, &GrelvinConfig::goOnReinvoke},
    {kShiftCaptures, &GrelvinConfig::shiftCapturesSource},
    {kChangeExisting, &GrelvinConfig::changeExistingOnly},
    {kUseTolerance, &GrelvinConfig::useTolerance},
    {kCopyAsNew, &GrelvinConfig::copyAsNew},
    {kSkipEmpty, &GrelvinConfig::skipEmptyTargets},
    {kExprsOtherSort, &GrelvinConfig::exprsOtherSort},
};

}  // namespace

GrelvinOptionsDlg::GrelvinOptionsDlg(const eUniChar16* name, Grelvin& owner)
    : FinPIDialog(owner, kDialogID, name, nullptr, nullptr),
      m_grelvin(&owner),
      m_toleranceValue(0),
      m_saveRequested(0) {}

void GrelvinOptionsDlg::OnInitializeWindowSize(OpaqueWindowPtr* dlg) {
    Util::QLFX_SetChkRadioBtnWidth(dlg, kUseTolerance);
    Util::QLFX_SetLabelWidth(dlg, kToleranceUnit);
    // The unit label is placed after the edit box, which is first placed after the check box, so
    // these two calls keep this order.
    Util::QLFX_DlgItemPlaceAfter(dlg, kTolerance, kUseTolerance, 0);
    Util::QLFX_DlgItemPlaceAfter(dlg, kToleranceUnit, kTolerance, 0);
    if (FinPIHostVersion::Word() < kOtherSortVersionWord) {
        EnableItems(dlg, {kExprsOtherSort}, false);
    }
}

tbool GrelvinOptionsDlg::OnInitializeWindow(OpaqueWindowPtr* dlg) {
    const GrelvinConfig& config = m_grelvin->Config();
    ShowCheckBoxes(dlg, kBoxes, config);
    ShowEditBox(dlg, kTolerance, config.tolerance, EditUnit::kNumber);
    // Mirrors the record's tolerance so EditBoxValueHolder starts from the value shown.
    m_toleranceValue = config.tolerance;
    EnableItems(dlg, {kCopyAsNew}, FinPIHostVersion::Word() >= kCopyAsNewVersionWord);
    SelectEditBoxText(dlg, kTolerance);
    return 1;
}

tbool GrelvinOptionsDlg::CopyDialogToConfigData(OpaqueWindowPtr* dlg) {
    GrelvinConfig& config = m_grelvin->Config();
    StoreCheckBoxes(dlg, kBoxes, config);
    // Saturate16 clamps a typed number that falls outside the 16-bit range instead of letting it
    // wrap when it is stored in tolerance.
    config.tolerance = FinPIRound::Saturate16(ReadEditBox(dlg, kTolerance, EditUnit::kNumber));
    return 1;
}

tbool GrelvinOptionsDlg::OnCommandExecute(OpaqueWindowPtr* dlg, long item) {
    switch (item) {
        case kOK:
        case kCancel:
            return HandleOKCancel(dlg, item);
        case kSaveSettings:
            // Set before acting as OK, so the flag is already in place when the owner calls
            // SaveRequested after the dialog has closed.
            m_saveRequested = 1;
            return HandleOKCancel(dlg, kOK);
        case kTolerance:
            // The settings take the number at OK, so that Cancel leaves them as they were.
            CheckAndUpdateEditBox(dlg, kTolerance, kUseTolerance, 0);
            return 1;
        default:
            // Only items in kBoxes are toggled here; any other item returns 0, meaning not
            // handled.
            for (const GrelvinCheckBox& box : kBoxes) {
                if (box.item == item) {
                    ToggleCheckBox(dlg, item);
                    return 1;
                }
            }
            return 0;
    }
}

// Hands the base class the address of m_toleranceValue, the only edit box here; any other item
// raises FinPIAppError.
long* GrelvinOptionsDlg::EditBoxValueHolder(OpaqueWindowPtr*, long editItem) {
    if (editItem == kTolerance) {
        return &m_toleranceValue;
    }
    Raise(FinPIAppError("GrelvinOptionsDlg::EditBoxValueHolder", "The input cmdID is not an edit box."));
    return nullptr;
}

// The tolerance is read as a plain number; any other item is read as an EVPU value.
long GrelvinOptionsDlg::GetEditBoxValue(OpaqueWindowPtr* dlg, long editItem) const {
    return editItem == kTolerance ? ReadEditBox(dlg, editItem, EditUnit::kNumber)
                                  : Util::QLFX_GetDlgItemEVPUVal(dlg, static_cast<short>(editItem));
}

void GrelvinOptionsDlg::CheckBoxTrigger(OpaqueWindowPtr* dlg, long checkItem, short value) const {
    // Only ticking the tolerance box, not clearing it, moves the focus into the tolerance edit
    // box.
    if (checkItem == kUseTolerance && value) {
        TabToEditBoxForCheckBox(dlg, kTolerance);
    }
}
