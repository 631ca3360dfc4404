/*
 * Tries incis 0, 1, 2 and so on until a record names the shape or a load fails.
 */
#include "FinPISmartShapeMeasSimple.h"

tbool FinPISmartShapeMeasSimple::LoadForShapeID(utwobyte shape) {
    for (short inci = 0;; ++inci) {
        Init(inci);
        if (!Load()) {
            Init(kNewInci);
            return 0;
        }
        if (static_cast<utwobyte>(shapeNumber) == shape) {
            return 1;
        }
    }
}
