// Pardune: edits the ties of the selection by filters (direction, placement, avoiding staff lines,
// offsets by placement type, contour) and treats tie ends at system breaks, from a modeless window.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "FinPIModeless.h"
#include "FinPINotePtr.h"
#include "FinPISettingsHolder.h"
#include "FinPITemplate.h"
#include "FinPITie.h"
#include "FinPIVarStringUtf16.h"
#include "ParduneConfig.h"

class Pardune : public FinPISettingsHolder<ParduneConfig, FinPIModeless> {
public:
    static constexpr FinPIForm kForm = FinPIForm::Modeless;
    static constexpr twobyte kBaseID = 20300;
    static constexpr twobyte kSettingsNumber = 20300;
    static constexpr const eUniChar16* kName = u"Pardune";
    static constexpr const char* kHelpText = "Edit ties according to user-specified options.";
    static constexpr twobyte kWholeDocAlertID = 20301;

    Pardune(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name);

    // ---- Plug-in ----
    void ReadConfig() override;
    // Stores the record as far as a dialog accepted it.
    void WriteConfig() override;
    const eUniChar16* PlugInName() const override;
    twobyte DoPlugIn(EREGION* selection, EREGION* document) override;
    // The tie editing pass for one note of the walk; false only to stop the walk.
    tbool ProcessNote(EXTGF2005a* frame, EXENTRY* entry, EXNOTE* note, short* dirty,
                      utwobyte system) override;
    twobyte GetWholeDocAlertID() const override { return kWholeDocAlertID; }
    tbool SupportsSkipOptions() const override { return 1; }
    // All documents and all parts apply only while nothing is selected.
    tbool DoAllDocuments() const override;
    tbool DoAllParts() const override;

    // ---- Window ----
    tbool OnInitializeWindow(OpaqueWindowPtr* dlg) override;
    tbool OnCommandExecute(OpaqueWindowPtr* dlg, long item) override;
    void OnKeepAlive(OpaqueWindowPtr* dlg) override;
    void OnUnitsChanged(OpaqueWindowPtr* dlg) override;
    tbool CopyDialogToConfigData(OpaqueWindowPtr* dlg) override;

    // ---- The tie editing pass ----
    // Whether the tie passes the filters and has something to change.
    tbool AnyMovingToDo(const FinPITie& tie) const;
    // Changes and commits the tie as the record asks; false after parking an error.
    tbool ChangeTieOnNote(FinPINotePtr& note, FinPITie& tie, short* changed) const;
    tbool NoteheadMatchesFilter(const FinPINotePtr& note) const;
    // The setters take the record's values for direction, placement and avoiding staff lines; an
    // unknown value parks an error and gives false.
    static tbool SetTieDirection(FinPITie& tie, short value);
    static tbool SetTiePlacement(FinPITie& tie, short value);
    static tbool SetAvoidStaffLines(FinPITie& tie, short value);
    // Tie ends at the first entry of a system and inside systems.
    void FixUpBegSysTieEnd(FinPINotePtr& note, short* changed) const;
    void FixUpMidSysTieEnd(FinPINotePtr& note, short* changed) const;

private:
    // Whether the host's current document has a selection.
    static bool SomethingSelected();
    void EnableDisable(OpaqueWindowPtr* dlg) const;
    // Boxes 25 to 28 into the work copy of the offset set shown until now.
    void GetOffsetBoxesFor(OpaqueWindowPtr* dlg);
    // The work copy of the offset set pop-up 19 chooses into boxes 25 to 28.
    void SetOffsetBoxesFor(OpaqueWindowPtr* dlg) const;
    // Whether offset box item shows another value than the work copy holds.
    bool EditValueChanged(OpaqueWindowPtr* dlg, long item) const;
    void SetNoRevertToDefault(OpaqueWindowPtr* dlg) const;
    // The height and inset boxes.
    void OnAdjustEdit(OpaqueWindowPtr* dlg, long item);
    void OnResetForAllTies(OpaqueWindowPtr* dlg) const;
    void OnSlurOptions(OpaqueWindowPtr* dlg);
    void OnAcciSettings(OpaqueWindowPtr* dlg);
    // The slur filter of AnyMovingToDo.
    bool PassesSlurFilter(const FinPITie& tie) const;
    // Whether the record asks for anything that would change this tie.
    bool HasSomethingToDo(const FinPITie& tie) const;
    // The first measure of the system that holds measure; when none loads, the error is parked (and the
    // answer is that of an unloaded system).
    twobyte SystemFirstMeasure(twobyte measure);

    // The first measures of the systems found for the measures of the pass, kept while the staff era
    // stands (no record but those of entries and notes written, no layout redone, the context unmoved)
    // inside one step: every tie end of a measure, on every staff, asks for it.
    struct SystemsSeen {
        bool kept = false;
        utwobyte document = 0;
        std::uint64_t era = 0;
        std::unordered_map<twobyte, twobyte> firstMeasures;
    };

    // The values of pop-ups 19, 20, 32, 34 and boxes 36, 38 as last seen, so that only real changes act.
    struct Shown {
        fourbyte spec = 1;
        fourbyte direction = 1;
        fourbyte placement = 1;
        fourbyte height = 0;
        fourbyte inset = 0;
        fourbyte notehead = 1;
    };

    utwobyte m_acciAccepted;  // the system-break dialog was closed with OK
    utwobyte m_mainAccepted;  // the window was copied into the record
    FinPIVarStringUtf16 m_name;
    FinPITieOffsetSpec m_offsets[ParduneConfig::kPlacementTypes];  // the window's work copy
    Shown m_shown;
    SystemsSeen m_systems;
};
