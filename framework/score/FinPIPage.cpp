#include "FinPIPage.h"

#include "FXBinding.h"
#include "FinPIException.h"
#include "FinPIStaffSystem.h"

FinPIPage::FinPIPage(CMPER page) : FinPIOtherTemplate(page, 0) {
    if (page != kNoPage && !Load()) {
        Raise(FinPILoadEDataFailed("FinPIPage::FinPIPage", Tag()));
    }
}

FinPIPage::FinPIPage(CMPER system, tbool updateLayout) : FinPIPage(SearchForSystem(system, updateLayout)) {}

CMPER FinPIPage::SearchForSystem(CMPER system, tbool updateLayout) {
    if (updateLayout) {
        FXBinding::UpdateLayout(1);
    }
    const FinPIPendingError::Watch error;
    CMPER found = kNoPage;
    for (CMPER number = 1; number < kNoPage; ++number) {
        const FinPIPage page(number);
        if (!page.IsLoaded() || page.firstSystem > static_cast<twobyte>(system)) {
            break;
        }
        if (page.firstSystem >= 0) {
            found = number;
        }
    }
    // The page that ended the walk did not load; that is how the walk ends, not a failure. An error that
    // was pending before the walk is not this walk's to discard.
    if (error.Parked()) {
        FinPIPendingError::Discard();
    }
    return found;
}

tbool FinPIPage::LoadForMeas(twobyte meas, tbool updateLayout) {
    const FinPIStaffSystem system(meas, updateLayout, 1);
    if (!system.IsLoaded()) {
        return 0;
    }
    const CMPER page = SearchForSystem(system.Cmper1(), 0);
    return page != kNoPage && LoadCmper(page, 0);
}

CMPER FinPIPage::LastPageInView() {
    FinPIPage page;
    page.SetCmper1(0);
    CMPER count = 0;
    while (page.LoadNext()) {
        ++count;
    }
    return count;
}
