/*
 * Load reads the three tie records and the word at +48 of the size preferences into sizeValue.
 * Commit writes the three records, then reloads the size preferences and sets only that word.
 */
#include "FinPITiePrefs.h"

#include "FinPIDocSwitch.h"
#include "FinPIStructWords.h"

namespace {
constexpr std::size_t kTieSizeOffset = 48;
}

tbool FinPITiePrefs::Load() {
    FinPISizePrefs sizes;
    if (!m_ties.LoadPrefNum(0) || !m_placements.LoadPrefNum(0) || !m_contours.LoadPrefNum(0) ||
        !sizes.Load()) {
        return 0;
    }
    sizeValue = GetStructWord<kTieSizeOffset>(static_cast<EDTSizePrefs&>(sizes));
    TakeCurrentDocument();
    return 1;
}

tbool FinPITiePrefs::Commit() {
    const FinPIDocSwitch here(DocumentID());
    // Stops at the first failure, leaving later records and the size word unwritten.
    if (!here.Reached() || !m_ties.Commit() || !m_placements.Commit() || !m_contours.Commit()) {
        return 0;
    }
    FinPISizePrefs sizes;
    if (!sizes.Load()) {
        return 0;
    }
    SetStructWord<kTieSizeOffset>(static_cast<EDTSizePrefs&>(sizes), sizeValue);
    return sizes.Commit();
}
