#include "FinPICustomStem.h"

#include "FinPIException.h"

tbool FinPICustomStem::CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity) {
    const auto* stem = dynamic_cast<const FinPICustomStem*>(&other);
    if (!stem) {
        return Raise(
            FinPIAppError("virtual tbool FinPICustomStem::CopyAttributes(const FinPIEntryDetail&, tbool)",
                          "dynamic_cast failed."));
    }
    const twobyte ownShape = shape;
    static_cast<EDTCustomStemMods&>(*this) = static_cast<const EDTCustomStemMods&>(*stem);
    if (keepIdentity) {
        shape = ownShape;
    }
    return 1;
}
