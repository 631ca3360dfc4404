// Changes to a text block's raw text in memory: set from UTF-8, searched and replaced, given a leading
// font. Nothing here commits.
#include <cstring>
#include <string>

#include "FinPIException.h"
#include "FinPIText.h"
#include "FinPIVarStringUtf16.h"

namespace {

// The caret commands that start a text in the font: its name, its size and its effects.
std::u16string FontCommands(const FinPIFont& font) {
    char name[FinPIFont::kNameSize];
    font.Name(&name);
    const std::string commands = "^font(" + std::string(name) + ")^size(" + std::to_string(font.size) +
                                 ")^nfx(" + std::to_string(font.efx) + ")";
    const FinPIVarStringUtf16 units(commands.c_str(), 0);
    return units.Text();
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
    SetText_UTF8(text.c_str());
    return replaced ? 1 : 0;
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
    std::u16string text = FontCommands(font);
    if (plain) {
        text += plain;
    }
    if (!m_rawText.SetRawText(text.c_str())) {
        return Raise(FinPIAppError("tbool FinPIText::SetFirstFontInfoTo(const FinPIFont&)",
                                   "Unable to create text for Score Exp to set first font info."));
    }
    return 1;
}
