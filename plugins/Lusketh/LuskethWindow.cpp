// Lusketh's window (dialog 20400): its controls show the settings record, apply runs the passes.
#include "FXBinding.h"
#include "FinPIRound.h"
#include "FinPIUtilDialogs.h"
#include "Lusketh.h"
#include "LuskethAutoPosDlg.h"

namespace {

// Item numbers of the window. Each edit box is its check box's item plus one, which
// CheckBoxTrigger (checkItem + 1) and OnCommandExecute (item - 1) rely on; each radio group is
// consecutive, because SetRadio selects first + value.
enum Item : long {
    kApply = FinPIDialog::kOKItem,
    kClose = FinPIDialog::kCancelItem,
    kEditAbove = 4,
    kEditBelow = 5,
    kLongEndOnly = 6,
    kRestAtEndOnly = 7,
    kSetHooks = 8,
    kHookLength = 9,
    kBracketMode = 10,
    kSetLeftEnd = 12,
    kLeftEnd = 13,
    kSetRightEnd = 14,
    kRightEnd = 15,
    kCentreNumber = 16,
    kStemSideLeft = 18,
    kStemSideLeftEnd = 19,
    kStemSideRight = 20,
    kStemSideRightEnd = 21,
    kCorrectFormat = 22,
    kMarkStemSide = 23,
    kSetPlacement = 24,
    kAutomatic = 25,
    kAligned = 26,
    kNearest = 27,
    kFarthest = 28,
    kAverage = 29,
    kFixedDistance = 30,
    kDistance = 31,
    kBelowSeparately = 32,
    kAddOffset = 33,
    kExtraOffset = 34,
    kSetIgnoreFormat = 35,
    kOwnRule = 36,
    kByBeamGroup = 37,
    kFixBeamSideNumber = 38,
    kCloseAfterApply = 39,
    kSaveSettings = 40,
};

// The labels of radio buttons 27 and 28, for tuplets aligned with or apart from those below.
constexpr long kApartNearestLabel = 20403;
// Rows 27 and 28 show one of these labels, chosen by the below-separately check box.
constexpr long kTogetherNearestLabel = 20404;
constexpr long kApartFarthestLabel = 20405;
constexpr long kTogetherFarthestLabel = 20406;

constexpr twobyte kPlainValue = 3;

namespace Util = FinPIUtil;

// Selects the button of a group's value; a value outside the group selects none.
void SetRadio(OpaqueWindowPtr* dlg, twobyte value, long first, long last) {
    // Value 2 in the two-button group 36..37 exceeds last - first = 1, so no button is selected
    // rather than one outside the group.
    if (value >= 0 && value <= last - first) {
        Util::QLFX_SetRadioButton(dlg, first + value, first, last);
    }
}

// The check boxes that show one record field each.
struct Control {
    long item;
    // A member pointer lets the same table drive both loading into the window and reading back
    // into the record.
    twobyte LuskethConfig::*field;
};

// The bracket-mode pop-up and close-after-apply are left out: they are set and read separately.
constexpr Control kChecks[] = {
    {kEditAbove, &LuskethConfig::editAbove},
    {kEditBelow, &LuskethConfig::editBelow},
    {kLongEndOnly, &LuskethConfig::longEndOnly},
    {kRestAtEndOnly, &LuskethConfig::restAtEndOnly},
    {kSetHooks, &LuskethConfig::setHooks},
    {kSetLeftEnd, &LuskethConfig::setLeftEnd},
    {kSetRightEnd, &LuskethConfig::setRightEnd},
    {kCentreNumber, &LuskethConfig::centreNumber},
    {kStemSideLeft, &LuskethConfig::stemSideLeft},
    {kStemSideRight, &LuskethConfig::stemSideRight},
    {kCorrectFormat, &LuskethConfig::correctFormat},
    {kMarkStemSide, &LuskethConfig::markStemSide},
    {kSetPlacement, &LuskethConfig::setPlacement},
    {kBelowSeparately, &LuskethConfig::belowSeparately},
    {kAddOffset, &LuskethConfig::addOffset},
    {kSetIgnoreFormat, &LuskethConfig::setIgnoreFormat},
    {kFixBeamSideNumber, &LuskethConfig::fixBeamSideNumber},
};

// The edit boxes, with their record fields; all show lengths.
struct ConfigBox {
    long item;
    twobyte LuskethConfig::*field;
};

constexpr ConfigBox kBoxes[] = {
    {kHookLength, &LuskethConfig::hookLength},
    {kLeftEnd, &LuskethConfig::leftEnd},
    {kRightEnd, &LuskethConfig::rightEnd},
    {kStemSideLeftEnd, &LuskethConfig::stemSideLeftEnd},
    {kStemSideRightEnd, &LuskethConfig::stemSideRightEnd},
    {kDistance, &LuskethConfig::fixedDistance},
    {kExtraOffset, &LuskethConfig::extraOffset},
};

}  // namespace

// Order matters: the labels read the below-separately check box and EnableDisable reads the
// bracket pop-up, so both run after the controls are filled.
tbool Lusketh::OnInitializeWindow(OpaqueWindowPtr* dlg) {
    for (const ConfigBox& box : kBoxes) {
        ShowEditBox(dlg, box.item, m_config.*box.field);
    }
    SetRadio(dlg, m_config.alignment, kNearest, kFixedDistance);
    SetRadio(dlg, m_config.ignoreFormatRule, kOwnRule, kByBeamGroup);
    SetRadio(dlg, m_config.placement, kAutomatic, kAligned);
    for (const Control& check : kChecks) {
        SetControlValue(dlg, check.item, m_config.*check.field);
    }
    SetControlValue(dlg, kCloseAfterApply, m_config.closeAfterApply);
    SetControlValue(dlg, kBracketMode, m_config.bracketMode);
    SetContextualLabels(dlg);
    EnableDisable(dlg);
    for (const ConfigBox& box : kBoxes) {
        // Each box's value is held in EVPU, so that OnUnitsChanged can show them all again in new
        // units.
        m_editValues.Hold(dlg, {box.item, EditUnit::kEvpu});
    }
    SelectEditBoxText(dlg, kHookLength);
    StartKeepAliveTimer(dlg);
    return 1;
}

// The inverse of OnInitializeWindow; edit-box values are saturated to fit the record's 16-bit
// fields.
tbool Lusketh::CopyDialogToConfigData(OpaqueWindowPtr* dlg) {
    for (const ConfigBox& box : kBoxes) {
        m_config.*box.field = FinPIRound::Saturate16(ReadEditBox(dlg, box.item));
    }
    m_config.alignment = Util::QLFX_GetRadioButtonVal(dlg, kNearest, kFixedDistance);
    m_config.ignoreFormatRule = Util::QLFX_GetRadioButtonVal(dlg, kOwnRule, kByBeamGroup);
    m_config.placement = Util::QLFX_GetRadioButtonVal(dlg, kAutomatic, kAligned);
    for (const Control& check : kChecks) {
        m_config.*check.field = static_cast<twobyte>(ControlValue(dlg, check.item));
    }
    m_config.bracketMode = FinPIRound::Saturate16(FXBinding::GetDlgItemVal(dlg, kBracketMode, kPlainValue));
    m_config.closeAfterApply =
        FinPIRound::Saturate16(FXBinding::GetDlgItemVal(dlg, kCloseAfterApply, kPlainValue));
    return 1;
}

// Hands back the held value registered for the box in OnInitializeWindow.
long* Lusketh::EditBoxValueHolder(OpaqueWindowPtr*, long editItem) {
    return m_editValues.Holder(editItem);
}

void Lusketh::OnUnitsChanged(OpaqueWindowPtr* dlg) {
    m_editValues.ShowAll(dlg);
}

void Lusketh::SetContextualLabels(OpaqueWindowPtr* dlg) const {
    // The check box is read from the window, not the record, so the labels follow a toggle that
    // has not been applied yet.
    const bool apart = ControlValue(dlg, kBelowSeparately) != 0;
    Util::QLFX_SetDlgItemAttributes(dlg, kNearest, apart ? kApartNearestLabel : kTogetherNearestLabel, 0);
    Util::QLFX_SetDlgItemAttributes(dlg, kFarthest, apart ? kApartFarthestLabel : kTogetherFarthestLabel, 0);
}

void Lusketh::EnableDisable(OpaqueWindowPtr* dlg) const {
    // Items 12 to 16 (both ends, their boxes and centring) are disabled in ends-to-zero mode,
    // which sets them itself.
    EnableItems(dlg, kSetLeftEnd, kCentreNumber,
                ControlValue(dlg, kBracketMode) != LuskethConfig::kEndsToZero);
}

// Check boxes with an edit box at the next item move focus to it; below-separately also switches
// placement to aligned, since it only affects alignment.
void Lusketh::CheckBoxTrigger(OpaqueWindowPtr* dlg, long checkItem, short) const {
    switch (checkItem) {
        case kSetHooks:
        case kSetLeftEnd:
        case kSetRightEnd:
        case kStemSideLeft:
        case kStemSideRight:
        case kAddOffset:
            TabToEditBoxForCheckBox(dlg, checkItem + 1);
            return;
        case kBelowSeparately:
            Util::QLFX_SetRadioButton(dlg, kAligned, kAutomatic, kAligned);
            SetControlValue(dlg, kSetPlacement, 1);
            return;
        default:
            return;
    }
}

// Returns at once when the button is already on. Otherwise it also turns on aligned placement,
// because DoPlugIn uses the alignment only when placement is set and aligned.
void Lusketh::ChooseAlignment(OpaqueWindowPtr* dlg, long item) {
    if (ControlValue(dlg, item)) {
        return;
    }
    if (item == kFixedDistance) {
        TabToEditBoxForCheckBox(dlg, kDistance);
    }
    Util::QLFX_SetRadioButton(dlg, item, kNearest, kFixedDistance);
    Util::QLFX_SetRadioButton(dlg, kAligned, kAutomatic, kAligned);
    SetControlValue(dlg, kSetPlacement, 1);
}

void Lusketh::OnEndMode(OpaqueWindowPtr* dlg) {
    // Ends-to-zero sets both end boxes to 0 with their check boxes and turns centring on before
    // the items are disabled.
    if (ControlValue(dlg, kBracketMode) == LuskethConfig::kEndsToZero) {
        SetNewEditBoxVal(dlg, kLeftEnd, 0, kSetLeftEnd);
        SetNewEditBoxVal(dlg, kRightEnd, 0, kSetRightEnd);
        SetControlValue(dlg, kCentreNumber, 1);
    }
    EnableDisable(dlg);
}

void Lusketh::OnAutoPositionOptions(OpaqueWindowPtr* dlg) {
    // The flag keeps a second options window from opening while one is shown.
    if (m_subDialogOpen) {
        return;
    }
    m_subDialogOpen = 1;
    LuskethAutoPosDlg options(*this);
    ShowChildDialog(dlg, options);
    // Accepting the options makes automatic placement the chosen one.
    if (options.Accepted()) {
        Util::QLFX_SetRadioButton(dlg, kAutomatic, kAutomatic, kAligned);
        SetControlValue(dlg, kSetPlacement, 1);
    }
    m_subDialogOpen = 0;
}

// Returns 1 for handled items and 0 for others.
tbool Lusketh::OnCommandExecute(OpaqueWindowPtr* dlg, long item) {
    switch (item) {
        case kApply:
        case kClose:
            return HandleGoClose(dlg, item, kCloseAfterApply);
        case kEditAbove:
        case kEditBelow:
        case kLongEndOnly:
        case kRestAtEndOnly:
        case kSetHooks:
        case kSetLeftEnd:
        case kSetRightEnd:
        case kCentreNumber:
        case kStemSideLeft:
        case kStemSideRight:
        case kCorrectFormat:
        case kMarkStemSide:
        case kSetPlacement:
        case kAddOffset:
        case kSetIgnoreFormat:
        case kFixBeamSideNumber:
        case kCloseAfterApply:
            ToggleCheckBox(dlg, item);
            return 1;
        case kHookLength:
        case kLeftEnd:
        case kRightEnd:
        case kStemSideLeftEnd:
        case kStemSideRightEnd:
        case kExtraOffset:
            // The second item is the box's check box, one below it.
            CheckAndUpdateEditBox(dlg, item, item - 1, 0);
            return 1;
        case kBracketMode:
            OnEndMode(dlg);
            return 1;
        case kAutomatic:
            OnAutoPositionOptions(dlg);
            return 1;
        case kAligned:
            Util::QLFX_SetRadioButton(dlg, kAligned, kAutomatic, kAligned);
            SetControlValue(dlg, kSetPlacement, 1);
            return 1;
        case kNearest:
        case kFarthest:
        case kAverage:
        case kFixedDistance:
            ChooseAlignment(dlg, item);
            return 1;
        case kDistance:
            // A valid distance entry also selects fixed-distance alignment.
            if (CheckAndUpdateEditBox(dlg, kDistance, 0, 0)) {
                ChooseAlignment(dlg, kFixedDistance);
            }
            return 1;
        case kBelowSeparately:
            // The toggle happens before the labels are refreshed, since SetContextualLabels reads
            // the check box's new state.
            ToggleCheckBox(dlg, item);
            SetContextualLabels(dlg);
            return 1;
        case kOwnRule:
        case kByBeamGroup:
            Util::QLFX_SetRadioButton(dlg, item, kOwnRule, kByBeamGroup);
            // Choosing a rule turns on the ignore-format setting that uses it.
            SetControlValue(dlg, kSetIgnoreFormat, 1);
            return 1;
        case kSaveSettings:
            DoSaveSettingsDialog(dlg, 0);
            return 1;
        default:
            return 0;
    }
}
