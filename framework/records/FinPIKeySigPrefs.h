// The key-signature settings: four distances, five document switches and one switch bit.
#pragma once

#include "FXTypes.h"
#include "FinPISettingsCategory.h"

#pragma pack(push, 2)
struct FinPIPseudoKeySigPrefs {
    twobyte distances[4];  // 'pfDP' +42 .. +48
    twobyte switches[5];   // 'pfMS' +34 .. +42
    twobyte flag;          // 'pfMS' +56 bit 0x0001, as 0 or 1
};
#pragma pack(pop)
static_assert(sizeof(FinPIPseudoKeySigPrefs) == 20, "serialized as field 1");

class FinPIKeySigPrefs : public FinPISettingsCategory<FinPIPseudoKeySigPrefs> {
public:
    FinPIKeySigPrefs() = default;

protected:
    const FinPICategoryTable& Table() const override;
};
