// The beam settings: two distances, two sizes and three document switches. The second switch shares
// its word with the stem settings, whose bit 0x0004 stays out of it.
#pragma once

#include "FXTypes.h"
#include "FinPISettingsCategory.h"

#pragma pack(push, 2)
struct FinPIPseudoBeamPrefs {
    twobyte distances[2];  // 'pfDP' +22, +24
    fourbyte sizeLong;     // u32 'pfSI' +8
    twobyte sizeWord;      // 'pfSI' +12
    twobyte switches[3];   // 'pfMS' +14, +16 without bit 0x0004, +18
};
#pragma pack(pop)
static_assert(sizeof(FinPIPseudoBeamPrefs) == 16, "serialized as field 1");

class FinPIBeamPrefs : public FinPISettingsCategory<FinPIPseudoBeamPrefs> {
public:
    FinPIBeamPrefs() = default;

protected:
    const FinPICategoryTable& Table() const override;
};
