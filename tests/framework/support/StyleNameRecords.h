// Staff styles with name texts of their own, written straight into the current document the way the host
// keeps them: the style record naming its full and abbreviated name texts (text blocks with raw texts of the
// same numbers).
#pragma once

#include <string>

#include "FXRecords.h"
#include "StaffStyleRecords.h"
#include "TextRecords.h"

// Style `number` named `name`, with the use mask mask1, using its full and abbreviated names: text blocks
// (and raw texts) numbered names and names + 1.
inline void PutStyleWithNames(CMPER number, const std::u16string& name, utwobyte mask1, CMPER names,
                              const std::u16string& full, const std::u16string& abbreviated) {
    PutRawText(names, full);
    PutBlock(names, static_cast<twobyte>(names));
    PutRawText(names + 1, abbreviated);
    PutBlock(names + 1, static_cast<twobyte>(names + 1));
    EDTStaffStyle2012 style = NamedStyle(name, static_cast<twobyte>(names), static_cast<twobyte>(names + 1));
    style.useMask1 = mask1;
    PutStyle(number, style);
}
