// The size, font and flags of one note's accidental. A size of 100 percent is the default; a copy
// translates the font into the target document when the record says the font applies.
#pragma once

#include "FXFrames.h"
#include "FXRecords.h"
#include "FinPINoteDetTemplate.h"

class FinPIAccidentalMods final
    : public FinPINoteDetTemplate<EDTAccidentalMods2012, EDTAccidentalMods2012_TAG, 0, FX_ENTRY_NOTE_DETAILS,
                                  0, 0, 0, EDTAccidentalMods2012_VERSION,
                                  FinPIEntryDetail::FlagNeed::NoteDetails> {
public:
    // The record's flag bit that makes its font apply.
    static constexpr utwobyte kFontApplies = 0x0001;

    FinPIAccidentalMods(const FinPIEntryPtr& entry, short inci, short taggedNotesOnly);

    void Init(short inci) override;
    // Empty when, the note ID aside and 100 percent counted as none, every byte is 0.
    tbool IsEmpty() const override;
    tbool CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity) override;
    std::unique_ptr<FinPINoteDetail> Clone() const override {
        return std::make_unique<FinPIAccidentalMods>(*this);
    }
};
