/*
 * Runs the automatic-placement dialog over the owner's settings record. Two tables pair each
 * dialog item with the record field it shows, so that one loop loads the controls and one loop
 * stores them. OnInitializeWindow fills the controls from the record. CopyDialogToConfigData
 * writes them back with 16-bit saturation and a clamped angle. CheckBoxTrigger and
 * OnCommandExecute keep the dependent slope options consistent: checking an option that needs
 * another one also checks that one, and the adjust-slope box enables or disables the slope group.
 */
#include "LuskethAutoPosDlg.h"

#include "FinPIRound.h"
#include "FinPIUtilDialogs.h"
#include "Lusketh.h"

namespace {

// The dialog's control numbers, used by the tables and by both switches below.
enum Item : long {
    kOK = FinPIDialog::kOKItem,
    kCancel = FinPIDialog::kCancelItem,
    kSideLabel = 3,
    kSide = 4,
    kStemClearance = 6,
    kNoteClearance = 8,
    kMiddleNote = 9,
    kStaffClearance = 11,
    kNoteSideMinimum = 13,
    kStemSideMinimum = 15,
    kLimitSlope = 16,
    kMaxAngle = 17,
    kLimitIfJagged = 18,
    kMoveByAngle = 19,
    kOffsetPerDegree = 20,
    kMoveIfJagged = 21,
    kFlatWithRest = 22,
    kAdjustSlope = 23,
};

// The slope options, enabled only while slopes are adjusted.
constexpr FinPIDialog::CoupledItems kSlopeOptions{kAdjustSlope, kLimitSlope, kFlatWithRest};

// A pointer to member lets one loop read or write the field of every row of a table.
struct Field {
    long item;
    twobyte LuskethConfig::*field;
};

// The boxes that show lengths.
constexpr Field kLengths[] = {
    {kStemClearance, &LuskethConfig::stemClearance},     {kNoteClearance, &LuskethConfig::noteClearance},
    {kStaffClearance, &LuskethConfig::staffClearance},   {kNoteSideMinimum, &LuskethConfig::noteSideMinimum},
    {kStemSideMinimum, &LuskethConfig::stemSideMinimum}, {kOffsetPerDegree, &LuskethConfig::offsetPerDegree},
};

// The check boxes and the pop-up, shown as they are.
constexpr Field kControls[] = {
    {kSide, &LuskethConfig::side},
    {kMiddleNote, &LuskethConfig::middleNote},
    {kAdjustSlope, &LuskethConfig::adjustSlope},
    {kLimitSlope, &LuskethConfig::limitSlope},
    {kLimitIfJagged, &LuskethConfig::limitIfJagged},
    {kMoveByAngle, &LuskethConfig::moveByAngle},
    {kMoveIfJagged, &LuskethConfig::moveIfJagged},
    {kFlatWithRest, &LuskethConfig::flatWithRest},
};

}  // namespace

LuskethAutoPosDlg::LuskethAutoPosDlg(Lusketh& owner)
    : FinPIDialog(owner, kDialogID, owner.PlugInName(), nullptr, nullptr),
      m_lusketh(&owner),
      m_editValues("LuskethAutoPosDlg::EditBoxValueHolder") {}

LuskethAutoPosDlg::~LuskethAutoPosDlg() = default;

// The angle is shown as a plain number and the other boxes as EVPU lengths. The holders for the
// angle and the offset per degree keep their boxes' last values. EnableDisable runs after the
// controls are set, so the slope group's enabled state matches the loaded adjustSlope.
tbool LuskethAutoPosDlg::OnInitializeWindow(OpaqueWindowPtr* dlg) {
    const LuskethConfig& config = m_lusketh->Config();
    FinPIUtil::QLFX_SetLabelWidth(dlg, kSideLabel);
    FinPIUtil::QLFX_DlgItemPlaceAfter(dlg, kSide, kSideLabel, 0);
    for (const Field& box : kLengths) {
        ShowEditBox(dlg, box.item, config.*box.field);
    }
    ShowEditBox(dlg, kMaxAngle, config.maxAngle, EditUnit::kNumber);
    for (const Field& control : kControls) {
        SetControlValue(dlg, control.item, config.*control.field);
    }
    m_editValues.Hold(dlg, {kMaxAngle, EditUnit::kNumber});
    m_editValues.Hold(dlg, {kOffsetPerDegree, EditUnit::kEvpu});
    EnableDisable(dlg);
    SelectEditBoxText(dlg, kStemClearance);
    return 1;
}

// Lengths are saturated to the 16-bit field range. AngleValue clamps the angle to 0 to 89, so 95
// typed becomes 89 and -5 becomes 0. Check boxes and the pop-up are stored as their control
// values. The method always returns 1.
tbool LuskethAutoPosDlg::CopyDialogToConfigData(OpaqueWindowPtr* dlg) {
    LuskethConfig& config = m_lusketh->Config();
    for (const Field& box : kLengths) {
        config.*box.field = FinPIRound::Saturate16(GetEditBoxValue(dlg, box.item));
    }
    config.maxAngle = LuskethConfig::AngleValue(GetEditBoxValue(dlg, kMaxAngle));
    for (const Field& control : kControls) {
        config.*control.field = static_cast<twobyte>(ControlValue(dlg, control.item));
    }
    return 1;
}

// This reads each box in the same unit that OnInitializeWindow used to show it.
long LuskethAutoPosDlg::GetEditBoxValue(OpaqueWindowPtr* dlg, long editItem) const {
    return ReadEditBox(dlg, editItem, editItem == kMaxAngle ? EditUnit::kNumber : EditUnit::kEvpu);
}

long* LuskethAutoPosDlg::EditBoxValueHolder(OpaqueWindowPtr*, long editItem) {
    return m_editValues.Holder(editItem);
}

// The slope options follow the adjust-slope check box, enabled only while it is checked.
void LuskethAutoPosDlg::EnableDisable(OpaqueWindowPtr* dlg) const {
    EnableItemsByCheckBox(dlg, kSlopeOptions);
}

// The value argument is not looked at. Each case sets the option that the clicked box relies on:
// limit-if-jagged sets limit slope, limit slope and move-by-angle set adjust slope, and
// move-if-jagged sets move-by-angle.
void LuskethAutoPosDlg::CheckBoxTrigger(OpaqueWindowPtr* dlg, long checkItem, short) const {
    switch (checkItem) {
        case kLimitIfJagged:
            SetControlValue(dlg, kLimitSlope, 1);
            return;
        case kLimitSlope:
        case kMoveByAngle:
            SetControlValue(dlg, kAdjustSlope, 1);
            // Adjust slope has just been checked, so the slope group's enabled state is refreshed.
            EnableDisable(dlg);
            // Focus goes to the edit box that belongs to the option: the angle for limit slope,
            // the offset per degree for move-by-angle.
            TabToEditBoxForCheckBox(dlg, checkItem == kLimitSlope ? kMaxAngle : kOffsetPerDegree);
            return;
        case kMoveIfJagged:
            SetControlValue(dlg, kMoveByAngle, 1);
            return;
        default:
            return;
    }
}

// Returns 1 for the items handled here and 0 for any other item, which is left to the caller.
tbool LuskethAutoPosDlg::OnCommandExecute(OpaqueWindowPtr* dlg, long item) {
    switch (item) {
        case kOK:
        case kCancel:
            return HandleOKCancel(dlg, item);
        case kMiddleNote:
        case kLimitSlope:
        case kLimitIfJagged:
        case kMoveByAngle:
        case kMoveIfJagged:
        case kFlatWithRest:
            ToggleCheckBox(dlg, item);
            return 1;
        case kAdjustSlope:
            // Toggling the whole coupled group lets the dependent options be enabled or disabled
            // along with adjust slope.
            ToggleCheckBox(dlg, kSlopeOptions);
            return 1;
        case kMaxAngle:
            // Edits to the angle box are checked together with the limit-slope box it belongs to.
            CheckAndUpdateEditBox(dlg, kMaxAngle, kLimitSlope, 0);
            return 1;
        case kOffsetPerDegree:
            CheckAndUpdateEditBox(dlg, kOffsetPerDegree, kMoveByAngle, 0);
            return 1;
        default:
            return 0;
    }
}
