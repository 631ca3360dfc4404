// The stem settings: a distance, five sizes, the stem bit of a document switch and a switch.
#pragma once

#include "FXTypes.h"
#include "FinPISettingsCategory.h"

#pragma pack(push, 2)
struct FinPIPseudoStemsPrefs {
    fourbyte distance;   // u32 'pfDP' +54
    twobyte sizes[5];    // 'pfSI' +38 .. +46
    twobyte flag;        // 'pfMS' +16 bit 0x0004, as 0 or 1
    twobyte switchWord;  // 'pfMS' +50
};
#pragma pack(pop)
static_assert(sizeof(FinPIPseudoStemsPrefs) == 18, "serialized as field 1");

class FinPIStemsPrefs : public FinPISettingsCategory<FinPIPseudoStemsPrefs> {
public:
    FinPIStemsPrefs() = default;

protected:
    const FinPICategoryTable& Table() const override;
};
