// The record that tells a measure which smart shape passes through it ('otMx', {measure, inci}): word 0
// names the shape, word 1 the shape's center record in an inner measure (0 in its first and last).
#pragma once

#include "FXRecords.h"
#include "FinPIOtherTemplate.h"

class FinPISmartShapeMeasSimple
    : public FinPIOtherTemplate<EDTSmartShapeMeas, EDTSmartShapeMeas_TAG, EDTSmartShapeMeas_VERSION> {
public:
    FinPISmartShapeMeasSimple(CMPER measure, twobyte inci) : FinPIOtherTemplate(measure, inci) {}

    // Loads the measure's record of this shape; when there is none the record is left new (inci -1).
    tbool LoadForShapeID(utwobyte shape);
};
