// One entry of a document's font table: the document's font number, the size in points (0 marks an entry
// that is not a valid font) and the effects.
#pragma once

#include "FXRecords.h"

class FinPIFont : public EViriziFont {
public:
    static constexpr utwobyte kBold = 0x01;
    static constexpr utwobyte kItalic = 0x02;
    // Font names are 0-terminated 8-bit texts of at most this many bytes with the terminator.
    static constexpr int kNameSize = 256;

    FinPIFont() : EViriziFont{} {}
    FinPIFont(twobyte font, twobyte pointSize, utwobyte effects) : EViriziFont{font, pointSize, effects} {}

    // The face name of the font number in the current document; empty when the number has none.
    void Name(char (*name)[kNameSize]) const;
};
