// The augmentation-dot settings: four distances and a document switch.
#pragma once

#include "FXTypes.h"
#include "FinPISettingsCategory.h"

#pragma pack(push, 2)
struct FinPIPseudoDotPrefs {
    twobyte distances[4];  // 'pfDP' +32 .. +38
    twobyte switchWord;    // 'pfMS' +28
};
#pragma pack(pop)
static_assert(sizeof(FinPIPseudoDotPrefs) == 10, "serialized as field 1");

class FinPIDotPrefs : public FinPISettingsCategory<FinPIPseudoDotPrefs> {
public:
    FinPIDotPrefs() = default;

protected:
    const FinPICategoryTable& Table() const override;
};
