// The shape of a record id: which words of an EDataID name the record, by tag.
#pragma once

#include "FXTypes.h"

namespace fxengine {

enum class IdForm {
    Other,       // {cmper1 = w0, inci = w1}
    Detail,      // {cmper1 = w0, cmper2 = w1, inci = w2}
    Entry,       // {u32 entry number = w0-w1, inci = w2}
    Preference,  // {n = w0}
    RawText,     // {number = w0}: the texts that text blocks refer to
};

struct IdFormTraits {
    bool hasSecondNumber;  // cmper2 of detail ids
    bool hasInci;
    bool freshNumbers;  // 0xFFFF in the 16-bit record numbers asks for a fresh number on create
};

// The high half of every raw text's tag; the low half is the text's kind ('txbl').
inline constexpr EXTAG kRawTextTagHigh = 'tx';

IdForm IdFormOf(EXTAG tag);
IdFormTraits TraitsOf(IdForm form);

}  // namespace fxengine
