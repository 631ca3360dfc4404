// The barline settings: three distances, three sizes and seven document switches.
#pragma once

#include "FXTypes.h"
#include "FinPISettingsCategory.h"

#pragma pack(push, 2)
struct FinPIPseudoBarlinePrefs {
    twobyte distances[2];   // 'pfDP' +14, +16
    fourbyte distanceLong;  // u32 'pfDP' +18
    twobyte sizes[2];       // 'pfSI' +0, +2
    fourbyte sizeLong;      // u32 'pfSI' +4
    twobyte switches[7];    // 'pfMS' +0 .. +12
};
#pragma pack(pop)
static_assert(sizeof(FinPIPseudoBarlinePrefs) == 30, "serialized as field 1");

class FinPIBarlinePrefs : public FinPISettingsCategory<FinPIPseudoBarlinePrefs> {
public:
    FinPIBarlinePrefs() = default;

protected:
    const FinPICategoryTable& Table() const override;
};
