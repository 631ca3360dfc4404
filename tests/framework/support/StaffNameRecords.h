// Staff names written into the current document the way the host keeps them: a raw text 'txbl' that a
// text block 'SOTX' names, and the block's number in the staff record.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "FXFunctions.h"
#include "FXRecords.h"
#include "StaffStyle.h"

// The staff's full (or abbreviated) name becomes text; block and raw text are numbered staff x 10 + 1
// (+ 2 for the abbreviated name).
inline void SetStaffName(twobyte staff, const std::u16string& text, bool abbreviated = false) {
    const auto number = static_cast<CMPER>(staff * 10 + (abbreviated ? 2 : 1));
    const std::u16string terminated = text + u'\0';
    EDataID id{};
    id.other.cmper1 = number;
    ASSERT_TRUE(FX_SaveEData('txbl', &id, terminated.data(),
                             static_cast<ufourbyte>(terminated.size() * sizeof(char16_t)), 0x11000000));
    EDTTextBlock2004 block{};
    block.textNumber = static_cast<twobyte>(number);
    block.textKind = ('b' << 8) | 'l';
    ASSERT_TRUE(FX_SaveEData(EDTTextBlock2004_TAG, &id, &block, sizeof block, EDTTextBlock2004_VERSION));
    EditStaff(staff, [&](EDTStaffSpec2012& spec) {
        (abbreviated ? spec.abbrNameText : spec.fullNameText) = static_cast<twobyte>(number);
    });
}
