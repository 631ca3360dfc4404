#include "FinPISmartShape.h"

#include "FinPIHostVersion.h"

namespace {

// One bit per slur type.
constexpr unsigned long kSlurTypes = 0x18303;
constexpr twobyte kLastSlurType = 16;

}  // namespace

FinPISmartShape::FinPISmartShape(utwobyte number) : FinPIOtherTemplate(number, 0) {
    if (FinPIHostVersion::Word() < kCurrentTagHostWord) {
        SetTag(kOldTag);
    }
    if (number != kNoShape) {
        Load();
    }
}

tbool FinPISmartShape::IsSlur() const {
    return shapeType >= 0 && shapeType <= kLastSlurType && ((kSlurTypes >> shapeType) & 1) != 0;
}
