// A fretted-instrument (tablature) definition, 'SOfI' {number, 0}, that a staff or a staff style names
// by number; its strings are 'otfI' records under the same number.
#pragma once

#include "FXRecords.h"
#include "FinPIOtherTemplate.h"

class FinPIFretInstrument : public FinPIOtherTemplate<EDTFretInstrument2012, EDTFretInstrument2012_TAG,
                                                      EDTFretInstrument2012_VERSION> {
public:
    static constexpr EXTAG kStringTag = 'otfI';
    static constexpr ufourbyte kStringVersion = 0x0C000000;

    explicit FinPIFretInstrument(CMPER number = kNewCmper) : FinPIOtherTemplate(number, 0) {}

    // The next definition: the first string record past this instrument's number names it; false when the
    // strings end first.
    tbool LoadNext() override;
};
