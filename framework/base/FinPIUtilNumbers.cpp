// Numbers written in the digits of any alphabet: a radix and the character that stands for zero.
#include <cstring>

#include "FinPIUtil.h"

tbool FinPIUtil::QLFX_EffectiveDigit(long& value, ufourbyte character, ufourbyte radix,
                                     ufourbyte zeroCharacter, short zeroBased) {
    value = static_cast<long>(character) - static_cast<long>(zeroCharacter);
    if (value < 0 || value >= static_cast<long>(radix)) {
        return 0;
    }
    if (!zeroBased) {
        ++value;
    }
    return 1;
}

// The text is read from its last unit to its first, so each digit's weight is the one before times the
// radix. A weight or a sum that no longer fits in a long fails the conversion instead of wrapping.
tbool FinPIUtil::QLFX_ConvertChar2Bin(long& value, const eUniChar16* text, ufourbyte length, ufourbyte radix,
                                      ufourbyte zeroCharacter, short zeroBased) {
    value = 0;
    if (length > 0 && !text) {
        return 0;
    }
    long weight = 1;
    bool weightFits = true;
    bool negative = false;
    for (ufourbyte i = length; i-- > 0;) {
        if (text[i] == u'+') {
            continue;
        }
        if (text[i] == u'-') {
            negative = !negative;
            continue;
        }
        long digit = 0;
        if (!QLFX_EffectiveDigit(digit, text[i], radix, zeroCharacter, zeroBased)) {
            return 0;
        }
        long term = 0;
        long sum = value;
        if (digit != 0 && (!weightFits || __builtin_mul_overflow(digit, weight, &term) ||
                           __builtin_add_overflow(value, term, &sum))) {
            return 0;
        }
        value = sum;
        weightFits = weightFits && !__builtin_mul_overflow(weight, static_cast<long>(radix), &weight);
    }
    if (negative) {
        value = -value;
    }
    return 1;
}

char* FinPIUtil::QLFX_TrimDecimalZeros(char* text) {
    char* point = std::strchr(text, '.');
    if (!point) {
        return text;
    }
    char* end = point + std::strlen(point);
    while (end > point + 1 && end[-1] == '0') {
        --end;
    }
    if (end == point + 1) {
        end = point;
    }
    *end = '\0';
    return text;
}
