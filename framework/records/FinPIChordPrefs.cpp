/*
 * Load reads the chord preference record and four words of the document preferences into the
 * block. Commit switches the host to the block's document and commits the chord record. From host
 * version word 0x0800 on, it also reloads the document preferences, sets those four words and
 * commits them. Reloading keeps the document's other preference fields as they are.
 */
#include "FinPIChordPrefs.h"

#include "FinPIDocSwitch.h"
#include "FinPIHostVersion.h"
#include "FinPIMiscDocPrefs.h"
#include "FinPIStructWords.h"

namespace {
// Before this host version word only the chord preference record is written.
constexpr utwobyte kSharedRecordsVersionWord = 0x0800;
}  // namespace

tbool FinPIChordPrefs::Load() {
    FinPIMiscDocPrefs misc;
    if (!m_chords.LoadPrefNum(0) || !misc.Load()) {
        return 0;
    }
    TakeCurrentDocument();
    const EDTMiscDocPrefs& values = misc;
    misc92 = GetStructWord<92>(values);
    misc94 = GetStructWord<94>(values);
    misc96 = GetStructWord<96>(values);
    misc100 = GetStructWord<100>(values);
    return 1;
}

tbool FinPIChordPrefs::Commit() {
    const FinPIDocSwitch here(DocumentID());
    if (!here.Reached() || !m_chords.Commit()) {
        return 0;
    }
    if (FinPIHostVersion::Word() < kSharedRecordsVersionWord) {
        return 1;
    }
    FinPIMiscDocPrefs misc;
    if (!misc.Load()) {
        return 0;
    }
    EDTMiscDocPrefs& values = misc;
    SetStructWord<92>(values, misc92);
    SetStructWord<94>(values, misc94);
    SetStructWord<96>(values, misc96);
    SetStructWord<100>(values, misc100);
    return misc.Commit();
}
