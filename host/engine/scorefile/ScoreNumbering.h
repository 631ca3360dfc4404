// What the two directions of a score file's numbering and bookmarks sections share.
#pragma once

#include <cstdint>

#include "FXTypes.h"

namespace fxengine::scorenumbering {

inline constexpr const char* kSection = "numbering";
inline constexpr const char* kBookmarks = "bookmarks";

// A numbering style by name: the character of digit 0, the base and the style bits of the region's flags.
struct NamedStyle {
    const char* name;
    char16_t zero;
    twobyte base;
    std::uint8_t flags;
};
inline constexpr std::uint8_t kStyleBits = 0x20 | 0x80;
inline constexpr NamedStyle kStyles[] = {
    {"digits", u'0', 10, 0x80},   {"letters", u'a', 26, 0x00},           {"repeated letters", u'a', 26, 0x20},
    {"capitals", u'A', 26, 0x00}, {"repeated capitals", u'A', 26, 0x20},
};

// A region's measures: first measure and end (exclusive) are u16, so its last measure is at most this.
inline constexpr std::int64_t kLastMeasure = 0xFFFE;

}  // namespace fxengine::scorenumbering
