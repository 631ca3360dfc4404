/*
 * Resizes and shifts the pages of a document range and can move margins for creep. DoPlugIn
 * refuses a signature that ends before it starts, then ProcessDocumentPages resolves the range
 * through GetPageRange and runs ProcessPage on each page under a progress bar. Along the way it
 * gathers each page's scale factor, and at the end it scales page-attached items by the common
 * factor. ProcessPage either scales or shifts the page to size, can update the score page format,
 * applies creep through MoveForCreep and GetSignatureOffset, and then commits the page. The two
 * questions asked during a run are kept in member flags that ForgetAnswers clears; a refusal, a
 * stop or a failure sets m_cancelled.
 */
#include "Corvaly.h"

#include <cstdio>
#include <cstdlib>

#include "FXBinding.h"
#include "FinPIAlert.h"
#include "FinPIException.h"
#include "FinPIMassEditProgress.h"
#include "FinPIPage.h"
#include "FinPIPageRound.h"
#include "FinPIPageSize.h"
#include "FinPIRound.h"
#include "FinPIUniStringUtil.h"
#include "FinPIUtil.h"
#include "FinPIUtilDocument.h"

namespace {

constexpr const eUniChar16* kVersionText = u"4.04";
constexpr const char* kProcessPage = "Corvaly::ProcessPage";
constexpr const char* kDoPlugIn = "Corvaly::DoPlugIn";
constexpr long double kPercent = 100.0L;
constexpr twobyte kMarginDefault = 216;
constexpr short kStandardSize = 1;
// Room for " 32767-32767" and its terminator.
constexpr int kRangeTextUnits = 16;
// Creep is kept in EFIX: 64 to the EVPU, rounded to the nearer EVPU.
constexpr long kEfixPerEvpu = 64;
constexpr twobyte kScoreView = 0;

// The last page of the current view, 1 when it has none.
unsigned short LastPage() {
    const CMPER last = FinPIPage::LastPageInView();
    // When the view reports no last page (0), 1 is used.
    return last == 0 ? 1 : static_cast<unsigned short>(last);
}

// Page 1's size and margins for a record made from nothing, else the first standard size and margins of
// 216 EVPU. Nothing is parked when no page loads.
CorvalyConfig::PageDefaults PageDefaults() {
    CorvalyConfig::PageDefaults defaults{static_cast<fourbyte>(FinPIPageSize::NarrowDimension(kStandardSize)),
                                         static_cast<fourbyte>(FinPIPageSize::WideDimension(kStandardSize)),
                                         kMarginDefault, kMarginDefault, 1};
    // Without a current document, the standard size and margins are returned with lastPage 1.
    if (FXBinding::GetCurrentViriziDocument() == 0) {
        return defaults;
    }
    FinPIPage page;
    page.SetCmper1(1);
    // If page 1 does not load, the size and margins stay at their defaults, but lastPage is still
    // read from the view.
    if (page.Load()) {
        defaults.width = page.width;
        defaults.height = page.height;
        defaults.leftMargin = page.leftMargin;
        // The top margin is stored as its absolute value.
        defaults.topMargin = static_cast<twobyte>(std::abs(page.topMargin));
    }
    defaults.lastPage = static_cast<twobyte>(LastPage());
    return defaults;
}

twobyte Ask(FinPI* owner, long strID) {
    return FinPIAlert::AlertStrIDCheckAgain(owner, FinPIHostAlert::kYesNo, strID);
}

}  // namespace

FINPI_BUNDLE_ENTRY_POINTS(Corvaly)

Corvaly::Corvaly(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name)
    : FinPISettingsHolder(window, dialogId, menuIndex, name, kVersionText),
      m_currentPageCaption{},
      m_currentPage(0),
      m_allPagesCaption{},
      m_lastPage(0),
      m_partsExist(0),
      m_lengthValues("Corvaly::EditBoxValueHolder"),
      m_numberValues("Corvaly::EditBoxValueHolder"),
      m_askedReduction(0),
      m_reductionAnswer(0),
      m_askedSystems(0),
      m_scaleTexts(true),
      m_pageFormat(FinPIPageFormatPrefs::kScoreFormat),
      m_pageFormatValue(0),
      m_name(name) {}

void Corvaly::ReadConfig() {
    const long stored = GetSettings(PlugInName());
    // Only when GetSettings returns less than 1 are the page defaults read from the document;
    // otherwise Complete is given an empty PageDefaults.
    m_config.Complete(stored, stored < 1 ? PageDefaults() : CorvalyConfig::PageDefaults{});
}

void Corvaly::WriteConfig() {
    PutSettings(PlugInName());
}

tbool Corvaly::ResetAlerts() const {
    tbool kept = FinPIModeless::ResetAlerts();
    // Each of the three stored answers is deleted even after one deletion fails; any failure makes
    // the result 0.
    for (const long id : {kUnheldReductionAlertID, kUnscalableSystemsAlertID, kMixedFactorsAlertID}) {
        if (!FinPIUtil::QLFX_DeleteSettings(FinPIAlert::kStoreCode, static_cast<short>(id),
                                            FinPIAlert::kStoreName)) {
            kept = 0;
        }
    }
    return kept;
}

const eUniChar16* Corvaly::PlugInName() const {
    static const eUniChar16 kEmpty[] = {0};
    // A missing name reads as an empty string.
    return m_name.Ptr() ? m_name.Ptr() : kEmpty;
}

void Corvaly::GetUndoString(eUniChar16* buf, ufourbyte len, const EREGION&, long) const {
    if (!buf || len == 0) {
        return;
    }
    EffectiveInstanceName(buf, len, 0);
    const ufourbyte used = FinPIUniStringUtil::UniChar_strlen(buf);
    short from = 0;
    short to = 0;
    GetPageRange(from, to);
    // The range is added only when at least 3 units are free after the name and the range is not
    // empty. Example: with the name "Corvaly" and pages 2 to 5, the result is "Corvaly 2-5"; with
    // pages 4 to 4, it is "Corvaly 4".
    if (used + 3 <= len && from >= 1 && from <= to) {
        char range[kRangeTextUnits];
        if (from == to) {
            std::snprintf(range, sizeof range, " %d", from);
        } else {
            std::snprintf(range, sizeof range, " %d-%d", from, to);
        }
        // The length limit leaves room for the terminator, so a long range is cut off rather than
        // overflowing.
        FinPIUniStringUtil::UniChar_strncat(buf, range, len - used - 1);
    }
    // The last unit is set to the terminator in every case, even when the name alone filled the
    // buffer.
    buf[len - 1] = 0;
}

void Corvaly::GetPageRange(short& from, short& to) const {
    const short last = static_cast<short>(LastPage());
    switch (m_config.range) {
        case CorvalyConfig::kCurrentPage: {
            const short shown = FinPIUtil::QLFX_GetCurrentPage();
            // A current page of 0 or less counts as page 1.
            from = shown > 0 ? shown : 1;
            to = from;
            return;
        }
        case CorvalyConfig::kAllPages:
        case CorvalyConfig::kAllParts:
        case CorvalyConfig::kAllDocuments:
            from = 1;
            to = last;
            return;
        case CorvalyConfig::kFromTo:
            // Both ends are clamped to 1..last; when from then lies past to, the range is empty.
            from = m_config.fromPage > 1 ? m_config.fromPage : 1;
            to = m_config.toPage < last ? m_config.toPage : last;
            return;
        // An unknown range leaves the caller's values; ProcessDocumentPages passes 1 and 0 in, so
        // nothing runs.
        default:
            return;
    }
}

tbool Corvaly::HasValidSignature() const {
    // The order of the two pages matters only when creep and a from-to signature are both on.
    return !m_config.creep || !m_config.signatureFromTo || m_config.toPage >= m_config.fromPage;
}

twobyte Corvaly::DoPlugIn(EREGION*, EREGION*) {
    // A signature that ends before it starts has no sheets: refused before any page changes.
    if (!HasValidSignature()) {
        Raise(FinPIAppError(kDoPlugIn, "The last page of the signature lies before its first page."));
        return 0;
    }
    return ProcessDocumentPages();
}

tbool Corvaly::ProcessDocumentPages() {
    short from = 1;
    short to = 0;
    GetPageRange(from, to);
    if (to < from) {
        // An empty range counts as success and changes nothing.
        return 1;
    }
    const unsigned short last = LastPage();
    // Page texts are one record for every view: a run over the score and its parts scales them with the
    // score's pages only.
    m_scaleTexts = m_config.range != CorvalyConfig::kAllParts || FXBinding::GetCurrentPartID() == kScoreView;
    if (m_config.updatePageFormat) {
        m_pageFormat.LoadPageFormatFor(FinPIPageFormatPrefs::kScoreFormat);
        m_pageFormatValue = m_pageFormat.miscValue2;
    }
    // Each page of the range advances the bar by one step, even one that lies outside 1..last and
    // is skipped.
    FinPIMassEditProgress progress(nullptr, to - from + 1);
    long double common = 0.0L;
    bool mixed = false;
    bool completed = true;
    for (long page = from; page <= to; ++page) {
        if (page >= 1 && page <= last) {
            long double factor = 0.0L;
            if (!ProcessPage(static_cast<unsigned short>(page), last, factor)) {
                completed = false;
                break;
            }
            // The first nonzero factor becomes the common one, and any later nonzero factor that
            // differs from it marks the run as mixed. Example: factors 1.2, 0 and 1.5 give a
            // common factor of 1.2 with mixed true.
            if (factor != 0.0L && common == 0.0L) {
                common = factor;
            } else if (factor != 0.0L && factor != common) {
                mixed = true;
            }
        }
        if (!progress.Show(1, 0, 0, 0)) {
            // The user stopped the run: nothing of it is kept.
            m_cancelled = 1;
            completed = false;
            break;
        }
    }
    progress.End(completed ? 0 : 1);
    if (!completed) {
        return 0;
    }
    // Attached items are scaled only when texts are scaled and the common factor is neither 0 nor
    // 1; for mixed factors the user must answer yes.
    if (m_scaleTexts && common != 0.0L && common != 1.0L &&
        (!mixed || Ask(this, kMixedFactorsAlertID) == FinPIHostAlert::kAnswerYes)) {
        FinPIPage::ScalePageAttachedItemsForPage(from, to, common, 0);
    }
    // The page format is committed once, after every page has been done.
    if (m_config.updatePageFormat && !m_pageFormat.Commit()) {
        Raise(FinPISaveEDataFailed("Corvaly::ProcessDocumentPages", m_pageFormat.Format().Tag()));
    }
    return 1;
}

tbool Corvaly::PageFailed() {
    // When HandleException returns 0, the error does not stop the run and the page counts as done.
    if (HandleException() == 0) {
        return 1;
    }
    // The pages done before stay in the edit, which is cancelled: the document is as it was.
    m_cancelled = 1;
    return 0;
}

tbool Corvaly::MayConvertReduction() {
    // The question is asked once per run, and the same answer is used for every later reduced
    // page.
    if (!m_askedReduction) {
        m_reductionAnswer = Ask(this, kUnheldReductionAlertID);
        m_askedReduction = 1;
    }
    return m_reductionAnswer == FinPIHostAlert::kAnswerYes;
}

tbool Corvaly::MayScaleSystems(const FinPIPage& page) {
    // Pages whose systems can be scaled never ask the question.
    if (m_askedSystems || page.AreSystemsScalable()) {
        return 1;
    }
    if (Ask(this, kUnscalableSystemsAlertID) == FinPIHostAlert::kAnswerNo) {
        // Nothing of the run is kept: the document's edit is cancelled and no other is started.
        m_cancelled = 1;
        return 0;
    }
    // Any answer but no is remembered, so later pages in the run do not ask again.
    m_askedSystems = 1;
    return 1;
}

tbool Corvaly::ProcessPage(unsigned short number, unsigned short pageCount, long double& factor) {
    factor = 0.0L;
    FinPIPage page(number);
    if (FinPIPendingError::HasError()) {
        return PageFailed();
    }
    // A reduced page without held margins is skipped when the user refuses the conversion, but the
    // run goes on with a factor of 0 for that page.
    if (page.percent != FinPIPage::kFullSize && (page.flags & FinPIPage::kHoldMargins) == 0) {
        if (!MayConvertReduction()) {
            return 1;
        }
        page.ConvertToHoldMarginPercentage();
    }
    const CorvalyConfig& config = m_config;
    if (config.mode == CorvalyConfig::kScale) {
        if (config.useNewSize) {
            if (!config.scaleReductionOnly && !MayScaleSystems(page)) {
                return 0;
            }
            // The factor is new width over old width: 2000 over 1000 gives 2. A page of width 0
            // gives 0, which later counts as no factor.
            factor = page.width != 0 ? static_cast<long double>(config.newWidth) / page.width : 0.0L;
            page.ScaleToSize(config.newWidth, config.newHeight, static_cast<short>(config.scaleBottom),
                             static_cast<short>(config.scaleReductionOnly), m_scaleTexts ? 1 : 0);
        }
    } else {
        const long width = config.useNewSize ? long{config.newWidth} : long{page.width};
        const long height = config.useNewSize ? long{config.newHeight} : long{page.height};
        // The factors are percentages: 80 gives 0.8, and an option that is off gives 1.
        const long double systems = config.scaleSystems ? config.systemFactor / kPercent : 1.0L;
        const long double reduction = config.scaleReduction ? config.reductionFactor / kPercent : 1.0L;
        // The question is asked only when systems are actually scaled, that is when the factor is
        // not 1.
        if (systems != 1.0L && !MayScaleSystems(page)) {
            return 0;
        }
        factor = systems;
        page.ShiftToSize(width, height, static_cast<short>(config.sameMargins), config.horizMargin,
                         static_cast<short>(config.setTopMargin), config.topMargin, systems, reduction,
                         m_scaleTexts ? 1 : 0);
    }
    if (config.updatePageFormat) {
        // The score format's value is multiplied by this page's factor, rounded, and saturated to
        // fit in 16 bits.
        m_pageFormat.UpdateFromPage(page, config.sameMargins == 0 ? 1 : 0,
                                    FinPIRound::Saturate16(FinPIPageRound(m_pageFormatValue * factor)));
    }
    if (config.creep) {
        MoveForCreep(page, pageCount);
    }
    // Errors raised by the edits above stop the page before anything is committed.
    if (FinPIPendingError::HasError()) {
        return PageFailed();
    }
    if (!page.Commit()) {
        Raise(FinPISaveEDataFailed(kProcessPage, page.Tag()));
        // A failed commit is raised first, so PageFailed has an error to handle.
        return PageFailed();
    }
    return 1;
}

void Corvaly::MoveForCreep(FinPIPage& page, unsigned short pageCount) const {
    short recto = 0;
    const short offset = GetSignatureOffset(page.Cmper1(), pageCount, recto);
    const bool shift = m_config.creepOuterOnly == 0;
    if (recto) {
        // The right margin is the outer one: it grows, and the contents move left with it.
        page.rightMargin = static_cast<twobyte>(page.rightMargin - offset);
        if (shift) {
            page.leftMargin = static_cast<twobyte>(page.leftMargin - offset);
        }
    } else {
        // On a left-hand page the left margin is the outer one and grows by the offset.
        page.leftMargin = static_cast<twobyte>(page.leftMargin + offset);
        if (shift) {
            page.rightMargin = static_cast<twobyte>(page.rightMargin + offset);
        }
    }
}

short Corvaly::GetSignatureOffset(unsigned short page, unsigned short pageCount, short& recto) const {
    long size = 0;
    long index = 0;
    if (m_config.signatureFromTo) {
        // The signature's size is its page count rounded up to a multiple of 4: pages 1 to 6 give
        // (5 + 4) / 4 * 4 = 8.
        size = (m_config.toPage - m_config.fromPage + 4) / 4 * 4;
        if (size <= 0) {
            recto = 1;
            return 0;
        }
        long start = m_config.fromPage;
        // Steps back by whole signatures until start is not after the page, so pages outside the
        // signature repeat its pattern. Example: from page 5 with a size of 8, page 2 gives start
        // -3 and index 5.
        while (start > page) {
            start -= size;
        }
        index = (page - start) % size;
    } else {
        // Without a signature the whole document is one signature: 10 pages give 12.
        size = (pageCount + 3L) / 4 * 4;
        index = page - 1L;
    }
    // Even indexes are right-hand pages, so page 1 (index 0) is recto.
    recto = index % 2 == 0 ? 1 : 0;
    // Sheets are counted from the outside in: with a size of 8, indexes 0 and 1 are sheet 0, 2 to
    // 5 are sheet 1, and 6 and 7 are sheet 0 again.
    const long sheet = index < size / 2 ? index / 2 : (size - index - 1) / 2;
    long creep = 0;
    // With noOutermostCreep, sheet 0 gets no creep and each inner sheet gets the amount of the
    // sheet outside it.
    if (!m_config.noOutermostCreep) {
        creep = m_config.firstCreep + sheet * m_config.creepPerSheet;
    } else if (sheet > 0) {
        creep = m_config.firstCreep + (sheet - 1) * m_config.creepPerSheet;
    }
    // Rounds EFIX to the nearer EVPU: 100 EFIX gives (100 + 32) / 64 = 2.
    return static_cast<short>((creep + kEfixPerEvpu / 2) / kEfixPerEvpu);
}

void Corvaly::ForgetAnswers() {
    // Clearing the flags makes the next run ask both questions again.
    m_askedReduction = 0;
    m_reductionAnswer = 0;
    m_askedSystems = 0;
}
