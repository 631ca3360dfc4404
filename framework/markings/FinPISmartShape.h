// A smart shape: one of the host's spanning marks (slurs, hairpins, lines ...), running from a left to a
// right endpoint. An endpoint of a shape attached to entries names the entry by its number.
#pragma once

#include "FXRecords.h"
#include "FinPIOtherTemplate.h"

class FinPISmartShape : public FinPIOtherTemplate<EDTSmartShape, 'O\010Sx', EDTSmartShape_VERSION> {
public:
    // Hosts before this version word keep shapes under an older tag.
    static constexpr utwobyte kCurrentTagHostWord = 0x0900;
    static constexpr EXTAG kOldTag = 'O\007Sx';
    // Shape number of a shape not to load.
    static constexpr utwobyte kNoShape = 0xFFFF;

    // The shape of this number in the current document, loaded unless the number is kNoShape.
    explicit FinPISmartShape(utwobyte number);

    // Types 0, 1, 8, 9, 15 and 16 are slurs.
    tbool IsSlur() const;
};
