/*
 * Runs Embrisk's copy and delete passes over page texts. OnGo checks the source, stores the
 * window's values in m_config and runs OnDoPlugIn; DoPlugIn then works in the current document. A
 * delete deletes the texts Takes accepts in the current view. A copy first makes the source
 * document and its chosen view current, caches the accepted texts and records each in m_texts
 * (CollectTexts), then, back in the target, re-places and commits each one (Place, PutTexts).
 * ViewsKept brings back the current document and view around each switch, and m_changed with
 * m_redrawNeeded lead RedrawChanged after the pass.
 */
#include "Embrisk.h"

#include <algorithm>

#include "FXBinding.h"
#include "FinPIAlert.h"
#include "FinPIException.h"
#include "FinPIPage.h"
#include "FinPIPageText.h"
#include "FinPIUniStringUtil.h"
#include "FinPIUtilDialogs.h"
#include "FinPIViriziCache.h"

namespace {

constexpr const eUniChar16* kVersionText = u"4.04";
// The origin text that every error raised during the passes carries.
constexpr const char* kDoPlugIn = "virtual tbool Embrisk::DoPlugIn(EREGION*, EREGION*)";
// The window item that shows the source; GetUndoString appends its caption.
constexpr long kSourceItem = 6;
// m_source holds this when no source is chosen; any value of 0 or below counts as none.
constexpr short kNoSource = -1;
// Used both as the cmper of the score's view and as the part ID compared with the current part.
constexpr twobyte kScoreView = 0;
// The undo text names the source only while more than this many units are left for it.
constexpr ufourbyte kSourceRoom = 3;

// The current document and view, and the current view of another document, for the span of one step
// that reads another document: both are made current again when it ends.
class ViewsKept {
public:
    // The other document's view is kept only when the switch to it succeeds, so m_other stays 0
    // for 0, for the current document itself and for a failed switch.
    explicit ViewsKept(utwobyte other) : m_document(FXBinding::GetCurrentViriziDocument()) {
        m_view.LoadCurrent();
        if (other != 0 && other != m_document && FXBinding::SetCurrentViriziDocument(other)) {
            m_otherView.LoadCurrent();
            m_other = other;
        }
    }
    ~ViewsKept() {
        // The other document's view is restored before switching back, so the step leaves that
        // document in the view it had.
        if (m_other != 0) {
            m_otherView.MakeCurrentInFinale();
        }
        FXBinding::SetCurrentViriziDocument(m_document);
        m_view.MakeCurrentInFinale();
    }
    ViewsKept(const ViewsKept&) = delete;
    ViewsKept& operator=(const ViewsKept&) = delete;

private:
    utwobyte m_document;
    FinPIPartView m_view;
    utwobyte m_other = 0;
    FinPIPartView m_otherView;
};

// The first page text at {page, inci} or after it. Instances count unsigned: a step from instance -1
// would pass over every text of the page, and the texts on several pages are all stored under page 0.
tbool LoadAtOrAfter(FinPIPageText& text, CMPER page, twobyte inci) {
    text.SetCmper1(page);
    text.Init(inci);
    // Load finds the text at exactly {page, inci}; only when none is there does LoadNext move on.
    return text.Load() || text.LoadNext();
}

}  // namespace

FINPI_BUNDLE_ENTRY_POINTS(Embrisk)

Embrisk::Embrisk(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name)
    : FinPISettingsHolder(window, dialogId, menuIndex, name, kVersionText),
      m_source(kNoSource),
      m_collapsed(0),
      m_collapsedHeight(0),
      m_fullHeight(0),
      m_keepAliveDocument(0),
      m_firstPageValue(-1),
      m_lastPageValue(-1),
      m_targetPageValue(-1),
      m_task(kCopy),
      m_redrawNeeded(0),
      m_name(name) {
    m_sourceView.SetCmper1(kScoreView);
}

void Embrisk::ReadConfig() {
    m_config.Complete(GetSettings(PlugInName()));
}

void Embrisk::WriteConfig() {
    PutSettings(PlugInName());
}

const eUniChar16* Embrisk::PlugInName() const {
    static const eUniChar16 kEmpty[] = {0};
    return m_name.Ptr() ? m_name.Ptr() : kEmpty;
}

// Fits the undo text into len units: the instance name from the delete or copy string and, for a
// copy with the window open, a space and the caption of item 6. With len 64 and a name of 60
// units, 63 < 64 so the space goes at 60 and the caption fills at most 61 to 63; a name of 61
// units leaves the source out.
void Embrisk::GetUndoString(eUniChar16* buf, ufourbyte len, const EREGION&, long) const {
    if (!buf || len == 0) {
        return;
    }
    EffectiveInstanceName(buf, len, m_task == kDelete ? kDeleteUndoStrID : kCopyUndoStrID);
    const ufourbyte used = FinPIUniStringUtil::UniChar_strlen(buf);
    if (m_task == kCopy && DialogHandle() && used + kSourceRoom < len) {
        // Room counts from just after the space to the end of buf, terminator included; the call
        // takes a short, so it is capped at INT16_MAX.
        const ufourbyte room = len - used - 1;
        buf[used] = u' ';
        buf[used + 1] = 0;
        FinPIUtil::QLFX_GetCtrlCaption(DialogHandle(), kSourceItem, buf + used + 1,
                                       static_cast<short>(std::min<ufourbyte>(room, INT16_MAX)));
    }
    // Terminates even when the caption filled all its room.
    buf[len - 1] = 0;
}

// ---- The pass ----

bool Embrisk::SourceIsOpen() const {
    // The next open document after the id just below the source's is the source's own id only when
    // a document with that id is open; the test goes by id alone.
    return m_source > 0 && FXBinding::GetNextViriziDocument(static_cast<utwobyte>(m_source - 1)) == m_source;
}

void Embrisk::ForgetSource() {
    m_source = kNoSource;
    m_sourceView.SetCmper1(kScoreView);
    m_sourceView.Init(0);
}

void Embrisk::OnGo(OpaqueWindowPtr* dlg, Task task) {
    if (!SourceIsOpen()) {
        ForgetSource();
        ShowSourceDocument(dlg);
        // A missing source is cleared and shown either way, but only a copy stops with the alert;
        // a delete needs no source.
        if (task == kCopy) {
            FinPIAlert::AlertStrID(dlg, FinPIHostAlert::kOK, kNoSourceAlertID);
            return;
        }
    }
    // Asks only when the delete would reach more than the current document; No ends the Go before
    // the window's values are stored.
    if (task == kDelete && m_config.allDocuments && FinPIDoc::AreMultipleDocsOpen() &&
        FinPIAlert::AlertStrIDCheckAgain(this, FinPIHostAlert::kYesNo, kDeleteAllAlertID) ==
            FinPIHostAlert::kAnswerNo) {
        return;
    }
    m_task = task;
    // The pass reads m_config, so the window's current values are stored first; m_changed starts
    // empty for this pass's redraw.
    CopyDialogToConfigData(dlg);
    m_changed.clear();
    {
        // Whatever documents and views the pass makes current, the document and view current at Go
        // are current again when this block ends, before the redraw.
        const ViewsKept kept(0);
        OnDoPlugIn(dlg, 0, DoAllDocuments());
    }
    // Set by a copy whose PutTexts succeeded; cleared so the next Go starts without it.
    if (m_redrawNeeded) {
        RedrawChanged();
        m_redrawNeeded = 0;
    }
    if (m_config.closeAfterGo) {
        Dismiss(dlg);
    }
}

void Embrisk::RedrawChanged() {
    const utwobyte current = FXBinding::GetCurrentViriziDocument();
    for (const utwobyte document : m_changed) {
        // A document that cannot be made current is passed over; the current one is skipped here
        // and redrawn last, whether it changed or not.
        if (document != current && FXBinding::SetCurrentViriziDocument(document)) {
            FXBinding::RedrawMusic(&m_workRegion);
        }
    }
    FXBinding::SetCurrentViriziDocument(current);
    FXBinding::RedrawMusic(&m_workRegion);
}

twobyte Embrisk::DoPlugIn(EREGION*, EREGION*) {
    // m_texts holds only the texts gathered for this document's turn.
    m_texts.clear();
    if (m_task == kDelete) {
        // The cache is left unused, as CollectTexts caches only when copying.
        FinPIViriziCache unused;
        CollectTexts(unused);
        return 1;
    }
    const utwobyte target = FXBinding::GetCurrentViriziDocument();
    // When the pass covers every document and more than one is open, the source is not copied into
    // itself; otherwise a source may be its own target.
    if (target == m_source && DoAllDocuments() && FinPIDoc::AreMultipleDocsOpen()) {
        return 1;
    }
    // Checked again for each document, since the source may have closed since Go.
    if (!SourceIsOpen()) {
        return 0;
    }
    FinPIViriziCache* cache = nullptr;
    FinPIViriziCache sourceCache(static_cast<utwobyte>(m_source));
    {
        // The source is read in its own view and numbering; the target and its view come back after.
        const ViewsKept kept(static_cast<utwobyte>(m_source));
        // The texts are read in the view chosen with the source, not whichever view the source
        // shows now; ViewsKept undoes this.
        m_sourceView.MakeCurrentInFinale();
        if (CollectTexts(sourceCache)) {
            cache = &sourceCache;
        }
    }
    // An error left pending by the collect step also stops the copy before anything is written.
    if (!cache || FinPIPendingError::HasError() || !PutTexts(*cache)) {
        return 0;
    }
    m_redrawNeeded = 1;
    return 0;
}

bool Embrisk::Takes(const FinPIPageText& text, CMPER last) const {
    const EmbriskConfig& config = m_config;
    if (config.skipHidden && !text.IsVisible()) {
        return false;
    }
    // A range text is taken when range texts are chosen, it starts on or before the view's last
    // page, and its end is 0 or not before its start.
    if (text.Cmper1() == FinPIPageText::kRangePage) {
        const short start = text.InView(text.startPage);
        const CMPER end = text.LastPage();
        return config.copyMulti && start <= static_cast<short>(last) &&
               (end == 0 || static_cast<short>(end) >= start);
    }
    const short page = text.InView(static_cast<short>(text.Cmper1()));
    // With firstPage 2 and lastPage 0 every page from 2 to the view's last is taken, since a last
    // page below the first sets no upper bound; with lastPage 4, pages 2 to 4.
    return config.copySingle && page <= static_cast<short>(last) && page >= config.firstPage &&
           (config.firstPage > config.lastPage || page <= config.lastPage);
}

bool Embrisk::CollectTexts(FinPIViriziCache& cache) {
    const CMPER last = FinPIPage::LastPageInView();
    FinPIPageText text(FinPIPageText::kRangePage, 0);
    // The walk starts with the range texts stored under page 0, so LoadNext goes on through every
    // text after them.
    tbool found = LoadAtOrAfter(text, FinPIPageText::kRangePage, 0);
    while (found) {
        if (!Takes(text, last)) {
            found = text.LoadNext();
            continue;
        }
        if (m_task == kDelete) {
            // The key is saved so the walk can resume at the same place after the delete.
            const CMPER page = text.Cmper1();
            const twobyte inci = text.Inci();
            if (!text.Delete()) {
                Raise(FinPIDeleteEDataFailed(kDoPlugIn, text.Tag()));
                return false;
            }
            // The walk goes on with the text now at the deleted one's place, or the one after it.
            found = LoadAtOrAfter(text, page, inci);
            continue;
        }
        // A text whose text block could not be read would be copied without its text.
        if (!text.HasText()) {
            Raise(FinPILoadEDataFailed(kDoPlugIn, text.Text().Tag()));
            return false;
        }
        if (!text.CacheThis(cache, 1, 1)) {
            Raise(FinPIAppError(kDoPlugIn, "Unable to cache page text."));
            return false;
        }
        // A range text is recorded with page 0; a one-page text with its page in the source view's
        // numbering.
        const bool multi = text.Cmper1() == FinPIPageText::kRangePage;
        m_texts.push_back(
            {multi ? utwobyte{0} : static_cast<utwobyte>(text.InView(static_cast<short>(text.Cmper1()))),
             text.Inci(), text.LeadingBlanks(), text.MaxLeadingBlanks(), text.MaxLastPage()});
        found = text.LoadNext();
    }
    return true;
}

bool Embrisk::Place(FinPIPageText& text, CMPER lastPage, CMPER targetPage) const {
    const auto last = static_cast<short>(lastPage);
    if (text.Cmper1() == FinPIPageText::kRangePage) {
        const short start = text.InView(text.startPage);
        // A range text starting beyond the target view's last page is dropped unless texts go to a
        // target page; then it starts on the last page, and an end beyond it becomes
        // to-the-last-page.
        if (start > last && !m_config.toTargetPage) {
            return false;
        }
        text.startPage = text.Stored(std::min(start, last));
        if (text.endPage != FinPIPageText::kToLastPage && text.InView(text.endPage) > last) {
            text.endPage = FinPIPageText::kToLastPage;
        }
        return true;
    }
    short page = text.InView(static_cast<short>(text.Cmper1()));
    // With the target view ending on page 5, a text on page 7 goes to the target page; one on page
    // 3 moves there only with putEvery, else stays on 3. Without toTargetPage the page is kept as
    // it is.
    if (m_config.toTargetPage && (m_config.putEvery || page > last)) {
        page = static_cast<short>(targetPage);
    }
    text.startPage = text.Stored(page);
    text.SetLastPage(static_cast<CMPER>(page));
    return true;
}

bool Embrisk::PutTexts(FinPIViriziCache& cache) {
    const CMPER last = FinPIPage::LastPageInView();
    CMPER targetPage = last;
    // A typed target page is clamped to the view: with last page 6, 9 becomes 6 and 0 becomes 1.
    if (!m_config.targetIsLast) {
        targetPage = static_cast<CMPER>(std::clamp<short>(m_config.targetPage, 1, static_cast<short>(last)));
    }
    const bool inPart = FXBinding::GetCurrentPartID() != kScoreView;
    bool changed = false;
    for (const PageAttachedInciInfo& info : m_texts) {
        FinPIPageText source(info.page, info.inci, info.leading, info.maxLeading, info.lastPage);
        EDataID target{};
        short hasTarget = 0;
        if (!source.LoadFromCache(cache, target, hasTarget)) {
            Raise(FinPIAppError(kDoPlugIn, "Unable to load cached page text."));
            return false;
        }
        // Re-bases the cached text's pages to the current view before Place works in its
        // numbering.
        source.SetViewContextCurrent();
        if (!Place(source, last, targetPage)) {
            continue;
        }
        const bool multi = info.page == 0;
        FinPIPageText copy(
            multi ? FinPIPageText::kRangePage : static_cast<CMPER>(source.InView(source.startPage)),
            FinPIViriziData::kNewInci);
        // The third argument is 1 for a range text or in the score, 0 for a one-page text in a
        // part.
        copy.LoadSamePageAttached(source, cache, multi || !inPart ? 1 : 0);
        // A text whose attributes cannot be copied is passed over; the others still go in.
        if (!copy.CopyAttributes(source)) {
            continue;
        }
        // The frame the text block names is a shape of the source document: it comes along, or an equal
        // shape of this document is named instead.
        if (!cache.IsOfCurrentDocument() && !copy.CopyDependentStructs(source, cache, 0)) {
            return false;
        }
        if (!multi) {
            // A one-page copy's start and last page are set to the page it is stored under.
            const short page = copy.InView(static_cast<short>(copy.Cmper1()));
            copy.startPage = copy.Stored(page);
            copy.SetLastPage(static_cast<CMPER>(page));
        }
        const tbool committed =
            !multi && copy.IsVisible() && inPart ? copy.CommitVisibleInCurrentPartOnly() : copy.Commit();
        if (!committed) {
            Raise(FinPISaveEDataFailed(kDoPlugIn, copy.Tag()));
            return false;
        }
        changed = true;
    }
    // The document is recorded once per call, and only if at least one text was committed.
    if (changed) {
        m_changed.push_back(FXBinding::GetCurrentViriziDocument());
    }
    return true;
}
