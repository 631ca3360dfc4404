#include "FinPIVarStringUtf16.h"

#include <algorithm>

#include "FinPIUniStringUtil.h"

FinPIVarStringUtf16::FinPIVarStringUtf16(const eUniChar16* text) {
    Cpy(text);
}

FinPIVarStringUtf16::FinPIVarStringUtf16(const char* text, short macRomanFirst) {
    const auto units = FinPIUniStringUtil::Decode8Bit(text, macRomanFirst);
    if (!units || !AllocPtr(static_cast<ufourbyte>(2 * (units->size() + 1)))) {
        return;
    }
    std::copy(units->begin(), units->end(), Ptr());
    Ptr()[units->size()] = 0;
}

eUniChar16* FinPIVarStringUtf16::Cpy(const eUniChar16* text) {
    if (!text) {
        text = &kEmpty;
    }
    CopyPtr(text, 2 * FinPIUniStringUtil::UniChar_strlen(text) + 2);
    return Ptr();
}

eUniChar16* FinPIVarStringUtf16::Cat(const eUniChar16* text) {
    if (!text) {
        text = &kEmpty;
    }
    // The buffer is about to move: take a copy of a text that lives in it.
    if (Holds(text)) {
        const FinPIVarStringUtf16 copy(text);
        return Cat(copy.Text());
    }
    const std::size_t length = FinPIUniStringUtil::UniChar_strlen(text);
    const std::size_t units = Size() / 2;
    std::size_t end = 0;
    while (end < units && Ptr()[end]) {
        ++end;
    }
    // A buffer filled to its last unit has no terminator: grow by one more unit so the result has one.
    const std::size_t bytes =
        std::max<std::size_t>(std::max<ufourbyte>(Size(), 2) + 2 * length, 2 * (end + length + 1));
    if (!AllocPtr(static_cast<ufourbyte>(bytes))) {
        return Ptr();
    }
    return FinPIUniStringUtil::UniChar_strcpy(Ptr() + end, text);
}
