#include "FinPISmartShapeAssignSimple.h"

#include "FinPIException.h"

FinPISmartShapeAssignSimple::FinPISmartShapeAssignSimple(const FinPIEntryPtr& entry, short inci,
                                                         unsigned long tag)
    : FinPIEntDetTemplate(entry, inci) {
    SetTag(tag);
    if (tag == kLyricMarkTag) {
        SetEntryFlag(0);
    }
}

tbool FinPISmartShapeAssignSimple::IsSame(const FinPIEntryDetail& other) const {
    const auto* mark = dynamic_cast<const FinPISmartShapeAssignSimple*>(&other);
    if (!mark) {
        return Raise(
            FinPIAppError("virtual tbool FinPISmartShapeAssignSimple::IsSame(const FinPIEntryDetail&) const",
                          "dynamic_cast failed."));
    }
    return shapeNumber == mark->shapeNumber;
}

tbool FinPISmartShapeAssignSimple::CopyAttributes(const FinPIEntryDetail& other, tbool) {
    const auto* mark = dynamic_cast<const FinPISmartShapeAssignSimple*>(&other);
    if (!mark) {
        return Raise(FinPIAppError(
            "virtual tbool FinPISmartShapeAssignSimple::CopyAttributes(const FinPIEntryDetail&, tbool)",
            "dynamic_cast failed."));
    }
    shapeNumber = mark->shapeNumber;
    return 1;
}
