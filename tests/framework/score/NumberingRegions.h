// Measure-number regions written straight into the current document, for the tests of what reads them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "FXFunctions.h"
#include "FXRecords.h"

// A region from measure first up to end (exclusive) whose first measure shows firstNumber.
struct NumberingStyle {
    char16_t zero = u'0';
    twobyte base = 10;
    uint8_t flags = 0x80;
    std::u16string_view prefix;
    std::u16string_view suffix;
};

inline EDTMeasNumberRegion2012 NumberingRegion(utwobyte first, utwobyte end, twobyte firstNumber,
                                               const NumberingStyle& style = {}) {
    EDTMeasNumberRegion2012 region{};
    region.firstMeasure = first;
    region.endMeasure = end;
    region.digitZero = style.zero;
    region.base = style.base;
    region.numberOffset = static_cast<twobyte>(firstNumber - 1);
    region.flags = style.flags;
    std::copy(style.prefix.begin(), style.prefix.end(), region.prefix);
    std::copy(style.suffix.begin(), style.suffix.end(), region.suffix);
    return region;
}

inline void PutNumberingRegion(CMPER number, const EDTMeasNumberRegion2012& region) {
    EDataID id{};
    id.other.cmper1 = number;
    ASSERT_TRUE(FX_SaveEData(EDTMeasNumberRegion2012_TAG, &id, &region, sizeof region,
                             EDTMeasNumberRegion2012_VERSION));
}

// Measure meas is left out of the count of its region.
inline void LeaveOutOfCount(twobyte meas) {
    EDTMeasureSpec2005 spec{};
    EDataID id{};
    id.other.cmper1 = static_cast<CMPER>(meas);
    ufourbyte size = sizeof spec;
    ASSERT_TRUE(FX_LoadEData(EDTMeasureSpec2005_TAG, &id, &spec, &size, EDTMeasureSpec2005_VERSION));
    spec.flags2 |= 0x1000;
    ASSERT_TRUE(FX_SaveEData(EDTMeasureSpec2005_TAG, &id, &spec, sizeof spec, EDTMeasureSpec2005_VERSION));
}
