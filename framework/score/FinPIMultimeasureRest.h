// One multimeasure rest of the score ('O\x02XI', {first measure, 0}); it lasts up to its end measure
// (exclusive). New rests start from the document's defaults.
#pragma once

#include "FXRecords.h"
#include "FinPIOtherTemplate.h"

class FinPIMeasNumberRegion;

class FinPIMultimeasureRest
    : public FinPIOtherTemplate<EDTMultimeasureRest, EDTMultimeasureRest_TAG, EDTMultimeasureRest_VERSION> {
public:
    // flags (+22): the shape is centred on the rest's width alone.
    static constexpr utwobyte kCenteredShapeBit = 0x0001;

    using FinPIOtherTemplate::FinPIOtherTemplate;

    twobyte FirstMeasure() const { return static_cast<twobyte>(Cmper1()); }
    utwobyte EndMeasure() const { return endMeasure; }
    twobyte LastMeasure() const { return static_cast<twobyte>(endMeasure - 1); }
    // The number of measures the rest spans.
    long MeasureCount() const { return static_cast<long>(endMeasure) - FirstMeasure(); }

    // Takes the settings of the document's defaults (not the end measure); false, with an error parked,
    // when they cannot be read.
    tbool InitFromPrefs();
    // Lowers word8 to the measure count when it is larger, then commits.
    tbool Commit() override;
    // Takes another rest's settings and keeps its own end measure.
    tbool CopyAttributes(const FinPIViriziData& other) override;
    // The horizontal centre of the rest's shape at the given scale, in EVPU.
    long CenterOfShapeScaled(double scale) const;
    // The measures the rest spans, as the measure-number regions show them from region on, in brackets;
    // plain, or when the regions end before the rest does, the region's own range text. crossesRegions
    // (when given) tells whether the text has parts from several regions.
    eUniChar16* Description(eUniChar16* buffer, ufourbyte size, const FinPIMeasNumberRegion& region,
                            short plain, short* crossesRegions) const;
};
