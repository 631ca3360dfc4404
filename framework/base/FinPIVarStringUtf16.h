// A 0-terminated UTF-16 text in an owned buffer. Without a buffer it reads as an empty text.
#pragma once

#include "FXTypes.h"
#include "FinPIVarLenStruct.h"

class FinPIVarStringUtf16 : public FinPIVarLenStruct<eUniChar16> {
public:
    FinPIVarStringUtf16() = default;
    explicit FinPIVarStringUtf16(const eUniChar16* text);
    // An 8-bit text read as UTF-8, or as Mac Roman when it is not valid UTF-8 or macRomanFirst is set.
    FinPIVarStringUtf16(const char* text, short macRomanFirst);

    const eUniChar16* Text() const { return Ptr() ? Ptr() : &kEmpty; }

    // Replaces the contents with text; returns the buffer.
    eUniChar16* Cpy(const eUniChar16* text);
    // Appends text, keeping any room the buffer had; returns where the appended text begins.
    eUniChar16* Cat(const eUniChar16* text);

private:
    static constexpr eUniChar16 kEmpty = 0;
};
