// The marks of smart shapes as kinds of the entry-detail copy, clear and cache by mask.
#include "FinPIEntryDetailRows.h"
#include "FinPISmartShapeAssign.h"

namespace {

constexpr short kNoInci = -1;

// A mark whose shape does not load is passed over; a lyric mark's shape must load.
template <class Mark, short kShapeRequired>
tbool Marks(FinPIEntryDetailVisit& visit, tbool sameEntryType) {
    return FinPIEntryDetailRows::Build<Mark>(visit, sameEntryType, kNoInci, kShapeRequired);
}

}  // namespace

void FinPISmartShapeAssign::JoinEntryDetailRows() {
    FinPIEntryDetailRows::SetShapeMarkKinds(
        {Marks<FinPISmartShapeAssign, 0>, Marks<FinPISmartShapeLyricAssign, 1>});
}
