// Pardune: edits the ties of the selection by filters (direction, placement, avoiding staff lines,
// offsets by placement type, contour) and treats tie ends at system breaks, from a modeless window.
#pragma once

#include "FinPIModeless.h"
#include "FinPITemplate.h"
#include "FinPIVarStringUtf16.h"
#include "ParduneConfig.h"

class Pardune : public FinPIModeless {
public:
    static constexpr FinPIForm kForm = FinPIForm::Modeless;
    static constexpr twobyte kBaseID = 20300;
    static constexpr twobyte kSettingsNumber = 20300;
    static constexpr const eUniChar16* kName = u"Pardune";
    static constexpr const char* kHelpText = "Edit ties according to user-specified options.";
    static constexpr twobyte kWholeDocAlertID = 20301;

    Pardune(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name);

    // ---- Plug-in ----
    twobyte ConfigDataSize() const override { return sizeof(ParduneConfig); }
    void* ConfigData() const override { return const_cast<ParduneConfig*>(&m_config); }
    void ReadConfig() override;
    // Stores the record as far as a dialog accepted it.
    void WriteConfig() override;
    const eUniChar16* PlugInName() const override;
    twobyte DoPlugIn(EREGION* selection, EREGION* document) override;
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

    // The record the sub-dialogs edit in place.
    ParduneConfig& Config() { return m_config; }

private:
    // Whether the host's current document has a selection.
    static bool SomethingSelected();
    void EnableDisable(OpaqueWindowPtr* dlg) const;
    // Boxes 25 to 28 into the work copy of the specification shown until now.
    void GetOffsetBoxesFor(OpaqueWindowPtr* dlg);
    // The work copy of the specification pop-up 19 chooses into boxes 25 to 28.
    void SetOffsetBoxesFor(OpaqueWindowPtr* dlg) const;
    // Whether offset box item shows another value than the work copy holds.
    bool EditValueChanged(OpaqueWindowPtr* dlg, long item) const;
    void SetNoRevertToDefault(OpaqueWindowPtr* dlg) const;
    // The height and inset boxes.
    void OnAdjustEdit(OpaqueWindowPtr* dlg, long item);
    void OnResetForAllTies(OpaqueWindowPtr* dlg) const;
    void OnSlurOptions(OpaqueWindowPtr* dlg);
    void OnAcciSettings(OpaqueWindowPtr* dlg);

    // The values of pop-ups 19, 20, 32, 34 and boxes 36, 38 as last seen, so that only real changes act.
    struct Shown {
        fourbyte spec = 1;
        fourbyte direction = 1;
        fourbyte placement = 1;
        fourbyte height = 0;
        fourbyte inset = 0;
        fourbyte notehead = 1;
    };

    ParduneConfig m_config;
    utwobyte m_acciAccepted;  // the system-break dialog was closed with OK
    utwobyte m_mainAccepted;  // the window was copied into the record
    FinPIVarStringUtf16 m_name;
    FinPITieOffsetSpec m_offsets[ParduneConfig::kPlacementTypes];  // the window's work copy
    Shown m_shown;
};
