/*
 * Turns bytes into lowercase hexadecimal text, two digits per byte with the high half first (0xA5
 * gives "a5"), and reads a single hex digit of either case back into its value, giving nothing for
 * any other character.
 */
#include "platform/HexText.h"

namespace platform::hex_text {

std::string digits(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

std::optional<int> digitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

}  // namespace platform::hex_text
