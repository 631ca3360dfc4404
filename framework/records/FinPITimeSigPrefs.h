// The time-signature settings: five distances, five document switches, one switch bit and the
// character of the music-character preferences. The character is held in 16 bits: a character above
// 0xFFFF keeps only its low 16 bits.
#pragma once

#include "FXTypes.h"
#include "FinPISettingsCategory.h"

#pragma pack(push, 2)
struct FinPIPseudoTimeSigPrefs {
    twobyte distances[5];  // 'pfDP' +58 .. +66
    twobyte switches[5];   // 'pfMS' +44, +46, +52, +48, +54
    twobyte flag;          // 'pfMS' +56 bit 0x0002, as 0 or 1
    utwobyte character;    // the low 16 bits of u32 'pfmc' +204, written back zero-extended
};
#pragma pack(pop)
static_assert(sizeof(FinPIPseudoTimeSigPrefs) == 24, "serialized as field 1");

class FinPITimeSigPrefs : public FinPISettingsCategory<FinPIPseudoTimeSigPrefs> {
public:
    FinPITimeSigPrefs() = default;

protected:
    const FinPICategoryTable& Table() const override;
};
