/*
 * Base of a plug-in command. Invoke checks the menu item and the selection, reads the settings,
 * runs the dialog, writes the settings unless options are skipped, and then calls DoPlugIn. A menu
 * index beyond MaxMenuIndex selects a stored saved setting, whose index then sends GetSettings and
 * PutSettings to the saved-settings store instead of the command's own record. The dialog, config
 * and Process hooks do nothing here and return success, or 0 from DoPlugIn. Errors still pending
 * when the object dies are discarded.
 */
#include "FinPI.h"

#include <cstring>
#include <iterator>

#include "FXBinding.h"
#include "FinPIAlert.h"
#include "FinPIDoc.h"
#include "FinPIException.h"
#include "FinPIMeas.h"
#include "FinPIMetricsCache.h"
#include "FinPIRegion.h"
#include "FinPISaveSettingsDlg.h"
#include "FinPISmartShapeAssign.h"
#include "FinPIUniStringUtil.h"
#include "FinPIUtil.h"
#include "FinPIVarString.h"

ufourbyte& FinPI::FinaleVersion = FinPIHostVersion::value;

namespace {

constexpr ufourbyte kSettingsCode = 'QLCF';
constexpr long kRestartNeededStrID = 20004;
// These host version words are compared with HostVersionWord: 0x0800 or later allows processing
// all open documents, below 0x0601 a hidden No is cleared, and 0x0F00 or later reads option keys
// live.
constexpr utwobyte kAllDocumentsVersionWord = 0x0800;
constexpr utwobyte kRememberedNoVersionWord = 0x0601;
constexpr utwobyte kLiveOptionKeyVersionWord = 0x0F00;
constexpr ufourbyte kMeasureDescriptionUnits = 24;

}  // namespace

FinPI::FinPI(OpaqueWindowPtr* window, twobyte baseId, twobyte menuIndex)
    : m_window(window),
      m_savedSettingIndex(0),
      m_savedSettingWindowId(0),
      m_savedSettingName{},
      m_menuIndex(menuIndex),
      m_cancelled(0),
      m_baseId(baseId),
      m_skipOptions(0),
      m_effectiveMenuIndex(menuIndex),
      m_allMeasures(0),
      m_noSelection(0),
      m_allDocuments(0),
      m_workRegion{},
      m_useUndoBracket(1) {}

// An error nobody showed dies with the object that was running when it was raised.
FinPI::~FinPI() {
    FinPIPendingError::Discard();
}

// m_cancelled is reset on every run. Settings are read before the dialog can change them, and they
// are written back only when options were not skipped.
twobyte FinPI::Invoke(EREGION* selection, EREGION* document) {
    m_cancelled = 0;
    if (!CheckInitialConditions(selection, document) || !CheckNoSelection()) {
        return 0;
    }
    ReadConfig();
    if (!DoDialog(selection, document)) {
        return 0;
    }
    if (!m_skipOptions) {
        WriteConfig();
    }
    return DoPlugIn(selection, document);
}

twobyte FinPI::SettingsID() const {
    return m_baseId;
}

// Clears the remembered answer of every alert this command uses, skipping IDs of 0. It tries every
// ID and returns 0 if any deletion failed.
tbool FinPI::ResetAlerts() const {
    const long ids[] = {FinPISaveSettingsDlg::kSaveQuestionStrID, GetWholeDocAlertID(), GetAllDocsAlertID(),
                        GetAllDocsPartialAlertID()};
    tbool kept = 1;
    for (const long id : ids) {
        if (id != 0 && !FinPIUtil::QLFX_DeleteSettings(FinPIAlert::kStoreCode, id, FinPIAlert::kStoreName)) {
            kept = 0;
        }
    }
    return kept;
}

void FinPI::OnSavedSettingDelete(utwobyte) {}

void FinPI::OnCopyToSavedSetting(utwobyte) {}

void FinPI::ReadConfig() {}

void FinPI::WriteConfig() {}

// Builds the undo text from the command's name, a space and the first measure's description. For a
// range it adds a dash and the last measure's description. room() counts free units less one for
// the terminator, and the space and the dash are added only while at least three units remain.
void FinPI::GetUndoString(eUniChar16* buf, ufourbyte len, const EREGION& region, long strID) const {
    if (!buf || len == 0) {
        return;
    }
    EffectiveInstanceName(buf, len, strID);
    auto room = [&] {
        return static_cast<long>(len) - static_cast<long>(FinPIUniStringUtil::UniChar_strlen(buf)) - 1;
    };
    if (room() < 3) {
        return;
    }
    eUniChar16 description[kMeasureDescriptionUnits + 1];
    FinPIMeas start;
    if (!start.LoadCmper(static_cast<CMPER>(region.start.measure), 0)) {
        return;
    }
    FinPIUniStringUtil::UniChar_strncat(buf, " ", static_cast<ufourbyte>(room() - 1));
    start.Description(description, kMeasureDescriptionUnits + 1);
    FinPIUniStringUtil::UniChar_strncat(buf, description, static_cast<ufourbyte>(room()));
    if (region.end.measure == region.start.measure || room() < 3) {
        return;
    }
    FinPIMeas end;
    if (!end.LoadCmper(static_cast<CMPER>(region.end.measure), 0)) {
        return;
    }
    FinPIUniStringUtil::UniChar_strncat(buf, "-", 1);
    end.Description(description, kMeasureDescriptionUnits + 1);
    FinPIUniStringUtil::UniChar_strncat(buf, description, static_cast<ufourbyte>(room()));
}

twobyte FinPI::MaxMenuIndex() const {
    return 0;
}

tbool FinPI::ProcessMeasStack(short, utwobyte) {
    return 1;
}

tbool FinPI::ProcessMeas(short, short, short, utwobyte) {
    return 1;
}

tbool FinPI::ProcessTGF(const EREGION&, EXTGF2005a*, short*, utwobyte) {
    return 1;
}

tbool FinPI::ProcessEntry(EXTGF2005a*, EXENTRY*, short*, short*, utwobyte) {
    return 1;
}

tbool FinPI::ProcessNote(EXTGF2005a*, EXENTRY*, EXNOTE*, short*, utwobyte) {
    return 1;
}

tbool FinPI::ProcessMeasInList(FinPIMeas&) {
    return 1;
}

tbool FinPI::DoDialog(EREGION*, EREGION*) {
    return 1;
}

twobyte FinPI::DoPlugIn(EREGION*, EREGION*) {
    return 0;
}

twobyte FinPI::GetWholeDocAlertID() const {
    return 0;
}

twobyte FinPI::GetAllDocsAlertID() const {
    return 0;
}

twobyte FinPI::GetAllDocsPartialAlertID() const {
    return 0;
}

tbool FinPI::CheckInitialConditions(EREGION* selection, EREGION* document) {
    if (m_effectiveMenuIndex > MaxMenuIndex()) {
        // If the saved-settings storage needs a restart, the user is told so and the command
        // stops.
        if (FinPISaveSettingsDlg::RestartNeededStorage) {
            FinPIAlert::AlertStrID(m_window, FinPIAlert::kOK, kRestartNeededStrID);
            return 0;
        }
        // Saved setting 1 follows index MaxMenuIndex + 1, so with MaxMenuIndex 3, index 5 loads
        // saved setting 2. Its stored menu index, no-dialog choice and window ID then replace the
        // current ones.
        m_savedSettingIndex = static_cast<twobyte>(m_effectiveMenuIndex - MaxMenuIndex());
        short menuIndex = 0;
        short runWithoutDialog = 0;
        short windowId = 0;
        if (!FinPISaveSettingsDlg::GetSavedSettingsMenuItem(SettingsID(), m_savedSettingIndex,
                                                            m_savedSettingName, &menuIndex, &runWithoutDialog,
                                                            &windowId)) {
            RaiseHandleException(FinPIAppError("FinPI::Invoke", "Saved settings for menu item not found."));
            return 0;
        }
        m_effectiveMenuIndex = menuIndex;
        m_skipOptions = static_cast<utwobyte>(runWithoutDialog);
        m_savedSettingWindowId = windowId;
    }
    // Holding the option key flips whether the dialog is skipped, so a saved setting that runs
    // without a dialog shows it, and the other way round.
    const short liveKeys = HostVersionWord() >= kLiveOptionKeyVersionWord ? 1 : 0;
    if (FinPIUtil::QLFX_OptionState(liveKeys)) {
        m_skipOptions = m_skipOptions ? 0 : 1;
    }
    GetWorkRegion(selection, document);
    FinPIMetricsCache::InitCache();
    return 1;
}

// A selection that spans two instrument lists is converted to one list, and m_allMeasures records
// whether it covers the document's first through last measure. Without a selection the whole
// document is used. A null document changes nothing.
void FinPI::GetWorkRegion(EREGION* selection, EREGION* document) {
    if (!document) {
        return;
    }
    if (selection) {
        m_workRegion = *selection;
        if (m_workRegion.start.instrumentList != m_workRegion.end.instrumentList) {
            FinPIRegion region(m_workRegion);
            region.ChangeToIUList(0);
            m_workRegion = region.Region();
        }
        m_allMeasures = (selection->start.measure == document->start.measure &&
                         selection->end.measure == document->end.measure)
                            ? 1
                            : 0;
        m_noSelection = 0;
    } else {
        m_workRegion = *document;
        m_allMeasures = 1;
        m_noSelection = 1;
    }
}

// Uses the all-documents alert when the command has one and all documents can be processed;
// otherwise it uses the whole-document alert, which may be 0.
twobyte FinPI::GetNoSelectionAlertID() const {
    if (GetAllDocsAlertID() != 0 && CanAllDocumentsBeProcessed(1)) {
        return GetAllDocsAlertID();
    }
    return GetWholeDocAlertID();
}

twobyte FinPI::AskQuestion(twobyte strID) {
    return FinPIAlert::AlertStrIDCheckAgain(this, FinPIAlert::kYesNo, strID);
}

// With a selection, only the partial all-documents question is asked, and a Yes turns on all
// documents. Without a selection, a No to the all-documents question falls back to asking about
// this document alone. A No to that question, or to the whole-document question when it was the
// one asked, cancels the command.
tbool FinPI::CheckNoSelection() {
    if (!m_noSelection) {
        if (GetAllDocsPartialAlertID() != 0 && CanAllDocumentsBeProcessed(1) &&
            AskQuestion(GetAllDocsPartialAlertID()) == FinPIAlert::kAnswerYes) {
            m_allDocuments = 1;
        }
        return 1;
    }
    m_allDocuments = GetAllDocsAlertID() != 0 && CanAllDocumentsBeProcessed(1) ? 1 : 0;
    // Older hosts forgot a hidden No here, so the question comes back.
    if (HostVersionWord() < kRememberedNoVersionWord && IsNoSelectionQuestionHiddenAndNo()) {
        FinPIUtil::QLFX_DeleteSettings(FinPIAlert::kStoreCode, GetNoSelectionAlertID(),
                                       FinPIAlert::kStoreName);
    }
    const twobyte id = GetNoSelectionAlertID();
    if (id != 0 && m_allMeasures && AskQuestion(id) == FinPIAlert::kAnswerNo) {
        if (id == GetWholeDocAlertID()) {
            return 0;
        }
        if (GetWholeDocAlertID() != 0 && AskQuestion(GetWholeDocAlertID()) == FinPIAlert::kAnswerNo) {
            return 0;
        }
        m_allDocuments = 0;
    }
    return 1;
}

// True when the no-selection question would be skipped with a No. For the whole-document alert,
// its stored answer decides. For the all-documents alert, that alert must have a stored answer and
// the whole-document alert's stored answer must be No.
tbool FinPI::IsNoSelectionQuestionHiddenAndNo() const {
    const twobyte id = GetNoSelectionAlertID();
    short answer = 0;
    if (id == 0 || !FinPIAlert::GetAlertCheckAgainResult(this, FinPIAlert::kYesNo, id, &answer)) {
        return 0;
    }
    if (id == GetWholeDocAlertID()) {
        return answer == FinPIAlert::kAnswerNo;
    }
    short wholeAnswer = 0;
    return GetWholeDocAlertID() != 0 &&
           FinPIAlert::GetAlertCheckAgainResult(this, FinPIAlert::kYesNo, GetWholeDocAlertID(),
                                                &wholeAnswer) &&
           wholeAnswer == FinPIAlert::kAnswerNo;
}

fourbyte FinPI::GetSettings(const eUniChar16* name) {
    return GetSettingsBuffer(name, ConfigData(), ConfigDataSize());
}

// With index 0 the command's own settings record is read by name, converted to 8-bit text.
// Otherwise the active saved setting's data is read.
fourbyte FinPI::GetSettingsBuffer(const eUniChar16* name, void* buf, long size) {
    if (m_savedSettingIndex == 0) {
        const FinPIVarString name8(name, 1);
        return FinPIUtil::QLFX_GetSettings(kSettingsCode, SettingsID(), buf, size, name8.Text(), nullptr);
    }
    return FinPISaveSettingsDlg::GetSavedSettings(SettingsID(), m_savedSettingIndex, buf,
                                                  static_cast<short>(size));
}

tbool FinPI::PutSettings(const eUniChar16* name) const {
    if (m_savedSettingIndex == 0) {
        const FinPIVarString name8(name, 1);
        if (!FinPIUtil::QLFX_PutSettings(kSettingsCode, SettingsID(), ConfigData(), ConfigDataSize(),
                                         name8.Text(), 0)) {
            return Raise(FinPIConfigWriteError("FinPI::PutSettings"));
        }
        return 1;
    }
    FinPISaveSettingsDlg::PutSavedSettings(SettingsID(), m_savedSettingIndex, ConfigData(), ConfigDataSize());
    // The saved-settings store reports failure only by raising an error, so success means no error
    // is pending.
    return FinPIPendingError::Peek() == nullptr;
}

// Index 0 means no saved setting, so the window ID and name are cleared and the settings calls go
// back to the command's own record.
void FinPI::SetSavedSetting(twobyte index, twobyte windowId, const eUniChar16* name) {
    m_savedSettingIndex = index;
    m_savedSettingWindowId = index != 0 ? windowId : 0;
    FinPIUniStringUtil::UniChar_SafeStrcpy(m_savedSettingName, index != 0 && name ? name : u"",
                                           std::size(m_savedSettingName));
}

// A string ID takes its text from the string resources. Otherwise the active saved setting's name
// is used, or the plug-in's name when no setting is active.
eUniChar16* FinPI::EffectiveInstanceName(eUniChar16* buf, ufourbyte len, long strID) const {
    if (strID != 0) {
        return FinPIUtil::QLFX_GetUtf16StringFromID(buf, static_cast<short>(len), strID);
    }
    const eUniChar16* name = m_savedSettingIndex != 0 ? m_savedSettingName : PlugInName();
    return FinPIUniStringUtil::UniChar_SafeStrcpy(buf, name, len);
}

// Requires wanted to be set, a host version word of 0x0800 or later, and AreMultipleDocsOpen to be
// true.
tbool FinPI::CanAllDocumentsBeProcessed(short wanted) const {
    return wanted != 0 && HostVersionWord() >= kAllDocumentsVersionWord && FinPIDoc::AreMultipleDocsOpen();
}

// Splits list at commas, treating the end of the string as the last comma, and passes each item
// that parses and loads as a measure to ProcessMeasInList; other items are skipped. Example: "1,3"
// yields items at offset 0 and offset 2, each one unit long. The function returns 0 as soon as
// HandleException reports an error.
tbool FinPI::ProcessMeasureList(const eUniChar16* list) {
    const ufourbyte length = list ? FinPIUniStringUtil::UniChar_strlen(list) : 0;
    ufourbyte itemStart = 0;
    for (ufourbyte i = 0; i <= length; ++i) {
        if (i < length && list[i] != u',') {
            continue;
        }
        FinPIMeas measure;
        if (measure.InitMeas(list + itemStart, i - itemStart) && measure.Load()) {
            ProcessMeasInList(measure);
            if (HandleException()) {
                return 0;
            }
        }
        itemStart = i + 1;
    }
    return 1;
}

tbool FinPI::OpenEdit(const eUniChar16* undoText, const char* functionName) {
    // A host without edits has nothing to open: its changes are made as they come.
    if (FXBinding::HasFinaleEdits() && !FXBinding::StartFinaleEdit_UTF16(undoText)) {
        RaiseHandleException(
            FinPIAppError(functionName, "The host could not open an undoable edit; nothing was changed."));
        return 0;
    }
    return 1;
}

// Returns 1 only when keep is set and the host ended the edit. Otherwise the edit is cancelled,
// and an error is raised only when keeping was asked for.
tbool FinPI::CloseEdit(bool keep, const char* functionName) {
    if (keep && FXBinding::EndFinaleEdit()) {
        return 1;
    }
    // An edit the host could not end would hold the changes outside any undo step: they are dropped.
    FXBinding::CancelFinaleEdit();
    if (keep) {
        RaiseHandleException(FinPIAppError(
            functionName, "The host could not close its undoable edit; the changes were undone."));
    }
    return 0;
}

// Registers the smart-shape mark kinds with the entry-detail rows.
void FinPI::JoinLayers() {
    FinPISmartShapeAssign::JoinEntryDetailRows();
}

twobyte FinPI::HandleException() {
    return FinPIPendingError::Show();
}

// Raises e and shows it at once.
twobyte FinPI::RaiseHandleException(const FinPIException& e) {
    Raise(e);
    return HandleException();
}
