// Tosquel: beams notes across barlines. At each barline of the walked region it takes the last beam group
// of the measure on the left and the first of the measure on the right, in each staff and layer, and joins
// them under one beam: inside a system by copying the right group to the end of the left measure, at a
// system break by extending both halves to the system's edge. Joins made before are removed first, so a
// new run rebuilds them.
#pragma once

#include "FinPIEntryPtr.h"
#include "FinPITemplate.h"
#include "FinPIVarStringUtf16.h"
#include "TosquelBase.h"
#include "TosquelConfig.h"

class FinPIRegion;

class Tosquel : public TosquelBase {
public:
    static constexpr FinPIForm kForm = FinPIForm::Modeless;
    static constexpr twobyte kBaseID = 20900;
    static constexpr twobyte kSettingsNumber = 20900;
    static constexpr const eUniChar16* kName = u"Tosquel";
    static constexpr const char* kHelpText = "Beam notes over barlines in selected region.";
    static constexpr twobyte kWholeDocAlertID = 20901;
    // Asked before a run when the document's notes-and-rests settings ask for a check.
    static constexpr long kCheckAgainAlertID = 20906;

    using EndType = TosquelConfig::enumSYSTEM_ENDPOINT_TYPE;

    Tosquel(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name);
    ~Tosquel() override;

    // ---- Plug-in ----
    twobyte ConfigDataSize() const override { return sizeof(TosquelConfig); }
    void* ConfigData() const override { return const_cast<TosquelConfig*>(&m_config); }
    void ReadConfig() override;
    void WriteConfig() override;
    const eUniChar16* PlugInName() const override;
    // The frame walk over the work region; 0 when it was cancelled.
    twobyte DoPlugIn(EREGION* selection, EREGION* document) override;
    twobyte GetWholeDocAlertID() const override { return kWholeDocAlertID; }
    tbool SupportsSkipOptions() const override { return 1; }
    tbool DoAllDocuments() const override;
    tbool DoAllParts() const override;

    // The kinds of entry detail that go with an entry the engine moves.
    static void EntryDetailFlags(FLAG_32& mask, FLAG_32& mask2);

    // ---- Window ----
    void OnInitializeWindowSize(OpaqueWindowPtr* dlg) override;
    tbool OnInitializeWindow(OpaqueWindowPtr* dlg) override;
    tbool OnCommandExecute(OpaqueWindowPtr* dlg, long item) override;
    void OnKeepAlive(OpaqueWindowPtr* dlg) override;
    void OnUnitsChanged(OpaqueWindowPtr* dlg) override;
    tbool CopyDialogToConfigData(OpaqueWindowPtr* dlg) override;
    long* EditBoxValueHolder(OpaqueWindowPtr* dlg, long editItem) override;
    long GetEditBoxValue(OpaqueWindowPtr* dlg, long editItem) const override;
    void CheckBoxTrigger(OpaqueWindowPtr* dlg, long checkItem, short value) const override;

    const TosquelConfig& Config() const { return m_config; }

    // ---- Entry finders (cursors borrow the frames they are given) ----
    // The last entry of the left measure, not counting entries an earlier join appended after its end.
    FinPIEntryPtr LastLeftEntry(const FinPITGFPtr& left) const;
    // The first entry of the right measure, or the voice-2 entry that follows an unbeamable launch.
    FinPIEntryPtr FirstRightEntry(const FinPITGFPtr& right) const;
    // The entries the beam joins: the last (first) note, reached over short rests where the staff beams
    // them; beams receives the number of beams the join may carry.
    FinPIEntryPtr EffLastLeftEntry(const FinPITGFPtr& left, short* beams) const;
    FinPIEntryPtr EffFirstRightEntry(const FinPITGFPtr& right, short* beams) const;
    // Whether the two measures end and start with visible beamable notes that a beam may join.
    tbool CanWeBeamToThisTGF(const FinPITGFPtr& right, const FinPITGFPtr& left) const;

private:
    // ---- Window ----
    void EnableDisable(OpaqueWindowPtr* dlg) const;
    static bool SomethingSelected();

    TosquelConfig m_config;
    FinPIRegion* m_multiBarlineRegion;
    // The last values of boxes 16, 14, 8, 22 (EVPU) and 20, 18 (EFIX), in this order.
    EditBoxHolders m_editValues;
    utwobyte m_rebuilding;
    FinPIVarStringUtf16 m_name;
};
