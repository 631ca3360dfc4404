// One view of a document: the score (part 0) or a linked part, through the host's part definition
// record, whose record number is the part id.
#pragma once

#include "FXRecords.h"
#include "FinPIOtherTemplate.h"

class FinPIStaffView
    : public FinPIOtherTemplate<EDTPartDefinition, EDTPartDefinition_TAG, EDTPartDefinition_VERSION> {
public:
    // The view of the host's current part, not loaded.
    FinPIStaffView();

    // Whether the current document has linked parts: part definition 1 loads.
    static tbool PartsExist();
};
