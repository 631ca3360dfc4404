/*
 * Implements the UTF-16 C-string helpers by hand over 0-terminated arrays of code units. Each
 * 8-bit overload first converts its source through FinPIVarStringUtf16 and then calls the UTF-16
 * form. Conversions go through the platform text layer: Decode8Bit chooses how 8-bit text is read,
 * and UniChar_Utf16encode cuts that result without splitting a surrogate pair. UTF-8 and native
 * output come from toUtf8 and toMacRoman. Failures are passed to Raise as FinPIAppError, with the
 * function's signature text, after the destination is emptied where it has room.
 */
#include "FinPIUniStringUtil.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "FinPIException.h"
#include "FinPIVarStringUtf16.h"
#include "platform/TextEncoding.h"

namespace {

constexpr const char* kStrchrName = "eUniChar16* FinPIUniStringUtil::UniChar_strchr(eUniChar16*, eUniChar32)";
constexpr const char* kUtf16encodeName =
    "eUniChar16* FinPIUniStringUtil::UniChar_Utf16encode(eUniChar16*, const char*, UniChar_len_t, tbool)";
constexpr const char* kUtf8encodeName =
    "char* FinPIUniStringUtil::UniChar_Utf8encode(char*, const eUniChar16*, size_t)";

constexpr eUniChar32 kLastCodePoint = 0x10FFFF;
constexpr eUniChar16 kReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(eUniChar16 u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(eUniChar16 u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// A code point as UTF-16 units; returns their number. A value beyond Unicode becomes U+FFFD, since it
// has no UTF-16 form.
int EncodeCodePoint(eUniChar32 c, eUniChar16 (&units)[2]) {
    // Any value up to 0xFFFF goes out as one unit unchanged, lone surrogate values included.
    if (c <= 0xFFFF) {
        units[0] = static_cast<eUniChar16>(c);
        return 1;
    }
    if (c > kLastCodePoint) {
        units[0] = kReplacementCharacter;
        return 1;
    }
    // For example, U+1F600 gives 0xF600 after subtracting 0x10000, so high = 0xD800 + 0x3D =
    // 0xD83D and low = 0xDC00 + 0x200 = 0xDE00.
    units[0] = static_cast<eUniChar16>(0xD800 + ((c - 0x10000) >> 10));
    units[1] = static_cast<eUniChar16>(0xDC00 + (c & 0x3FF));
    return 2;
}

}  // namespace

std::optional<std::u16string> FinPIUniStringUtil::Decode8Bit(const char* text, short macRomanFirst) {
    if (!text) {
        return std::nullopt;
    }
    // Every byte is a Mac Roman character, so reading Mac Roman first never needs UTF-8.
    if (macRomanFirst) {
        return platform::text::fromMacRoman(text);
    }
    if (auto utf8 = platform::text::fromUtf8(text)) {
        return utf8;
    }
    return platform::text::fromMacRoman(text);
}

UniChar_len_t FinPIUniStringUtil::UniChar_strlen(const eUniChar16* s) {
    UniChar_len_t n = 0;
    while (s[n]) {
        ++n;
    }
    return n;
}

eUniChar16* FinPIUniStringUtil::UniChar_strcpy(eUniChar16* dst, const eUniChar16* src) {
    UniChar_len_t i = 0;
    // The condition is tested after the copy, so the terminator is copied too.
    do {
        dst[i] = src[i];
    } while (src[i++]);
    return dst;
}

eUniChar16* FinPIUniStringUtil::UniChar_strcpy(eUniChar16* dst, const char* src) {
    const FinPIVarStringUtf16 text(src, 0);
    return UniChar_strcpy(dst, text.Text());
}

eUniChar16* FinPIUniStringUtil::UniChar_strncpy(eUniChar16* dst, const eUniChar16* src, UniChar_len_t n) {
    UniChar_len_t i = 0;
    for (; i < n && src[i]; ++i) {
        dst[i] = src[i];
    }
    // This writes at least one zero even when n units were copied, then lands at dst[n]; with n =
    // 0 it writes dst[0].
    do {
        dst[i++] = 0;
    } while (i < n);
    return dst;
}

eUniChar16* FinPIUniStringUtil::UniChar_strncpy(eUniChar16* dst, const char* src, UniChar_len_t n) {
    const FinPIVarStringUtf16 text(src, 0);
    return UniChar_strncpy(dst, text.Text(), n);
}

eUniChar16* FinPIUniStringUtil::UniChar_SafeStrcpy(eUniChar16* dst, const eUniChar16* src, UniChar_len_t n) {
    // UniChar_len_t is unsigned, so n - 1 would wrap for n = 0; nothing is written instead.
    if (n == 0) {
        return dst;
    }
    UniChar_len_t i = 0;
    // With n = 4 and "abcdef", dst gets "abc" and one zero.
    for (; i < n - 1 && src[i]; ++i) {
        dst[i] = src[i];
    }
    std::fill(dst + i, dst + n, eUniChar16{0});
    return dst;
}

eUniChar16* FinPIUniStringUtil::UniChar_SafeStrcpy(eUniChar16* dst, const char* src, UniChar_len_t n) {
    const FinPIVarStringUtf16 text(src, 0);
    return UniChar_SafeStrcpy(dst, text.Text(), n);
}

eUniChar16* FinPIUniStringUtil::UniChar_strcat(eUniChar16* dst, const eUniChar16* src) {
    eUniChar16* end = dst + UniChar_strlen(dst);
    UniChar_strcpy(end, src);
    return end;
}

eUniChar16* FinPIUniStringUtil::UniChar_strcat(eUniChar16* dst, const char* src) {
    const FinPIVarStringUtf16 text(src, 0);
    return UniChar_strcat(dst, text.Text());
}

eUniChar16* FinPIUniStringUtil::UniChar_strncat(eUniChar16* dst, const eUniChar16* src, UniChar_len_t n) {
    eUniChar16* end = dst + UniChar_strlen(dst);
    UniChar_len_t i = 0;
    for (; i < n && src[i]; ++i) {
        end[i] = src[i];
    }
    // The terminator can land at end[n], so dst needs room for its old length plus n + 1 units.
    end[i] = 0;
    return dst;
}

eUniChar16* FinPIUniStringUtil::UniChar_strncat(eUniChar16* dst, const char* src, UniChar_len_t n) {
    const FinPIVarStringUtf16 text(src, 0);
    return UniChar_strncat(dst, text.Text(), n);
}

int FinPIUniStringUtil::UniChar_strcmp(const eUniChar16* a, const eUniChar16* b) {
    UniChar_len_t i = 0;
    while (a[i] && a[i] == b[i]) {
        ++i;
    }
    // Units widen to int before subtracting, so unsigned units cannot wrap. For example, "a"
    // against "b" gives -1 and 0xFFFF against 'a' gives a positive result.
    return int{a[i]} - int{b[i]};
}

int FinPIUniStringUtil::UniChar_strcmp(const eUniChar16* a, const char* b) {
    const FinPIVarStringUtf16 text(b, 0);
    return UniChar_strcmp(a, text.Text());
}

int FinPIUniStringUtil::UniChar_strncmp(const eUniChar16* a, const eUniChar16* b, UniChar_len_t n) {
    for (UniChar_len_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) {
            return int{a[i]} - int{b[i]};
        }
        // Equal up to a shared terminator means equal, even before n units.
        if (!a[i]) {
            break;
        }
    }
    return 0;
}

int FinPIUniStringUtil::UniChar_strncmp(const eUniChar16* a, const char* b, UniChar_len_t n) {
    const FinPIVarStringUtf16 text(b, 0);
    return UniChar_strncmp(a, text.Text(), n);
}

eUniChar16* FinPIUniStringUtil::UniChar_strchr(eUniChar16* s, eUniChar32 c) {
    if (c > 0xFFFF) {
        Raise(FinPIAppError(kStrchrName, "Non-zero Unicode code pages not supported at this time."));
        return nullptr;
    }
    // Equality is checked before the terminator, so c = 0 returns the terminator's address.
    for (;; ++s) {
        if (*s == c) {
            return s;
        }
        if (!*s) {
            return nullptr;
        }
    }
}

eUniChar16* FinPIUniStringUtil::UniChar_charcat(eUniChar16* dst, eUniChar32 c) {
    eUniChar16* end = dst + UniChar_strlen(dst);
    // Writes one unit or a surrogate pair, then a terminator, at the old end.
    UniChar_Utf16encode(end, c);
    return end;
}

eUniChar16* FinPIUniStringUtil::UniChar_numcat(eUniChar16* dst, long n) {
    // 24 bytes hold any 64-bit long with its sign and terminator.
    char digits[24];
    std::snprintf(digits, sizeof digits, "%ld", n);
    eUniChar16* end = dst + UniChar_strlen(dst);
    UniChar_len_t i = 0;
    // The digits are ASCII, so each byte widens to the same unit; the terminator is copied as
    // well.
    do {
        end[i] = static_cast<eUniChar16>(digits[i]);
    } while (digits[i++]);
    return end;
}

eUniChar16* FinPIUniStringUtil::UniChar_Utf16encode(eUniChar16* dst, const char* src, UniChar_len_t max,
                                                    short macRomanFirst) {
    const auto text = Decode8Bit(src, macRomanFirst);
    if (!text) {
        if (max > 0) {
            dst[0] = 0;
        }
        Raise(FinPIAppError(kUtf16encodeName, "UTF16 conversion failed."));
        return dst;
    }
    if (max == 0) {
        return dst;
    }
    // One unit is kept back for the terminator. With max = 4 and "ab" followed by a pair, count is
    // 3, which ends on the high half, so the cut below drops it to 2.
    std::size_t count = std::min<std::size_t>(text->size(), max - 1);
    // Cutting between the two halves of a pair would leave a lone surrogate: drop the whole character.
    if (count > 0 && count < text->size() && IsHighSurrogate((*text)[count - 1]) &&
        IsLowSurrogate((*text)[count])) {
        --count;
    }
    std::copy_n(text->begin(), count, dst);
    dst[count] = 0;
    return dst;
}

eUniChar16* FinPIUniStringUtil::UniChar_Utf16encode(eUniChar16* dst, eUniChar32 c) {
    eUniChar16 units[2];
    const int count = EncodeCodePoint(c, units);
    std::copy_n(units, count, dst);
    dst[count] = 0;
    return dst;
}

long FinPIUniStringUtil::UniChar_Utf32encode(const eUniChar16* s) {
    const eUniChar16 first = s[0];
    if (IsLowSurrogate(first)) {
        return -1;
    }
    if (!IsHighSurrogate(first)) {
        return first;
    }
    if (!IsLowSurrogate(s[1])) {
        return -1;
    }
    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    return 0x10000 + ((long{first} - 0xD800) << 10) + (long{s[1]} - 0xDC00);
}

char* FinPIUniStringUtil::UniChar_Utf8encode(char* dst, const eUniChar16* src, UniChar_len_t max) {
    const auto utf8 = platform::text::toUtf8(src);
    // size() < max keeps room for the terminator: a 5-byte text needs max of at least 6.
    if (utf8 && utf8->size() < max) {
        std::memcpy(dst, utf8->c_str(), utf8->size() + 1);
        return dst;
    }
    if (max > 0) {
        dst[0] = '\0';
    }
    Raise(FinPIAppError(kUtf8encodeName, "UTF8 conversion failed."));
    return dst;
}

char* FinPIUniStringUtil::UniChar_Nativeencode(char* dst, const eUniChar16* src, UniChar_len_t max) {
    if (max == 0) {
        return dst;
    }
    // One byte per character, so any cut falls between characters.
    const std::string text = platform::text::toMacRoman(src);
    // Cut to max - 1 bytes so the terminator always fits.
    const std::size_t count = std::min<std::size_t>(text.size(), max - 1);
    std::memcpy(dst, text.data(), count);
    dst[count] = '\0';
    return dst;
}

long FinPIUniStringUtil::UniChar_atol(const eUniChar16* s) {
    const auto utf8 = platform::text::toUtf8(s);
    // A text that toUtf8 cannot convert gives 0, the same as a text with no digits.
    return utf8 ? std::strtol(utf8->c_str(), nullptr, 10) : 0;
}

int FinPIUniStringUtil::UniChar_atoi(const eUniChar16* s) {
    // Clamped so that a long wider than int does not wrap on conversion.
    return static_cast<int>(std::clamp<long>(UniChar_atol(s), INT_MIN, INT_MAX));
}
