// The document's clef table: every clef definition (20 bytes each, by clef index) end to end in the
// 12-byte records {0xFFFE, 0}, {0xFFFE, 1}, ... of 'ot95'.
#pragma once

#include "FXRecords.h"
#include "FinPIViriziVarArray.h"

class FinPIClefArrayRaw : public FinPIViriziVarArrayTemplate<EDTClefDef2012> {
public:
    static constexpr EXTAG kTag = 'ot95';
    static constexpr CMPER kTableNumber = 0xFFFE;
    static constexpr ufourbyte kVersion = 0x11000000;
    static constexpr ufourbyte kDefinitionSize = sizeof(EDTClefDef2012);

    // The table of the current document, not loaded.
    FinPIClefArrayRaw();

    // Whole definitions the buffer holds.
    long DefinitionCount() const;
    // Definition index, which must be below DefinitionCount().
    EDTClefDef2012 Definition(short index) const;
    void SetDefinition(short index, const EDTClefDef2012& definition);
};
