/*
 * Builds, matches and looks up entry marks of smart shapes by the shape number in word 0 of the
 * record. The tag constructor retags a mark, and marks compare and copy by shape number alone.
 * LoadForShapeID walks the entry's marks until one names the wanted shape.
 */
#include "FinPISmartShapeAssignSimple.h"

FinPISmartShapeAssignSimple::FinPISmartShapeAssignSimple(const FinPIEntryPtr& entry, short inci,
                                                         unsigned long tag)
    : FinPIEntDetTemplate(entry, inci) {
    SetTag(tag);
    if (tag == kLyricMarkTag) {
        // Lyric marks are announced by no entry flag, so the flag this detail would set is cleared
        // for that tag.
        SetEntryFlag(0);
    }
}

tbool FinPISmartShapeAssignSimple::IsSame(const FinPIEntryDetail& other) const {
    const auto* mark = AsOwnKind<FinPISmartShapeAssignSimple>(
        other, "virtual tbool FinPISmartShapeAssignSimple::IsSame(const FinPIEntryDetail&) const");
    if (!mark) {
        return 0;
    }
    return shapeNumber == mark->shapeNumber;
}

tbool FinPISmartShapeAssignSimple::CopyAttributes(const FinPIEntryDetail& other, tbool) {
    const auto* mark = AsOwnKind<FinPISmartShapeAssignSimple>(
        other, "virtual tbool FinPISmartShapeAssignSimple::CopyAttributes(const FinPIEntryDetail&, tbool)");
    if (!mark) {
        return 0;
    }
    shapeNumber = mark->shapeNumber;
    return 1;
}

tbool FinPISmartShapeAssignSimple::LoadForShapeID(utwobyte shape) {
    Init(-1);
    while (LoadNext()) {
        // The stored number is cast to utwobyte before comparing, so a field read back signed
        // still matches the unsigned shape id.
        if (static_cast<utwobyte>(shapeNumber) == shape) {
            return 1;
        }
    }
    return 0;
}
