// The defaults of new multimeasure rests ('pfMM'). Word 3 is the number of a shape record of the
// document; copied or serialized contents never replace it.
#pragma once

#include "FXRecords.h"
#include "FinPIPrefTemplate.h"

class FinPIMultiMeasRestPrefs : public FinPIPrefTemplate<EDTMMRestDefaultPrefs, EDTMMRestDefaultPrefs_TAG,
                                                         EDTMMRestDefaultPrefs_VERSION> {
public:
    FinPIMultiMeasRestPrefs() = default;

    void CopyButSaveIDs(const void* data, short size) override;
};
