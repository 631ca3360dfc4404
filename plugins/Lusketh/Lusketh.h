// Lusketh: edits the tuplets of the selection from a modeless window: their vertical placement
// (automatic, clear of stems, notes and staff, or aligned to a common height per staff), hooks, bracket
// ends, the numbers' format offsets and a few flags.
#pragma once

#include "FinPIEntryPtr.h"
#include "FinPIFoundEntries.h"
#include "FinPIModeless.h"
#include "FinPISettingsHolder.h"
#include "FinPITemplate.h"
#include "FinPIUtil.h"
#include "FinPIVarStringUtf16.h"
#include "LuskethConfig.h"

class FinPIMassEditProgress;
class FinPITuplet;

class Lusketh : public FinPISettingsHolder<LuskethConfig, FinPIModeless> {
public:
    static constexpr FinPIForm kForm = FinPIForm::Modeless;
    static constexpr twobyte kBaseID = 20400;
    static constexpr twobyte kSettingsNumber = 20400;
    static constexpr const eUniChar16* kName = u"Lusketh";
    static constexpr const char* kHelpText = "Edit tuplets according to user-specified options.";
    static constexpr twobyte kWholeDocAlertID = 20402;
    // Shown once per window for tuplets the plug-in leaves alone.
    static constexpr long kCheckAgainAlertID = 20409;

    using Dir = FinPIUtil::enumSTEM_DIRECTION;

    Lusketh(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name);

    // ---- Plug-in ----
    void ReadConfig() override;
    void WriteConfig() override;
    const eUniChar16* PlugInName() const override;
    // The passes over the work region, in one mass edit; false when they stopped.
    twobyte DoPlugIn(EREGION* selection, EREGION* document) override;
    twobyte GetWholeDocAlertID() const override { return kWholeDocAlertID; }
    tbool SupportsSkipOptions() const override { return 1; }
    tbool DoAllDocuments() const override { return 0; }
    tbool DoAllParts() const override { return 0; }

    // ---- Window ----
    tbool OnInitializeWindow(OpaqueWindowPtr* dlg) override;
    tbool OnCommandExecute(OpaqueWindowPtr* dlg, long item) override;
    void OnUnitsChanged(OpaqueWindowPtr* dlg) override;
    tbool CopyDialogToConfigData(OpaqueWindowPtr* dlg) override;
    long* EditBoxValueHolder(OpaqueWindowPtr* dlg, long editItem) override;
    void CheckBoxTrigger(OpaqueWindowPtr* dlg, long checkItem, short value) const override;

    // ---- The passes ----
    // One pass over the entries of one staff slot of the region: pass 0 measures the tuplets for
    // alignment, pass 1 edits them. False stops the run.
    tbool ProcessEntries(const EREGION& region, twobyte slot, short pass, FinPIMassEditProgress* progress);

    // ---- One tuplet ----
    // Takes the tuplet's height into the aligned height of its group; false stops the pass.
    tbool CalculateTupletPosition(const FinPITuplet& tuplet);
    // Edits the tuplet as the record asks and commits it; false stops the pass.
    tbool ProcessTuplet(FinPITuplet& tuplet);
    // Places the tuplet clear of stems, notes and staff, limits its slope and keeps its number clear of
    // the staff.
    void AutoPositionTuplet(FinPITuplet& tuplet, Dir dir) const;

    // ---- Positions (EVPU, upward) ----
    short GetRawStemSidePos(const FinPIEntryPtr& entry, Dir dir) const;
    short GetRawNoteSidePos(short staffPos, short sign) const;
    short GetClosestStemStaffPos(const FinPIEntryPtr::StaffLines& staff, Dir dir) const;
    short GetClosestNoteStaffPos(const FinPIEntryPtr::StaffLines& staff, Dir dir) const;
    short GetPrefStemSidePos(const FinPIEntryPtr& entry, const FinPIEntryPtr::StaffLines& staff,
                             Dir dir) const;
    short GetPrefNoteSidePos(const FinPITuplet& tuplet, const FinPIEntryPtr& entry,
                             const FinPIEntryPtr::StaffLines& staff, Dir dir) const;

private:
    // The tuplets of one entry, in inci order, measured (pass 0) or edited (pass 1); false stops the pass.
    tbool ProcessEntryTuplets(const FinPIEntryPtr& entry, short pass);
    // Whether the record's filters take this tuplet.
    bool IsChosen(const FinPITuplet& tuplet) const;

    // ---- Window ----
    void SetContextualLabels(OpaqueWindowPtr* dlg) const;
    void EnableDisable(OpaqueWindowPtr* dlg) const;
    void ChooseAlignment(OpaqueWindowPtr* dlg, long item);
    void OnEndMode(OpaqueWindowPtr* dlg);
    void OnAutoPositionOptions(OpaqueWindowPtr* dlg);

    twobyte m_heightAbove;
    twobyte m_heightBelow;
    twobyte m_countAbove;
    twobyte m_countBelow;
    twobyte m_checkAgainShown;
    // The entries the measuring pass over the current staff slot took, for its editing pass.
    FinPIFoundEntries m_found;
    FinPIVarStringUtf16 m_name;
    // The last values of edit boxes 9, 13, 15, 19, 21, 31 and 34, EVPU.
    EditBoxHolders m_editValues;
    twobyte m_subDialogOpen;
};
