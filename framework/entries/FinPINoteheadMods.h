// The size, character, flags and font of one note's notehead. A size of 100 percent is the default; a
// copy translates the font into the target document when the record says the font applies, on hosts
// that know fonts in this record.
#pragma once

#include "FXFrames.h"
#include "FXRecords.h"
#include "FinPINoteDetTemplate.h"

class FinPINoteheadMods final
    : public FinPINoteDetTemplate<EDTNoteheadMods2012, EDTNoteheadMods2012_TAG, 0, FX_ENTRY_NOTE_DETAILS, 0,
                                  0, 0, 0x06000000, FinPIEntryDetail::FlagNeed::NoteDetails> {
public:
    static constexpr utwobyte kFontApplies = 0x0001;
    // The first host version word whose notehead records carry a font to translate.
    static constexpr utwobyte kFontHostWord = 0x0600;

    FinPINoteheadMods(const FinPIEntryPtr& entry, short inci, short taggedNotesOnly);

    void Init(short inci) override;
    tbool IsEmpty() const override;
    tbool CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity) override;
    std::unique_ptr<FinPINoteDetail> Clone() const override {
        return std::make_unique<FinPINoteheadMods>(*this);
    }

    // The character is a 32-bit field: a 16-bit character is stored sign-extended and read back from the
    // low 16 bits.
    void SetNoteheadCharTo(short ch) { character = ch; }
    short GetNoteheadChar() const { return static_cast<short>(character & 0xFFFF); }
};
