#include "FinPICustomStem.h"

tbool FinPICustomStem::CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity) {
    const auto* stem = AsOwnKind<FinPICustomStem>(
        other, "virtual tbool FinPICustomStem::CopyAttributes(const FinPIEntryDetail&, tbool)");
    if (!stem) {
        return 0;
    }
    const twobyte ownShape = shape;
    static_cast<EDTCustomStemMods&>(*this) = static_cast<const EDTCustomStemMods&>(*stem);
    if (keepIdentity) {
        shape = ownShape;
    }
    return 1;
}
