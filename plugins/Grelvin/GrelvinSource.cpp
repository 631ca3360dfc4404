// Grelvin's source: captured from the selection, shown in the window, and checked before each copy.
#include "FXBinding.h"
#include "FinPIAlert.h"
#include "FinPIException.h"
#include "FinPIHostVersion.h"
#include "FinPIStaffView.h"
#include "FinPIUniStringUtil.h"
#include "Grelvin.h"

namespace {

// The window's item that shows the source description, the same item as kSource in the window's
// table.
constexpr long kSourceItem = 6;
// The source's description has at most this many units with the terminator.
constexpr ufourbyte kDescriptionUnits = 1024;
// Only hosts at or above this version word are asked whether parts exist.
constexpr utwobyte kPartsVersionWord = 0x0C00;
// A pending error with this code means the source could not be loaded; VerifyRegion shows the
// source-gone alert for it and discards the error instead of handling it.
constexpr long kLoadFailedCode = 29998;

}  // namespace

// A null region only clears the captured flag and leaves m_source as it was. Otherwise the region
// is copied, tied to the current document and, when exactly one layer is shown, limited to that
// layer: with only layer 1 shown, shown ends at 1 and SetSingleLayer(1) is called, while with
// layers 0 and 2 shown the count is 2 and no limit is set.
void Grelvin::SetSourceRegion(const EREGION* region) {
    if (!region) {
        m_sourceCaptured = 0;
        return;
    }
    m_source = FinPIRegion(*region);
    m_source.SetDocument(FinPIDoc(FXBinding::GetCurrentViriziDocument()));
    m_sourceCaptured = 1;
    twobyte shown = 0;
    twobyte shownLayer = 0;
    for (twobyte layer = 0; layer < FXBinding::GetMaxLayers(); ++layer) {
        if (FXBinding::GetShowLayer(layer)) {
            ++shown;
            shownLayer = layer;
        }
    }
    if (shown == 1) {
        m_source.SetSingleLayer(shownLayer);
    }
}

void Grelvin::ForgetSource(OpaqueWindowPtr* dlg) {
    SetSourceRegion(nullptr);
    m_source.DeleteThis();
    if (dlg) {
        ShowSourceRegion(dlg);
    }
}

// Takes the selection when a document is open and the region query succeeds. With no document and
// no source it alerts; with no document but an older source it drops that source. The window is
// redrawn in every case.
void Grelvin::GetSourceRegion(OpaqueWindowPtr* dlg) {
    EREGION document{};
    EREGION selection{};
    EREGION whole{};
    if (FXBinding::GetCurrentViriziDocument() != 0 &&
        FXBinding::GetCurERegions(&document, &selection, &whole)) {
        SetSourceRegion(&selection);
    } else if (!m_sourceCaptured) {
        FinPIAlert::AlertStrIDCheckAgain(this, FinPIHostAlert::kOK, kNoSourceAlertID);
    } else {
        SetSourceRegion(nullptr);
    }
    ShowSourceRegion(dlg);
}

void Grelvin::ShowSourceRegion(OpaqueWindowPtr* dlg) {
    eUniChar16 caption[kDescriptionUnits] = {};
    if (m_sourceCaptured) {
        // An error raised while building the description is handled here, the source is dropped
        // and a blank caption is shown; EnableDisable then runs with the updated flag.
        const FinPIPendingError::Watch watch;
        m_source.GetDesc(caption, kDescriptionUnits);
        if (watch.Parked() && FinPIPendingError::HasError()) {
            FinPI::HandleException();
            SetSourceRegion(nullptr);
            caption[0] = 0;
        }
    }
    FXBinding::SetDlgString_UTF16(dlg, kSourceItem, caption);
    EnableDisable(dlg);
}

tbool Grelvin::VerifyRegion(OpaqueWindowPtr* dlg) {
    // The source's document counts as still open when the next document after ID minus 1 is that
    // ID; e.g. ID 3 needs GetNextViriziDocument(2) to return 3. ID 0 cannot be checked that way
    // and counts as gone.
    const utwobyte document = m_source.Document().ID();
    if (document != FXBinding::GetCurrentViriziDocument() &&
        (document == 0 ||
         FXBinding::GetNextViriziDocument(static_cast<utwobyte>(document - 1)) != document)) {
        FinPIAlert::AlertStrID(dlg, FinPIHostAlert::kOK, kSourceGoneAlertID);
        ForgetSource(dlg);
        return 0;
    }
    eUniChar16 now[kDescriptionUnits] = {};
    {
        const FinPIPendingError::Watch watch;
        m_source.GetDesc(now, kDescriptionUnits);
        if (watch.Parked() && FinPIPendingError::HasError()) {
            if (FinPIPendingError::Peek()->Code() == kLoadFailedCode) {
                FinPIAlert::AlertStrID(dlg, FinPIHostAlert::kOK, kSourceGoneAlertID);
                FinPIPendingError::Discard();
            } else {
                FinPI::HandleException();
            }
            ForgetSource(dlg);
            return 0;
        }
    }
    eUniChar16 shown[kDescriptionUnits] = {};
    FXBinding::GetDlgString_UTF16(dlg, kSourceItem, shown, kDescriptionUnits);
    // The window's string may fill the buffer, so the last unit is forced to a terminator before
    // the comparison.
    shown[kDescriptionUnits - 1] = 0;
    if (FinPIUniStringUtil::UniChar_strcmp(now, shown) == 0) {
        return 1;
    }
    // When parts exist, a changed description blocks the copy without offering to continue, and
    // the source is kept.
    if (FinPIHostVersion::Word() >= kPartsVersionWord && FinPIStaffView::PartsExist()) {
        FinPIAlert::AlertStrID(dlg, FinPIHostAlert::kOK, kPartsChangedAlertID);
        return 0;
    }
    // The new description is shown before the question, so the user sees what Yes would copy; No
    // forgets the source.
    ShowSourceRegion(dlg);
    if (FinPIAlert::AlertStrIDCheckAgain(this, FinPIHostAlert::kYesNo, kSourceChangedAlertID) ==
        FinPIHostAlert::kAnswerYes) {
        return 1;
    }
    ForgetSource(dlg);
    return 0;
}
