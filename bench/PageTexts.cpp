/*
 * Adds page text records through FX_CreateEData. Each page gets a record that shows text 1 on that
 * page alone, then record 0 adds text 2 starting at page 2.
 */
#include "PageTexts.h"

#include "FXFunctions.h"
#include "FXRecords.h"

namespace {

void PutPageText(CMPER page, twobyte start, twobyte end, twobyte text) {
    EDTPageText record{};
    record.textNumber = text;
    record.yOffset = -72;
    record.startPage = start;
    record.endPage = end;
    EDataID id{};
    id.other.cmper1 = page;
    id.other.inci = -1;
    FX_CreateEData(EDTPageText_TAG, &id, &record, sizeof record, EDTPageText_VERSION);
}

}  // namespace

void PutPageTexts(twobyte pages) {
    for (twobyte page = 1; page <= pages; ++page) {
        PutPageText(static_cast<CMPER>(page), page, page, 1);
    }
    PutPageText(0, 2, 0, 2);
}
