// One multimeasure rest of the score, numbered by its first measure; it lasts up to its end measure
// (exclusive).
#pragma once

#include "FXRecords.h"
#include "FinPIOtherTemplate.h"

class FinPIMultimeasureRest
    : public FinPIOtherTemplate<EDTMultimeasureRest, EDTMultimeasureRest_TAG, EDTMultimeasureRest_VERSION> {
public:
    using FinPIOtherTemplate::FinPIOtherTemplate;

    twobyte FirstMeasure() const { return static_cast<twobyte>(Cmper1()); }
    twobyte EndMeasure() const { return endMeasure; }
};
