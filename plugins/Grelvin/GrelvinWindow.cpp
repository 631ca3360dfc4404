// Grelvin's window (dialog 20500): the source, a check box per kind to copy or clear, two group boxes
// with sub-dialogs, Go, Clear, Get Source, all on and off, the options, and collapsing to the part above
// item 13.
#include <algorithm>

#include "FXBinding.h"
#include "FinPIAlert.h"
#include "FinPIException.h"
#include "FinPIUtil.h"
#include "FinPIUtilDialogs.h"
#include "Grelvin.h"
#include "GrelvinCheckBoxes.h"
#include "GrelvinNoteAltDlg.h"
#include "GrelvinOptionsDlg.h"
#include "GrelvinStemBeamDlg.h"

namespace {

namespace Util = FinPIUtil;

// Go and Close take the base class's OK and Cancel numbers. The top edge of kCollapsedEdge gives
// the collapsed window's height.
enum Item : long {
    kGo = FinPIDialog::kOKItem,
    kClose = FinPIDialog::kCancelItem,
    kClear = 3,
    kCollapse = 4,
    kGetSource = 5,
    kSource = 6,
    kClefs = 7,
    kScoreExprs = 8,
    kMeasSmartShapes = 9,
    kStylesFlagged = 10,
    kStylesOther = 11,
    kMeasureText = 12,
    kCollapsedEdge = 13,
    kArticulations = 14,
    kChords = 15,
    kTrackingExprs = 16,
    kLyrics = 17,
    kPositions = 18,
    kNoteAlts = 19,
    kSmartShapeMarks = 20,
    kStemsBeams = 21,
    kTuplets = 22,
    kAllOn = 24,
    kAllOff = 25,
    kOptions = 26,
};

// The plain check boxes and the two group boxes, with their words.
constexpr GrelvinCheckBox kChecks[] = {
    {kTuplets, &GrelvinConfig::tuplets},
    {kArticulations, &GrelvinConfig::articulations},
    {kTrackingExprs, &GrelvinConfig::trackingExprs},
    {kSmartShapeMarks, &GrelvinConfig::smartShapeMarks},
    {kLyrics, &GrelvinConfig::lyrics},
    {kChords, &GrelvinConfig::chords},
    {kMeasSmartShapes, &GrelvinConfig::measSmartShapes},
    {kStemsBeams, &GrelvinConfig::stemsBeams},
    {kPositions, &GrelvinConfig::positionOffsets},
    {kNoteAlts, &GrelvinConfig::noteAlts},
    {kClefs, &GrelvinConfig::clefs},
    {kScoreExprs, &GrelvinConfig::scoreExprs},
    {kMeasureText, &GrelvinConfig::measureText},
    {kStylesFlagged, &GrelvinConfig::stylesFlagged},
    {kStylesOther, &GrelvinConfig::stylesOther},
};

// The plain check boxes that all on and all off set.
constexpr long kPlainChecks[] = {
    kClefs,  kScoreExprs,    kMeasSmartShapes, kMeasureText, kStylesFlagged,   kStylesOther, kArticulations,
    kChords, kTrackingExprs, kLyrics,          kPositions,   kSmartShapeMarks, kTuplets};

// Kinds that stay in their document.
constexpr long kSameDocumentOnly[] = {kChords, kScoreExprs, kTrackingExprs, kStylesFlagged, kStylesOther};

// Only items found here are toggled by the default branch of OnCommandExecute; the two group boxes
// have their own cases.
bool IsPlainCheck(long item) {
    return std::find(std::begin(kPlainChecks), std::end(kPlainChecks), item) != std::end(kPlainChecks);
}

}  // namespace

// Both heights are measured before CollapseExpandWindow resizes the window. If the edge's top is
// 0, the collapsed height equals the full height, so collapsing does not shrink the window; e.g. a
// full height of 400 with an edge top of 250 collapses to 250.
void Grelvin::OnInitializeWindowSize(OpaqueWindowPtr* dlg) {
    m_collapsed = m_config.collapsed ? 1 : 0;
    ERECT edge{};
    Util::QLFX_GetDlgItemRect(dlg, kCollapsedEdge, &edge);
    m_fullHeight = static_cast<utwobyte>(Height(dlg));
    m_collapsedHeight = edge.top != 0 ? static_cast<utwobyte>(edge.top) : m_fullHeight;
    CollapseExpandWindow(dlg);
}

void Grelvin::CollapseExpandWindow(OpaqueWindowPtr* dlg) {
    SetSize(dlg, Width(dlg), static_cast<short>(m_collapsed ? m_collapsedHeight : m_fullHeight));
    eUniChar16 caption[512] = {};
    // The caption names the action the button would take next, so a collapsed window shows the
    // expand string.
    Util::QLFX_GetUtf16StringFromID(caption, 512, m_collapsed ? kExpandStrID : kCollapseStrID);
    Util::QLFX_SetCtrlCaption(dlg, kCollapse, caption);
}

// ShowSourceRegion also runs EnableDisable, so Go starts disabled when no source is captured.
tbool Grelvin::OnInitializeWindow(OpaqueWindowPtr* dlg) {
    ShowCheckBoxes(dlg, kChecks, m_config);
    HideNonImplementedItems(dlg);
    ShowSourceRegion(dlg);
    StartKeepAliveTimer(dlg);
    return 1;
}

void Grelvin::HideNonImplementedItems(OpaqueWindowPtr*) const {}

tbool Grelvin::CopyDialogToConfigData(OpaqueWindowPtr* dlg) {
    StoreCheckBoxes(dlg, kChecks, m_config);
    // The collapse state is written with the boxes, because each command path that changes the
    // window calls this method.
    m_config.collapsed = m_collapsed ? 1 : 0;
    return 1;
}

// Enabling is checked again on each keep-alive call, because the current document can change while
// the window stays open.
void Grelvin::OnKeepAlive(OpaqueWindowPtr* dlg) {
    EnableDisable(dlg);
}

// Go needs a captured source. The kinds that stay in their document are disabled only while a
// captured source lies in another document; e.g. a source taken in one document disables chords
// and score expressions once another document becomes current.
void Grelvin::EnableDisable(OpaqueWindowPtr* dlg) const {
    EnableItems(dlg, {kGo}, m_sourceCaptured != 0);
    const bool same = !m_sourceCaptured || SourceInCurrentDocument();
    for (const long item : kSameDocumentOnly) {
        EnableItems(dlg, {item}, same);
    }
}

// A group box may be ticked only while its sub-dialog has at least one word set; every other item
// may always be ticked.
tbool Grelvin::CheckBoxCanBeChecked(OpaqueWindowPtr*, long checkItem) const {
    if (checkItem == kNoteAlts) {
        return GrelvinNoteAltDlg::StemBeamOptsRequested(m_config) ? 1 : 0;
    }
    if (checkItem == kStemsBeams) {
        return GrelvinStemBeamDlg::StemBeamOptsRequested(m_config) ? 1 : 0;
    }
    return 1;
}

// Only the two group boxes have sub-dialogs; any other item raises FinPIAppError.
FinPIDialog* Grelvin::CheckBoxDialog(OpaqueWindowPtr*, long checkItem) {
    if (checkItem == kNoteAlts) {
        return new GrelvinNoteAltDlg(PlugInName(), *this);
    }
    if (checkItem == kStemsBeams) {
        return new GrelvinStemBeamDlg(PlugInName(), *this);
    }
    Raise(FinPIAppError("Grelvin::CheckBoxDialog", "The input cmdID is not a valid checkbox."));
    return nullptr;
}

void Grelvin::ChangeAllCheckBoxVals(OpaqueWindowPtr* dlg, short value) {
    for (const long item : kPlainChecks) {
        SetNewCheckBoxVal(dlg, item, value, 0);
    }
    if (value == 0) {
        SetNewCheckBoxVal(dlg, kStemsBeams, 0, 0);
    } else {
        // If no words are set, all of them are filled before the box is ticked, since
        // CheckBoxCanBeChecked refuses a group box whose sub-dialog has none set; the
        // note-alteration words are filled in the same way before item 19 is set below.
        if (!m_config.AnyStemBeam()) {
            GrelvinStemBeamDlg::SetAllItemsInConfig(m_config);
        }
        SetNewCheckBoxVal(dlg, kStemsBeams, 1, 0);
        if (!m_config.AnyNoteAlt()) {
            GrelvinNoteAltDlg::SetAllItemsInConfig(m_config);
        }
    }
    SetNewCheckBoxVal(dlg, kNoteAlts, value, 0);
    // Stores the new values at once, so the record matches the window even without OK.
    CopyDialogToConfigData(dlg);
}

tbool Grelvin::OnGo(OpaqueWindowPtr* dlg) {
    // Stores the window first, so ProcessTarget and WriteConfig use what is shown. The settings
    // are written even when processing fails, and the window closes only after a successful run
    // with closeAfterGo set.
    CopyDialogToConfigData(dlg);
    if (!m_sourceCaptured) {
        FinPIAlert::AlertStrIDCheckAgain(this, FinPIHostAlert::kOK, kNoSourceAlertID);
        return 0;
    }
    if (!VerifyRegion(dlg)) {
        return 0;
    }
    // With changeExistingOnly set, ProcessTarget gets 0; otherwise it gets 1.
    const tbool done = ProcessTarget(m_config.changeExistingOnly ? 0 : 1);
    WriteConfig();
    if (done && m_config.closeAfterGo) {
        Dismiss(dlg);
    }
    return done;
}

tbool Grelvin::OnClear(OpaqueWindowPtr* dlg) {
    CopyDialogToConfigData(dlg);
    return ClearTarget();
}

tbool Grelvin::OnCommandExecute(OpaqueWindowPtr* dlg, long item) {
    switch (item) {
        case kGo:
            // Reports the command as handled whatever OnGo returns; the same holds for Clear.
            OnGo(dlg);
            return 1;
        case kClose:
            CopyDialogToConfigData(dlg);
            Dismiss(dlg);
            return 1;
        case kClear:
            OnClear(dlg);
            return 1;
        case kCollapse:
            // Toggled before the resize and the store, so the new state reaches both the window
            // and m_config.collapsed.
            m_collapsed = m_collapsed ? 0 : 1;
            CollapseExpandWindow(dlg);
            CopyDialogToConfigData(dlg);
            return 1;
        case kGetSource:
            GetSourceRegion(dlg);
            return 1;
        case kNoteAlts:
        case kStemsBeams:
            // Passes the opposite of the box's current value, so clicking an unticked group box
            // asks to tick it.
            OnCheckBoxDlgLauncher(dlg, item, ControlValue(dlg, item) == 0 ? 1 : 0);
            CopyDialogToConfigData(dlg);
            return 1;
        case kAllOn:
        case kAllOff:
            ChangeAllCheckBoxVals(dlg, item == kAllOn ? 1 : 0);
            return 1;
        case kOptions: {
            // The options dialog writes the owner's record itself; the window's boxes are stored
            // after it closes, and the saved-settings dialog opens only when Save Settings ended
            // it.
            RememberWPos(dlg);
            GrelvinOptionsDlg options(PlugInName(), *this);
            ShowChildDialog(dlg, options);
            CopyDialogToConfigData(dlg);
            if (options.SaveRequested()) {
                DoSaveSettingsDialog(dlg, 1);
            }
            return 1;
        }
        default:
            if (!IsPlainCheck(item)) {
                return 0;
            }
            // Toggles a plain box and stores it right away, as the group boxes do.
            SetNewCheckBoxVal(dlg, item, ControlValue(dlg, item) == 0 ? 1 : 0, 0);
            CopyDialogToConfigData(dlg);
            return 1;
    }
}
