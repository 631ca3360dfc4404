/*
 * Builds the logs' text forms of tags, regions and bytes. TagText quotes a tag's four bytes from
 * the most significant down. RegionText writes both of a region's points through PointText.
 * HexBytes writes bytes as blank-separated hex pairs.
 */
#include "Formatting.h"

#include <cstdio>

namespace fxengine {
namespace {

std::string PointText(const EMUSICPOINT& point) {
    std::string text(1, '{');
    for (const long value :
         {long{point.instrumentList}, long{point.slot}, long{point.measure}, long{point.position}}) {
        text += std::to_string(value);
        text += ' ';
    }
    text.back() = '}';
    return text;
}

}  // namespace

std::string TagText(EXTAG tag) {
    std::string text = "'";
    // Tag 0x41420A43 gives 'AB\x0aC': bytes are read from high to low, and 0x0A is escaped.
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto byte = static_cast<unsigned char>(tag >> shift);
        if (byte == '\'' || byte == '\\') {
            text += '\\';
            text += static_cast<char>(byte);
        } else if (byte < 0x20 || byte >= 0x7F) {
            // Five chars hold a backslash, x, two digits and the terminator.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            text += escaped;
        } else {
            text += static_cast<char>(byte);
        }
    }
    return text + "'";
}

std::string RegionText(const EREGION* region) {
    if (!region) {
        return "null";
    }
    return PointText(region->start) + "-" + PointText(region->end);
}

std::string HexBytes(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    // Three chars per byte covers two digits and a separator, so the string never reallocates.
    text.reserve(bytes.size() * 3);
    for (const std::uint8_t byte : bytes) {
        if (!text.empty()) {
            text += ' ';
        }
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

}  // namespace fxengine
