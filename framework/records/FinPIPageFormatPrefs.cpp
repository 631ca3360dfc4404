/*
 * Moves one page format between the host and the pseudo record, and between a page-format record
 * and a page record. Load and Commit handle the format record whole, plus three loose words of the
 * distance and document preferences. The offsets of those words depend on whether the format
 * number is the parts' one (1). UpdateToPage and UpdateFromPage copy size, scaling and margins,
 * using the even-page margin set for an even-numbered page when facing pages are on.
 */
#include "FinPIPageFormatPrefs.h"

#include "FinPIDocSwitch.h"
#include "FinPIMiscDocPrefs.h"
#include "FinPIStructWords.h"

namespace {

// The page's size and margins are already scaled by its reduction: set on a reduced page, clear at full
// size, as a page rescaled to full size clears it.
constexpr utwobyte kHoldMarginsFlag = 0x0002;
// Scaling in percent; 100 is a full-size page.
constexpr twobyte kFullSize = 100;

bool IsEvenPage(const FinPIPageRecord& page) {
    // Pages are numbered by Cmper1: page 2 is even, page 3 is odd.
    return page.Cmper1() % 2 == 0;
}

// The three values: the parts' format and the score's format keep them in different words.
template <std::size_t kDistance, std::size_t kMisc1, std::size_t kMisc2>
void ReadValues(FinPIPseudoPageFormatPrefs& values, const EDTDistancePrefs& distances,
                const EDTMiscDocPrefs& misc) {
    values.distanceValue = GetStructWord<kDistance>(distances);
    values.miscValue1 = GetStructWord<kMisc1>(misc);
    values.miscValue2 = GetStructWord<kMisc2>(misc);
}

template <std::size_t kDistance, std::size_t kMisc1, std::size_t kMisc2>
void WriteValues(const FinPIPseudoPageFormatPrefs& values, EDTDistancePrefs& distances,
                 EDTMiscDocPrefs& misc) {
    SetStructWord<kDistance>(distances, values.distanceValue);
    SetStructWord<kMisc1>(misc, values.miscValue1);
    SetStructWord<kMisc2>(misc, values.miscValue2);
}

}  // namespace

tbool FinPIPageFormatPrefs::Load() {
    FinPIDistancePrefs distances;
    FinPIMiscDocPrefs misc;
    // The format record loads under its own Cmper1 as the preference number, before the two shared
    // records.
    if (!m_format.LoadPrefNum(static_cast<short>(m_format.Cmper1())) || !distances.Load() || !misc.Load()) {
        return 0;
    }
    TakeCurrentDocument();
    if (m_format.Cmper1() == kPartsFormat) {
        // The arguments are byte offsets. Parts read 'pfDP' +72 and 'pfMS' +70 and +72; any other
        // number reads +74, +74 and +76.
        ReadValues<72, 70, 72>(*this, distances, misc);
    } else {
        ReadValues<74, 74, 76>(*this, distances, misc);
    }
    return 1;
}

tbool FinPIPageFormatPrefs::LoadPageFormatFor(short number) {
    m_format.SetCmper1(static_cast<CMPER>(number));
    m_format.Init(0);
    return Load();
}

tbool FinPIPageFormatPrefs::Commit() {
    const FinPIDocSwitch here(DocumentID());
    FinPIDistancePrefs distances;
    FinPIMiscDocPrefs misc;
    // The format record is committed before the shared records are loaded, so a later failure
    // leaves it written.
    if (!here.Reached() || !m_format.Commit() || !distances.Load() || !misc.Load()) {
        return 0;
    }
    if (m_format.Cmper1() == kPartsFormat) {
        WriteValues<72, 70, 72>(*this, distances, misc);
    } else {
        WriteValues<74, 74, 76>(*this, distances, misc);
    }
    return distances.Commit() && misc.Commit();
}

void FinPIPageFormatPrefs::UpdateToPage(FinPIPageRecord& page) const {
    const EDTPageFormatPrefs& format = m_format;
    page.height = format.pageHeight;
    page.width = format.pageWidth;
    page.percent = format.pageScaling;
    // With facing pages off, every page takes the odd-page margins.
    const bool even = format.facingPages != 0 && IsEvenPage(page);
    page.topMargin = even ? format.evenTopMargin : format.topMargin;
    page.leftMargin = even ? format.evenLeftMargin : format.leftMargin;
    page.bottomMargin = even ? format.evenBottomMargin : format.bottomMargin;
    page.rightMargin = even ? format.evenRightMargin : format.rightMargin;
    // For example, a scaling of 85 sets 0x0002 and a scaling of 100 clears it; all other flag bits
    // are kept.
    page.flags = static_cast<utwobyte>(format.pageScaling == kFullSize ? page.flags & ~kHoldMarginsFlag
                                                                       : page.flags | kHoldMarginsFlag);
}

void FinPIPageFormatPrefs::UpdateFromPage(const FinPIPageRecord& page, short facingPages, short value) {
    EDTPageFormatPrefs& format = m_format;
    format.pageHeight = page.height;
    format.pageWidth = page.width;
    format.pageScaling = page.percent;
    // The facingPages argument picks the margin set here, and then replaces the format's own
    // setting.
    if (facingPages != 0 && IsEvenPage(page)) {
        format.evenTopMargin = page.topMargin;
        format.evenLeftMargin = page.leftMargin;
        format.evenBottomMargin = page.bottomMargin;
        format.evenRightMargin = page.rightMargin;
    } else {
        format.topMargin = page.topMargin;
        format.leftMargin = page.leftMargin;
        format.bottomMargin = page.bottomMargin;
        format.rightMargin = page.rightMargin;
    }
    format.facingPages = facingPages;
    // A value of 0 keeps the current third value.
    if (value != 0) {
        miscValue2 = value;
    }
}
