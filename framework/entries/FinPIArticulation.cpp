#include "FinPIArticulation.h"

#include "FinPIException.h"

tbool FinPIArticulation::IsSame(const FinPIEntryDetail& other) const {
    const auto* articulation = dynamic_cast<const FinPIArticulation*>(&other);
    if (!articulation) {
        return Raise(FinPIAppError("virtual tbool FinPIArticulation::IsSame(const FinPIEntryDetail&) const",
                                   "dynamic_cast failed."));
    }
    return definition == articulation->definition;
}

tbool FinPIArticulation::CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity) {
    const auto* articulation = dynamic_cast<const FinPIArticulation*>(&other);
    if (!articulation) {
        return Raise(
            FinPIAppError("virtual tbool FinPIArticulation::CopyAttributes(const FinPIEntryDetail&, tbool)",
                          "dynamic_cast failed."));
    }
    const twobyte ownDefinition = definition;
    static_cast<EDTArticulation&>(*this) = static_cast<const EDTArticulation&>(*articulation);
    if (keepIdentity) {
        definition = ownDefinition;
    }
    return 1;
}
