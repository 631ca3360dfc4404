// The grace-note settings: a distance, three sizes and two document switches.
#pragma once

#include "FXTypes.h"
#include "FinPISettingsCategory.h"

#pragma pack(push, 2)
struct FinPIPseudoGraceNotePrefs {
    twobyte distance;     // 'pfDP' +40
    twobyte sizes[3];     // 'pfSI' +14 .. +18
    twobyte switches[2];  // 'pfMS' +30, +32
};
#pragma pack(pop)
static_assert(sizeof(FinPIPseudoGraceNotePrefs) == 12, "serialized as field 1");

class FinPIGraceNotePrefs : public FinPISettingsCategory<FinPIPseudoGraceNotePrefs> {
public:
    FinPIGraceNotePrefs() = default;

protected:
    const FinPICategoryTable& Table() const override;
};
