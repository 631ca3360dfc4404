/*
 * Tells whether an entry starts or ends a slur. The scan runs over the entry's smart shape
 * assignments from inci 0 until one fails to load. It skips zero shape numbers and matches a
 * loaded slur's left or right entry number against the entry. The document switch lasts for the
 * scan.
 */
#include "FinPIDocSwitch.h"
#include "FinPIEntryPtr.h"
#include "FinPISmartShape.h"
#include "FinPISmartShapeAssignSimple.h"

namespace {

// Whether a slur marked on the entry starts (or ends) there.
tbool HasSlurEnd(const FinPIEntryPtr& entry, bool atStart) {
    if (entry.IsNull()) {
        return 0;
    }
    const FinPIDocSwitch here(entry.ID());
    FinPISmartShapeAssignSimple mark(entry, -1);
    for (short inci = 0; mark.LoadInci(inci); ++inci) {
        if (mark.shapeNumber == 0) {
            continue;
        }
        const FinPISmartShape shape(static_cast<utwobyte>(mark.shapeNumber));
        const ufourbyte end = atStart ? shape.leftValue : shape.rightValue;
        if (shape.IsLoaded() && shape.IsSlur() && end == entry.EntryNumber()) {
            return 1;
        }
    }
    return 0;
}

}  // namespace

tbool FinPIEntryPtr::SlurStartsHere() const {
    return HasSlurEnd(*this, true);
}

tbool FinPIEntryPtr::SlurEndsHere() const {
    return HasSlurEnd(*this, false);
}
