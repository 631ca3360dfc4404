// The text settings: three document switches.
#pragma once

#include "FXTypes.h"
#include "FinPISettingsCategory.h"

#pragma pack(push, 2)
// Three words the text table copies from 'pfMS' +58, +60 and +62 into struct bytes 0, 2 and 4.
struct FinPIPseudoTextPrefs {
    twobyte switches[3];  // 'pfMS' +58 .. +62
};
#pragma pack(pop)
// Six bytes carried as field 1.
static_assert(sizeof(FinPIPseudoTextPrefs) == 6, "serialized as field 1");

class FinPITextPrefs : public FinPISettingsCategory<FinPIPseudoTextPrefs> {
public:
    FinPITextPrefs() = default;

protected:
    const FinPICategoryTable& Table() const override;
};
