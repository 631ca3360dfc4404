// The defaults of new multimeasure rests ('pfMM'). Word 3 is the number of a shape record of the
// document; copied or serialized contents never replace it.
#pragma once

#include "FXRecords.h"
#include "FinPIPrefTemplate.h"

class FinPIMultiMeasRestPrefs : public FinPIPrefTemplate<EDTMMRestDefaultPrefs, EDTMMRestDefaultPrefs_TAG,
                                                         EDTMMRestDefaultPrefs_VERSION> {
public:
    FinPIMultiMeasRestPrefs() = default;

    tbool CopyButSaveIDs(const void* data, long size) override;
    // Dependent 2 is the shape as a value: put back, it becomes a shape of the current document (an
    // equal one when there is one) whose number word 3 takes.
    long GetSerializedDependentStruct(short n, utwobyte version, void* buf, long size) const override;
    tbool PutSerializedDependentStruct(short n, utwobyte version, const void* data, long size) override;
    tbool PutSerializedDependentStructToCache(short n, utwobyte version, const void* data, long size,
                                              FinPIViriziCache& cache) override;
};
