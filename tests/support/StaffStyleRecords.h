// Staff styles and their assignments written into the current document the way the host keeps them: the
// style record {style, 0} with its name, and each assignment {staff, inci} of a style to a range of the
// staff.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FXFunctions.h"
#include "FXRecords.h"
#include "RecordIds.h"

// A position standing for the end of a measure.
inline constexpr fourbyte kEndOfMeasure = 0x7FFFFFFF;

// A style named name, using its own full and abbreviated name texts where they are given.
inline EDTStaffStyle2012 NamedStyle(const std::u16string& name, twobyte full = 0, twobyte abbreviated = 0) {
    EDTStaffStyle2012 style{};
    std::copy(name.begin(), name.begin() + std::min(name.size(), std::size(style.name)), style.name);
    style.fullNameText = full;
    style.abbrNameText = abbreviated;
    style.useMask2 = static_cast<utwobyte>((full != 0 ? 0x0001 : 0) | (abbreviated != 0 ? 0x0002 : 0));
    return style;
}

inline void PutStyle(CMPER number, const EDTStaffStyle2012& style) {
    EDataID id = OtherId(number, 0);
    EXPECT_TRUE(FX_SaveEData(EDTStaffStyle2012_TAG, &id, &style, sizeof style, EDTStaffStyle2012_VERSION));
}

// The style from measure start at startPosition to measure end at endPosition (EDU).
inline EDTStaffStyleAssign StyleAssignment(twobyte style, twobyte start, fourbyte startPosition, twobyte end,
                                           fourbyte endPosition) {
    EDTStaffStyleAssign assignment{};
    assignment.style = style;
    assignment.startMeasure = start;
    assignment.startPosition = startPosition;
    assignment.endMeasure = end;
    assignment.endPosition = endPosition;
    return assignment;
}

inline void PutStyleAssignment(CMPER staff, twobyte inci, const EDTStaffStyleAssign& assignment) {
    EDataID id = OtherId(staff, inci);
    EXPECT_TRUE(FX_SaveEData(EDTStaffStyleAssign_TAG, &id, &assignment, sizeof assignment,
                             EDTStaffStyleAssign_VERSION));
}
