// Changes to a text block's raw text in memory: set from UTF-8, searched and replaced, given a leading
// font. Nothing here commits.
#include <cstring>
#include <string>

#include "FinPIException.h"
#include "FinPIFont.h"
#include "FinPIRawText.h"
#include "FinPIText.h"
#include "FinPIVarStringUtf16.h"

namespace {

constexpr const char* kSetFirstFont = "tbool FinPIText::SetFirstFontInfoTo(const FinPIFont&)";

// The caret commands that start a text in the font: its name, its size and its effects. The host reads a
// font command's argument up to the first ')' and the name in it up to the first ',', so a name holding
// either cannot be written; nor can a font the document does not name. Gives why not, or nullptr.
const char* FontCommands(const FinPIFont& font, std::u16string& commands) {
    char name[FinPIFont::kNameSize];
    font.Name(&name);
    if (name[0] == '\0') {
        return "The document has no font of that number, so no font command can name it.";
    }
    if (std::strchr(name, ')') != nullptr) {
        return "A font command cannot name a font whose name holds ')': the command would end there.";
    }
    if (std::strchr(name, ',') != nullptr) {
        return "A font command cannot name a font whose name holds ',': its name would end there.";
    }
    const std::string text = "^font(" + std::string(name) + ")^size(" + std::to_string(font.size) + ")^nfx(" +
                             std::to_string(font.efx) + ")";
    const FinPIVarStringUtf16 units(text.c_str(), 0);
    commands = units.Text();
    return nullptr;
}

// Whether the host reads the commands back as the font, with nothing of them left before the plain text.
bool ReadsBackAs(const std::u16string& commands, EXTAG tag, const FinPIFont& font) {
    FinPIRawText check(tag, 0);
    if (!check.SetRawText(commands.c_str())) {
        return false;
    }
    ETextStyle style;
    const eUniChar16* plain = check.ParseLeadingTextStyleCaretCommands(style);
    return plain && *plain == 0 && FinPIFont(style.font, style.size, style.efx).IsSameFontInfo(font);
}

}  // namespace

tbool FinPIText::SetText_UTF8(const char* text) {
    const FinPIVarStringUtf16 units(text ? text : "", 0);
    return m_rawText.SetRawText(units.Text());
}

tbool FinPIText::SearchFor(const char* s) const {
    if (!m_rawText.Text() || !s) {
        return 0;
    }
    return std::strstr(m_rawText.RawText_UTF8().Text(), s) != nullptr;
}

tbool FinPIText::SearchAndReplace(const char* from, const char* to) {
    if (!m_rawText.Text() || !from) {
        return 0;
    }
    std::string text = m_rawText.RawText_UTF8().Text();
    const std::string find = from;
    const std::string replacement = to ? to : "";
    bool replaced = false;
    // An empty search text occurs nowhere.
    for (std::size_t at = find.empty() ? std::string::npos : text.find(find); at != std::string::npos;
         at = text.find(find, at + replacement.size())) {
        text.replace(at, find.size(), replacement);
        replaced = true;
    }
    // A text that replaces nothing stays as it is: one that has no UTF-8 form (an unpaired surrogate) was
    // searched as an empty text and would be lost.
    if (!replaced) {
        return 0;
    }
    return SetText_UTF8(text.c_str());
}

tbool FinPIText::TextHasSameTextStyle(const FinPIText& other) const {
    ETextStyle mine;
    ETextStyle theirs;
    m_rawText.ParseLeadingTextStyleCaretCommands(mine);
    other.m_rawText.ParseLeadingTextStyleCaretCommands(theirs);
    return std::memcmp(&mine, &theirs, sizeof mine) == 0;
}

tbool FinPIText::SetFirstFontInfoTo(const FinPIFont& font) {
    ETextStyle style;
    const eUniChar16* plain = m_rawText.ParseLeadingTextStyleCaretCommands(style);
    if (FinPIFont(style.font, style.size, style.efx).IsSameFontInfo(font)) {
        return 0;
    }
    std::u16string text;
    if (const char* reason = FontCommands(font, text)) {
        return Raise(FinPIAppError(kSetFirstFont, reason));
    }
    if (!ReadsBackAs(text, m_rawText.Tag(), font)) {
        return Raise(FinPIAppError(kSetFirstFont, "The host reads the font command back as another font."));
    }
    if (plain) {
        text += plain;
    }
    if (!m_rawText.SetRawText(text.c_str())) {
        return Raise(
            FinPIAppError(kSetFirstFont, "Unable to create text for Score Exp to set first font info."));
    }
    return 1;
}
