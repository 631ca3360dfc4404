// Staff styles written straight into the current document, the way the host keeps them: the style record
// ('SOSY') naming its full and abbreviated name texts (text blocks with raw texts of the same numbers).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FXFunctions.h"
#include "FXRecords.h"
#include "RecordIds.h"
#include "TextRecords.h"

// Style `number` named `name`, with the use mask mask1, using its full and abbreviated names: text blocks
// (and raw texts) numbered names and names + 1.
inline void PutStyleWithNames(CMPER number, const std::u16string& name, utwobyte mask1, CMPER names,
                              const std::u16string& full, const std::u16string& abbreviated) {
    PutRawText(names, full);
    PutBlock(names, static_cast<twobyte>(names));
    PutRawText(names + 1, abbreviated);
    PutBlock(names + 1, static_cast<twobyte>(names + 1));
    EDTStaffStyle2012 style{};
    std::copy(name.begin(), name.end(), style.name);
    style.useMask1 = mask1;
    style.useMask2 = 0x0001 | 0x0002;
    style.fullNameText = static_cast<twobyte>(names);
    style.abbrNameText = static_cast<twobyte>(names + 1);
    EDataID id = OtherId(number, 0);
    ASSERT_TRUE(FX_SaveEData(EDTStaffStyle2012_TAG, &id, &style, sizeof style, EDTStaffStyle2012_VERSION));
}
