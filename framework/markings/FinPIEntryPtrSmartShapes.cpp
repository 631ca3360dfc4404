#include "FinPIEntryPtr.h"
#include "FinPIHostVersion.h"
#include "FinPISmartShapeAssignSimple.h"

namespace {

// Hosts before this version word have no lyric smart-shape marks to move.
constexpr utwobyte kLyricMarksHostWord = 0x0900;

}  // namespace

tbool FinPIEntryPtr::MoveSmartShapeEndpoints(FinPIEntryPtr& source, unsigned long tag) {
    if (IsNull() || source.IsNull()) {
        return 0;
    }
    if (!IsWritable("FinPIEntryPtr::MoveSmartShapeEndpoints") ||
        !source.IsWritable("FinPIEntryPtr::MoveSmartShapeEndpoints")) {
        return 0;
    }
    // Marks moved onto their own entry would be met again and again: there is nothing to move.
    if (EntryNumber() == source.EntryNumber()) {
        return 1;
    }
    // Both marks read their entries in the callers' frames; the flags go to the callers' cursors.
    FinPISmartShapeAssignSimple from(source.BorrowedCursor(), -1, tag);
    FinPISmartShapeAssignSimple to(BorrowedCursor(), -1, tag);
    for (short inci = 0; from.LoadInci(inci);) {
        short kept = 0;
        if (!to.MoveEndpoint(from, source, *this, kept)) {
            return 0;
        }
        if (kept) {
            ++inci;
        }
    }
    return 1;
}

tbool FinPIEntryPtr::MoveSmartShapeEndpoints(FinPIEntryPtr& source) {
    if (!MoveSmartShapeEndpoints(source, FinPISmartShapeAssignSimple::kMarkTag)) {
        return 0;
    }
    if (FinPIHostVersion::Word() < kLyricMarksHostWord) {
        return 1;
    }
    return MoveSmartShapeEndpoints(source, FinPISmartShapeAssignSimple::kLyricMarkTag);
}
