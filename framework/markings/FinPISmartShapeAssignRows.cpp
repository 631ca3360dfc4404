// The marks of smart shapes as kinds of the entry-detail copy, clear and cache by mask.
#include "FinPIEntryDetailRows.h"
#include "FinPISmartShapeAssign.h"

namespace {

constexpr short kNoInci = -1;

// A mark whose shape does not load is passed over; a lyric mark's shape must load. A copy from a source
// entry with no mark of the kind at inci 0 copies nothing (the kind's CopiesNothing): one look for that
// record tells so without building the marks, which most entries never carry.
template <class Mark, short kShapeRequired, unsigned long kTag>
tbool Marks(FinPIEntryDetailVisit& visit, tbool sameEntryType) {
    if (const FinPIEntryPtr* source = visit.Source();
        source && !source->LoadEntryDetail(kTag, 0, nullptr, 0, EDTSmartShapeEntMark_VERSION)) {
        return 1;
    }
    return FinPIEntryDetailRows::Build<Mark>(visit, sameEntryType, kNoInci, kShapeRequired);
}

}  // namespace

void FinPISmartShapeAssign::JoinEntryDetailRows() {
    FinPIEntryDetailRows::SetShapeMarkKinds(
        {Marks<FinPISmartShapeAssign, 0, kMarkTag>, Marks<FinPISmartShapeLyricAssign, 1, kLyricMarkTag>});
}
