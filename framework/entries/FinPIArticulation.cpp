#include "FinPIArticulation.h"

tbool FinPIArticulation::IsSame(const FinPIEntryDetail& other) const {
    const auto* articulation = AsOwnKind<FinPIArticulation>(
        other, "virtual tbool FinPIArticulation::IsSame(const FinPIEntryDetail&) const");
    if (!articulation) {
        return 0;
    }
    return definition == articulation->definition;
}

tbool FinPIArticulation::CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity) {
    const auto* articulation = AsOwnKind<FinPIArticulation>(
        other, "virtual tbool FinPIArticulation::CopyAttributes(const FinPIEntryDetail&, tbool)");
    if (!articulation) {
        return 0;
    }
    const twobyte ownDefinition = definition;
    static_cast<EDTArticulation&>(*this) = static_cast<const EDTArticulation&>(*articulation);
    if (keepIdentity) {
        definition = ownDefinition;
    }
    return 1;
}
