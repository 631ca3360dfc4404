// Embrisk: copies the page texts of a chosen source document and view into the current document, or into
// every open document, replacing an equal text already there and renumbering pages from the source view
// to the target view; or deletes the matching page texts. Options choose texts that stand on several
// pages, texts on one page within a range of source pages, whether hidden texts are skipped, and one
// target page for texts on one page. The window collapses to its buttons and the source.
#pragma once

#include <vector>

#include "EmbriskConfig.h"
#include "FinPIModeless.h"
#include "FinPISettingsHolder.h"
#include "FinPIStaffView.h"
#include "FinPITemplate.h"
#include "FinPIVarStringUtf16.h"

class FinPIPageText;
class FinPIViriziCache;

class Embrisk : public FinPISettingsHolder<EmbriskConfig, FinPIModeless> {
public:
    static constexpr FinPIForm kForm = FinPIForm::Modeless;
    static constexpr twobyte kBaseID = 21500;
    static constexpr twobyte kSettingsNumber = 21500;
    static constexpr const eUniChar16* kName = u"Embrisk";
    static constexpr const char* kHelpText = "Move Page Titles from One Document to Another";
    // Alerts: no source document to copy from; delete from every open document?
    static constexpr long kNoSourceAlertID = 21501;
    static constexpr long kDeleteAllAlertID = 21502;
    // Undo texts of the delete and the copy; captions of the expand and collapse button.
    static constexpr long kDeleteUndoStrID = 21503;
    static constexpr long kCopyUndoStrID = 21504;
    static constexpr long kCollapseStrID = 20550;
    static constexpr long kExpandStrID = 20551;

    enum Task : fourbyte { kCopy = 0, kDelete = 1 };

    // One text found in the source: its page in the source view's numbering (0 for a text on several
    // pages), its instance, and the source view's leading blank pages, the largest leading blank pages
    // and the largest last page of the views.
    struct PageAttachedInciInfo {
        utwobyte page;
        twobyte inci;
        twobyte leading;
        twobyte maxLeading;
        twobyte lastPage;
    };

    Embrisk(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name);

    // ---- Plug-in ----
    void ReadConfig() override;
    void WriteConfig() override;
    void GetUndoString(eUniChar16* buf, ufourbyte len, const EREGION& region, long strID) const override;
    const eUniChar16* PlugInName() const override;
    // True after a delete pass; false after a copy pass, which asks for its own redraw.
    twobyte DoPlugIn(EREGION* selection, EREGION* document) override;
    tbool SupportsSkipOptions() const override { return 0; }
    tbool DoAllDocuments() const override { return m_config.allDocuments != 0; }

    // ---- Window ----
    void OnInitializeWindowSize(OpaqueWindowPtr* dlg) override;
    tbool OnInitializeWindow(OpaqueWindowPtr* dlg) override;
    tbool OnCommandExecute(OpaqueWindowPtr* dlg, long item) override;
    void OnKeepAlive(OpaqueWindowPtr* dlg) override;
    tbool CopyDialogToConfigData(OpaqueWindowPtr* dlg) override;
    long* EditBoxValueHolder(OpaqueWindowPtr* dlg, long item) override;
    long GetEditBoxValue(OpaqueWindowPtr* dlg, long item) const override;

    // Go (copy) and Delete: checks the source, asks before deleting from every document, runs the pass
    // and redraws every document a copy changed.
    void OnGo(OpaqueWindowPtr* dlg, Task task);
    // The current document and view become the source; with single-page texts chosen, the source pages
    // are the selected measures' pages, or the page shown.
    void GetSourceDocument(OpaqueWindowPtr* dlg);
    // Item 6 shows the source document and view.
    void ShowSourceDocument(OpaqueWindowPtr* dlg);
    void EnableDisable(OpaqueWindowPtr* dlg) const;
    // Sizes the window to its collapsed or full height, and the button's caption to match.
    void CollapseExpandWindow(OpaqueWindowPtr* dlg);

    utwobyte SourceDocument() const { return m_source > 0 ? static_cast<utwobyte>(m_source) : 0; }

private:
    // Whether the source is still the open document it was when chosen.
    bool SourceIsOpen() const;
    // The source is forgotten; the source view becomes the score.
    void ForgetSource();
    // Phase 1: the texts the options choose in the current view of the current document (delete) or in
    // the source view (copy); deleted, or cached with their infos. False when an error stopped it.
    bool CollectTexts(FinPIViriziCache& cache);
    // Whether the options take a text found in a view whose last page is last.
    bool Takes(const FinPIPageText& text, CMPER last) const;
    // Phase 2: every cached text put into the current document and view. False when an error stopped it.
    bool PutTexts(FinPIViriziCache& cache);
    // Places a text re-based to the target view on its target pages; false when it is not copied.
    bool Place(FinPIPageText& text, CMPER lastPage, CMPER targetPage) const;
    // Redraws every document the copy changed, the current one last.
    void RedrawChanged();

    short m_source;
    short m_collapsed;
    short m_collapsedHeight;
    short m_fullHeight;
    short m_keepAliveDocument;
    long m_firstPageValue;
    long m_lastPageValue;
    long m_targetPageValue;
    Task m_task;
    short m_redrawNeeded;
    FinPIPartView m_sourceView;
    FinPIVarStringUtf16 m_name;
    std::vector<PageAttachedInciInfo> m_texts;
    // The documents a copy changed, to be redrawn.
    std::vector<utwobyte> m_changed;
};
