// The C string functions for 0-terminated UTF-16 texts, each also with an 8-bit source, and conversions
// between UTF-16 and 8-bit text, UTF-8 and UTF-32. Lengths and bounds count code units; comparisons
// compare code units. An 8-bit source is read as UTF-8, or as Mac Roman when it is not valid UTF-8.
#pragma once

#include <optional>
#include <string>

#include "FXTypes.h"

// A length or bound in UTF-16 code units (or bytes, for 8-bit destinations).
using UniChar_len_t = ufourbyte;

class FinPIUniStringUtil {
public:
    // 8-bit text as UTF-16: UTF-8 first and Mac Roman second, or Mac Roman when macRomanFirst is set.
    // Nothing for a null text.
    static std::optional<std::u16string> Decode8Bit(const char* text, short macRomanFirst);

    static UniChar_len_t UniChar_strlen(const eUniChar16* s);
    // Returns dst.
    static eUniChar16* UniChar_strcpy(eUniChar16* dst, const eUniChar16* src);
    static eUniChar16* UniChar_strcpy(eUniChar16* dst, const char* src);
    // At most n units, then terminators up to unit n - 1, always at least one: dst needs n + 1 units.
    // Returns dst.
    static eUniChar16* UniChar_strncpy(eUniChar16* dst, const eUniChar16* src, UniChar_len_t n);
    static eUniChar16* UniChar_strncpy(eUniChar16* dst, const char* src, UniChar_len_t n);
    // Fills exactly n units: at most n - 1 of src, then terminators. Returns dst.
    static eUniChar16* UniChar_SafeStrcpy(eUniChar16* dst, const eUniChar16* src, UniChar_len_t n);
    static eUniChar16* UniChar_SafeStrcpy(eUniChar16* dst, const char* src, UniChar_len_t n);
    // Appends src; returns where it begins in dst (the old end).
    static eUniChar16* UniChar_strcat(eUniChar16* dst, const eUniChar16* src);
    static eUniChar16* UniChar_strcat(eUniChar16* dst, const char* src);
    // Appends at most n units of src and a terminator. Returns dst.
    static eUniChar16* UniChar_strncat(eUniChar16* dst, const eUniChar16* src, UniChar_len_t n);
    static eUniChar16* UniChar_strncat(eUniChar16* dst, const char* src, UniChar_len_t n);
    // The difference of the first unequal units, 0 when equal.
    static int UniChar_strcmp(const eUniChar16* a, const eUniChar16* b);
    static int UniChar_strcmp(const eUniChar16* a, const char* b);
    static int UniChar_strncmp(const eUniChar16* a, const eUniChar16* b, UniChar_len_t n);
    static int UniChar_strncmp(const eUniChar16* a, const char* b, UniChar_len_t n);
    // The first unit equal to c (the terminator for c = 0), or null. Code points above 0xFFFF are
    // refused with a parked error.
    static eUniChar16* UniChar_strchr(eUniChar16* s, eUniChar32 c);
    // Append one code point, or a number in decimal; each returns the old end of dst.
    static eUniChar16* UniChar_charcat(eUniChar16* dst, eUniChar32 c);
    static eUniChar16* UniChar_numcat(eUniChar16* dst, long n);

    // 8-bit text as UTF-16 in at most max units with the terminator; a surrogate pair is never cut.
    static eUniChar16* UniChar_Utf16encode(eUniChar16* dst, const char* src, UniChar_len_t max,
                                           short macRomanFirst);
    // One code point as one unit or a surrogate pair, terminated.
    static eUniChar16* UniChar_Utf16encode(eUniChar16* dst, eUniChar32 c);
    // The code point at s, or -1 at a lone surrogate.
    static long UniChar_Utf32encode(const eUniChar16* s);
    // src as UTF-8 in at most max bytes with the terminator. A text that does not fit whole, or holds
    // a lone surrogate, leaves dst empty and parks an error.
    static char* UniChar_Utf8encode(char* dst, const eUniChar16* src, UniChar_len_t max);
    // src in the system 8-bit encoding (Mac Roman), "?" for characters it lacks, cut to at most max
    // bytes with the terminator.
    static char* UniChar_Nativeencode(char* dst, const eUniChar16* src, UniChar_len_t max);

    // The text read as a decimal number, as strtol reads it; out of range gives the nearest limit.
    static long UniChar_atol(const eUniChar16* s);
    static int UniChar_atoi(const eUniChar16* s);
};
