// A page of the current view ('SOPS', {page, 0}): its size, margins, reduction and the first staff
// system on it (below 1 for a blank page). Pages are numbered 1, 2, ... without gaps. Lengths are EVPU.
#pragma once

#include "FXRecords.h"
#include "FinPIOtherTemplate.h"

class FinPIPage : public FinPIOtherTemplate<EDTPageSpec, EDTPageSpec_TAG, EDTPageSpec_VERSION> {
public:
    static constexpr CMPER kNoPage = 0xFFFF;
    // The dimensions and margins are already scaled by the reduction percent.
    static constexpr utwobyte kHoldMargins = 0x0002;
    static constexpr twobyte kFullSize = 100;

    // Loads the page unless it is kNoPage; a failed load is parked.
    explicit FinPIPage(CMPER page = kNoPage);
    // The page that holds a staff system.
    FinPIPage(CMPER system, tbool updateLayout);

    // A page without music: its first system is below 1.
    tbool IsBlank() const { return firstSystem < 1; }

    // The page whose systems include system, kNoPage when none does. Clears the pending error that
    // the end of the walk leaves.
    static CMPER SearchForSystem(CMPER system, tbool updateLayout);
    // Loads the page that holds a measure.
    tbool LoadForMeas(twobyte meas, tbool updateLayout);
    // Loads the nearest page below page (kNoPage: from the end) that has music or is a blank page
    // following one without a gap. Without one the page is kNoPage, cleared, and the result false.
    tbool LoadPrevPage(CMPER page);
    // The number of the last page of the current view, 0 when it has none.
    static CMPER LastPageInView();
    // Deletes the page records beyond the last page of the current view; nothing when the view has no
    // last page.
    static void DeleteOrphans();
    // Over the score and every linked part: the largest last page, the leading blank pages of the view
    // current at the call and the largest number of leading blank pages. The current view is the same after.
    static void GetPageInfoForViews(short& lastPage, short& leadingBlanks, short& maxLeadingBlanks);

    // The first system of the next page with music; without one, the system after the last, -1 when
    // there are no systems.
    twobyte NextSystemNum() const;
    // The first system, or for a blank page the last system before the next page with music (1 at least).
    twobyte EffectiveFirstSystemNum() const;
    // The start of the page's first system, or for a blank page the end of the measure before it.
    tbool EffectiveFirstMusicPoint(EMUSICPOINT& point) const;
    // Whether every system of the page can be scaled with it: at full size or scaling its margins.
    tbool AreSystemsScalable() const;

    // Sets the record up as a new blank page of that number from the score's page format; false (the
    // record unchanged) when the page format does not load. Not committed.
    tbool InitForNewBlankPage(CMPER page);

    // Resizing: these change this copy of the record only; the caller commits it. The systems and page
    // texts they scale are committed as they go.
    //
    // Scales size and margins by the reduction percent and marks the margins held.
    void ConvertToHoldMarginPercentage();
    void ScaleMargins(long double factor);
    void ScaleSystems(long double factor) const;
    // Scales the page to the new width, the printable height and the horizontal margins with it, and the
    // reduction or the systems and page texts with it. A new height at the same width moves only the
    // bottom margin. Without scaleTexts the page texts stay as they are: they are shared by every view, and
    // a run over several views scales them with the first only.
    void ScaleToSize(long newWidth, long newHeight, short scaleBottom, short scaleReduction,
                     short scaleTexts = 1);
    // Places the printable area on a page of the new size by the given margins (mirrored on even pages
    // unless sameOnAllPages), scaling it and the systems by systemFactor and the reduction by
    // reductionFactor; the page texts as ScaleToSize does.
    void ShiftToSize(long newWidth, long newHeight, short sameOnAllPages, short horizMargin, short setTop,
                     short topMargin, long double systemFactor, long double reductionFactor,
                     short scaleTexts = 1);
    // Scales the page texts stored under page (0: those on a range of pages that meets fromPage..toPage in
    // this view) and commits every text it visits.
    static void ScalePageAttachedItemsForPage(short fromPage, short toPage, long double factor, CMPER page);

private:
    // Forgets the record: number kNoPage, cleared.
    void Unload();
};
