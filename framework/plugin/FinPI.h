// The plug-in object: what the framework knows about one invocation of a menu item, the modal run cycle,
// and the virtual operations through which a plug-in supplies its settings, its dialog and its work.
#pragma once

#include <memory>

#include "FXFrames.h"
#include "FXTypes.h"
#include "FinPIException.h"
#include "FinPIHostVersion.h"

class FinPIMeas;

class FinPI {
public:
    // What the document walk calls a hook for.
    enum enumPROCESS_EVERY_TYPE {
        PROCESS_MEAS = 0,       // ProcessMeas once per slot of each measure
        PROCESS_TGF = 1,        // ProcessTGF once per frame
        PROCESS_ENTRY = 2,      // ProcessEntry once per entry in range
        PROCESS_NOTE = 3,       // ProcessNote once per note of each entry in range
        PROCESS_MEASSTACK = 4,  // ProcessMeasStack once per measure
    };

    FinPI(OpaqueWindowPtr* window, twobyte baseId, twobyte menuIndex);
    virtual ~FinPI();
    FinPI(const FinPI&) = delete;
    FinPI& operator=(const FinPI&) = delete;

    // The modal run cycle; the entry point calls it.
    virtual twobyte Invoke(EREGION* selection, EREGION* document);
    // Key of the settings record and of saved settings.
    virtual twobyte SettingsID() const;
    // Byte size of the settings record, 0 when the plug-in keeps none.
    virtual twobyte ConfigDataSize() const = 0;
    // The settings record inside the object, null when none.
    virtual void* ConfigData() const = 0;
    // Deletes the stored don't-show-again answers of this plug-in's questions; 0 when the store could
    // not keep the change.
    virtual tbool ResetAlerts() const;
    virtual void OnSavedSettingDelete(utwobyte settingNumber);
    virtual void OnCopyToSavedSetting(utwobyte settingNumber);
    virtual void ReadConfig();
    virtual void WriteConfig();
    // Text of the host edit: the instance name and the region's measures.
    virtual void GetUndoString(eUniChar16* buf, ufourbyte len, const EREGION& region, long strID) const;
    virtual const eUniChar16* PlugInName() const = 0;
    // Highest menu index of the plug-in's own items; higher indexes are saved settings.
    virtual twobyte MaxMenuIndex() const;
    // One document pass of the walk; the default walks the region level by level.
    virtual twobyte ProcessDocument(const EREGION& region, enumPROCESS_EVERY_TYPE mode, short showInstrument,
                                    short showMeasure, short showLayer, short firstMeasure, short& go);
    // Walk hooks; false stops the whole walk. dirty marks the frame for saving; next lets an entry hook
    // skip the entries up to that slot.
    virtual tbool ProcessMeasStack(short measure, utwobyte system);
    virtual tbool ProcessMeas(short slot, short instrument, short measure, utwobyte system);
    virtual tbool ProcessTGF(const EREGION& region, EXTGF2005a* frame, short* dirty, utwobyte system);
    virtual tbool ProcessEntry(EXTGF2005a* frame, EXENTRY* entry, short* dirty, short* next, utwobyte system);
    virtual tbool ProcessNote(EXTGF2005a* frame, EXENTRY* entry, EXNOTE* note, short* dirty, utwobyte system);
    virtual tbool ProcessMeasInList(FinPIMeas& measure);
    // Shows the options dialog; false ends the invocation.
    virtual tbool DoDialog(EREGION* selection, EREGION* document);
    virtual twobyte DoPlugIn(EREGION* selection, EREGION* document);
    // String ids of the questions asked when nothing (or something) is selected; 0 = never asked.
    virtual twobyte GetWholeDocAlertID() const;
    virtual twobyte GetAllDocsAlertID() const;
    virtual twobyte GetAllDocsPartialAlertID() const;

    // Steps of the run cycle, also used by modeless windows.
    tbool CheckInitialConditions(EREGION* selection, EREGION* document);
    tbool CheckNoSelection();
    void GetWorkRegion(EREGION* selection, EREGION* document);

    twobyte GetNoSelectionAlertID() const;
    tbool IsNoSelectionQuestionHiddenAndNo() const;

    // Reads the settings record (or the active saved setting) into ConfigData(); returns the stored length.
    fourbyte GetSettings(const eUniChar16* name);
    fourbyte GetSettingsBuffer(const eUniChar16* name, void* buf, long size);
    tbool PutSettings(const eUniChar16* name) const;

    // Walks the work region of the current document, or of every open document, calling the hooks of
    // the mode; the progress bar shows the instrument, measure and layer as the flags ask. firstMeasure
    // is the lowest measure to start from (-1: the region's first).
    twobyte ProcessEvery(enumPROCESS_EVERY_TYPE mode, short showInstrument, short showMeasure,
                         short showLayer, short firstMeasure);
    // The walk over one document.
    twobyte DoProcessDocument(const EREGION& region, enumPROCESS_EVERY_TYPE mode, short showInstrument,
                              short showMeasure, short showLayer, short firstMeasure, short& go);

    // Makes saved setting index (0: none) the one this object reads and writes, with its window id and name.
    void SetSavedSetting(twobyte index, twobyte windowId, const eUniChar16* name);

    eUniChar16* EffectiveInstanceName(eUniChar16* buf, ufourbyte len, long strID) const;
    tbool CanAllDocumentsBeProcessed(short wanted) const;
    // Runs ProcessMeasInList for each measure of a comma-separated list of measure descriptions.
    tbool ProcessMeasureList(const eUniChar16* list);

    // The host's undoable edit that holds a run's changes to the current document, one place for every run.
    // OpenEdit opens it under the undo text; when the host refuses, the error is shown and 0 returned:
    // the run must then change nothing. A host that keeps no edits has nothing to open or close, and
    // every run goes on. CloseEdit keeps the changes as one undo step when keep is set;
    // otherwise, and when the host cannot end the edit (an error shown then), it cancels the edit, which
    // drops them. It returns whether the changes were kept. functionName names the run in the error.
    static tbool OpenEdit(const eUniChar16* undoText, const char* functionName);
    static tbool CloseEdit(bool keep, const char* functionName);

    // Joins the framework's layers where a lower one works on kinds that a higher one defines: the marks of
    // smart shapes among the entry details copied, cleared and cached by mask. A bundle's start-up calls
    // it before any of its items runs.
    static void JoinLayers();

    // Shows the pending error, empties the slot and returns the error's stop flag (0 when none).
    static twobyte HandleException();
    // Parks e unless an error is pending, then shows the pending error.
    static twobyte RaiseHandleException(const FinPIException& e);

    // The host version value given to Ext_getversion (FinPIHostVersion's storage); its high 16 bits are the
    // host version word.
    static ufourbyte& FinaleVersion;

    static utwobyte HostVersionWord() { return FinPIHostVersion::Word(); }

    OpaqueWindowPtr* Window() const { return m_window; }
    twobyte MenuIndex() const { return m_menuIndex; }
    twobyte EffectiveMenuIndex() const { return m_effectiveMenuIndex; }
    twobyte BaseID() const { return m_baseId; }
    twobyte SavedSettingIndex() const { return m_savedSettingIndex; }
    twobyte SavedSettingWindowID() const { return m_savedSettingWindowId; }
    const eUniChar16* SavedSettingName() const { return m_savedSettingName; }
    utwobyte SkipOptions() const { return m_skipOptions; }
    utwobyte Cancelled() const { return m_cancelled; }
    twobyte AllMeasures() const { return m_allMeasures; }
    utwobyte NoSelection() const { return m_noSelection; }
    utwobyte AllDocuments() const { return m_allDocuments; }
    utwobyte UseUndoBracket() const { return m_useUndoBracket; }
    const EREGION& WorkRegion() const { return m_workRegion; }

protected:
    OpaqueWindowPtr* m_window;
    twobyte m_savedSettingIndex;
    twobyte m_savedSettingWindowId;
    eUniChar16 m_savedSettingName[256];
    twobyte m_menuIndex;
    utwobyte m_cancelled;
    twobyte m_baseId;
    utwobyte m_skipOptions;
    twobyte m_effectiveMenuIndex;
    twobyte m_allMeasures;
    utwobyte m_noSelection;
    utwobyte m_allDocuments;
    EREGION m_workRegion;
    utwobyte m_useUndoBracket;

private:
    // One document pass of the default walk.
    class DocumentWalk;
    // What the walks over one document share while ProcessEvery passes over it: a pass made of many walks
    // asks the host once for what none of its writes changed.
    struct WalkMemory;
    WalkMemory* m_walkMemory = nullptr;

    // Asks one of the plug-in's yes/no questions; returns the answer (6 Yes, 7 No).
    twobyte AskQuestion(twobyte strID);
};
