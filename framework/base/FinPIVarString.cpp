#include "FinPIVarString.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "FinPIUniStringUtil.h"

FinPIVarString::FinPIVarString(const eUniChar16* text, short native) {
    if (!text) {
        return;
    }
    // A UTF-16 unit never takes more than 4 bytes in either encoding.
    const auto room =
        std::min<std::uint64_t>(4 * std::uint64_t{FinPIUniStringUtil::UniChar_strlen(text)} + 1, UINT32_MAX);
    if (!AllocPtr(static_cast<ufourbyte>(room))) {
        return;
    }
    if (native) {
        FinPIUniStringUtil::UniChar_Nativeencode(Ptr(), text, Size());
    } else {
        FinPIUniStringUtil::UniChar_Utf8encode(Ptr(), text, Size());
    }
    Cpy(Ptr());
}

char* FinPIVarString::Cpy(const char* text) {
    if (!text) {
        text = "";
    }
    CopyPtr(text, static_cast<ufourbyte>(std::strlen(text) + 1));
    return Ptr();
}

char* FinPIVarString::Cat(const char* text) {
    if (!text) {
        text = "";
    }
    // The buffer is about to move: take a copy of a text that lives in it.
    if (Holds(text)) {
        FinPIVarString copy;
        copy.Cpy(text);
        return Cat(copy.Text());
    }
    const std::size_t length = std::strlen(text);
    const std::size_t end = static_cast<std::size_t>(std::find(Ptr(), Ptr() + Size(), '\0') - Ptr());
    // A buffer filled to its last byte has no terminator: grow by one more so the result has one.
    const std::size_t bytes =
        std::max<std::size_t>(std::max<ufourbyte>(Size(), 1) + length, end + length + 1);
    if (!AllocPtr(static_cast<ufourbyte>(bytes))) {
        return Ptr();
    }
    std::memcpy(Ptr() + end, text, length + 1);
    return Ptr();
}
