// A smart-shape mark on an entry ('edEx'), read without the shape it names: word 0 of the record is the
// shape's number. Two marks are the same when they name the same shape.
#pragma once

#include "FXFrames.h"
#include "FXRecords.h"
#include "FinPIEntDetTemplate.h"

class FinPISmartShapeAssignSimple
    : public FinPIEntDetTemplate<EDTSmartShapeEntMark, 'edEx', 0, FX_ENTRY2_SMART_SHAPES, 1,
                                 EDTSmartShapeEntMark_VERSION> {
public:
    FinPISmartShapeAssignSimple(const FinPIEntryPtr& entry, short inci) : FinPIEntDetTemplate(entry, inci) {}

    tbool IsSame(const FinPIEntryDetail& other) const override;
    // Copies the shape number only.
    tbool CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity) override;
};
