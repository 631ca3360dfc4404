/*
 * Builds a region over the whole document in the list the window shows. It ends at that list's
 * slot count and the last measure, so a document without measures ends at measure 0.
 */
#include "Regions.h"

#include "Measures.h"
#include "SlotList.h"
#include "ViewCommands.h"

namespace fxengine {

EREGION WholeDocumentRegion(const Document& document) {
    const RecordStore& records = document.Records();
    const utwobyte shownList = ShownList(document.Window());
    EREGION region{};
    region.start = {.instrumentList = shownList, .slot = 1, .measure = 1, .position = 0};
    region.end = {.instrumentList = shownList,
                  .slot = SlotCount(records, shownList),
                  .measure = LastMeasure(records),
                  .position = kEndOfMeasure};
    return region;
}

}  // namespace fxengine
