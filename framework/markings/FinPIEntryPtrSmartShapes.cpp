#include "FinPIEntryPtr.h"
#include "FinPIHostVersion.h"
#include "FinPISmartShapeAssignSimple.h"

namespace {

// Hosts before this version word have no lyric smart-shape marks to move.
constexpr utwobyte kLyricMarksHostWord = 0x0900;

// Moves the marks of one tag from source to target. Most entries carry none: the target's mark is made
// only once the source has one.
tbool MoveMarks(FinPIEntryPtr& target, FinPIEntryPtr& source, unsigned long tag) {
    // Both marks read their entries in the callers' frames; the flags go to the callers' cursors.
    FinPISmartShapeAssignSimple from(source.BorrowedCursor(), -1, tag);
    short inci = 0;
    if (!from.LoadInci(inci)) {
        return 1;
    }
    FinPISmartShapeAssignSimple to(target.BorrowedCursor(), -1, tag);
    do {
        short kept = 0;
        if (!to.MoveEndpoint(from, source, target, kept)) {
            return 0;
        }
        if (kept) {
            ++inci;
        }
    } while (from.LoadInci(inci));
    return 1;
}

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
    return EntryNumber() == source.EntryNumber() || MoveMarks(*this, source, tag);
}

tbool FinPIEntryPtr::MoveSmartShapeEndpoints(FinPIEntryPtr& source) {
    if (!MoveSmartShapeEndpoints(source, FinPISmartShapeAssignSimple::kMarkTag)) {
        return 0;
    }
    // The entries were checked for the first tag.
    if (FinPIHostVersion::Word() < kLyricMarksHostWord || EntryNumber() == source.EntryNumber()) {
        return 1;
    }
    return MoveMarks(*this, source, FinPISmartShapeAssignSimple::kLyricMarkTag);
}
