/*
 * Swaps a header's byte order through a shared layout whose size must equal the struct's.
 */
#include "SavedSettingData.h"

#include "FinPIConfigLayouts.h"

static_assert(FinPIConfigLayouts::kSavedSettingData.Size() == sizeof(SavedSettingData));

tbool SavedSettingData::EndianSwap() {
    return FinPIConfigLayouts::kSavedSettingData.EndianSwap(this, sizeof *this);
}
