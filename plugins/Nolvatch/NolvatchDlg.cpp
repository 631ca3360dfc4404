/*
 * The dialog over the owner's record, which it edits in place through Nolvatch::Config().
 * OnInitializeWindow puts the header into the controls, and OnInitializeAfterShowWindow makes the
 * staff list and selects the stored staves. The buttons change the list's selection, and
 * CopyDialogToConfigData writes the controls into the header and rebuilds the staff records from
 * the list. Row r of the list is slot r + 1 of the score's list 0, which the selection helpers and
 * GetNolvatchFromListBox all rely on. m_list exists only from after the window is shown until
 * Dismiss, and the list's handlers do nothing without it.
 */
#include "NolvatchDlg.h"

#include <vector>

#include "FXBinding.h"
#include "FinPIException.h"
#include "FinPIInstrumentUsed.h"
#include "FinPIRegion.h"
#include "FinPIRound.h"
#include "FinPIStaff.h"
#include "FinPIUtil.h"
#include "Nolvatch.h"

namespace {

// Item numbers of the dialog's controls; the radio buttons 5 to 7 follow the record's source
// values 1 to 3, four apart.
enum Item : long {
    kOK = FinPIDialog::kOKItem,
    kCancel = FinPIDialog::kCancelItem,
    kName = 4,
    kStavesWithNotes = 5,
    kSelectedStaves = 6,
    kStoredList = 7,
    kSelectActive = 8,
    kSelectCurrent = 9,
    kSelectAll = 10,
    kSelectNone = 11,
    kStaffList = 12,
    kSetNumber = 14,
    kZoomOn = 15,
    kHiddenZoom = 16,
    kZoom = 17,
    kSaveSettings = 18,
};

// A staff's name in the list is read in at most this many units.
constexpr twobyte kStaffNameUnits = 1024;

namespace Util = FinPIUtil;

}  // namespace

NolvatchDlg::NolvatchDlg(Nolvatch& owner, short dialogId, const eUniChar16* name, const eUniChar16* title)
    : FinPIDialog(owner, dialogId, name, title, nullptr),
      m_nolvatch(&owner),
      m_list(nullptr),
      m_lastZoom(0),
      m_nameEdit(kName) {}

NolvatchDlg::~NolvatchDlg() = default;

long NolvatchDlg::ViewZoomCmdId() {
    return kZoom;
}

tbool NolvatchDlg::OnInitializeWindow(OpaqueWindowPtr* dlg) {
    // Needs the record to have a header; DoDialog opens no dialog when ReadConfig could not make
    // one.
    const NolvatchConfig& header = *m_nolvatch->Config().Header();
    Util::QLFX_SetDlgItemAttributes(dlg, kHiddenZoom, -1, 1);
    Util::QLFX_SetDlgItemAttributes(dlg, kZoom, -1, 0);
    m_nameEdit.InitializeDisplay_UTF16(dlg, header.name, 1);
    ShowEditBox(dlg, kSetNumber, header.setNumber, EditUnit::kNumber);
    // A zoom choice of 4 or more shows as the first entry.
    SetControlValue(dlg, ViewZoomCmdId(), header.zoomChoice < 4 ? header.zoomChoice : 1);
    // The button is the source plus 4, so source 3, the stored list, selects item 7.
    Util::QLFX_SetRadioButton(dlg, kStavesWithNotes - 1 + header.source, kStavesWithNotes, kStoredList);
    SetControlValue(dlg, kZoomOn, header.zoomOn ? 1 : 0);
    // Remembered so that only a later change of the pop-up ticks the zoom box.
    m_lastZoom = ControlValue(dlg, ViewZoomCmdId());
    SelectEditBoxText(dlg, kName);
    return 1;
}

void NolvatchDlg::OnInitializeAfterShowWindow(OpaqueWindowPtr* dlg) {
    m_list = Util::QLFX_CreateDlgItemList(dlg, kStaffList);
    // Without the list nothing is filled or enabled, and painting and clicks pass through.
    if (!m_list) {
        FinPI::RaiseHandleException(
            FinPIAppError("NolvatchDlg::OnInitializeAfterShowWindow", "Unable to create List Box"));
        return;
    }
    PopulateListBox(dlg);
    EnableDisable(dlg);
}

void NolvatchDlg::PopulateListBox(OpaqueWindowPtr*) {
    eUniChar16 name[kStaffNameUnits];
    // Adds slots 1, 2, ... until one fails to load; the slot > 0 test ends the loop should the
    // counter wrap.
    for (twobyte slot = 1; slot > 0; ++slot) {
        FinPIInstrumentUsed row(0, slot, 0);
        if (!row.Load()) {
            break;
        }
        const FinPIPendingError::Watch watch;
        const FinPIStaff staff(static_cast<CMPER>(row.staff), 0, 0);
        // An error from making the staff is handled; when HandleException returns nonzero the
        // filling stops, otherwise the staff is still added.
        if (watch.Parked() && FinPI::HandleException()) {
            break;
        }
        Util::QLFX_AddDlgListItem(m_list, kStaffList, staff.GetName(name, kStaffNameUnits, 1, 0), 0);
    }
    const CfgDataPtr& config = m_nolvatch->Config();
    for (twobyte i = 0; i < config.Count(); ++i) {
        const twobyte slot = FXBinding::InstToSlot(static_cast<twobyte>(config.Staff(i)->staff), 0);
        // Stored staves with no slot in the score, or with a slot beyond the rows that were added,
        // are left unselected.
        if (slot > 0 && slot <= Util::QLFX_DlgItemListCount(m_list, kStaffList)) {
            Util::QLFX_SelectDlgListItem(m_list, kStaffList, static_cast<short>(slot - 1), 1);
        }
    }
}

bool NolvatchDlg::StoredListChosen(OpaqueWindowPtr* dlg) const {
    return ControlValue(dlg, kStoredList) != 0;
}

void NolvatchDlg::EnableDisable(OpaqueWindowPtr* dlg) const {
    EnableItems(dlg, kSelectActive, kStaffList, StoredListChosen(dlg));
}

void NolvatchDlg::SetAllStaves(OpaqueWindowPtr*, short select) {
    const long rows = Util::QLFX_DlgItemListCount(m_list, kStaffList);
    for (long row = 0; row < rows; ++row) {
        Util::QLFX_SelectDlgListItem(m_list, kStaffList, static_cast<short>(row), select);
    }
}

void NolvatchDlg::SetActiveStaves(OpaqueWindowPtr*) {
    // A copy of the work region widened to all staves, so that row r tests slot r + 1 across the
    // region's measures.
    FinPIRegion region(m_nolvatch->WorkRegion());
    region.MaximizeVertical(0);
    const long rows = Util::QLFX_DlgItemListCount(m_list, kStaffList);
    for (long row = 0; row < rows; ++row) {
        Util::QLFX_SelectDlgListItem(m_list, kStaffList, static_cast<short>(row),
                                     region.SlotHasEntries(static_cast<twobyte>(row + 1)) ? 1 : 0);
    }
}

void NolvatchDlg::SetCurrentStaves(OpaqueWindowPtr*) {
    const utwobyte list = m_nolvatch->WorkRegion().start.instrumentList;
    const long rows = Util::QLFX_DlgItemListCount(m_list, kStaffList);
    for (long row = 0; row < rows; ++row) {
        // Row 2, say, is slot 3 of list 0; its staff is selected only when it also has a slot in
        // the work region's list, the current view.
        const twobyte staff = FXBinding::SlotToInst(static_cast<twobyte>(row + 1), 0);
        const bool inView = staff > 0 && FXBinding::InstToSlot(staff, list) > 0;
        Util::QLFX_SelectDlgListItem(m_list, kStaffList, static_cast<short>(row), inView ? 1 : 0);
    }
}

tbool NolvatchDlg::GetNolvatchFromListBox(OpaqueWindowPtr*) {
    CfgDataPtr& config = m_nolvatch->Config();
    // A copy of the record as it was, taken before Reallocate zeroes the records, for the
    // distances of staves already stored.
    const CfgDataPtr old(config);
    const long rows = Util::QLFX_DlgItemListCount(m_list, kStaffList);
    const long selected = Util::QLFX_DlgItemListCountSelected(m_list, kStaffList);
    std::vector<NolvatchStaffUsed> staves;
    tbool complete = 1;
    if (selected > 0) {
        // The first staff's distance from the system's top is the stored first record's, or slot
        // 1's of list 0 when nothing was stored.
        const fourbyte first =
            old.Count() > 0 ? old.Staff(0)->offset : FinPIInstrumentUsed(0, 1, 1).RelativeOffset();
        // Stops once as many staves as are selected have been gathered.
        for (long row = 0; row < rows && static_cast<long>(staves.size()) < selected; ++row) {
            if (!Util::QLFX_DlgListItemSelected(m_list, kStaffList, static_cast<short>(row))) {
                continue;
            }
            const FinPIPendingError::Watch watch;
            const FinPIInstrumentUsed slot(0, static_cast<twobyte>(row + 1), 1);
            // A row that cannot be read is left out and the result becomes 0; when HandleException
            // returns nonzero the gathering stops there.
            if (watch.Parked()) {
                complete = 0;
                if (FinPI::HandleException()) {
                    break;
                }
                continue;
            }
            NolvatchStaffUsed staff{};
            staff.staff = static_cast<utwobyte>(slot.staff);
            const twobyte known = old.IndexOfInst(slot.staff);
            // A staff stored at an index above 0 keeps its stored distance. Index 0 is passed over
            // because that record's distance is from the system's top. A staff new to the set
            // takes its slot's distance, held within 16 bits.
            if (staves.empty()) {
                staff.offset = FinPIRound::Saturate16(first);
            } else if (known > 0) {
                staff.offset = old.Staff(known)->offset;
            } else {
                staff.offset = FinPIRound::Saturate16(slot.RelativeOffset());
            }
            staves.push_back(staff);
        }
    }
    // No staff selected gives an empty record; on failure the record keeps its old buffer and 0 is
    // returned.
    if (!config.Reallocate(static_cast<twobyte>(staves.size()))) {
        FinPI::RaiseHandleException(FinPIAppError("NolvatchDlg::GetNolvatchFromListBox",
                                                  "Unable to allocate memory for current Nolvatch."));
        return 0;
    }
    for (std::size_t i = 0; i < staves.size(); ++i) {
        *config.Staff(static_cast<twobyte>(i)) = staves[i];
    }
    return complete;
}

tbool NolvatchDlg::CopyDialogToConfigData(OpaqueWindowPtr* dlg) {
    // The header is written before GetNolvatchFromListBox reallocates the buffer, which would
    // leave this reference pointing at the old one.
    NolvatchConfig& header = *m_nolvatch->Config().Header();
    m_nameEdit.Value_UTF16(header.name, NolvatchConfig::kNameUnits);
    // The set number is only held within 16 bits here; ReplaceFinaleSet refuses numbers outside 1
    // to 8.
    header.setNumber = FinPIRound::Saturate16(ReadEditBox(dlg, kSetNumber, EditUnit::kNumber));
    header.zoomChoice = static_cast<twobyte>(ControlValue(dlg, ViewZoomCmdId()));
    // One more than the radio value, so the first button gives source 1, staves with notes.
    header.source =
        static_cast<twobyte>(Util::QLFX_GetRadioButtonVal(dlg, kStavesWithNotes, kStoredList) + 1);
    header.zoomOn = ControlValue(dlg, kZoomOn) ? 1 : 0;
    return GetNolvatchFromListBox(dlg);
}

void NolvatchDlg::SaveSettings(OpaqueWindowPtr* dlg) {
    // Copied before the dialog is written into the record, so that after the saved-settings dialog
    // the record is put back as it was before.
    const CfgDataPtr before(m_nolvatch->Config());
    // The saved-settings dialog takes the dialog into the record in place: the record is sized for the
    // staves chosen first, so that doing so again keeps its buffer.
    CopyDialogToConfigData(dlg);
    DoSaveSettingsDialog(dlg, 0);
    m_nolvatch->Config() = before;
}

tbool NolvatchDlg::OnCommandExecute(OpaqueWindowPtr* dlg, long item) {
    // Returns 1 for every item handled here and 0 for the rest.
    switch (item) {
        case kOK:
        case kCancel:
            return HandleOKCancel(dlg, item);
        case kStavesWithNotes:
        case kSelectedStaves:
        case kStoredList:
            Util::QLFX_SetRadioButton(dlg, item, kStavesWithNotes, kStoredList);
            EnableDisable(dlg);
            return 1;
        case kSelectActive:
            SetActiveStaves(dlg);
            return 1;
        case kSelectCurrent:
            SetCurrentStaves(dlg);
            return 1;
        case kSelectAll:
        case kSelectNone:
            SetAllStaves(dlg, item == kSelectAll ? 1 : 0);
            return 1;
        case kZoomOn:
            ToggleCheckBox(dlg, kZoomOn);
            return 1;
        case kHiddenZoom:
        case kZoom:
            // Choosing the value the pop-up already had leaves the zoom box alone; any other value
            // ticks it.
            if (const fourbyte value = ControlValue(dlg, item); value != m_lastZoom) {
                m_lastZoom = value;
                SetControlValue(dlg, kZoomOn, 1);
            }
            return 1;
        case kSaveSettings:
            SaveSettings(dlg);
            return 1;
        default:
            return 0;
    }
}

tbool NolvatchDlg::OnPaint(OpaqueWindowPtr*) {
    // There is nothing to paint before the list exists or after Dismiss.
    if (!m_list) {
        return 0;
    }
    Util::QLFX_OnListPaint(m_list);
    return 1;
}

tbool NolvatchDlg::OnLButtonDown(OpaqueWindowPtr* dlg, long x, long y) {
    // The list takes clicks only while it is in use.
    if (!m_list || !StoredListChosen(dlg)) {
        return 0;
    }
    return Util::QLFX_OnListClick(m_list, dlg, kStaffList, x, y);
}

void NolvatchDlg::Dismiss(OpaqueWindowPtr* dlg) {
    // The list goes with the window.
    m_list = nullptr;
    FinPIDialog::Dismiss(dlg);
}
