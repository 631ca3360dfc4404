// Record classes over real host structs and tags, standing for every record of their id form in the
// record-layer tests.
#pragma once

#include "FXRecords.h"
#include "FinPIDetailTemplate.h"
#include "FinPIOther.h"
#include "FinPIOtherTemplate.h"

// {number, 0}: a text block.
using TextBlock = FinPIOtherTemplate<EDTTextBlock2004, EDTTextBlock2004_TAG, EDTTextBlock2004_VERSION>;
// {measure, inci}: runs of instances under one number.
using Placement =
    FinPIOtherTemplate<EDTSeparatePlacement, EDTSeparatePlacement_TAG, EDTSeparatePlacement_VERSION>;
// {measure, 0}: every new document has measures 1 to 8.
using Measure = FinPIOtherTemplate<EDTMeasureSpec2005, EDTMeasureSpec2005_TAG, EDTMeasureSpec2005_VERSION>;
// {list, group, inci}.
using Group = FinPIDetailTemplate<EDTGroupSpec, EDTGroupSpec_TAG, EDTGroupSpec_VERSION>;
// A struct kept across Init.
using KeptEnduction =
    FinPIDetailTemplate<EDTStaffEnduction, EDTStaffEnduction_TAG, EDTStaffEnduction_VERSION, 0>;
using ClearedEnduction =
    FinPIDetailTemplate<EDTStaffEnduction, EDTStaffEnduction_TAG, EDTStaffEnduction_VERSION, 1>;

// A record class that has no buffer.
class Bufferless : public FinPIOther {
public:
    Bufferless() : FinPIOther(EDTTextBlock2004_TAG, 1, 0, EDTTextBlock2004_VERSION, 1) { Init(0); }
    const void* DataBuffer() const override { return nullptr; }
    void* DataBuffer() override { return nullptr; }
    long DataSize() const override { return 0; }
};
