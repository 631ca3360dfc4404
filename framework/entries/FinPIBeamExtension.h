// A beam extended to the left and right of an entry, kept under the tag of the entry's stem direction
// ('edUE' up, 'edDE' down). One record per entry; any two compare the same.
#pragma once

#include "FXFrames.h"
#include "FXRecords.h"
#include "FinPIEntDetTemplate.h"

class FinPIBeamExtension
    : public FinPIEntDetTemplate<EDTBeamExtension, BeamExtensionUp_TAG, BeamExtensionDown_TAG,
                                 FX_ENTRY_BEAM_EXTENSION, 0, EDTBeamExtension_VERSION> {
public:
    FinPIBeamExtension(const FinPIEntryPtr& entry, short inci) : FinPIEntDetTemplate(entry, inci) {}

    tbool IsSame(const FinPIEntryDetail&) const override { return 1; }
    tbool HasOnlyOneInci() const override { return 1; }
    // Empty when no level is extended, or when it extends by nothing on either side.
    tbool IsEmpty() const override { return flags == 0 || (left == 0 && right == 0); }
};
