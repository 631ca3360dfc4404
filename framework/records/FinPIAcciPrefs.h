// The accidental settings: four distances of the distance preferences.
#pragma once

#include "FXTypes.h"
#include "FinPISettingsCategory.h"

#pragma pack(push, 2)
struct FinPIPseudoAcciPrefs {
    twobyte distances[4];  // 'pfDP' +0 .. +6
};
#pragma pack(pop)
static_assert(sizeof(FinPIPseudoAcciPrefs) == 8, "serialized as field 1");

class FinPIAcciPrefs : public FinPISettingsCategory<FinPIPseudoAcciPrefs> {
public:
    FinPIAcciPrefs() = default;

protected:
    const FinPICategoryTable& Table() const override;
};
