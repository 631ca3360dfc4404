/*
 * Edits the slur filter fields of the owner's record. Boxes 4 to 7 stand for bits 0x1 to 0x8 of
 * slurTests, radio buttons 9 to 11 for slurNoteRule 0 to 2, and two more boxes for the
 * long-stem-side and chain-following flags. OK writes straight into the record through
 * CopyDialogToConfigData. The long-stem-side box is tied to the notehead-side rule: choosing
 * another rule unticks it, and ticking it selects that rule.
 */
#include "ParduneSlurOptsDlg.h"

#include "FXBinding.h"
#include "FinPIUtilDialogs.h"
#include "Pardune.h"

namespace {

enum Item : long {
    kOK = FinPIDialog::kOKItem,
    kCancel = FinPIDialog::kCancelItem,
    kFirstTest = 4,  // to 7: bits 0x1, 0x2, 0x4, 0x8 of the slur tests
    kLastTest = 7,
    kAnyNote = 9,
    kOuterNotes = 10,
    kNoteheadSide = 11,
    kLongStemSide = 12,
    kFollowChains = 13,
};

}  // namespace

ParduneSlurOptsDlg::ParduneSlurOptsDlg(Pardune& owner)
    : FinPIDialog(owner, kDialogID, owner.PlugInName(), nullptr, nullptr), m_pardune(&owner) {}

ParduneSlurOptsDlg::~ParduneSlurOptsDlg() = default;

tbool ParduneSlurOptsDlg::OnInitializeWindow(OpaqueWindowPtr* dlg) {
    const ParduneConfig& config = m_pardune->Config();
    // The rule plus 9 gives the button: rule 2 selects item 11.
    FinPIUtil::QLFX_SetRadioButton(dlg, config.slurNoteRule + kAnyNote, kAnyNote, kNoteheadSide);
    for (long item = kFirstTest; item <= kLastTest; ++item) {
        // Item 6 shows bit (slurTests >> 2) & 1, that is 0x4.
        SetControlValue(dlg, item, (config.slurTests >> (item - kFirstTest)) & 1);
    }
    SetControlValue(dlg, kLongStemSide, config.slurLongStemSide);
    SetControlValue(dlg, kFollowChains, config.slurFollowChains);
    FXBinding::SetDlgFocus(dlg, kFirstTest);
    return 1;
}

tbool ParduneSlurOptsDlg::CopyDialogToConfigData(OpaqueWindowPtr* dlg) {
    ParduneConfig& config = m_pardune->Config();
    config.slurNoteRule = FinPIUtil::QLFX_GetRadioButtonVal(dlg, kAnyNote, kNoteheadSide);
    twobyte tests = 0;
    for (long item = kFirstTest; item <= kLastTest; ++item) {
        if (ControlValue(dlg, item)) {
            // Rebuilt from zero, so only bits 0x1 to 0x8 survive: a stored slurTests of 0x13 comes
            // back as 0x3.
            tests = static_cast<twobyte>(tests | (1 << (item - kFirstTest)));
        }
    }
    config.slurTests = tests;
    config.slurLongStemSide = static_cast<twobyte>(ControlValue(dlg, kLongStemSide));
    config.slurFollowChains = static_cast<twobyte>(ControlValue(dlg, kFollowChains));
    return 1;
}

void ParduneSlurOptsDlg::CheckBoxTrigger(OpaqueWindowPtr* dlg, long checkItem, short value) const {
    // Only ticking the box acts; unticking it leaves the rule as it is.
    if (checkItem == kLongStemSide && value && !ControlValue(dlg, kNoteheadSide)) {
        FinPIUtil::QLFX_SetRadioButton(dlg, kNoteheadSide, kAnyNote, kNoteheadSide);
    }
}

tbool ParduneSlurOptsDlg::OnCommandExecute(OpaqueWindowPtr* dlg, long item) {
    switch (item) {
        case kOK:
        case kCancel:
            return HandleOKCancel(dlg, item);
        case kFirstTest:
        case kFirstTest + 1:
        case kFirstTest + 2:
        case kLastTest:
        case kLongStemSide:
        case kFollowChains:
            ToggleCheckBox(dlg, item);
            return 1;
        case kAnyNote:
        case kOuterNotes:
        case kNoteheadSide:
            FinPIUtil::QLFX_SetRadioButton(dlg, item, kAnyNote, kNoteheadSide);
            // Any rule other than notehead-side unticks the long-stem-side box, which counts only
            // under that rule.
            if (item != kNoteheadSide) {
                SetControlValue(dlg, kLongStemSide, 0);
            }
            return 1;
        default:
            return 0;
    }
}
