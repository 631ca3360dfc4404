#include "Regions.h"

#include "Measures.h"
#include "SlotList.h"

namespace fxengine {
namespace {

// The window shows every staff (list 0) until scroll-view staff sets are modelled.
constexpr utwobyte kShownList = 0;

}  // namespace

EREGION WholeDocumentRegion(const Document& document) {
    const RecordStore& records = document.Records();
    EREGION region{};
    region.start = {.instrumentList = kShownList, .slot = 1, .measure = 1, .position = 0};
    region.end = {.instrumentList = kShownList,
                  .slot = SlotCount(records, kShownList),
                  .measure = LastMeasure(records),
                  .position = kEndOfMeasure};
    return region;
}

}  // namespace fxengine
