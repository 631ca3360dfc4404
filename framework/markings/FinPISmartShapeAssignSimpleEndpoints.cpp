/*
 * Moves a smart-shape mark from one entry to another. The new mark first takes src's attributes,
 * and the shape is opened by the number those leave in shapeNumber. Each shape end that named
 * src's entry is pointed at this mark's entry. Then the new mark is committed to dstEntry and
 * src's mark is deleted from srcEntry.
 */
#include "FinPIEntryPtr.h"
#include "FinPISmartShape.h"
#include "FinPISmartShapeAssignSimple.h"

tbool FinPISmartShapeAssignSimple::MoveEndpoint(FinPISmartShapeAssignSimple& src, FinPIEntryPtr& srcEntry,
                                                FinPIEntryPtr& dstEntry, short& kept) {
    Init(-1);
    CopyAttributes(src, 0);
    FinPISmartShape shape(static_cast<utwobyte>(shapeNumber));
    if (!shape.IsLoaded()) {
        return 0;
    }
    // The source mark is always removed: the caller reads the same instance again.
    kept = 0;
    const ufourbyte from = src.EntryPtr().EntryNumber();
    const FinPIEntryPtr& to = EntryPtr();
    bool moved = false;
    // Either end, or both, may name the source entry. The shape itself is committed only when an
    // end changed.
    if (shape.leftValue == from) {
        shape.SetLeftEndpoint(to.Inst(), to.Meas(), to.EntryNumber(), shape.leftNoteID);
        moved = true;
    }
    if (shape.rightValue == from) {
        shape.SetRightEndpoint(to.Inst(), to.Meas(), to.EntryNumber(), shape.rightNoteID);
        moved = true;
    }
    if (moved && !shape.Commit()) {
        return 0;
    }
    if (!Commit(dstEntry) || !src.Delete(srcEntry)) {
        return 0;
    }
    src.Init(-1);
    return 1;
}
