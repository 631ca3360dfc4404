/*
 * Reads a string record as C text and compares two string records by that text.
 */
#include "FinPIViriziString.h"

#include <cstring>

#include "FinPIException.h"

const char* FinPIViriziString::StringVal() const {
    const auto* text = static_cast<const char*>(Ptr());
    // Text is used only when a terminating zero lies within Size() bytes; otherwise the empty
    // string is used, so strcmp stays inside the buffer.
    return text && std::memchr(text, 0, Size()) ? text : "";
}

tbool FinPIViriziString::IsSame(const FinPIViriziData& other, FinPIViriziCache&) const {
    // The other record must be a string record, or the call raises.
    const auto* string = dynamic_cast<const FinPIViriziString*>(&other);
    if (!string) {
        return Raise(FinPIAppError(
            "virtual tbool FinPIViriziString::IsSame(const FinPIViriziData&, FinPIViriziCache&) const",
            "dynamic_cast failed."));
    }
    return std::strcmp(StringVal(), string->StringVal()) == 0;
}
