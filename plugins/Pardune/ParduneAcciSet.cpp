/*
 * Shows the system-break fields of the owner's record and edits them. OnInitializeWindow copies
 * the four start offsets into m_offsets and sets every control from the record. Pop-up 8 picks
 * which work offset edit box 9 shows and writes. Offsets reach the record only through
 * CopyDialogToConfigData. m_shownOffset and m_shownPlacement hold the pop-ups as last seen, so a
 * command that leaves a pop-up unchanged does nothing. Changing an offset or the placement also
 * ticks the switches that make it take effect, and EnableDisable keeps the dependent boxes in
 * step.
 */
#include "ParduneAcciSet.h"

#include <algorithm>
#include <iterator>

#include "FXBinding.h"
#include "FinPIRound.h"
#include "Pardune.h"

namespace {

// Control numbers of dialog 20301; 13 is not used.
enum Item : long {
    kOK = FinPIDialog::kOKItem,
    kCancel = FinPIDialog::kCancelItem,
    kStartHandle = 4,
    kStartParenthesize = 5,
    kStartUnaltered = 6,
    kStartApplyOffset = 7,
    kStartOffsetChoice = 8,
    kStartOffset = 9,
    kStartSkipInner = 10,
    kStartChangePlacement = 11,
    kStartPlacement = 12,
    kInsideClearForced = 14,
    kInsideOnlyParenthesized = 15,
    kInsideRevertPosition = 16,
    kInsidePlacementToPrefs = 17,
};

// The check boxes and the record fields they show.
struct Switch {
    long item;
    twobyte ParduneConfig::*field;
};

// The load loop and the store loop both read this table, so a check box listed here is kept in
// step with its field in both directions; pop-ups 8 and 12 and box 9 are handled on their own.
constexpr Switch kSwitches[] = {
    {kStartHandle, &ParduneConfig::startHandle},
    {kStartParenthesize, &ParduneConfig::startParenthesize},
    {kStartUnaltered, &ParduneConfig::startUnaltered},
    {kStartApplyOffset, &ParduneConfig::startApplyOffset},
    {kStartSkipInner, &ParduneConfig::startSkipInner},
    {kStartChangePlacement, &ParduneConfig::startChangePlacement},
    {kInsideClearForced, &ParduneConfig::insideClearForced},
    {kInsideOnlyParenthesized, &ParduneConfig::insideOnlyParenthesized},
    {kInsideRevertPosition, &ParduneConfig::insideRevertPosition},
    {kInsidePlacementToPrefs, &ParduneConfig::insidePlacementToPrefs},
};

// The working offset a pop-up 8 value stands for; the pop-up holds one entry per offset.
int OffsetIndex(fourbyte choice) {
    // Pop-up value 1 gives index 0 and 4 gives 3; an out-of-range value such as 0 or 7 is clamped
    // to 0 or 3, so m_offsets is never indexed outside its four entries.
    return std::clamp<int>(choice, 1, ParduneConfig::kSystemStartOffsets) - 1;
}

}  // namespace

ParduneAcciSet::ParduneAcciSet(Pardune& owner)
    : FinPIDialog(owner, kDialogID, owner.PlugInName(), nullptr, nullptr),
      m_pardune(&owner),
      m_offsets{},
      m_shownOffset(1),
      m_shownPlacement(1) {}

ParduneAcciSet::~ParduneAcciSet() = default;

tbool ParduneAcciSet::OnInitializeWindow(OpaqueWindowPtr* dlg) {
    const ParduneConfig& config = m_pardune->Config();
    // Box 9 edits this copy, not the record, while the dialog is open.
    std::copy(std::begin(config.startOffsets), std::end(config.startOffsets), m_offsets);
    for (const Switch& control : kSwitches) {
        SetControlValue(dlg, control.item, config.*control.field);
    }
    SetControlValue(dlg, kStartOffsetChoice, config.startOffsetShown);
    SetControlValue(dlg, kStartPlacement, config.startPlacement);
    // Must follow the SetControlValue calls: EnableDisable and ShowChosenOffset read the controls
    // just set, pop-up 8 included.
    EnableDisable(dlg);
    ShowChosenOffset(dlg);
    SelectEditBoxText(dlg, kStartOffset);
    FXBinding::SetDlgFocus(dlg, kStartHandle);
    // Read back from the controls so the first pop-up command compares against what is really
    // shown.
    m_shownOffset = ControlValue(dlg, kStartOffsetChoice);
    m_shownPlacement = ControlValue(dlg, kStartPlacement);
    return 1;
}

tbool ParduneAcciSet::CopyDialogToConfigData(OpaqueWindowPtr* dlg) {
    ParduneConfig& config = m_pardune->Config();
    // All four work offsets are stored, not only the one shown in box 9.
    std::copy(std::begin(m_offsets), std::end(m_offsets), config.startOffsets);
    for (const Switch& control : kSwitches) {
        config.*control.field = static_cast<twobyte>(ControlValue(dlg, control.item));
    }
    config.startOffsetShown = static_cast<twobyte>(ControlValue(dlg, kStartOffsetChoice));
    config.startPlacement = static_cast<twobyte>(ControlValue(dlg, kStartPlacement));
    return 1;
}

void ParduneAcciSet::EnableDisable(OpaqueWindowPtr* dlg) const {
    // System-start handling gates its four sub-switches; skip-inner also needs apply-offset, and
    // only-parenthesized needs clear-forced.
    const bool handled = ControlValue(dlg, kStartHandle) != 0;
    EnableItems(dlg, {kStartParenthesize, kStartUnaltered, kStartApplyOffset, kStartChangePlacement},
                handled);
    FXBinding::EnableDlgItem(dlg, kStartSkipInner, handled && ControlValue(dlg, kStartApplyOffset) ? 1 : 0);
    FXBinding::EnableDlgItem(dlg, kInsideOnlyParenthesized, ControlValue(dlg, kInsideClearForced) ? 1 : 0);
}

void ParduneAcciSet::ShowChosenOffset(OpaqueWindowPtr* dlg) const {
    const twobyte offset = m_offsets[OffsetIndex(ControlValue(dlg, kStartOffsetChoice))];
    ShowEditBox(dlg, kStartOffset, offset);
}

void ParduneAcciSet::CheckOffsetSwitch(OpaqueWindowPtr* dlg) const {
    // All four offsets zero untick apply-offset but leave the system-start switch as it is; any
    // non-zero offset ticks both. For example, {0, 0, 0, 0} unticks box 7, while {0, -12, 0, 0}
    // ticks boxes 7 and 4.
    const bool any =
        std::any_of(std::begin(m_offsets), std::end(m_offsets), [](twobyte v) { return v != 0; });
    SetControlValue(dlg, kStartApplyOffset, any ? 1 : 0);
    if (any) {
        SetControlValue(dlg, kStartHandle, 1);
    }
}

// A reference into m_offsets, so the caller writes the work copy directly.
twobyte& ParduneAcciSet::ChosenOffset(OpaqueWindowPtr* dlg) {
    return m_offsets[OffsetIndex(ControlValue(dlg, kStartOffsetChoice))];
}

tbool ParduneAcciSet::OnCommandExecute(OpaqueWindowPtr* dlg, long item) {
    switch (item) {
        case kOK:
        case kCancel:
            return HandleOKCancel(dlg, item);
        case kStartHandle:
        case kStartApplyOffset:
        case kInsideClearForced:
            // These three switches gate other boxes, so enabling is redone after the toggle.
            ToggleCheckBox(dlg, item);
            EnableDisable(dlg);
            return 1;
        case kStartParenthesize:
        case kStartUnaltered:
        case kStartSkipInner:
        case kStartChangePlacement:
        case kInsideOnlyParenthesized:
        case kInsideRevertPosition:
        case kInsidePlacementToPrefs:
            ToggleCheckBox(dlg, item);
            return 1;
        case kStartOffsetChoice:
            // The pop-up can report a command without a new choice; only a real change acts.
            if (ControlValue(dlg, kStartOffsetChoice) != m_shownOffset) {
                m_shownOffset = ControlValue(dlg, kStartOffsetChoice);
                CheckOffsetSwitch(dlg);
                EnableDisable(dlg);
                ShowChosenOffset(dlg);
            }
            return 1;
        case kStartOffset: {
            // The typed value goes through FinPIRound::Saturate16 and is compared with the work
            // offset pop-up 8 chooses; only a difference is written and the switches re-derived.
            const twobyte typed = FinPIRound::Saturate16(ReadEditBox(dlg, kStartOffset));
            twobyte& chosen = ChosenOffset(dlg);
            if (typed != chosen) {
                chosen = typed;
                CheckOffsetSwitch(dlg);
                EnableDisable(dlg);
            }
            return 1;
        }
        case kStartPlacement:
            if (ControlValue(dlg, kStartPlacement) != m_shownPlacement) {
                m_shownPlacement = ControlValue(dlg, kStartPlacement);
                // A new system-start placement ticks change-placement, apply-offset and
                // system-start handling, so the choice takes effect without further clicks.
                SetControlValue(dlg, kStartChangePlacement, 1);
                SetControlValue(dlg, kStartApplyOffset, 1);
                SetControlValue(dlg, kStartHandle, 1);
                EnableDisable(dlg);
            }
            return 1;
        default:
            // Items this dialog does not handle give 0.
            return 0;
    }
}
