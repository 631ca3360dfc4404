/*
 * Builds the fixture's helpers: the default settings record as a table of byte offsets and word
 * values, small selected scores built with ScoreBuilder, and tuplet records read and written with
 * FX_LoadEData and FX_SaveEData. Tuplets and ChangeTuplets both go through TupletRecords, which
 * walks each saved entry of a frame and collects its tuplet records together with their ids.
 * ChangeTuplets can therefore save each changed record back under the same id it was loaded from.
 */
#include "LuskethTest.h"

#include <cstring>
#include <ostream>
#include <sstream>

#include "FXFunctions.h"
#include "ScoreBuilder.h"
#include "ScriptedDialogs.h"
#include "platform/Preferences.h"
#include "platform/Windows.h"

namespace lusketh_test {
// Offsets missing from the table keep the value a new Record starts with. Each pair is a byte
// offset and a word, so {8, 14} sets the word at offset 8, which holds the hook length, to 14.
Record DefaultRecord() {
    Record r;
    const std::vector<std::pair<std::size_t, twobyte>> words = {
        {0, 90},  {2, 1},  {4, 1},   {6, 1},   {8, 14},  {10, 1},   {14, 1},   {18, 1}, {20, 1},
        {22, 48}, {24, 1}, {28, 12}, {30, 1},  {32, 28}, {34, 1},   {36, -30}, {38, 1}, {40, 1},
        {46, 1},  {50, 1}, {52, 2},  {54, 24}, {56, 36}, {58, -96}, {64, 1},   {66, 6}, {68, 1},
        {70, 1},  {72, 1}, {74, 1},  {78, 1},  {82, 1},  {86, 18}};
    for (const auto& [offset, value] : words) {
        r.Word(offset) = value;
    }
    return r;
}

// The staff count comes from staff2: Score("q0 q1 q2 q3") builds one staff, and a non-empty staff2
// builds two. Each staff's music goes into measure 1, layer 0, and the document is selected whole
// before its number is returned.
utwobyte LuskethTest::Score(const std::string& staff1, const std::string& staff2, twobyte measures) {
    const twobyte staves = staff2.empty() ? 1 : 2;
    ScoreBuilder builder(staves, measures);
    builder.frame(1, 1, 0, staff1);
    if (!staff2.empty()) {
        builder.frame(2, 1, 0, staff2);
    }
    const utwobyte document = builder.build();
    SelectAll(document, staves, measures);
    return document;
}

void LuskethTest::SelectAll(utwobyte document, twobyte staves, twobyte measures) {
    Select(document, 1, 1, staves, measures);
}

std::vector<std::pair<EDataID, EDTTuplet2005>> LuskethTest::TupletRecords(utwobyte document, twobyte staff,
                                                                          twobyte measure, twobyte layer) {
    std::vector<std::pair<EDataID, EDTTuplet2005>> records;
    for (const EXENTRY& entry : SavedEntries(document, staff, measure, layer)) {
        // Tries inci 0, 1, 2 and so on for each entry until a load fails. Records therefore come
        // in inci order, an entry with no tuplet adds nothing, and the first gap ends that entry's
        // search.
        for (twobyte inci = 0;; ++inci) {
            EDataID id{};
            id.entryDetail.entryNumber = entry.entryNumber;
            id.entryDetail.inci = inci;
            EDTTuplet2005 tuplet{};
            ufourbyte size = sizeof tuplet;
            if (!FX_LoadEData(EDTTuplet2005_TAG, &id, &tuplet, &size, EDTTuplet2005_VERSION)) {
                break;
            }
            records.emplace_back(id, tuplet);
        }
    }
    return records;
}

std::vector<EDTTuplet2005> LuskethTest::Tuplets(utwobyte document, twobyte staff, twobyte measure,
                                                twobyte layer) {
    std::vector<EDTTuplet2005> tuplets;
    for (const auto& [id, tuplet] : TupletRecords(document, staff, measure, layer)) {
        tuplets.push_back(tuplet);
    }
    return tuplets;
}

void LuskethTest::SaveTuplet(const EDataID& id, const EDTTuplet2005& tuplet) {
    EDataID saved = id;
    EDTTuplet2005 record = tuplet;
    ASSERT_TRUE(FX_SaveEData(EDTTuplet2005_TAG, &saved, &record, sizeof record, EDTTuplet2005_VERSION));
}

}  // namespace lusketh_test
