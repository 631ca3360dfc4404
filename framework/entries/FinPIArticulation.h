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
    // The same when both name the same definition; an articulation of another document whose cursor has
    // a cache, when the definitions are equal (or this one is the other's copy).
    tbool IsSame(const FinPIEntryDetail& other) const override;
    // Copies the whole record; with keepIdentity this record keeps its own definition.
    tbool CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity) override;
    // Deletes the record; hosts from 0x0C00 on answer a delete of an articulation with 0 even when it went,
    // so there the delete counts as done.
    tbool Delete(FinPIEntryPtr& entry) override;
    // Caches the definition, with its shapes; a definition that does not load is left out.
    tbool CacheDependentStructs(FinPIViriziCache& cache) const override;
    // Points the record at the copy, in this document, of the source's definition: the one the source's
    // became before, an equal one (unless copyAsNew), or a new one.
    tbool CopyDependentStructs(const FinPIEntryDetail& source, FinPIViriziCache& cache,
                               tbool copyAsNew) override;
};
