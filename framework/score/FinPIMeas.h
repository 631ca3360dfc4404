// One measure of the current document ('SOMS' records, numbered from 1).
#pragma once

#include "FXTypes.h"

class FinPIMeas {
public:
    static constexpr EXTAG kTag = 'SOMS';
    static constexpr fourbyte kLayoutVersion = 0x0A010000;
    static constexpr twobyte kNoMeasure = -1;

    // Wraps measure meas and loads it unless meas is kNoMeasure; a failed load is parked.
    explicit FinPIMeas(twobyte meas = kNoMeasure);

    tbool Load(twobyte meas);
    tbool IsLoaded() const { return m_loaded; }
    twobyte MeasureNumber() const { return m_measure; }

    // Parses a measure description; on success takes that measure number (not loaded).
    tbool InitMeas(const eUniChar16* text, ufourbyte length);
    // The text that names the measure to the user.
    eUniChar16* Description(eUniChar16* buffer, ufourbyte size) const;
    static tbool GetMeasFromDescription(twobyte& meas, const eUniChar16* text, ufourbyte length);

private:
    twobyte m_measure;
    tbool m_loaded = 0;
};
