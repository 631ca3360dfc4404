/*
 * Finds and loads pages of the current view. It locates the page that holds a system or a measure
 * and steps back over blank pages to the last page that counts. It also counts pages across all
 * views and works out where a blank page's music effectively starts. Several walks probe page
 * numbers upward until a load fails, so they depend on the pages being numbered without gaps.
 * GetPageInfoForViews switches the current view for each part and restores it at the end.
 */
#include "FinPIPage.h"

#include <algorithm>

#include "FXBinding.h"
#include "FinPIException.h"
#include "FinPIPageFormatPrefs.h"
#include "FinPIPageText.h"
#include "FinPIStaffSystem.h"
#include "FinPIStaffView.h"

namespace {

// A blank page's music point sits at this position, the largest signed 32-bit value, which marks
// the end of the measure.
constexpr fourbyte kEndOfMeasure = 0x7FFFFFFF;

}  // namespace

FinPIPage::FinPIPage(CMPER page) : FinPIOtherTemplate(page, 0) {
    // A kNoPage object stays unloaded, ready for LoadPrevPage or LoadCmper.
    if (page != kNoPage && !Load()) {
        Raise(FinPILoadEDataFailed("FinPIPage::FinPIPage", Tag()));
    }
}

FinPIPage::FinPIPage(CMPER system, tbool updateLayout) : FinPIPage(SearchForSystem(system, updateLayout)) {}

CMPER FinPIPage::SearchForSystem(CMPER system, tbool updateLayout) {
    if (updateLayout) {
        FXBinding::UpdateLayout(1);
    }
    const FinPIPendingError::Watch error;
    CMPER found = kNoPage;
    // Example: page 1 starts at system 1, page 2 at system 4, page 3 is blank (-1) and page 4
    // starts at system 7. For system 5 the found page becomes 1, then 2; page 3 is skipped, and
    // page 4 stops the walk, giving 2.
    for (CMPER number = 1; number < kNoPage; ++number) {
        const FinPIPage page(number);
        if (!page.IsLoaded() || page.firstSystem > static_cast<twobyte>(system)) {
            break;
        }
        if (!page.IsBlank()) {
            found = number;
        }
    }
    // The page that ended the walk did not load; that is how the walk ends, not a failure. An error that
    // was pending before the walk is not this walk's to discard.
    if (error.Parked()) {
        FinPIPendingError::Discard();
    }
    return found;
}

tbool FinPIPage::LoadForMeas(twobyte meas, tbool updateLayout) {
    const FinPIStaffSystem system(meas, updateLayout, 1);
    if (!system.IsLoaded()) {
        return 0;
    }
    // The layout was already updated by the system load when asked, so it is not updated again.
    const CMPER page = SearchForSystem(system.Cmper1(), 0);
    return page != kNoPage && LoadCmper(page, 0);
}

void FinPIPage::Unload() {
    SetCmper1(kNoPage);
    Init(0);
}

tbool FinPIPage::LoadPrevPage(CMPER page) {
    CMPER below = page;
    for (;;) {
        // Each failure unloads, so the object ends as kNoPage.
        if (!LoadPrevCmper1(below)) {
            Unload();
            return 0;
        }
        if (!IsBlank()) {
            return 1;
        }
        // A blank page counts only right after a page that counts.
        const CMPER blank = Cmper1();
        // Recursion depth grows with the length of a run of blank pages. Example: page 1 has music
        // and pages 2 and 3 are blank. Page 3 asks for page 2, which asks for page 1. Each blank
        // page sits right above a page that counts, so page 3 is returned.
        FinPIPage before;
        if (!before.LoadPrevPage(blank)) {
            Unload();
            return 0;
        }
        if (before.Cmper1() + 1 >= blank) {
            return 1;
        }
        below = static_cast<CMPER>(blank - 1);
    }
}

CMPER FinPIPage::LastPageInView() {
    FinPIPage page;
    return page.LoadPrevPage(kNoPage) ? page.Cmper1() : 0;
}

// No page counts, so no record is deleted.
void FinPIPage::DeleteOrphans() {
    const CMPER last = LastPageInView();
    if (last == 0) {
        return;
    }
    for (;;) {
        FinPIPage page;
        // Repeatedly takes the highest-numbered page record and stops at the first one within the
        // view or the first failed delete.
        if (!page.LoadPrevCmper1(kNoPage) || page.Cmper1() <= last || !page.Delete()) {
            return;
        }
    }
}

void FinPIPage::GetPageInfoForViews(short& lastPage, short& leadingBlanks, short& maxLeadingBlanks) {
    lastPage = 0;
    leadingBlanks = 0;
    maxLeadingBlanks = 0;
    const FinPIStaffView remembered;
    FinPIPartView view;
    // Init(-1) places the view before the first, so LoadNext visits every view.
    view.Init(-1);
    while (view.LoadNext()) {
        // LastPageInView and CountLeadingBlankPages read the current view, so each view is made
        // current first; the remembered one is restored after the loop.
        view.MakeCurrentInFinale();
        lastPage = std::max(lastPage, static_cast<short>(LastPageInView()));
        const short blanks = view.CountLeadingBlankPages();
        maxLeadingBlanks = std::max(maxLeadingBlanks, blanks);
        if (view.PartID() == remembered.PartID()) {
            leadingBlanks = blanks;
        }
    }
    remembered.MakeCurrentInFinale();
}

twobyte FinPIPage::NextSystemNum() const {
    FinPIStaffSystem last;
    // Passing kNoSystem loads the last system; its successor is the fallback when no later page
    // has music.
    twobyte result =
        last.LoadPrevCmper1(FinPIStaffSystem::kNoSystem) ? static_cast<twobyte>(last.Cmper1() + 1) : -1;
    FinPIPage next;
    // The walk stops at kNoPage, at a wrap to 0, or at the first page that fails to load.
    for (CMPER number = static_cast<CMPER>(Cmper1() + 1); number != kNoPage && number != 0; ++number) {
        if (!next.LoadCmper(number, 0)) {
            break;
        }
        if (next.firstSystem > 0) {
            result = next.firstSystem;
            break;
        }
    }
    return result;
}

twobyte FinPIPage::EffectiveFirstSystemNum() const {
    if (!IsBlank()) {
        return firstSystem;
    }
    const twobyte next = NextSystemNum();
    // Example: a blank page followed by a page starting at system 7 gives 6. A next system of 2 or
    // below, or -1 without systems, gives 1.
    return next < 3 ? 1 : static_cast<twobyte>(next - 1);
}

tbool FinPIPage::EffectiveFirstMusicPoint(EMUSICPOINT& point) const {
    FinPIStaffSystem system;
    if (!system.LoadCmper(static_cast<CMPER>(EffectiveFirstSystemNum()), 0)) {
        return 0;
    }
    point.instrumentList = system.IUList();
    point.slot = 1;
    point.measure = system.firstMeasure;
    point.position = IsBlank() ? kEndOfMeasure : 0;
    return 1;
}

tbool FinPIPage::AreSystemsScalable() const {
    if (IsBlank()) {
        return 1;
    }
    const twobyte end = NextSystemNum();
    FinPIStaffSystem system;
    for (twobyte number = firstSystem; number < end; ++number) {
        // A system that fails to load ends the check with true.
        if (!system.LoadCmper(static_cast<CMPER>(number), 0)) {
            return 1;
        }
        if (system.EffectivePercent() != kFullSize &&
            !(system.flags & FinPIStaffSystem::kScaleHorizontalMargins)) {
            return 0;
        }
    }
    return 1;
}

tbool FinPIPage::InitForNewBlankPage(CMPER page) {
    FinPIPageFormatPrefs format(FinPIPageFormatPrefs::kScoreFormat);
    // The format loads before anything is changed, so a failure leaves the record as it was.
    if (!format.Load()) {
        return 0;
    }
    SetCmper1(page);
    Init(0);
    format.UpdateToPage(*this);
    // -1 makes the new page blank.
    firstSystem = -1;
    return 1;
}

void FinPIPage::ScalePageAttachedItemsForPage(short fromPage, short toPage, long double factor, CMPER page) {
    // kNewInci places the object before the page's first text, so LoadNextInci visits each one.
    FinPIPageText text(page, FinPIViriziData::kNewInci);
    while (text.LoadNextInci()) {
        // Texts stored under their own page are all scaled; range texts only when their range
        // meets fromPage..toPage in this view.
        if (page != FinPIPageText::kRangePage || text.IsInPageRangeOnThisView(fromPage, toPage)) {
            text.ScaleByPercent(factor);
        }
        // Every visited text is committed, scaled or not. A text that moves lowers its instance,
        // so the walk goes on with the text that followed. A failed commit is parked and the loop
        // continues.
        if (!text.Commit()) {
            Raise(FinPISaveEDataFailed("FinPIPage::ScalePageAttachedItems", text.Tag()));
        }
    }
}
