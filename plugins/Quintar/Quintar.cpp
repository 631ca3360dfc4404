/*
 * Appends blank pages after the last page in view of each processed document, either a set count
 * or as many as bring the page total to a multiple of four, after optionally deleting orphans.
 * Page-range texts are then cut back to end at the old last page, and any whose start lies past
 * that end are deleted. The window fills from the settings record and copies back on Go and Close;
 * Go then processes the current document or all of them. Settings are read and written under the
 * plug-in's name, and the undo text shows the page count when a count is used.
 */
#include "Quintar.h"

#include <algorithm>
#include <cstdio>

#include "FXBinding.h"
#include "FinPIDoc.h"
#include "FinPIException.h"
#include "FinPIHostVersion.h"
#include "FinPIPage.h"
#include "FinPIPageText.h"
#include "FinPIUniStringUtil.h"
#include "FinPIUtil.h"
#include "FinPIUtilDialogs.h"

namespace {

namespace Util = FinPIUtil;

constexpr const eUniChar16* kVersionText = u"4.04";
// Location text for errors raised by both AddThePages and EndRangeTextsAt.
constexpr const char* kAddThePages = "tbool Quintar::AddThePages(CMPER)";

// Dialog items.
constexpr long kGo = 1;
constexpr long kClose = 2;
constexpr long kMultipleOf4 = 3;
constexpr long kCountLabel = 4;
constexpr long kCount = 5;
constexpr long kDeleteOrphans = 6;
constexpr long kAllDocuments = 7;
constexpr long kCloseAfterGo = 8;
constexpr long kSaveSettings = 9;

// Size of the undo format buffer; the expanded text gets twice this room.
constexpr short kUndoFormatMax = 80;
// From this host version word on, a new page is created under the number asked for.
constexpr utwobyte kOwnNumberVersionWord = 0x0C00;
// Page numbers are 16-bit signed in page texts: no page is added beyond this one.
constexpr long kLastPossiblePage = 0x7FFF;

// Whether a printf format holds exactly one integer conversion (%d or %i, flags and width allowed) and
// no other conversion but %%.
bool HasOneIntegerConversion(const char* format) {
    // For example "Add %d Pages" and "%d%%" pass, while "%s", "%ld", "%5.2d" and a format with two
    // %d fail, since length modifiers and precision are not accepted.
    int integers = 0;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            continue;
        }
        ++p;
        if (*p == '%') {
            continue;
        }
        while (*p == '-' || *p == '+' || *p == ' ' || *p == '0' || *p == '#' || (*p >= '1' && *p <= '9')) {
            ++p;
        }
        // Any other conversion, and a lone % at the end, ends here with false, so the loop's ++p
        // never steps past the terminator.
        if (*p != 'd' && *p != 'i') {
            return false;
        }
        ++integers;
    }
    // A format with no conversion also fails.
    return integers == 1;
}

}  // namespace

FINPI_BUNDLE_ENTRY_POINTS(Quintar)

Quintar::Quintar(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name)
    : FinPISettingsHolder(window, dialogId, menuIndex, name, kVersionText),
      m_name(name),
      m_pageCountHolder(0),
      m_document(0) {}

twobyte Quintar::Invoke(EREGION* selection, EREGION* document) {
    // Records the current document at invoke; OnGo records it again.
    m_document = static_cast<short>(FXBinding::GetCurrentViriziDocument());
    return FinPIModeless::Invoke(selection, document);
}

void Quintar::ReadConfig() {
    m_config.Complete(GetSettings(PlugInName()));
}

void Quintar::WriteConfig() {
    PutSettings(PlugInName());
}

const eUniChar16* Quintar::PlugInName() const {
    static const eUniChar16 kEmpty[] = {0};
    return m_name.Ptr() ? m_name.Ptr() : kEmpty;
}

void Quintar::GetUndoString(eUniChar16* buf, ufourbyte len, const EREGION&, long) const {
    if (!buf || len == 0) {
        return;
    }
    // The counted text is used only when a count applies and no saved setting is chosen; otherwise
    // the instance name is the undo text.
    if (!m_config.multipleOf4 && SavedSettingIndex() < 1) {
        char format[kUndoFormatMax] = {};
        FinPIUtil::QLFX_GetStringFromID(format, kUndoFormatMax, kUndoStringID);
        // Checking the format first ensures snprintf gets exactly one int conversion for its one
        // int argument; snprintf truncates to the buffer.
        if (HasOneIntegerConversion(format)) {
            char text[2 * kUndoFormatMax] = {};
            std::snprintf(text, sizeof text, format, static_cast<int>(m_config.pageCount));
            FinPIUniStringUtil::UniChar_SafeStrcpy(buf, text, len);
            return;
        }
    }
    EffectiveInstanceName(buf, len, 0);
}

twobyte Quintar::DoPlugIn(EREGION*, EREGION*) {
    // Processing is skipped if an error is already pending; a pending error, earlier or new, ends
    // in HandleException, and when that returns true this returns 0.
    if (!FinPIPendingError::HasError()) {
        ProcessEvery(PROCESS_MEASSTACK, 0, 0, 0, -1);
    }
    if (FinPIPendingError::HasError()) {
        return HandleException() ? 0 : 1;
    }
    return 1;
}

twobyte Quintar::ProcessDocument(const EREGION&, enumPROCESS_EVERY_TYPE, short, short, short, short,
                                 short& go) {
    if (m_config.deleteOrphans) {
        FinPIPage::DeleteOrphans();
    }
    const tbool added = AddThePages(FinPIPage::LastPageInView());
    if (!added || FinPIPendingError::HasError()) {
        // go is also cleared when AddThePages adds nothing, as with Multiple of 4 on a page total
        // already a multiple of four.
        go = 0;
    }
    return 0;
}

tbool Quintar::AddThePages(CMPER lastPage) {
    long count = m_config.pageCount;
    if (m_config.multipleOf4) {
        // For example, last page 6 gives 6 & 3 = 2 and count 2, adding pages 7 and 8; last page 8
        // adds nothing and leaves range texts untouched.
        if ((lastPage & 3) == 0) {
            return 0;
        }
        count = 4 - (lastPage & 3);
    }
    // Caps at 32767: last page 32760 with count 10 adds only pages 32761 to 32767.
    const long last = std::min<long>(static_cast<long>(lastPage) + count, kLastPossiblePage);
    for (long page = static_cast<long>(lastPage) + 1; page <= last; ++page) {
        FinPIPage blank(FinPIPage::kNoPage);
        const CMPER number =
            FinPIHostVersion::Word() >= kOwnNumberVersionWord ? static_cast<CMPER>(page) : FinPIPage::kNoPage;
        // A page the page format cannot set up would have no size: it is not made.
        if (!blank.InitForNewBlankPage(number) || !blank.Commit()) {
            // The first failure stops the loop; pages already committed stay, and range texts are
            // not changed.
            return Raise(FinPICreateEDataFailed(kAddThePages, blank.Tag()));
        }
    }
    return EndRangeTextsAt(lastPage);
}

tbool Quintar::EndRangeTextsAt(CMPER lastPage) {
    FinPIPageText text(FinPIPageText::kRangePage, FinPIViriziData::kNewInci);
    while (text.LoadNextInci() && text.Cmper1() == FinPIPageText::kRangePage) {
        const CMPER end = text.LastPage();
        // Texts ending at or before the old last page are left; those with end 0 or past it are
        // set to end there.
        if (end != 0 && end <= lastPage) {
            continue;
        }
        text.SetLastPage(lastPage);
        const CMPER newEnd = text.LastPage();
        const CMPER start = static_cast<CMPER>(text.InView(text.startPage));
        tbool done = 0;
        // The re-read end is compared with the start page resolved by InView; an end before the
        // start would leave an empty range, so that text is deleted instead.
        if (newEnd < start) {
            // The walk goes on from the deleted text's place, where the next text now is.
            const twobyte inci = text.Inci();
            done = text.Delete();
            if (done) {
                // Cmper1 and inci are set again so the next LoadNextInci resumes one step before
                // the deleted place.
                text.SetCmper1(FinPIPageText::kRangePage);
                text.SetInci(static_cast<twobyte>(inci - 1));
            }
        } else {
            done = text.Commit();
        }
        if (!done) {
            return Raise(FinPISaveEDataFailed(kAddThePages, text.Tag()));
        }
    }
    return 1;
}

// ---- Window ----

tbool Quintar::OnInitializeWindow(OpaqueWindowPtr* dlg) {
    Util::QLFX_SetChkRadioBtnWidth(dlg, kMultipleOf4);
    Util::QLFX_SetChkRadioBtnWidth(dlg, kDeleteOrphans);
    Util::QLFX_SetLabelWidth(dlg, kCountLabel);
    // Placed after the label width is set, so the count box follows the label's final width.
    Util::QLFX_DlgItemPlaceAfter(dlg, kCount, kCountLabel, 0);
    SetControlValue(dlg, kMultipleOf4, m_config.multipleOf4);
    SetControlValue(dlg, kDeleteOrphans, m_config.deleteOrphans);
    ShowEditBox(dlg, kCount, m_config.pageCount, EditUnit::kNumber);
    SetControlValue(dlg, kAllDocuments, m_config.allDocuments);
    SetControlValue(dlg, kCloseAfterGo, m_config.closeAfterGo);
    // Starts from what the box shows; EditBoxValueHolder hands out this field's address for the
    // count box.
    m_pageCountHolder = GetEditBoxValue(dlg, kCount);
    SelectEditBoxText(dlg, kCount);
    EnableDisable(dlg);
    StartKeepAliveTimer(dlg);
    return 1;
}

void Quintar::EnableDisable(OpaqueWindowPtr* dlg) const {
    // The count is used only when Multiple of 4 is off.
    const bool byCount = ControlValue(dlg, kMultipleOf4) == 0;
    EnableItems(dlg, {kCountLabel, kCount}, byCount);
    EnableItems(dlg, {kAllDocuments}, FinPIDoc::AreMultipleDocsOpen() != 0);
}

void Quintar::CheckBoxTrigger(OpaqueWindowPtr* dlg, long item, short) const {
    if (item == kMultipleOf4) {
        EnableDisable(dlg);
    }
}

tbool Quintar::OnCommandExecute(OpaqueWindowPtr* dlg, long item) {
    switch (item) {
        case kGo:
            OnGo(dlg);
            return 1;
        case kClose:
            // Close copies the window into the record before dismissing, so changes survive
            // without Go.
            CopyDialogToConfigData(dlg);
            Dismiss(dlg);
            return 1;
        case kMultipleOf4:
        case kDeleteOrphans:
        case kAllDocuments:
        case kCloseAfterGo:
            SetNewCheckBoxVal(dlg, item, ControlValue(dlg, item) == 0 ? 1 : 0, 1);
            return 1;
        case kSaveSettings:
            DoSaveSettingsDialog(dlg, 0);
            return 1;
        default:
            return 0;
    }
}

tbool Quintar::CopyDialogToConfigData(OpaqueWindowPtr* dlg) {
    m_config.multipleOf4 = static_cast<twobyte>(ControlValue(dlg, kMultipleOf4));
    m_config.deleteOrphans = static_cast<twobyte>(ControlValue(dlg, kDeleteOrphans));
    // The count is read as a plain number, not in EVPU, and stored as twobyte.
    m_config.pageCount = static_cast<twobyte>(ReadEditBox(dlg, kCount, EditUnit::kNumber));
    m_config.allDocuments = static_cast<twobyte>(ControlValue(dlg, kAllDocuments));
    m_config.closeAfterGo = static_cast<twobyte>(ControlValue(dlg, kCloseAfterGo));
    return 1;
}

long Quintar::GetEditBoxValue(OpaqueWindowPtr* dlg, long item) const {
    return ReadEditBox(dlg, item, item == kCount ? EditUnit::kNumber : EditUnit::kEvpu);
}

long* Quintar::EditBoxValueHolder(OpaqueWindowPtr*, long item) {
    if (item == kCount) {
        return &m_pageCountHolder;
    }
    // Any other item raises an error and returns null.
    Raise(FinPIAppError("Quintar::EditBoxValueHolder", "The input cmdID is not an edit box."));
    return nullptr;
}

void Quintar::OnGo(OpaqueWindowPtr* dlg) {
    CopyDialogToConfigData(dlg);
    // Taken after the copy, so it reflects the box as shown; the document is re-read because
    // another may have become current since Invoke.
    const short closeAfterGo = m_config.closeAfterGo;
    m_document = static_cast<short>(FXBinding::GetCurrentViriziDocument());
    OnDoPlugIn(dlg, closeAfterGo, DoAllDocuments());
}
