/*
 * Gives the pitch-display record its default after every Init, and turns a failed load into those
 * defaults, so Load returns 1 in both cases.
 */
#include "FinPIPGRecord.h"

#include "FinPIViriziPref.h"

namespace {
using Base = FinPIOtherTemplate<EDTPrefPGRecord, EDTPrefPGRecord_TAG, EDTPrefPGRecord_VERSION>;
}

FinPIPGRecord::FinPIPGRecord() : Base(FinPIViriziPref::kMiscRecordNumber, 0) {
    Init(0);
}

void FinPIPGRecord::Init(short inci) {
    Base::Init(inci);
    pitchDisplay = 1;
}

tbool FinPIPGRecord::Load() {
    if (!Base::Load()) {
        Init(0);
    }
    return 1;
}
