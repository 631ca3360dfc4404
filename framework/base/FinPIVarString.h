// A 0-terminated 8-bit text in an owned buffer. Without a buffer it reads as an empty text.
#pragma once

#include "FXTypes.h"
#include "FinPIVarLenStruct.h"

class FinPIVarString : public FinPIVarLenStruct<char> {
public:
    FinPIVarString() = default;
    // A UTF-16 text in the system 8-bit encoding (Mac Roman) when native is set, in UTF-8 otherwise;
    // empty when it cannot be converted.
    FinPIVarString(const eUniChar16* text, short native);

    const char* Text() const { return Ptr() ? Ptr() : ""; }

    // Replaces the contents with text; returns the buffer.
    char* Cpy(const char* text);
    // Appends text, keeping any room the buffer had; returns the buffer.
    char* Cat(const char* text);
};
