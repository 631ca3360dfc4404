// Corvaly: resizes the pages of a document while keeping their layout. Each page of the chosen range is
// shifted onto a new page size (its margins placed anew, its systems and reduction optionally scaled) or
// scaled whole to it; booklet creep moves the contents of inner sheets toward the spine, and the result
// can become the document's page format. The range is the current page, all pages, all pages of every
// linked part, all pages of every open document, or pages from..to.
#pragma once

#include "CorvalyConfig.h"
#include "FinPIModeless.h"
#include "FinPIPageFormatPrefs.h"
#include "FinPISettingsHolder.h"
#include "FinPITemplate.h"
#include "FinPIVarStringUtf16.h"

class FinPIPage;

class Corvaly : public FinPISettingsHolder<CorvalyConfig, FinPIModeless> {
public:
    static constexpr FinPIForm kForm = FinPIForm::Modeless;
    static constexpr twobyte kBaseID = 21000;
    static constexpr twobyte kSettingsNumber = 21000;
    static constexpr const eUniChar16* kName = u"Corvaly";
    static constexpr const char* kHelpText = "Resize pages while preserving page layout.";
    // Questions: a page's reduction is not held in its margins; a page's systems cannot be scaled; the
    // pages were scaled by different factors.
    static constexpr long kUnheldReductionAlertID = 21004;
    static constexpr long kUnscalableSystemsAlertID = 21005;
    static constexpr long kMixedFactorsAlertID = 21006;
    static constexpr int kCaptionUnits = 512;

    Corvaly(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name);

    // ---- Plug-in ----
    void ReadConfig() override;
    void WriteConfig() override;
    tbool ResetAlerts() const override;
    void GetUndoString(eUniChar16* buf, ufourbyte len, const EREGION& region, long strID) const override;
    const eUniChar16* PlugInName() const override;
    twobyte DoPlugIn(EREGION* selection, EREGION* document) override;
    tbool SupportsSkipOptions() const override { return 1; }
    tbool DoAllDocuments() const override { return m_config.range == CorvalyConfig::kAllDocuments; }
    tbool DoAllParts() const override { return m_config.range == CorvalyConfig::kAllParts; }

    // The pages to work on in the current view; other ranges leave from and to as they are.
    void GetPageRange(short& from, short& to) const;
    // Resizes the pages of the range in the current view; false when a page stopped the run.
    tbool ProcessDocumentPages();
    // Resizes one page of a view of pageCount pages; factor receives the factor its systems were scaled
    // by (0: none). False when the run is to stop.
    tbool ProcessPage(unsigned short page, unsigned short pageCount, long double& factor);
    // The booklet creep of a page in EVPU; recto receives whether the page is a recto of its sheet.
    short GetSignatureOffset(unsigned short page, unsigned short pageCount, short& recto) const;
    // Whether a from..to signature has pages: its end does not lie before its start.
    tbool HasValidSignature() const;

    // ---- Window ----
    void OnInitializeWindowSize(OpaqueWindowPtr* dlg) override;
    tbool OnInitializeWindow(OpaqueWindowPtr* dlg) override;
    void OnInitializeAfterShowWindow(OpaqueWindowPtr* dlg) override;
    tbool OnCommandExecute(OpaqueWindowPtr* dlg, long item) override;
    tbool CopyDialogToConfigData(OpaqueWindowPtr* dlg) override;
    void OnKeepAlive(OpaqueWindowPtr* dlg) override;
    void OnUnitsChanged(OpaqueWindowPtr* dlg) override;
    long* EditBoxValueHolder(OpaqueWindowPtr* dlg, long item) override;
    void CheckBoxTrigger(OpaqueWindowPtr* dlg, long item, short value) const override;
    long GetEditBoxValue(OpaqueWindowPtr* dlg, long item) const override;

    // The page-size pop-up: with build, made anew with its sixteen sizes and the entry that takes the
    // current page's size; without, only the sizes' texts follow the measurement unit.
    void BuildPageSizeMenu(OpaqueWindowPtr* dlg, short build) const;

private:
    // Whether the run's answers allow a page to go on: asks the question about a page whose reduction is
    // not held, and about one whose systems cannot be scaled.
    tbool MayConvertReduction();
    tbool MayScaleSystems(const FinPIPage& page);
    // Shows the error pending after a page's steps; the page's result. An error that stops the run
    // cancels the document's edit.
    tbool PageFailed();
    void MoveForCreep(FinPIPage& page, unsigned short pageCount) const;
    // Forgets the answers of the run before: a run asks each question at most once.
    void ForgetAnswers();

    void SetPageSizeMenu(OpaqueWindowPtr* dlg) const;
    void InsertSetCurrentCmd(OpaqueWindowPtr* dlg) const;
    void ChoosePageSize(OpaqueWindowPtr* dlg);
    // A length in EVPU as the hidden box 4 shows it in the current measurement unit.
    static void UnitValue(OpaqueWindowPtr* dlg, long evpu, eUniChar16* buf, int max);
    void SetHorizMarginText(OpaqueWindowPtr* dlg) const;
    void SetHorizMarginSize(OpaqueWindowPtr* dlg) const;
    void EnableNewPageSizeGroup(OpaqueWindowPtr* dlg) const;
    void EnableShiftScaleGroups(OpaqueWindowPtr* dlg) const;
    void EnableDisable(OpaqueWindowPtr* dlg) const;
    void SetCurrentPageCaption(OpaqueWindowPtr* dlg);
    void SetAllPagesCaption(OpaqueWindowPtr* dlg);
    void SetAllPartsCaption(OpaqueWindowPtr* dlg) const;
    // Go is disabled while the range chosen has no pages: no current page, or no linked part.
    void EnableGo(OpaqueWindowPtr* dlg) const;
    void SetRange(OpaqueWindowPtr* dlg, long item);
    void SetOrientation(OpaqueWindowPtr* dlg, long item);
    void OnEditBox(OpaqueWindowPtr* dlg, long item);
    // Shows a length in EVPU in an edit box and takes it into the box's holder.
    void PutEditBox(OpaqueWindowPtr* dlg, long item, long value);

    eUniChar16 m_currentPageCaption[kCaptionUnits];
    short m_currentPage;
    eUniChar16 m_allPagesCaption[kCaptionUnits];
    short m_lastPage;
    short m_partsExist;
    // The boxes of lengths (EVPU and EFIX), shown again when the measurement unit changes, and the boxes of
    // numbers.
    EditBoxHolders m_lengthValues;
    EditBoxHolders m_numberValues;
    // The run's answers: whether the reduction question was asked and how, and whether the systems
    // question was answered.
    short m_askedReduction;
    short m_reductionAnswer;
    short m_askedSystems;
    // Whether this pass scales the page texts: not in the parts' passes of an all-parts run.
    bool m_scaleTexts;
    FinPIPageFormatPrefs m_pageFormat;
    short m_pageFormatValue;
    FinPIVarStringUtf16 m_name;
};
