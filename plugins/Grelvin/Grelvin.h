// Grelvin: copies chosen measure items and entry details from a stored source region onto the current
// selection, also in another open document, or clears the chosen kinds from the selection. The source is
// captured when the window opens, again on request, and with Shift held on the menu item; the copy tiles
// it over the target in time and over staves. Two masks built from the settings record choose what is
// copied: an entry-detail mask and a measure-item mask.
#pragma once

#include "FinPIModeless.h"
#include "FinPIRegion.h"
#include "FinPISettingsHolder.h"
#include "FinPITemplate.h"
#include "FinPIVarStringUtf16.h"
#include "GrelvinConfig.h"

class FinPIEntryPtr;
class FinPIViriziCache;

class Grelvin : public FinPISettingsHolder<GrelvinConfig, FinPIModeless> {
public:
    static constexpr FinPIForm kForm = FinPIForm::Modeless;
    static constexpr twobyte kBaseID = 20500;
    static constexpr twobyte kSettingsNumber = 20500;
    static constexpr const eUniChar16* kName = u"Grelvin";
    static constexpr const char* kHelpText = "Improved Mass Mover Functions";

    // Alerts and questions.
    static constexpr long kNoSourceAlertID = 20501;        // check-again: capture a source first
    static constexpr long kSourceGoneAlertID = 20502;      // the source is no longer there
    static constexpr long kSourceChangedAlertID = 20503;   // check-again question: copy the changed source?
    static constexpr long kNoTargetAlertID = 20504;        // nothing selected to copy onto
    static constexpr long kClearUndoStrID = 20505;         // undo text of a clear
    static constexpr long kNoChordsAcrossAlertID = 20506;  // check-again: chords stay in their document
    static constexpr long kPartsChangedAlertID = 20507;    // a changed source in a document with parts
    static constexpr long kNoClearTargetAlertID = 20508;   // nothing selected to clear
    static constexpr long kEmptySourceAlertID = 20509;     // the source holds no time or no staves
    static constexpr long kCollapseStrID = 20550;
    static constexpr long kExpandStrID = 20551;

    Grelvin(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name);
    ~Grelvin() override;

    // ---- Plug-in ----
    tbool ResetAlerts() const override;
    void ReadConfig() override;
    void WriteConfig() override;
    const eUniChar16* PlugInName() const override;
    tbool DoDialog(EREGION* selection, EREGION* document) override;
    twobyte ReInvoke() override;
    tbool DoAllDocuments() const override { return 0; }

    // ---- Window ----
    void OnInitializeWindowSize(OpaqueWindowPtr* dlg) override;
    tbool OnInitializeWindow(OpaqueWindowPtr* dlg) override;
    tbool OnCommandExecute(OpaqueWindowPtr* dlg, long item) override;
    void OnKeepAlive(OpaqueWindowPtr* dlg) override;
    tbool CopyDialogToConfigData(OpaqueWindowPtr* dlg) override;
    tbool CheckBoxCanBeChecked(OpaqueWindowPtr* dlg, long checkItem) const override;
    FinPIDialog* CheckBoxDialog(OpaqueWindowPtr* dlg, long checkItem) override;

    // Go: copies the source onto the current selection; the copy's result.
    tbool OnGo(OpaqueWindowPtr* dlg);
    tbool OnClear(OpaqueWindowPtr* dlg);
    void CollapseExpandWindow(OpaqueWindowPtr* dlg);
    // Item 6 shows the source's description.
    void ShowSourceRegion(OpaqueWindowPtr* dlg);
    void EnableDisable(OpaqueWindowPtr* dlg) const;
    void ChangeAllCheckBoxVals(OpaqueWindowPtr* dlg, short value);
    void HideNonImplementedItems(OpaqueWindowPtr* dlg) const;

    // ---- The source ----
    // Null forgets the source; otherwise it becomes the region of the current document, in single-layer
    // mode when exactly one layer is shown.
    void SetSourceRegion(const EREGION* region);
    // Captures the current selection; without one, tells the user (no source yet) or forgets the source.
    void GetSourceRegion(OpaqueWindowPtr* dlg);
    // Whether the source can still be copied: its document open, its records loading, and unchanged or
    // confirmed by the user.
    tbool VerifyRegion(OpaqueWindowPtr* dlg);
    tbool HasSource() const { return m_sourceCaptured != 0; }
    const FinPIRegion& Source() const { return m_source; }

    // ---- The copy and the clear ----
    // The entry-detail masks (the second is always 0) and whether they choose anything.
    void GetMoveFlags(FLAG_32& mask, FLAG_32& mask2) const;
    tbool EntryFlagsExist() const;
    // The measure-item mask; kinds that stay in their document are left out when the source is in
    // another document than the current one.
    ufourbyte MeasMoveFlags() const;
    tbool ProcessTarget(tbool createMissing);
    tbool ClearTarget();
    tbool MoveMeas(const FinPIRegion& src, TimeEdu32 srcDura, const FinPIRegion& tgt, TimeEdu32 shift,
                   tbool createMissing, FinPIViriziCache& cache) const;
    // saved tells whether tgt's frame was saved after the copy's last change to it.
    tbool MoveEntry(const FinPIEntryPtr& src, FinPIEntryPtr& tgt, tbool createMissing, tbool* rebeam,
                    bool* saved = nullptr) const;
    tbool ClearMeas(const FinPIRegion& region) const;
    tbool ClearEntry(FinPIEntryPtr& entry, tbool* rebeam) const;

private:
    // The measure-item mask for a source in the current document or not.
    ufourbyte MeasMask(bool sameDocument) const;
    bool SourceInCurrentDocument() const;
    void ForgetSource(OpaqueWindowPtr* dlg);
    // The copy once the edit is open; false when it failed or was cancelled. sourceFramesHeld tells that
    // the source's frames were all loaded into its frame cache before.
    bool CopyOntoTarget(FinPIRegion& target, TimeEdu32 srcDura, tbool createMissing, bool entryKinds,
                        bool sourceFramesHeld, FinPIViriziCache& cache, class FinPIMassEditProgress& progress,
                        tbool& rebeam);
    bool ClearRegion(FinPIRegion& selection, bool entryKinds, class FinPIMassEditProgress& progress,
                     tbool& rebeam);
    // Ends the progress display and the edit: kept (rebeamed and redrawn) when ok, else cancelled.
    static bool FinishEdit(bool ok, const FinPIRegion& region, FinPIMassEditProgress& progress, tbool rebeam);

    FinPIRegion m_source;
    utwobyte m_sourceCaptured;
    utwobyte m_collapsed;
    utwobyte m_collapsedHeight;
    utwobyte m_fullHeight;
    FinPIVarStringUtf16 m_name;
};
