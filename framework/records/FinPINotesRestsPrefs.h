// The notes-and-rests settings as one unit: two distances, three document switches and five music
// characters, kept in the distance, document and music-character preferences.
#pragma once

#include "FXTypes.h"
#include "FinPISettingsCategory.h"

struct FinPIPseudoNotesRestsPrefs {
    twobyte distances[2];   // 'pfDP' +50, +52
    twobyte switches[3];    // 'pfMS' +64, +66, +68
    twobyte characters[5];  // 'pfmc' +264 .. +272
};
static_assert(sizeof(FinPIPseudoNotesRestsPrefs) == 20, "serialized as field 1");

class FinPINotesRestsPrefs : public FinPISettingsCategory<FinPIPseudoNotesRestsPrefs> {
public:
    FinPINotesRestsPrefs() = default;

protected:
    const FinPICategoryTable& Table() const override;
};
