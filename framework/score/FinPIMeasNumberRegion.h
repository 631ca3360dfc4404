// The measure-number regions of a document: which text the score shows as the number of a measure, and
// which measure a shown number names. A document without measure-number regions shows every measure by
// its plain number; that is also what these answers give until the regions themselves are read.
#pragma once

#include "FXTypes.h"

class FinPIMeasNumberRegion {
public:
    // The text shown for meas (cut to size units with the terminator) and the number of the region that
    // holds it (0: none). 1 when a region holds the measure, else 0 with the plain decimal number.
    static tbool GetDisplayNum(twobyte meas, eUniChar16* buffer, ufourbyte size, twobyte* region);
    // The measure whose number region shows as text (any region when region is 0); 0 and meas = 0 when
    // none does.
    static tbool GetRawNumFromDescription(twobyte& meas, const eUniChar16* text, ufourbyte length,
                                          twobyte region);
    // Whether the text names more than one measure.
    static tbool IsNumMultiDisplay(const eUniChar16* text, twobyte region);
};
