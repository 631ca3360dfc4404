// A text block's text as plain text: its caret commands ^tag(argument) removed or replaced by the one
// character they stand for.
#include <algorithm>
#include <string>

#include "FinPIText.h"
#include "FinPIUniStringUtil.h"

namespace {

// The tag and argument of one command are read into buffers of this many units with the terminator. A
// '(' further behind a '^' than that belongs to no command of that '^'.
constexpr std::size_t kCommandBuffer = 100;

// Case is changed and white space told for ASCII units only: every other unit is a letter or sign of its
// own script, never one of the C library's single-byte classes.
eUniChar16 UpperAscii(eUniChar16 unit) {
    return unit >= u'a' && unit <= u'z' ? static_cast<eUniChar16>(unit - (u'a' - u'A')) : unit;
}

eUniChar16 LowerAscii(eUniChar16 unit) {
    return unit >= u'A' && unit <= u'Z' ? static_cast<eUniChar16>(unit + (u'a' - u'A')) : unit;
}

bool IsAsciiSpace(eUniChar16 unit) {
    return unit == u' ' || (unit >= u'\t' && unit <= u'\r');
}

void UpperCase(std::u16string& text, std::size_t from, std::size_t to) {
    std::transform(text.begin() + static_cast<long>(from), text.begin() + static_cast<long>(to),
                   text.begin() + static_cast<long>(from), UpperAscii);
}

// One command of the text: '^' at start, its tag up to the '(' at open, its argument up to the ')' at
// close; the tag lower-cased and the argument cut to their buffers, each terminated.
struct Command {
    std::size_t start = 0;
    std::size_t close = 0;
    std::u16string tag;
    std::u16string argument;
};

// The command that the '^' at start begins; nothing when no '(' follows it within a tag's buffer or no
// ')' follows that '('. The scan then goes on after that '^', which stays in the text.
bool ReadCommand(const std::u16string& text, std::size_t start, Command& command) {
    const std::size_t open = text.find(u'(', start + 1);
    if (open == std::u16string::npos || open - start >= kCommandBuffer) {
        return false;
    }
    const std::size_t close = text.find(u')', open + 1);
    if (close == std::u16string::npos) {
        return false;
    }
    command.start = start;
    command.close = close;
    command.tag = text.substr(start, open - start);
    std::transform(command.tag.begin(), command.tag.end(), command.tag.begin(), LowerAscii);
    command.argument = text.substr(open + 1, std::min(close - open - 1, kCommandBuffer - 1));
    return true;
}

}  // namespace

tbool FinPIText::IsThisTag(const eUniChar16* text, const char* tag) {
    if (!text || !tag) {
        return 0;
    }
    std::size_t at = 0;
    for (; tag[at] != '\0'; ++at) {
        if (text[at] != static_cast<unsigned char>(tag[at])) {
            return 0;
        }
    }
    return text[at] == 0 || text[at] == u'(';
}

tbool FinPIText::IsFontTag(const eUniChar16* text) {
    return IsThisTag(text, "^font") || IsThisTag(text, "^size") || IsThisTag(text, "^efx") ||
           IsThisTag(text, "^nfx");
}

const eUniChar16* FinPIText::GetPlainTextInsert(const eUniChar16* tag, const eUniChar16* arg, short& nfx) {
    const auto is = [tag](const char* name) { return FinPIUniStringUtil::UniChar_strcmp(tag, name) == 0; };
    if (is("^sharp") || is("^value") || is("^control") || is("^pass")) {
        return u"#";
    }
    if (is("^flat")) {
        return u"b";
    }
    if (is("^cprsym")) {
        return u"@";
    }
    if (is("^nfx")) {
        const short set = static_cast<short>(FinPIUniStringUtil::UniChar_atoi(arg) & 0x80);
        if (set == nfx) {
            return u"";
        }
        nfx = set;
        return set ? u"<" : u">";
    }
    return u"";
}

std::u16string FinPIText::PlainText(short upper, short fontTagsOnly) const {
    std::u16string text(m_rawText.Text() ? m_rawText.Text() : u"",
                        static_cast<std::size_t>(m_rawText.RawTextLen()));
    std::size_t cur = 0;
    short nfx = 0;
    std::size_t caret = text.find(m_command);
    while (caret != std::u16string::npos) {
        if (upper) {
            UpperCase(text, cur, caret);
        }
        Command command;
        if (!ReadCommand(text, caret, command)) {
            cur = caret;
            caret = text.find(m_command, caret + 1);
            continue;
        }
        cur = command.close + 1;
        if (fontTagsOnly && !IsFontTag(command.tag.c_str())) {
            caret = text.find(m_command, command.close + 1);
            continue;
        }
        const std::u16string insert =
            fontTagsOnly ? u"" : GetPlainTextInsert(command.tag.c_str(), command.argument.c_str(), nfx);
        text.replace(caret, command.close - caret + 1, insert);
        cur = caret;
        caret = text.find(m_command, caret + insert.size());
    }
    if (upper) {
        UpperCase(text, cur, text.size());
    }
    return text;
}

void FinPIText::GetPlainTextPrivate(eUniChar16* buf, short len, short upper, short fontTagsOnly) const {
    if (!buf || len <= 0) {
        return;
    }
    const std::u16string text = m_rawText.Text() ? PlainText(upper, fontTagsOnly) : std::u16string();
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(len - 1));
    std::copy_n(text.begin(), count, buf);
    buf[count] = 0;
}

void FinPIText::GetRawText(eUniChar16* buf, short len) const {
    if (!buf || len < 1) {
        return;
    }
    const std::size_t count =
        std::min(static_cast<std::size_t>(m_rawText.RawTextLen()), static_cast<std::size_t>(len - 1));
    std::copy_n(m_rawText.Text() ? m_rawText.Text() : u"", count, buf);
    buf[count] = 0;
}

tbool FinPIText::IsTextAllWhiteSpace() const {
    if (m_rawText.RawTextLen() == 0) {
        return 1;
    }
    const std::u16string plain = PlainText(0, 0);
    return std::all_of(plain.begin(), plain.end(), IsAsciiSpace);
}

tbool FinPIText::TextIsSamePlainText(const FinPIText& other) const {
    const bool mine = m_rawText.Text() != nullptr;
    const bool theirs = other.m_rawText.Text() != nullptr;
    if (!mine || !theirs) {
        return mine == theirs;
    }
    return PlainText(0, 0) == other.PlainText(0, 0);
}
