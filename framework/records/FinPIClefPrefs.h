// The clef settings: three distances, three document switches (the first hides the clefs of
// systems after the first) and one switch bit.
#pragma once

#include "FXTypes.h"
#include "FinPISettingsCategory.h"

#pragma pack(push, 2)
struct FinPIPseudoClefPrefs {
    twobyte distances[3];  // 'pfDP' +26 .. +30
    twobyte switches[3];   // 'pfMS' +20 .. +24
    twobyte flag;          // 'pfMS' +56 bit 0x0004, as 0 or 1
};
#pragma pack(pop)
static_assert(sizeof(FinPIPseudoClefPrefs) == 14, "serialized as field 1");

class FinPIClefPrefs : public FinPISettingsCategory<FinPIPseudoClefPrefs> {
public:
    FinPIClefPrefs() = default;

protected:
    const FinPICategoryTable& Table() const override;
};
