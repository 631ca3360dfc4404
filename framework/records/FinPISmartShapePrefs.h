// The smart shape preferences ('pfSS'). Words 0-3 are record numbers of the document; copied or
// serialized contents never replace them.
#pragma once

#include "FXRecords.h"
#include "FinPIPrefTemplate.h"

class FinPISmartShapePrefs
    : public FinPIPrefTemplate<EDTSmartShapePrefs, EDTSmartShapePrefs_TAG, EDTSmartShapePrefs_VERSION> {
public:
    FinPISmartShapePrefs() = default;

    tbool CopyButSaveIDs(const void* data, long size) override;
};
