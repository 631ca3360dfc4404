// An articulation on an entry (an accent, a staccato dot, a fermata): the record names the articulation
// definition that says how it is drawn. An entry may carry several.
#pragma once

#include "FXFrames.h"
#include "FXRecords.h"
#include "FinPIEntDetTemplate.h"

class FinPIArticulation final
    : public FinPIEntDetTemplate<EDTArticulation, EDTArticulation_TAG, 0, FX_ENTRY_ARTICULATIONS, 0,
                                 EDTArticulation_VERSION> {
public:
    FinPIArticulation(const FinPIEntryPtr& entry, short inci) : FinPIEntDetTemplate(entry, inci) {}

    // Empty when it names no definition.
    tbool IsEmpty() const override { return definition == 0; }
    // The same when both name the same definition.
    tbool IsSame(const FinPIEntryDetail& other) const override;
    // Copies the whole record; with keepIdentity this record keeps its own definition.
    tbool CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity) override;
};
