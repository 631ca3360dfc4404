// Record classes over real host structs and tags, standing for every record of their id form in the
// record-layer tests.
#pragma once

#include "FXRecords.h"
#include "FinPIDetailTemplate.h"
#include "FinPIOther.h"
#include "FinPIOtherTemplate.h"

// {number, 0}: a text block.
using TextBlock = FinPIOtherTemplate<EDTTextBlock2004, 'SOTX', 0x11000000>;
// {measure, inci}: runs of instances under one number.
using Placement = FinPIOtherTemplate<EDTSeparatePlacement, 'otDI', 0x09000000>;
// {measure, 0}: every new document has measures 1 to 8.
using Measure = FinPIOtherTemplate<EDTMeasureSpec2005, 'SOMS', 0x0A010000>;
// {list, group, inci}.
using Group = FinPIDetailTemplate<EDTGroupSpec, 'SDNG', 0x09000000>;
// A struct kept across Init.
using KeptEnduction = FinPIDetailTemplate<EDTStaffEnduction, 'dtLP', 0x09000000, 0>;
using ClearedEnduction = FinPIDetailTemplate<EDTStaffEnduction, 'dtLP', 0x09000000, 1>;

// A record class that has no buffer.
class Bufferless : public FinPIOther {
public:
    Bufferless() : FinPIOther('SOTX', 1, 0, 0x11000000, 1) { Init(0); }
    const void* DataBuffer() const override { return nullptr; }
    void* DataBuffer() override { return nullptr; }
    long DataSize() const override { return 0; }
};
