// Where an entry's secondary beams break. An entry has at most one such record, and any two compare the
// same, so a copy overwrites the target's record instead of adding one.
#pragma once

#include "FXFrames.h"
#include "FXRecords.h"
#include "FinPIEntDetTemplate.h"

class FinPISecondaryBeamBreak final
    : public FinPIEntDetTemplate<EDTSecondaryBeamBreak, EDTSecondaryBeamBreak_TAG, 0, FX_ENTRY_BEAM_BREAKS, 0,
                                 EDTSecondaryBeamBreak_VERSION> {
public:
    FinPISecondaryBeamBreak(const FinPIEntryPtr& entry, short inci) : FinPIEntDetTemplate(entry, inci) {}

    tbool IsSame(const FinPIEntryDetail&) const override { return 1; }
    tbool HasOnlyOneInci() const override { return 1; }
};
