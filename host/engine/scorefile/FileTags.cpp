/*
 * Converts tags to and from the escaped text score files use: the writer reuses TagText's quoted
 * form, and the reader undoes each escape and counts the bytes it spells.
 */
#include "FileTags.h"

#include "Formatting.h"
#include "platform/HexText.h"

namespace fxengine {
std::string TagFileText(EXTAG tag) {
    const std::string quoted = TagText(tag);
    // Drops the first and last character, the quotes around TagText's result.
    return quoted.substr(1, quoted.size() - 2);
}

std::optional<EXTAG> TagFromFileText(std::string_view text) {
    EXTAG tag = 0;
    int bytes = 0;
    for (std::size_t at = 0; at < text.size(); ++bytes) {
        unsigned byte = static_cast<unsigned char>(text[at]);
        if (byte == '\\') {
            if (at + 1 < text.size() && (text[at + 1] == '\\' || text[at + 1] == '\'')) {
                byte = static_cast<unsigned char>(text[at + 1]);
                at += 2;
            } else if (at + 3 < text.size() && text[at + 1] == 'x' &&
                       platform::hex_text::digitValue(text[at + 2]) &&
                       platform::hex_text::digitValue(text[at + 3])) {
                byte = static_cast<unsigned>(*platform::hex_text::digitValue(text[at + 2]) * 16 +
                                             *platform::hex_text::digitValue(text[at + 3]));
                at += 4;
            } else {
                return std::nullopt;
            }
        } else if (byte < 0x20 || byte >= 0x7F) {
            return std::nullopt;
        } else {
            ++at;
        }
        // A fifth byte fails here, before it can shift the first one out of the tag.
        if (bytes == 4) {
            return std::nullopt;
        }
        // Bytes fill the tag from the high end: in "ABCD", 'A' lands in the top eight bits.
        tag = (tag << 8) | byte;
    }
    // Empty text spells no bytes and fails, like any text short of four.
    return bytes == 4 ? std::optional(tag) : std::nullopt;
}

}  // namespace fxengine
