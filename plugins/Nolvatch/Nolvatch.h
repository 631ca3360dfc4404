// Nolvatch: names and redefines one of the scroll view's eight numbered sets of staves (set n is the
// host's instrument list 65499 + n), then switches the scroll view to it and, when asked, to a zoom. The
// staves come from the selection (those with notes, or all of them) or from a list chosen in its dialog.
#pragma once

#include "CfgDataPtr.h"
#include "FinMenus.h"
#include "FinPI.h"
#include "FinPITemplate.h"
#include "FinPIVarStringUtf16.h"

class Nolvatch : public FinPI {
public:
    static constexpr FinPIForm kForm = FinPIForm::ModalWithDialog;
    static constexpr twobyte kBaseID = 20700;
    static constexpr twobyte kSettingsNumber = 21600;
    static constexpr const eUniChar16* kName = u"Nolvatch";
    static constexpr const char* kHelpText = "Name and edit scroll view Nolvatch.";
    static constexpr bool kMenuFlag = false;
    // Asked before the dialog when stored staves are no longer in the score.
    static constexpr twobyte kMissingStavesQuestion = 20701;

    // The host's menu commands Nolvatch runs.
    static constexpr twobyte kShowAllStaves = FinMenus::MENUITEM_ALL_STAVES;
    // With the offset set number - 1.
    static constexpr twobyte kShowStaffSet = FinMenus::MENUITEM_STAFF_SET_1;
    static constexpr twobyte kFirstZoom = FinMenus::MENUITEM_ZOOM_1;
    static constexpr twobyte kMiddleZoom = FinMenus::MENUITEM_ZOOM_2;
    static constexpr twobyte kLastZoom = FinMenus::MENUITEM_ZOOM_3;

    Nolvatch(OpaqueWindowPtr* window, twobyte baseId, twobyte menuIndex);
    ~Nolvatch() override;

    twobyte SettingsID() const override { return kSettingsNumber; }
    twobyte ConfigDataSize() const override { return static_cast<twobyte>(m_config.Size()); }
    void* ConfigData() const override { return m_config.Data(); }
    tbool ResetAlerts() const override;
    void ReadConfig() override;
    void WriteConfig() override;
    // The instance name alone: a set is not a region of measures.
    void GetUndoString(eUniChar16* buf, ufourbyte len, const EREGION& region, long strID) const override;
    const eUniChar16* PlugInName() const override;
    tbool DoDialog(EREGION* selection, EREGION* document) override;
    twobyte DoPlugIn(EREGION* selection, EREGION* document) override;

    // Whether every stored staff is in the score, or the user chose to go on without those that are not.
    tbool NolvatchIsForThisDoc();
    // Rewrites the host's list of the chosen set; the number of staves written, -1 on failure (an error
    // pending). A set number outside 1 to 8 is refused before anything is written.
    twobyte ReplaceFinaleSet();
    // Writes one row of a set's list; 0 (an error pending) when it could not be written.
    tbool CreateOneStaffInSet(CMPER list, twobyte slot, twobyte staff, twobyte offset);
    // The zoom command of the record's zoom choice.
    twobyte ViewPctgMenuItem() const;

    CfgDataPtr& Config() { return m_config; }
    const CfgDataPtr& Config() const { return m_config; }

private:
    // Runs one of the host's menu commands on the current document's window.
    tbool RunMenuCommand(twobyte command, twobyte offset) const;
    // The defaults of a record when nothing usable was stored.
    void SetDefaults();
    // The current document's name into the record.
    void TakeDocumentName();

    FinPIVarStringUtf16 m_name;
    CfgDataPtr m_config;
    // ReadConfig could not make the record: the invocation ends before the dialog.
    bool m_readFailed = false;
};
