// The shape of a record id: which words of an EDataID name the record, by tag.
#pragma once

#include "FXTypes.h"

namespace fxengine {

enum class IdForm {
    Other,       // {cmper1 = w0, inci = w1}
    Detail,      // {cmper1 = w0, cmper2 = w1, inci = w2}
    Entry,       // {u32 entry number = w0-w1, inci = w2}
    Preference,  // {n = w0}
};

struct IdFormTraits {
    bool hasSecondNumber;  // cmper2 of detail ids
    bool hasInci;
    bool freshNumbers;  // 0xFFFF in the 16-bit record numbers asks for a fresh number on create
};

IdForm IdFormOf(EXTAG tag);
IdFormTraits TraitsOf(IdForm form);

}  // namespace fxengine
