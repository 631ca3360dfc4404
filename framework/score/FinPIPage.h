// A page of the current view ('SOPS', {page, 0}): its size, margins, reduction and the first staff
// system on it (below 1 for a blank page). Pages are numbered 1, 2, ... without gaps.
#pragma once

#include "FXRecords.h"
#include "FinPIOtherTemplate.h"

class FinPIPage : public FinPIOtherTemplate<EDTPageSpec, EDTPageSpec_TAG, EDTPageSpec_VERSION> {
public:
    static constexpr CMPER kNoPage = 0xFFFF;

    // Loads the page unless it is kNoPage; a failed load is parked.
    explicit FinPIPage(CMPER page = kNoPage);
    // The page that holds a staff system.
    FinPIPage(CMPER system, tbool updateLayout);

    // The page whose systems include system, kNoPage when none does. Clears the pending error that
    // the end of the walk leaves.
    static CMPER SearchForSystem(CMPER system, tbool updateLayout);
    // Loads the page that holds a measure.
    tbool LoadForMeas(twobyte meas, tbool updateLayout);
    // The number of the last page of the current view, 0 when it has none.
    static CMPER LastPageInView();
};
