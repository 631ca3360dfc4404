// Embrisk's window (dialog 21500): its controls show the settings record, item 6 the source document and
// view, and the window collapses to the part above item 19.
#include <algorithm>

#include "Embrisk.h"
#include "FXBinding.h"
#include "FinPIException.h"
#include "FinPIMeas.h"
#include "FinPIRound.h"
#include "FinPIUniStringUtil.h"
#include "FinPIUtil.h"
#include "FinPIUtilDialogs.h"
#include "FinPIUtilDocument.h"

namespace {

namespace Util = FinPIUtil;
using Unit = FinPIDialog::EditUnit;

// Go and Close take the dialog's OK and Cancel items; the other numbers are the controls the
// settings record's field comments name.
enum Item : long {
    kGo = FinPIDialog::kOKItem,
    kClose = FinPIDialog::kCancelItem,
    kDeleteButton = 3,
    kCollapse = 4,
    kGetSource = 5,
    kSource = 6,
    kCopyMulti = 7,
    kSkipHidden = 8,
    kCopySingle = 9,
    kPagesLabel = 10,
    kFirstPage = 11,
    kToLabel = 12,
    kLastPage = 13,
    kToTargetPage = 14,
    kLastPageRadio = 15,
    kPageNumberRadio = 16,
    kTargetPage = 17,
    kPutEvery = 18,
    kCollapsedEdge = 19,
    kCloseAfterGo = 20,
    kAllDocuments = 21,
    kSaveSettings = 22,
};

// The description of the source document has at most this many units, the view's name after it.
constexpr ufourbyte kDescriptionUnits = 1024;
// An em dash with its terminator, put between the document description and the view name.
constexpr eUniChar16 kDash[] = {0x2014, 0};

// Ties a check box to its 16-bit field of the settings record through a pointer to member.
struct Check {
    long item;
    utwobyte EmbriskConfig::*field;
};

// OnInitializeWindow shows each field, CopyDialogToConfigData stores each as 0 or 1, and IsCheck
// lets OnCommandExecute's default branch toggle each, so a new check box needs only a row here;
// the radio buttons and the collapse button store their fields apart.
constexpr Check kChecks[] = {
    {kCopyMulti, &EmbriskConfig::copyMulti},       {kSkipHidden, &EmbriskConfig::skipHidden},
    {kCopySingle, &EmbriskConfig::copySingle},     {kToTargetPage, &EmbriskConfig::toTargetPage},
    {kPutEvery, &EmbriskConfig::putEvery},         {kCloseAfterGo, &EmbriskConfig::closeAfterGo},
    {kAllDocuments, &EmbriskConfig::allDocuments},
};

struct NumberBox {
    long item;
    twobyte EmbriskConfig::*field;
};

// Each box is shown, given its holder and stored from this table, but EditBoxValueHolder and
// GetEditBoxValue list the items by hand, so a new box goes there too.
constexpr NumberBox kNumberBoxes[] = {
    {kFirstPage, &EmbriskConfig::firstPage},
    {kLastPage, &EmbriskConfig::lastPage},
    {kTargetPage, &EmbriskConfig::targetPage},
};

// Widths are fitted to the captions before any item is placed after them.
constexpr long kSizedButtons[] = {kCopyMulti,       kSkipHidden, kCopySingle,   kToTargetPage, kLastPageRadio,
                                  kPageNumberRadio, kPutEvery,   kCloseAfterGo, kAllDocuments};
constexpr long kSizedLabels[] = {kPagesLabel, kToLabel};
// Each pair is {item, anchor}: the item goes after its anchor. Rows chain in this order, so item
// 12 follows the first page box only once that box has followed the pages label.
constexpr long kPlacedAfter[][2] = {
    {kFirstPage, kPagesLabel},          {kToLabel, kFirstPage},          {kLastPage, kToLabel},
    {kPageNumberRadio, kLastPageRadio}, {kTargetPage, kPageNumberRadio}, {kAllDocuments, kCloseAfterGo},
};

bool IsCheck(long item) {
    return std::any_of(std::begin(kChecks), std::end(kChecks),
                       [item](const Check& c) { return c.item == item; });
}

}  // namespace

// ---- The source ----

void Embrisk::GetSourceDocument(OpaqueWindowPtr* dlg) {
    // With no document open there is nothing to take, so the source is cleared.
    if (FXBinding::GetCurrentViriziDocument() == 0) {
        ForgetSource();
        ShowSourceDocument(dlg);
        return;
    }
    m_source = static_cast<short>(FXBinding::GetCurrentViriziDocument());
    m_sourceView.LoadCurrent();
    // Reads the check box as shown, not the stored setting, so an unsaved tick counts.
    if (ControlValue(dlg, kCopySingle)) {
        CMPER first = 0;
        CMPER last = 0;
        EREGION document{};
        EREGION selection{};
        EREGION whole{};
        // With a selection the boxes get the pages of its first and last measures; else both get
        // the page shown, and a shown page of 0 or below leaves the boxes unchanged.
        if (FXBinding::GetCurERegions(&document, &selection, &whole)) {
            first = FinPIMeas(static_cast<CMPER>(selection.start.measure)).PageNum(0);
            last = FinPIMeas(static_cast<CMPER>(selection.end.measure)).PageNum(0);
        } else {
            const short shown = Util::QLFX_GetCurrentPage();
            first = shown > 0 ? static_cast<CMPER>(shown) : CMPER{0};
            last = first;
        }
        if (first != 0 && last != 0) {
            SetNewEditBoxVal(dlg, kFirstPage, first, 0);
            SetNewEditBoxVal(dlg, kLastPage, last, 0);
        }
    }
    ShowSourceDocument(dlg);
}

void Embrisk::ShowSourceDocument(OpaqueWindowPtr* dlg) {
    // Room for a description of up to 1023 units, the dash, a name of up to 1023 units and the
    // terminator; zero-filled, so no source shows an empty caption.
    eUniChar16 caption[kDescriptionUnits + kDescriptionUnits + 2] = {};
    if (m_source > 0) {
        const utwobyte current = FXBinding::GetCurrentViriziDocument();
        FinPIDoc(static_cast<utwobyte>(m_source)).DocumentDescription(caption, kDescriptionUnits, "", 1);
        // Terminates the description in case it filled its whole share.
        caption[kDescriptionUnits - 1] = 0;
        // Loading the view may switch documents, so the document current on entry is made current
        // again below.
        if (m_sourceView.IsLoaded() || m_sourceView.LoadWithDocumentSwitch()) {
            const FinPIVarStringUtf16 name = m_sourceView.Name(0);
            if (name.Ptr() && name.Ptr()[0] != 0) {
                FinPIUniStringUtil::UniChar_strcat(caption, kDash);
                FinPIUniStringUtil::UniChar_strncat(caption, name.Ptr(), kDescriptionUnits - 1);
            }
        }
        FXBinding::SetCurrentViriziDocument(current);
    }
    Util::QLFX_SetCtrlCaption(dlg, kSource, caption);
    EnableDisable(dlg);
}

void Embrisk::EnableDisable(OpaqueWindowPtr* dlg) const {
    // The page range follows the single-page box and the target controls the target box; getting a
    // source and deleting need an open document, and Go also a chosen source.
    EnableItemsByCheckBox(dlg, kCopySingle, kPagesLabel, kLastPage);
    EnableItemsByCheckBox(dlg, kToTargetPage, kLastPageRadio, kPutEvery);
    const bool open = FXBinding::GetCurrentViriziDocument() != 0;
    EnableItems(dlg, {kGetSource, kDeleteButton}, open);
    EnableItems(dlg, {kGo}, open && m_source > 0);
}

// ---- Window ----

void Embrisk::CollapseExpandWindow(OpaqueWindowPtr* dlg) {
    // The collapsed height is the top of item 19, so the window cuts off at that item.
    SetSize(dlg, Width(dlg), m_collapsed ? m_collapsedHeight : m_fullHeight);
    eUniChar16 caption[64];
    Util::QLFX_GetUtf16StringFromID(caption, 64, m_collapsed ? kExpandStrID : kCollapseStrID);
    Util::QLFX_SetCtrlCaption(dlg, kCollapse, caption);
}

void Embrisk::OnInitializeWindowSize(OpaqueWindowPtr* dlg) {
    for (const long item : kSizedButtons) {
        Util::QLFX_SetChkRadioBtnWidth(dlg, item);
    }
    for (const long item : kSizedLabels) {
        Util::QLFX_SetLabelWidth(dlg, item);
    }
    for (const auto& [item, after] : kPlacedAfter) {
        Util::QLFX_DlgItemPlaceAfter(dlg, item, after, 0);
    }
    m_collapsed = m_config.collapsed ? 1 : 0;
    ERECT edge{};
    Util::QLFX_GetDlgItemRect(dlg, kCollapsedEdge, &edge);
    // The window is measured at its full designed height, after layout, before
    // CollapseExpandWindow may shrink it.
    m_fullHeight = Height(dlg);
    // An edge at top 0 makes both heights equal, so collapsing leaves the size alone.
    m_collapsedHeight = edge.top != 0 ? static_cast<short>(edge.top) : m_fullHeight;
    CollapseExpandWindow(dlg);
}

tbool Embrisk::OnInitializeWindow(OpaqueWindowPtr* dlg) {
    const EmbriskConfig& config = m_config;
    for (const Check& check : kChecks) {
        SetControlValue(dlg, check.item, config.*check.field);
    }
    Util::QLFX_SetRadioButton(dlg, config.targetIsLast ? kLastPageRadio : kPageNumberRadio, kLastPageRadio,
                              kPageNumberRadio);
    // Each box shows the stored value and its holder starts equal to it.
    for (const NumberBox& box : kNumberBoxes) {
        ShowEditBox(dlg, box.item, config.*box.field, Unit::kNumber);
        *EditBoxValueHolder(dlg, box.item) = config.*box.field;
    }
    // Comes after the boxes are filled, so the pages of the selection or the shown page replace
    // the stored first and last page.
    GetSourceDocument(dlg);
    EnableDisable(dlg);
    // The timer ticks compare the current document with this one to know when to redo the
    // enabling.
    m_keepAliveDocument = static_cast<short>(FXBinding::GetCurrentViriziDocument());
    StartKeepAliveTimer(dlg);
    // Focus goes to the first page box when single-page texts are chosen, else to the target box
    // when every text goes there.
    if (config.copySingle) {
        SelectEditBoxText(dlg, kFirstPage);
    } else if (config.putEvery) {
        SelectEditBoxText(dlg, kTargetPage);
    }
    return 1;
}

void Embrisk::OnKeepAlive(OpaqueWindowPtr* dlg) {
    // A source closed since the last tick is gone for good, whatever document opens later under its id.
    if (m_source > 0 && !SourceIsOpen()) {
        ForgetSource();
        ShowSourceDocument(dlg);
    }
    const auto document = static_cast<short>(FXBinding::GetCurrentViriziDocument());
    // Enabling depends on which document is current, so it is redone only when that changes.
    if (document != m_keepAliveDocument) {
        m_keepAliveDocument = document;
        EnableDisable(dlg);
    }
}

// Any item other than the three page boxes raises an error and gets nullptr.
long* Embrisk::EditBoxValueHolder(OpaqueWindowPtr*, long item) {
    switch (item) {
        case kFirstPage:
            return &m_firstPageValue;
        case kLastPage:
            return &m_lastPageValue;
        case kTargetPage:
            return &m_targetPageValue;
        default:
            Raise(FinPIAppError("virtual ELONG* Embrisk::EditBoxValueHolder(OpaqueWindowPtr*, WPARAM)",
                                "The input cmdID is not an edit box."));
            return nullptr;
    }
}

long Embrisk::GetEditBoxValue(OpaqueWindowPtr* dlg, long item) const {
    const bool number = item == kFirstPage || item == kLastPage || item == kTargetPage;
    // The page boxes read plain numbers; any other item is read in EVPUs.
    return ReadEditBox(dlg, item, number ? Unit::kNumber : Unit::kEvpu);
}

tbool Embrisk::OnCommandExecute(OpaqueWindowPtr* dlg, long item) {
    switch (item) {
        case kGo:
            OnGo(dlg, kCopy);
            return 1;
        case kClose:
            CopyDialogToConfigData(dlg);
            Dismiss(dlg);
            return 1;
        case kDeleteButton:
            OnGo(dlg, kDelete);
            return 1;
        case kCollapse:
            // The new collapsed state is stored right away.
            m_collapsed = m_collapsed ? 0 : 1;
            CollapseExpandWindow(dlg);
            CopyDialogToConfigData(dlg);
            return 1;
        case kGetSource:
            GetSourceDocument(dlg);
            return 1;
        case kLastPageRadio:
        case kPageNumberRadio:
            Util::QLFX_SetRadioButton(dlg, item, kLastPageRadio, kPageNumberRadio);
            CopyDialogToConfigData(dlg);
            EnableDisable(dlg);
            return 1;
        case kFirstPage:
        case kLastPage:
            CheckAndUpdateEditBox(dlg, item, 0, 0);
            return 1;
        case kTargetPage:
            // A target page the box accepts also selects the page-number radio button, so the
            // typed page takes effect.
            if (CheckAndUpdateEditBox(dlg, item, 0, 0)) {
                Util::QLFX_SetRadioButton(dlg, kPageNumberRadio, kLastPageRadio, kPageNumberRadio);
            }
            return 1;
        case kSaveSettings:
            DoSaveSettingsDialog(dlg, 1);
            return 1;
        default:
            // Items that are not check boxes are reported as unhandled.
            if (!IsCheck(item)) {
                return 0;
            }
            // The check box is toggled here and its new value stored before the enabling follows
            // it.
            SetNewCheckBoxVal(dlg, item, ControlValue(dlg, item) == 0 ? 1 : 0, 1);
            CopyDialogToConfigData(dlg);
            EnableDisable(dlg);
            return 1;
    }
}

tbool Embrisk::CopyDialogToConfigData(OpaqueWindowPtr* dlg) {
    EmbriskConfig& config = m_config;
    for (const Check& check : kChecks) {
        // Any nonzero control value is stored as 1.
        config.*check.field = ControlValue(dlg, check.item) != 0 ? 1 : 0;
    }
    for (const NumberBox& box : kNumberBoxes) {
        // Page numbers pass through Saturate16 to fit the 16-bit fields.
        config.*box.field = FinPIRound::Saturate16(ReadEditBox(dlg, box.item, Unit::kNumber));
    }
    // Radio 15 selected makes the last page the target; otherwise the typed page is.
    config.targetIsLast = ControlValue(dlg, kLastPageRadio) != 0 ? 1 : 0;
    config.collapsed = m_collapsed ? 1 : 0;
    return 1;
}
