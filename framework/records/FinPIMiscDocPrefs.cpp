/*
 * Fills word80 from the pitch-display record, but only after the base 'pfMS' load succeeds.
 */
#include "FinPIMiscDocPrefs.h"

#include "FinPIPGRecord.h"

tbool FinPIMiscDocPrefs::Load() {
    if (!FinPIPrefTemplate::Load()) {
        return 0;
    }
    FinPIPGRecord pitchDisplay;
    pitchDisplay.Load();
    word80 = pitchDisplay.word6;
    return 1;
}
