// The pitch-display preference ('otPG'), {0xFFFE, 0}. Hosts may lack the record: it then reads as its
// defaults (pitch display 1, written pitch) and stays unloaded.
#pragma once

#include "FXRecords.h"
#include "FinPIOtherTemplate.h"

class FinPIPGRecord
    : public FinPIOtherTemplate<EDTPrefPGRecord, EDTPrefPGRecord_TAG, EDTPrefPGRecord_VERSION> {
public:
    FinPIPGRecord();

    void Init(short inci) override;
    // Always 1: a missing record leaves the defaults.
    tbool Load() override;
};
