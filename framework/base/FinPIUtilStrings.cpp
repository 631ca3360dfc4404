// String resources of the bundle's resource file.
#include <algorithm>
#include <cstring>

#include "FinPIBundle.h"
#include "FinPIUniStringUtil.h"
#include "FinPIUtil.h"

// Copies resource string id into buf, cut to max - 1 bytes and 0-terminated; a missing string
// gives an empty text. With max 4 and a stored "Hello", buf gets "Hel". A null buf or a max of 0
// or less leaves buf untouched.
char* FinPIUtil::QLFX_GetStringFromID(char* buf, short max, long id) {
    if (!buf || max <= 0) {
        return buf;
    }
    const auto text = platform::resources::string(FinPIBundle::ResourceFile(), static_cast<int>(id));
    const std::size_t length =
        text ? std::min<std::size_t>(text->size(), static_cast<std::size_t>(max - 1)) : 0;
    if (length > 0) {
        std::memcpy(buf, text->data(), length);
    }
    buf[length] = '\0';
    return buf;
}

// The string passes through a 256-byte 8-bit buffer, so at most 255 bytes of it reach the UTF-16
// encoding.
eUniChar16* FinPIUtil::QLFX_GetUtf16StringFromID(eUniChar16* buf, short max, long id) {
    char text[256];
    QLFX_GetStringFromID(text, sizeof text, id);
    return FinPIUniStringUtil::UniChar_Utf16encode(buf, text, static_cast<UniChar_len_t>(max), 1);
}
