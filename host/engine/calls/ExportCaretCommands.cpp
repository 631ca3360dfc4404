// Caret commands of raw texts read one at a time into a text style, with fonts named by the current
// document's font table.
#include <charconv>
#include <optional>
#include <string>

#include "Engine.h"
#include "Export.h"
#include "FXTextFunctions.h"
#include "RawTexts.h"
#include "VersionCheck.h"
#include "platform/TextEncoding.h"

using namespace fxengine;

namespace {

// Command names compare without regard to ASCII case, as the host reads them.
bool IsName(std::u16string_view name, std::string_view expected) {
    if (name.size() != expected.size()) {
        return false;
    }
    for (std::size_t at = 0; at < name.size(); ++at) {
        const char16_t unit = name[at] >= u'A' && name[at] <= u'Z' ? name[at] + (u'a' - u'A') : name[at];
        if (unit != static_cast<char16_t>(expected[at])) {
            return false;
        }
    }
    return true;
}

// A decimal argument within the range of a 16-bit word (signed or not); nothing for any other text.
std::optional<int> WordArgument(std::u16string_view argument) {
    std::string digits;
    for (const char16_t unit : argument) {
        if (unit >= 0x80) {
            return std::nullopt;
        }
        digits.push_back(static_cast<char>(unit));
    }
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value < INT16_MIN ||
        value > UINT16_MAX) {
        return std::nullopt;
    }
    return value;
}

// The font of ^font(name) or ^font(name,more): the number of that name, 0 for a name the table lacks.
twobyte FontOfArgument(std::u16string_view argument, const FontTable& fonts) {
    const auto name = platform::text::toUtf8(argument.substr(0, argument.find(u',')));
    return name ? fonts.NumberOf(*name) : 0;
}

void Apply(const CaretCommand& command, const FontTable& fonts, ETextStyle& style) {
    if (IsName(command.name, "font")) {
        style.font = FontOfArgument(command.argument, fonts);
        return;
    }
    const bool size = IsName(command.name, "size");
    if (!size && !IsName(command.name, "efx") && !IsName(command.name, "nfx")) {
        return;
    }
    if (const auto value = WordArgument(command.argument)) {
        if (size) {
            style.size = static_cast<twobyte>(*value);
        } else {
            style.efx = static_cast<utwobyte>(*value);
        }
    }
}

}  // namespace

FX_EXPORT const eUniChar16* FX_ParseCaretCommand_UTF16(const eUniChar16* text, twobyte* stop, EXTAG,
                                                       ETextStyle* style, fourbyte version) {
    CheckVersion("FX_ParseCaretCommand_UTF16", version);
    const Document* document = TheEngine().documents.Current();
    // The raw text ends at its 0 unit, which the caller guarantees.
    const auto command = text ? CaretCommandAt(std::u16string_view(text)) : std::nullopt;
    if (!command) {
        if (stop) {
            *stop = 1;
        }
        return text;
    }
    if (style && document) {
        Apply(*command, document->Content().fonts, *style);
    }
    return text + command->length;
}
