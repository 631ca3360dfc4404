// The direction of an entry's beam stub. Its record is kept even when all zero: zero is a direction too.
#pragma once

#include "FXFrames.h"
#include "FXRecords.h"
#include "FinPIEntDetTemplate.h"

class FinPIBeamStubDirection final
    : public FinPIEntDetTemplate<BEAMSTUB, BEAMSTUB_TAG, 0, FX_ENTRY_STEM_DETAILS, 0, BEAMSTUB_VERSION,
                                 FinPIEntryDetail::FlagNeed::StemDetails> {
public:
    FinPIBeamStubDirection(const FinPIEntryPtr& entry, short inci) : FinPIEntDetTemplate(entry, inci) {}

    tbool IsSame(const FinPIEntryDetail&) const override { return 1; }
    tbool IsEmpty() const override { return 0; }
    tbool HasOnlyOneInci() const override { return 1; }
};
