// Pardune's window (dialog 20300): its controls show the settings record, and Go runs the tie pass.
#include <algorithm>
#include <iterator>

#include "FXBinding.h"
#include "FinPIDoc.h"
#include "FinPIRound.h"
#include "FinPIStaffView.h"
#include "FinPIUtilDialogs.h"
#include "Pardune.h"
#include "ParduneAcciSet.h"
#include "ParduneSlurOptsDlg.h"

namespace {

// Dialog item ids; Go and Close reuse the base dialog's OK and Cancel ids, and the four layer
// check boxes take ids 5 through 8, one per entry of kLayers.
enum Item : long {
    kGo = FinPIDialog::kOKItem,
    kClose = FinPIDialog::kCancelItem,
    kResetFilters = 4,
    kFirstLayer = 5,  // to 8
    kStaffPositions = 9,
    kDirectionFilter = 10,
    kOnlyInStaff = 11,
    kDottedOnly = 12,
    kWhichTies = 14,
    kSlurFilter = 15,
    kRevert = 17,
    kApplyOffsets = 18,
    kOffsetSpec = 19,
    kNotehead = 20,
    kStartH = 25,
    kEndH = 26,
    kStartV = 27,
    kEndV = 28,
    kFromDefault = 29,
    kAvoidStaffLines = 30,
    kChangeDirection = 31,
    kDirection = 32,
    kChangePlacement = 33,
    kPlacement = 34,
    kChangeContour = 35,
    kHeight = 36,
    kInset = 38,
    kSystemBreaks = 40,
    kAllParts = 41,
    kAllDocuments = 42,
    kCloseAfterGo = 43,
    kSaveSettings = 44,
};

// Layer boxes are items kFirstLayer to kFirstLayer + 3, and the same index 0 to 3 selects
// m_config.layers and the layer passed to GetShowLayer.
constexpr int kLayers = 4;
// Full-scale value passed to the percent helpers for the inset box, in both directions, so what
// the record stores and what the box shows stay on one scale.
constexpr double kFullInset = 2048.0;
// Which-ties values the window treats apart.
constexpr fourbyte kTieStartsOnly = 2;
constexpr fourbyte kTieEndsOnly = 3;
constexpr fourbyte kStartsOfDoublyTied = 7;

constexpr const eUniChar16* kSlurCaption = u"Filter On Slur Endpoints...";
constexpr const eUniChar16* kSystemBreaksCaption = u"Process Tie Ends for System Breaks...";

namespace Util = FinPIUtil;

// Adapts a bool to the 1/0 value and fourbyte item id that FXBinding expects.
void Enable(OpaqueWindowPtr* dlg, long item, bool enable) {
    FXBinding::EnableDlgItem(dlg, static_cast<fourbyte>(item), enable ? 1 : 0);
}

// Reads the inset box back on the kFullInset scale, the same scale OnInitializeWindow uses to fill
// it.
fourbyte Inset(OpaqueWindowPtr* dlg) {
    return Util::QLFX_GetDlgItemPct(dlg, kInset, kFullInset);
}

// The work-copy index of an offset-set pop-up value; the pop-up holds one entry per placement type.
int SpecIndex(fourbyte shown) {
    // Out-of-range pop-up values are clamped, not rejected: a value of 0 or below gives index 0,
    // one above kPlacementTypes gives the last index, and pop-up value 1 gives index 0, so
    // m_offsets is never indexed past its ends.
    return std::clamp<int>(shown, 1, ParduneConfig::kPlacementTypes) - 1;
}

// The work-copy value an offset box shows.
template <class Spec>
auto& OffsetOf(Spec& spec, long item) {
    // Returns a reference, so callers use it both to read a stored offset and to write a box's
    // value into it; kEndV and any other item fall to the end vertical offset.
    switch (item) {
        case kStartH:
            return spec.start.horizontal;
        case kStartV:
            return spec.start.vertical;
        case kEndH:
            return spec.end.horizontal;
        default:
            return spec.end.vertical;
    }
}

// The four boxes that show one offset set; reading, writing and comparison all go through this
// list.
constexpr long kOffsetBoxes[] = {kStartH, kStartV, kEndH, kEndV};

// The check boxes and pop-ups that show one record field each, as they are.
struct Control {
    long item;
    // Pointer to a twobyte record member, so one table serves both filling the window and copying
    // it back.
    twobyte ParduneConfig::*field;
};

// OnInitializeWindow and CopyDialogToConfigData both walk this table, so an entry added here
// round-trips both ways; the layer boxes, the three-state box, height, inset and offsets are
// handled apart.
constexpr Control kControls[] = {
    {kStaffPositions, &ParduneConfig::staffPositions},
    {kDirectionFilter, &ParduneConfig::directionFilter},
    {kOnlyInStaff, &ParduneConfig::onlyInStaff},
    {kDottedOnly, &ParduneConfig::dottedOnly},
    {kWhichTies, &ParduneConfig::whichTies},
    {kSlurFilter, &ParduneConfig::slurFilter},
    {kRevert, &ParduneConfig::revert},
    {kApplyOffsets, &ParduneConfig::applyOffsets},
    {kOffsetSpec, &ParduneConfig::offsetShown},
    {kNotehead, &ParduneConfig::noteheadFilter},
    {kFromDefault, &ParduneConfig::fromDefault},
    {kChangeDirection, &ParduneConfig::changeDirection},
    {kDirection, &ParduneConfig::direction},
    {kChangePlacement, &ParduneConfig::changePlacement},
    {kPlacement, &ParduneConfig::placement},
    {kChangeContour, &ParduneConfig::changeContour},
    {kSystemBreaks, &ParduneConfig::systemBreaks},
    {kAllParts, &ParduneConfig::allParts},
    {kAllDocuments, &ParduneConfig::allDocuments},
    {kCloseAfterGo, &ParduneConfig::closeAfterGo},
};

}  // namespace

tbool Pardune::OnInitializeWindow(OpaqueWindowPtr* dlg) {
    // The box is made three-state here, before its three-state value is set further down.
    Util::QLFX_SetDlgItem3State(dlg, kAvoidStaffLines);
    Util::QLFX_SetCtrlCaption(dlg, kSlurFilter, kSlurCaption);
    Util::QLFX_SetCtrlCaption(dlg, kSystemBreaks, kSystemBreaksCaption);
    // The offset boxes edit this work copy; the record only receives it again in
    // CopyDialogToConfigData.
    std::copy(std::begin(m_config.offsets), std::end(m_config.offsets), m_offsets);

    for (int layer = 0; layer < kLayers; ++layer) {
        SetControlValue(dlg, kFirstLayer + layer, m_config.layers[layer]);
        // A box for a layer that is not shown is disabled, but still shows its record value and is
        // still copied back.
        Enable(dlg, kFirstLayer + layer, FXBinding::GetShowLayer(static_cast<twobyte>(layer)) != 0);
    }
    for (const Control& control : kControls) {
        SetControlValue(dlg, control.item, m_config.*control.field);
    }
    Util::QLFX_Set3StateCtrlVal(dlg, kAvoidStaffLines, m_config.avoidStaffLines);
    ShowEditBox(dlg, kHeight, m_config.contourHeight);
    Util::QLFX_SetDlgItemPct(dlg, kInset, kFullInset, m_config.contourInset);

    // Must follow the kControls loop: it picks the offset set from the kOffsetSpec pop-up, which
    // that loop has just set from offsetShown.
    SetOffsetBoxesFor(dlg);
    // Can clear System Breaks or Dotted Only when the which-ties value rules them out, so it runs
    // before m_shown is taken.
    EnableDisable(dlg);
    SelectEditBoxText(dlg, kStartH);

    // m_shown keeps what each pop-up and edit box shows, so later commands act only on real
    // changes; m_shown.spec also names the set the offset boxes currently belong to.
    m_shown.spec = ControlValue(dlg, kOffsetSpec);
    m_shown.direction = ControlValue(dlg, kDirection);
    m_shown.placement = ControlValue(dlg, kPlacement);
    m_shown.notehead = ControlValue(dlg, kNotehead);
    m_shown.height = ReadEditBox(dlg, kHeight);
    m_shown.inset = Inset(dlg);
    // OnKeepAlive reruns EnableDisable, keeping All Parts and All Documents in step with the
    // selection and open documents.
    StartKeepAliveTimer(dlg);
    return 1;
}

tbool Pardune::CopyDialogToConfigData(OpaqueWindowPtr* dlg) {
    for (int layer = 0; layer < kLayers; ++layer) {
        m_config.layers[layer] = static_cast<twobyte>(ControlValue(dlg, kFirstLayer + layer));
    }
    for (const Control& control : kControls) {
        m_config.*control.field = static_cast<twobyte>(ControlValue(dlg, control.item));
    }
    m_config.avoidStaffLines = Util::QLFX_Get3StateCtrlVal(dlg, kAvoidStaffLines);
    // Saturate16 clamps the fourbyte box values into the 16-bit record fields instead of letting
    // them wrap.
    m_config.contourHeight = FinPIRound::Saturate16(ReadEditBox(dlg, kHeight));
    m_config.contourInset = FinPIRound::Saturate16(Inset(dlg));
    // Stores what the boxes hold now under the set they show, so edits no command has yet picked
    // up still reach the record.
    GetOffsetBoxesFor(dlg);
    std::copy(std::begin(m_offsets), std::end(m_offsets), m_config.offsets);
    // Marks the record as accepted; the kSaveSettings command puts this flag back after its own
    // copy.
    m_mainAccepted = 1;
    return 1;
}

void Pardune::GetOffsetBoxesFor(OpaqueWindowPtr* dlg) {
    // Uses m_shown.spec, the set the boxes were filled for, not the pop-up's current value; on a
    // pop-up change this stores the boxes under the set they came from.
    FinPITieOffsetSpec& spec = m_offsets[SpecIndex(m_shown.spec)];
    for (const long item : kOffsetBoxes) {
        OffsetOf(spec, item) = FinPIRound::Saturate16(ReadEditBox(dlg, item));
    }
}

void Pardune::SetOffsetBoxesFor(OpaqueWindowPtr* dlg) const {
    // Uses the pop-up's current value, so it shows the newly chosen set.
    const FinPITieOffsetSpec& spec = m_offsets[SpecIndex(ControlValue(dlg, kOffsetSpec))];
    for (const long item : kOffsetBoxes) {
        ShowEditBox(dlg, item, OffsetOf(spec, item));
    }
}

bool Pardune::EditValueChanged(OpaqueWindowPtr* dlg, long item) const {
    const FinPITieOffsetSpec& spec = m_offsets[SpecIndex(m_shown.spec)];
    // Compares a box with the stored value of the set it shows; the kStartH to kEndV commands use
    // this to skip unchanged boxes.
    return ReadEditBox(dlg, item) != OffsetOf(spec, item);
}

void Pardune::OnUnitsChanged(OpaqueWindowPtr* dlg) {
    // Redraws the offset boxes and the height box from stored values, so they show the same
    // amounts in the new unit.
    SetOffsetBoxesFor(dlg);
    ShowEditBox(dlg, kHeight, m_shown.height);
}

void Pardune::OnKeepAlive(OpaqueWindowPtr* dlg) {
    EnableDisable(dlg);
}

void Pardune::EnableDisable(OpaqueWindowPtr* dlg) const {
    // While Revert is on, the options that change ties are disabled, since they only apply when
    // not reverting.
    EnableItems(dlg, {kApplyOffsets, kChangeDirection, kChangePlacement, kAvoidStaffLines, kChangeContour},
                ControlValue(dlg, kRevert) == 0);
    const fourbyte whichTies = ControlValue(dlg, kWhichTies);
    // Tie ends at system breaks need tie ends; dotted notes only need tie starts.
    if (whichTies == kTieStartsOnly || whichTies == kStartsOfDoublyTied) {
        SetControlValue(dlg, kSystemBreaks, 0);
    }
    if (whichTies == kTieEndsOnly) {
        SetControlValue(dlg, kDottedOnly, 0);
    }
    // With a selection, All Parts and All Documents are disabled; they are enabled only when parts
    // exist or several documents are open.
    const bool selected = SomethingSelected();
    Enable(dlg, kAllParts, FinPIStaffView::PartsExist() && !selected);
    Enable(dlg, kAllDocuments, FinPIDoc::AreMultipleDocsOpen() && !selected);
}

void Pardune::SetNoRevertToDefault(OpaqueWindowPtr* dlg) const {
    // Any explicit change to a tie option turns Revert off and re-enables what Revert had
    // disabled.
    SetControlValue(dlg, kRevert, 0);
    EnableDisable(dlg);
}

void Pardune::OnResetForAllTies(OpaqueWindowPtr* dlg) const {
    // Sets every filter to pass all ties: all layers on, the three pop-ups on their first entry,
    // and the three narrowing check boxes off; the tie-change options are untouched.
    for (int layer = 0; layer < kLayers; ++layer) {
        SetControlValue(dlg, kFirstLayer + layer, 1);
    }
    for (const long popup : {kStaffPositions, kDirectionFilter, kWhichTies}) {
        Util::QLFX_SetDlgMenuItem(dlg, popup, 1);
    }
    for (const long check : {kOnlyInStaff, kDottedOnly, kSlurFilter}) {
        SetControlValue(dlg, check, 0);
    }
    EnableDisable(dlg);
}

void Pardune::OnAdjustEdit(OpaqueWindowPtr* dlg, long item) {
    const fourbyte value = item == kHeight ? ReadEditBox(dlg, kHeight) : Inset(dlg);
    fourbyte& shown = item == kHeight ? m_shown.height : m_shown.inset;
    // An unchanged value does nothing, so leaving the box without typing does not turn Revert off.
    if (value == shown) {
        return;
    }
    shown = value;
    SetNoRevertToDefault(dlg);
    // A zero value still turns Revert off but leaves Change Contour as it is; only a non-zero
    // value turns it on.
    if (value != 0) {
        SetControlValue(dlg, kChangeContour, 1);
    }
}

void Pardune::OnSlurOptions(OpaqueWindowPtr* dlg) {
    // The child dialog works on this object and sets m_config.slurTests; the check then shows
    // whether any test is set.
    ParduneSlurOptsDlg options(*this);
    ShowChildDialog(dlg, options);
    if (options.Accepted()) {
        SetControlValue(dlg, kSlurFilter, m_config.slurTests != 0 ? 1 : 0);
    }
}

void Pardune::OnAcciSettings(OpaqueWindowPtr* dlg) {
    // If the child dialog is accepted, System Breaks is turned on and a starts-only which-ties
    // choice is moved to entry 1, because tie ends at system breaks need tie ends; a cancel leaves
    // the box off.
    ParduneAcciSet settings(*this);
    ShowChildDialog(dlg, settings);
    if (!settings.Accepted()) {
        return;
    }
    m_acciAccepted = 1;
    SetControlValue(dlg, kSystemBreaks, 1);
    const fourbyte whichTies = ControlValue(dlg, kWhichTies);
    if (whichTies == kTieStartsOnly || whichTies == kStartsOfDoublyTied) {
        Util::QLFX_SetDlgMenuItem(dlg, kWhichTies, 1);
        EnableDisable(dlg);
    }
}

tbool Pardune::OnCommandExecute(OpaqueWindowPtr* dlg, long item) {
    // A pop-up command acts only when the value changed: it records the new value.
    auto changed = [&](fourbyte& shown) {
        const fourbyte now = ControlValue(dlg, item);
        if (now == shown) {
            return false;
        }
        shown = now;
        return true;
    };
    switch (item) {
        case kGo:
        case kClose:
            // Passes the Close After Go item so the shared handler can read whether to close after
            // Go.
            return HandleGoClose(dlg, item, kCloseAfterGo);
        case kResetFilters:
            OnResetForAllTies(dlg);
            return 1;
        case kFirstLayer:
        case kFirstLayer + 1:
        case kFirstLayer + 2:
        case kFirstLayer + 3:
        case kOnlyInStaff:
        case kApplyOffsets:
        case kChangeDirection:
        case kChangePlacement:
        case kChangeContour:
        case kAllParts:
        case kAllDocuments:
        case kCloseAfterGo:
            // These boxes only toggle; their values are read when the window is copied to the
            // record.
            ToggleCheckBox(dlg, item);
            return 1;
        case kDottedOnly: {
            ToggleCheckBox(dlg, kDottedOnly);
            const fourbyte whichTies = ControlValue(dlg, kWhichTies);
            // Dotted notes only need tie starts, so turning Dotted Only on with which-ties 1 or 3
            // switches which-ties to 2; for example, 3 becomes 2, and EnableDisable then leaves
            // Dotted Only on instead of clearing it at once.
            if (ControlValue(dlg, kDottedOnly) && (whichTies == 1 || whichTies == kTieEndsOnly)) {
                Util::QLFX_SetDlgMenuItem(dlg, kWhichTies, kTieStartsOnly);
            }
            EnableDisable(dlg);
            return 1;
        }
        case kWhichTies:
            EnableDisable(dlg);
            return 1;
        case kSlurFilter:
            // Turning the filter off just clears it; turning it on goes through the options
            // dialog, which sets the box only if accepted.
            if (ControlValue(dlg, kSlurFilter)) {
                SetControlValue(dlg, kSlurFilter, 0);
            } else {
                OnSlurOptions(dlg);
            }
            return 1;
        case kRevert:
            ToggleCheckBox(dlg, kRevert);
            EnableDisable(dlg);
            return 1;
        case kOffsetSpec:
            // Order matters: the boxes are first stored under the old set from m_shown.spec, then
            // m_shown.spec moves to the new set, and only then are the new set's values shown;
            // swapping these steps would store the old boxes under the new set.
            if (ControlValue(dlg, kOffsetSpec) != m_shown.spec) {
                GetOffsetBoxesFor(dlg);
                m_shown.spec = ControlValue(dlg, kOffsetSpec);
                SetNoRevertToDefault(dlg);
                SetControlValue(dlg, kApplyOffsets, 1);
                SetOffsetBoxesFor(dlg);
            }
            return 1;
        case kNotehead:
            if (changed(m_shown.notehead)) {
                SetNoRevertToDefault(dlg);
                SetControlValue(dlg, kApplyOffsets, 1);
            }
            return 1;
        case kStartH:
        case kEndH:
        case kStartV:
        case kEndV:
            if (EditValueChanged(dlg, item)) {
                GetOffsetBoxesFor(dlg);
                // Apply Offsets is turned on only when the edited set is not all zero; zeroing
                // every box leaves the check as it was.
                if (!m_offsets[SpecIndex(m_shown.spec)].IsZero()) {
                    SetControlValue(dlg, kApplyOffsets, 1);
                }
            }
            return 1;
        case kFromDefault:
            ToggleCheckBox(dlg, kFromDefault);
            if (ControlValue(dlg, kFromDefault)) {
                SetControlValue(dlg, kApplyOffsets, 1);
            }
            return 1;
        case kAvoidStaffLines:
            // Each click steps the three-state value 0 to 1 to 2 and back to 0.
            Util::QLFX_Set3StateCtrlVal(
                dlg, kAvoidStaffLines,
                static_cast<short>((Util::QLFX_Get3StateCtrlVal(dlg, kAvoidStaffLines) + 1) % 3));
            return 1;
        case kDirection:
            if (changed(m_shown.direction)) {
                SetNoRevertToDefault(dlg);
                SetControlValue(dlg, kChangeDirection, 1);
            }
            return 1;
        case kPlacement:
            if (changed(m_shown.placement)) {
                SetNoRevertToDefault(dlg);
                SetControlValue(dlg, kChangePlacement, 1);
            }
            return 1;
        case kHeight:
        case kInset:
            OnAdjustEdit(dlg, item);
            return 1;
        case kSystemBreaks:
            // Same pattern as the slur filter: off clears it, on goes through the settings dialog.
            if (ControlValue(dlg, kSystemBreaks)) {
                SetControlValue(dlg, kSystemBreaks, 0);
            } else {
                OnAcciSettings(dlg);
            }
            return 1;
        case kSaveSettings: {
            // The dialog copies the window into the record only to save it, and puts the record back:
            // that accepts nothing, or closing the window would write the old record into the new setting.
            const utwobyte accepted = m_mainAccepted;
            DoSaveSettingsDialog(dlg, 0);
            m_mainAccepted = accepted;
            return 1;
        }
        default:
            // Unhandled items return 0.
            return 0;
    }
}
