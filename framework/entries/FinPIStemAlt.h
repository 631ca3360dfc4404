// An entry's stem length offsets for stem up and stem down, under 'edST' (unbeamed) or 'edSt' (beamed).
// One record per entry and tag; two compare the same when they have the same tag.
#pragma once

#include "FXFrames.h"
#include "FXRecords.h"
#include "FinPIEntDetTemplateFloatExTag.h"

class FinPIStemAlt final : public FinPIEntDetTemplateFloatExTag<STHG, FX_ENTRY_STEM_DETAILS, 0, STHG_VERSION,
                                                                FinPIEntryDetail::FlagNeed::StemDetails> {
public:
    FinPIStemAlt(const FinPIEntryPtr& entry, unsigned long tag, short inci)
        : FinPIEntDetTemplateFloatExTag(entry, tag, inci) {}

    tbool IsSame(const FinPIEntryDetail& other) const override { return ExTagsMatch(other); }
    tbool HasOnlyOneInci() const override { return 1; }
    tbool IsEmpty() const override { return upOffset == 0 && downOffset == 0 && words4[2] == 0; }
};
