/*
 * Rewrites a dump line by line. Each entry line whose second flags word has the join-copy bit
 * loses its frozen-stem and stem-up bits, and every other line passes through unchanged. Entry
 * bytes are read and rewritten in place as hex columns.
 */
#include "CopyStems.h"

#include <cstddef>
#include <cstdio>
#include <sstream>

#include "FXFrames.h"

namespace {

// An entry's line: two blanks, then its bytes in hex, each two digits and a blank.
constexpr std::size_t kIndent = 2;
// Byte k of the entry starts at column 2 + 3k.
constexpr std::size_t kColumnsPerByte = 3;

bool IsEntryLine(const std::string& line) {
    // The +1 lets the last byte's trailing blank be missing.
    return line.rfind("  ", 0) == 0 && line.size() + 1 >= kIndent + kColumnsPerByte * sizeof(EXENTRY);
}

// The little-endian word of the given width at an offset of the entry.
unsigned long Word(const std::string& line, std::size_t offset, std::size_t width) {
    unsigned long word = 0;
    // Bytes are read from the highest offset down, so the first byte ends lowest: bytes 34 12 give
    // 0x1234.
    for (std::size_t byte = width; byte-- > 0;) {
        word =
            word << 8 | std::stoul(line.substr(kIndent + kColumnsPerByte * (offset + byte), 2), nullptr, 16);
    }
    return word;
}

void PutWord(std::string& line, std::size_t offset, std::size_t width, unsigned long word) {
    for (std::size_t byte = 0; byte < width; ++byte, word >>= 8) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02lx", word & 0xFFu);
        line.replace(kIndent + kColumnsPerByte * (offset + byte), 2, digits);
    }
}

}  // namespace

std::string WithoutCopyStems(const std::string& dump) {
    std::istringstream lines(dump);
    std::string result;
    for (std::string line; std::getline(lines, line);) {
        if (IsEntryLine(line) &&
            (Word(line, offsetof(EXENTRY, secondFlags), sizeof(utwobyte)) & FX_ENTRY2_JOIN_COPY) != 0) {
            const std::size_t flags = offsetof(EXENTRY, flags);
            PutWord(line, flags, sizeof(FLAG_32),
                    Word(line, flags, sizeof(FLAG_32)) & ~(FX_ENTRY_STEM_FROZEN | FX_ENTRY_STEM_UP));
        }
        result += line + "\n";
    }
    return result;
}
