// The staff's name as the host gives it, made fit to stand in one line of text.
#include <array>
#include <cstdio>

#include "FXBinding.h"
#include "FinPIStaff.h"
#include "FinPIUniStringUtil.h"

namespace {

struct UnitRange {
    char16_t first;
    char16_t last;
};

// The whitespace characters of Unicode's basic plane.
constexpr std::array kWhitespace{
    UnitRange{0x0009, 0x000D}, UnitRange{0x0020, 0x0020}, UnitRange{0x0085, 0x0085},
    UnitRange{0x00A0, 0x00A0}, UnitRange{0x1680, 0x1680}, UnitRange{0x2000, 0x200A},
    UnitRange{0x2028, 0x2029}, UnitRange{0x202F, 0x202F}, UnitRange{0x205F, 0x205F},
    UnitRange{0x3000, 0x3000},
};

// The lower-case letters of the Latin, Greek and Cyrillic alphabets: every step-th unit from first to
// last is one, and its capital lies delta units away.
struct CaseRange {
    char16_t first;
    char16_t last;
    int step;
    int delta;
};

constexpr std::array kLowerCase{
    CaseRange{0x0061, 0x007A, 1, -0x20},  // a-z
    CaseRange{0x00E0, 0x00F6, 1, -0x20},  // Latin-1 letters
    CaseRange{0x00F8, 0x00FE, 1, -0x20},
    CaseRange{0x00FF, 0x00FF, 1, 0x79},  // y with diaeresis, whose capital lies in Latin Extended-A
    CaseRange{0x0101, 0x012F, 2, -1},    // Latin Extended-A: capital and small letter side by side
    CaseRange{0x0133, 0x0137, 2, -1},
    CaseRange{0x013A, 0x0148, 2, -1},
    CaseRange{0x014B, 0x0177, 2, -1},
    CaseRange{0x017A, 0x017E, 2, -1},
    CaseRange{0x03B1, 0x03C1, 1, -0x20},  // Greek
    CaseRange{0x03C2, 0x03C2, 1, -0x1F},  // final sigma
    CaseRange{0x03C3, 0x03CB, 1, -0x20},
    CaseRange{0x0430, 0x044F, 1, -0x20},  // Cyrillic
    CaseRange{0x0450, 0x045F, 1, -0x50},
};

bool IsWhitespace(eUniChar16 unit) {
    for (const UnitRange& range : kWhitespace) {
        if (unit >= range.first && unit <= range.last) {
            return true;
        }
    }
    return false;
}

eUniChar16 UpperCase(eUniChar16 unit) {
    for (const CaseRange& range : kLowerCase) {
        if (unit >= range.first && unit <= range.last && (unit - range.first) % range.step == 0) {
            return static_cast<eUniChar16>(unit + range.delta);
        }
    }
    return unit;
}

}  // namespace

eUniChar16* FinPIStaff::GetName(eUniChar16* buffer, twobyte size, tbool plain, tbool upper) const {
    if (!buffer || size < 1) {
        return buffer;
    }
    const auto staff = static_cast<twobyte>(Cmper1());
    buffer[0] = 0;
    FXBinding::AutoNumberedName_UTF16(static_cast<CMPER>(fullNameText != 0 ? fullNameText : abbrNameText),
                                      staff, buffer, size, plain ? 1 : 0);
    // The host's text is read no further than the buffer reaches.
    buffer[size - 1] = 0;
    twobyte length = 0;
    for (; buffer[length] != 0; ++length) {
        if (IsWhitespace(buffer[length])) {
            buffer[length] = u' ';
        } else if (upper) {
            buffer[length] = UpperCase(buffer[length]);
        }
    }
    while (length > 0 && buffer[length - 1] == u' ') {
        buffer[--length] = 0;
    }
    if (length == 0) {
        char fallback[24];
        std::snprintf(fallback, sizeof fallback, "[Staff %d]", staff);
        FinPIUniStringUtil::UniChar_SafeStrcpy(buffer, fallback, static_cast<UniChar_len_t>(size));
    }
    return buffer;
}
