// Quintar: appends blank pages to the end of a document, a given number or up to a multiple of 4, and
// ends the page texts that span a range of pages at the old last page, from a modeless window.
#pragma once

#include "FinPIModeless.h"
#include "FinPISettingsHolder.h"
#include "FinPITemplate.h"
#include "FinPIVarStringUtf16.h"
#include "QuintarConfig.h"

class Quintar : public FinPISettingsHolder<QuintarConfig, FinPIModeless> {
public:
    static constexpr FinPIForm kForm = FinPIForm::Modeless;
    static constexpr twobyte kBaseID = 21300;
    static constexpr twobyte kSettingsNumber = 21300;
    static constexpr const eUniChar16* kName = u"Quintar";
    static constexpr const char* kHelpText =
        "Adds blank pages to the end of the document, adjusting global page titles to make them invisible on "
        "those pages.";
    static constexpr long kUndoStringID = 21301;

    Quintar(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name);

    // ---- Plug-in ----
    twobyte Invoke(EREGION* selection, EREGION* document) override;
    void ReadConfig() override;
    void WriteConfig() override;
    void GetUndoString(eUniChar16* buf, ufourbyte len, const EREGION& region, long strID) const override;
    const eUniChar16* PlugInName() const override;
    twobyte ProcessDocument(const EREGION& region, enumPROCESS_EVERY_TYPE mode, short showInstrument,
                            short showMeasure, short showLayer, short firstMeasure, short& go) override;
    twobyte DoPlugIn(EREGION* selection, EREGION* document) override;
    tbool SupportsSkipOptions() const override { return 1; }
    tbool DoAllDocuments() const override { return m_config.allDocuments; }
    tbool RequiresScoreView() const override { return 1; }
    tbool ThisDocRequiresUpdateLayout(short document) const override { return document == m_document; }

    // ---- Window ----
    tbool OnInitializeWindow(OpaqueWindowPtr* dlg) override;
    tbool OnCommandExecute(OpaqueWindowPtr* dlg, long item) override;
    void OnKeepAlive(OpaqueWindowPtr* dlg) override { EnableDisable(dlg); }
    tbool CopyDialogToConfigData(OpaqueWindowPtr* dlg) override;
    void CheckBoxTrigger(OpaqueWindowPtr* dlg, long item, short value) const override;
    long* EditBoxValueHolder(OpaqueWindowPtr* dlg, long item) override;
    long GetEditBoxValue(OpaqueWindowPtr* dlg, long item) const override;

    // Adds the pages after lastPage and ends the range texts there; false after parking an error, or when
    // nothing is to be added up to a multiple of 4.
    tbool AddThePages(CMPER lastPage);

private:
    void OnGo(OpaqueWindowPtr* dlg);
    void EnableDisable(OpaqueWindowPtr* dlg) const;
    // Ends the texts on a range of pages that reaches past lastPage there, and deletes those that start
    // after it.
    static tbool EndRangeTextsAt(CMPER lastPage);

    FinPIVarStringUtf16 m_name;
    long m_pageCountHolder;
    short m_document;
};
