/*
 * Converts text between UTF-8, UTF-16 and Mac Roman. The UTF-8 and UTF-16 readers are strict: any
 * malformed, overlong or out-of-range sequence, or any unpaired surrogate, makes the whole
 * conversion give nothing. The Mac Roman conversions never fail: each byte has a character, and a
 * character outside Mac Roman becomes '?'.
 */
#include "platform/TextEncoding.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace platform::text {
namespace {

// The characters of Mac Roman bytes 0x80 to 0xFF; bytes below 0x80 are ASCII.
constexpr std::array<char16_t, 128> kMacRomanHigh = {
    u'\u00C4', u'\u00C5', u'\u00C7', u'\u00C9', u'\u00D1', u'\u00D6', u'\u00DC', u'\u00E1',  // 0x80
    u'\u00E0', u'\u00E2', u'\u00E4', u'\u00E3', u'\u00E5', u'\u00E7', u'\u00E9', u'\u00E8',  // 0x88
    u'\u00EA', u'\u00EB', u'\u00ED', u'\u00EC', u'\u00EE', u'\u00EF', u'\u00F1', u'\u00F3',  // 0x90
    u'\u00F2', u'\u00F4', u'\u00F6', u'\u00F5', u'\u00FA', u'\u00F9', u'\u00FB', u'\u00FC',  // 0x98
    u'\u2020', u'\u00B0', u'\u00A2', u'\u00A3', u'\u00A7', u'\u2022', u'\u00B6', u'\u00DF',  // 0xA0
    u'\u00AE', u'\u00A9', u'\u2122', u'\u00B4', u'\u00A8', u'\u2260', u'\u00C6', u'\u00D8',  // 0xA8
    u'\u221E', u'\u00B1', u'\u2264', u'\u2265', u'\u00A5', u'\u00B5', u'\u2202', u'\u2211',  // 0xB0
    u'\u220F', u'\u03C0', u'\u222B', u'\u00AA', u'\u00BA', u'\u03A9', u'\u00E6', u'\u00F8',  // 0xB8
    u'\u00BF', u'\u00A1', u'\u00AC', u'\u221A', u'\u0192', u'\u2248', u'\u2206', u'\u00AB',  // 0xC0
    u'\u00BB', u'\u2026', u'\u00A0', u'\u00C0', u'\u00C3', u'\u00D5', u'\u0152', u'\u0153',  // 0xC8
    u'\u2013', u'\u2014', u'\u201C', u'\u201D', u'\u2018', u'\u2019', u'\u00F7', u'\u25CA',  // 0xD0
    u'\u00FF', u'\u0178', u'\u2044', u'\u20AC', u'\u2039', u'\u203A', u'\uFB01', u'\uFB02',  // 0xD8
    u'\u2021', u'\u00B7', u'\u201A', u'\u201E', u'\u2030', u'\u00C2', u'\u00CA', u'\u00C1',  // 0xE0
    u'\u00CB', u'\u00C8', u'\u00CD', u'\u00CE', u'\u00CF', u'\u00CC', u'\u00D3', u'\u00D4',  // 0xE8
    u'\uF8FF', u'\u00D2', u'\u00DA', u'\u00DB', u'\u00D9', u'\u0131', u'\u02C6', u'\u02DC',  // 0xF0
    u'\u00AF', u'\u02D8', u'\u02D9', u'\u02DA', u'\u00B8', u'\u02DD', u'\u02DB', u'\u02C7',  // 0xF8
};

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The number of continuation bytes after a lead byte and the range its first continuation byte must
// fall in. The narrowed ranges exclude overlong forms, encoded surrogates and values above U+10FFFF.
struct LeadByte {
    int continuations;
    unsigned char firstMin;
    unsigned char firstMax;
};

std::optional<LeadByte> leadByte(unsigned char byte) {
    // C0 and C1 could only start overlong two-byte forms and F5 and above would exceed U+10FFFF,
    // so they have no entry, nor do the continuation bytes 80 to BF.
    if (byte >= 0xC2 && byte <= 0xDF) {
        return LeadByte{1, 0x80, 0xBF};
    }
    if (byte == 0xE0) {
        // E0 followed by 80 to 9F would encode a value below U+0800, an overlong form.
        return LeadByte{2, 0xA0, 0xBF};
    }
    if (byte == 0xED) {
        // ED followed by A0 to BF would encode U+D800 to U+DFFF, the surrogates.
        return LeadByte{2, 0x80, 0x9F};
    }
    if (byte >= 0xE1 && byte <= 0xEF) {
        return LeadByte{2, 0x80, 0xBF};
    }
    if (byte == 0xF0) {
        // F0 followed by 80 to 8F would encode a value below U+10000.
        return LeadByte{3, 0x90, 0xBF};
    }
    if (byte >= 0xF1 && byte <= 0xF3) {
        return LeadByte{3, 0x80, 0xBF};
    }
    if (byte == 0xF4) {
        // F4 followed by 90 or more would exceed U+10FFFF.
        return LeadByte{3, 0x80, 0x8F};
    }
    return std::nullopt;
}

void appendUtf16(std::u16string& out, char32_t codePoint) {
    // Values below 0x10000 are stored as one unit; the lead-byte ranges keep surrogate values from
    // reaching here.
    if (codePoint < 0x10000) {
        out.push_back(static_cast<char16_t>(codePoint));
        return;
    }
    // Example: U+1F600 gives offset 0xF600, high unit 0xD800 + 0x3D = 0xD83D and low unit 0xDC00 +
    // 0x200 = 0xDE00.
    const char32_t offset = codePoint - 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
}

void appendUtf8(std::string& out, char32_t codePoint) {
    // One to four bytes for values below 0x80, 0x800 and 0x10000, and above them; callers pass at
    // most U+10FFFF. Example: U+00E9 gives 0xC3 0xA9.
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

char macRomanByte(char16_t unit) {
    if (unit < 0x80) {
        return static_cast<char>(unit);
    }
    // A linear search over the 128 high characters; the index found plus 0x80 is the byte.
    const auto* found = std::find(kMacRomanHigh.begin(), kMacRomanHigh.end(), unit);
    if (found == kMacRomanHigh.end()) {
        return '?';
    }
    return static_cast<char>(0x80 + (found - kMacRomanHigh.begin()));
}

}  // namespace

std::optional<std::u16string> fromUtf8(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            out.push_back(byte);
            ++i;
            continue;
        }
        const auto lead = leadByte(byte);
        // The sequence needs 1 + continuations bytes from i. A lead byte at the end, such as a
        // lone 0xC3, fails here, as does any byte without a LeadByte.
        if (!lead || bytes.size() - i <= static_cast<std::size_t>(lead->continuations)) {
            return std::nullopt;
        }
        // The lead byte keeps its low 6, 5, 4 or 3 bits for 0, 1, 2 or 3 continuation bytes.
        char32_t codePoint = byte & (0x3F >> lead->continuations);
        for (int k = 1; k <= lead->continuations; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            const unsigned char min = k == 1 ? lead->firstMin : 0x80;
            const unsigned char max = k == 1 ? lead->firstMax : 0xBF;
            // Only the first continuation byte has the narrowed range; the rest take 80 to BF.
            // Example: C3 A9 starts from 0xC3 & 0x1F = 3 and becomes (3 << 6) | 0x29 = 0xE9.
            if (next < min || next > max) {
                return std::nullopt;
            }
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        appendUtf16(out, codePoint);
        i += 1 + lead->continuations;
    }
    return out;
}

std::u16string fromMacRoman(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Every byte maps to one unit, so the result has the input's length.
        out.push_back(byte < 0x80 ? char16_t{byte} : kMacRomanHigh[byte - 0x80]);
    }
    return out;
}

std::optional<std::string> toUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A low surrogate is only valid right after a high one, and the pair branch consumes it
        // there.
        if (isLowSurrogate(unit)) {
            return std::nullopt;
        }
        if (!isHighSurrogate(unit)) {
            appendUtf8(out, unit);
            continue;
        }
        if (i + 1 == text.size() || !isLowSurrogate(text[i + 1])) {
            return std::nullopt;
        }
        // Example: 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        appendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00));
        ++i;
    }
    return out;
}

std::string toMacRoman(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A surrogate pair is one character that Mac Roman lacks: one '?' for both units.
        if (isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            ++i;
        }
        out.push_back(macRomanByte(text[i]));
    }
    return out;
}

}  // namespace platform::text
