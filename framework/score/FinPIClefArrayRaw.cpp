/*
 * Reads and writes fixed-size clef definitions by index in the variable array's raw buffer. Each
 * definition is copied out or in byte for byte at offset index × kDefinitionSize.
 */
#include "FinPIClefArrayRaw.h"

#include <cstring>

FinPIClefArrayRaw::FinPIClefArrayRaw()
    : FinPIViriziVarArrayTemplate(kTag, kTableNumber, kNewCmper, 0, kVersion) {
    Init(0);
}

long FinPIClefArrayRaw::DefinitionCount() const {
    // Integer division drops a trailing partial record: at 20 bytes a definition, a 45-byte buffer
    // counts 2.
    return static_cast<long>(Size() / kDefinitionSize);
}

EDTClefDef2012 FinPIClefArrayRaw::Definition(short index) const {
    EDTClefDef2012 definition{};
    std::memcpy(&definition, static_cast<const unsigned char*>(DataBuffer()) + index * kDefinitionSize,
                kDefinitionSize);
    return definition;
}

void FinPIClefArrayRaw::SetDefinition(short index, const EDTClefDef2012& definition) {
    std::memcpy(static_cast<unsigned char*>(DataBuffer()) + index * kDefinitionSize, &definition,
                kDefinitionSize);
}
