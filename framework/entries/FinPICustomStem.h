// A stem drawn with a shape, kept under the tag of the entry's stem direction ('edSU' up, 'edsl' down).
// One record per entry; any two compare the same, and a record is never deleted for being zero.
#pragma once

#include "FXFrames.h"
#include "FXRecords.h"
#include "FinPIEntDetTemplate.h"

class FinPICustomStem final
    : public FinPIEntDetTemplate<EDTCustomStemMods, CustomStemUp_TAG, CustomStemDown_TAG,
                                 FX_ENTRY_STEM_DETAILS, 0, EDTCustomStemMods_VERSION,
                                 FinPIEntryDetail::FlagNeed::StemDetails> {
public:
    FinPICustomStem(const FinPIEntryPtr& entry, short inci) : FinPIEntDetTemplate(entry, inci) {}

    tbool IsSame(const FinPIEntryDetail&) const override { return 1; }
    tbool IsEmpty() const override { return 0; }
    tbool HasOnlyOneInci() const override { return 1; }
    // Copies the whole record; with keepIdentity this record keeps its own shape.
    tbool CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity) override;
    // Caches the stem's shape; a shape that does not load is left out.
    tbool CacheDependentStructs(FinPIViriziCache& cache) const override;
    // Points this stem at the copy, in this document, of the source stem's shape: the shape the source's
    // became before, an equal one (unless copyAsNew), or a new one.
    tbool CopyDependentStructs(const FinPIEntryDetail& source, FinPIViriziCache& cache,
                               tbool copyAsNew) override;
};
