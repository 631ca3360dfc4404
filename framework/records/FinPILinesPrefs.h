// The line settings: eight sizes and three document switches.
#pragma once

#include "FXTypes.h"
#include "FinPISettingsCategory.h"

#pragma pack(push, 2)
struct FinPIPseudoLinesPrefs {
    twobyte sizes[7];         // 'pfSI' +20 .. +32
    fourbyte sizeLong;        // u32 'pfSI' +34
    twobyte switchWord;       // 'pfMS' +26
    fourbyte switchLongs[2];  // u32 'pfMS' +84, +88
};
#pragma pack(pop)
static_assert(sizeof(FinPIPseudoLinesPrefs) == 28, "serialized as field 1");

class FinPILinesPrefs : public FinPISettingsCategory<FinPIPseudoLinesPrefs> {
public:
    FinPILinesPrefs() = default;

    // Puts a block over the document's values, so that the values a short block does not carry keep them.
    void InitForPutSerialized() override;

protected:
    const FinPICategoryTable& Table() const override;
};
