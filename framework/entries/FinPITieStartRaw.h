// Tie-start alterations of the notes of an entry: a note-detail kind whose note flag, the tie itself, is
// carried over by a copy even where the note has no alteration. FinPITie builds on it; a clone of either
// is this plain kind.
#pragma once

#include <memory>

#include "FXFrames.h"
#include "FXRecords.h"
#include "FinPINoteDetTemplate.h"

class FinPITieStartRaw
    : public FinPINoteDetTemplate<EDTTieMods, 'E\003Ts', 0, FX_ENTRY_SPECIAL_ALTS, 0, FX_NOTE_TIE_START, 1,
                                  EDTTieMods_VERSION, FinPIEntryDetail::FlagNeed::SpecialAlts> {
public:
    using FinPINoteDetTemplate::FinPINoteDetTemplate;

    std::unique_ptr<FinPINoteDetail> Clone() const override {
        return std::make_unique<FinPITieStartRaw>(*this);
    }
};
