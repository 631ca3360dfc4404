// The quick reading of plain JSON: a strict reader of the grammar that takes a text only where the library's
// parser takes it too and would hand on the same parts, and gives up at anything else (faults included),
// leaving the words for a fault to the library.
#include <cstdint>
#include <memory>
#include <streambuf>

#include "platform/JsonInput.h"

namespace platform::json_input {
namespace {

// Each refill asks the source for up to this many bytes.
constexpr std::size_t kBufferBytes = 65536;

// Reads one JSON value from a streambuf and sends the library's SAX events to m_events as it goes.
// Every method returns false to give up, whether on malformed input, on an event callback that
// refuses, or on a form it does not take, such as fractions and exponents.
class PlainScanner {
public:
    PlainScanner(std::streambuf& source, JsonEvents& events)
        : m_source(source), m_events(events), m_buffer(std::make_unique<char[]>(kBufferBytes)) {}

    bool scan() {
        // The whole text must be one value with only blanks around it, so bytes after the value
        // make the scan fail.
        skipBlanks();
        if (!value(0)) {
            return false;
        }
        skipBlanks();
        return peek() == kEnd;
    }

private:
    // -1 lies outside the byte values 0..255 that peek returns, so it cannot be mistaken for a
    // byte.
    static constexpr int kEnd = -1;

    // The next byte, or kEnd at the end of the text.
    int peek() {
        // The buffer is refilled only when it is used up; an empty or failed read ends the text.
        if (m_at == m_end && !refill()) {
            return kEnd;
        }
        return static_cast<unsigned char>(*m_at);
    }

    bool refill() {
        const std::streamsize count = m_source.sgetn(m_buffer.get(), kBufferBytes);
        m_at = m_buffer.get();
        // A negative count from sgetn is taken as zero, which means the end of the text.
        m_end = m_at + (count > 0 ? count : 0);
        return m_at != m_end;
    }

    // Takes the next byte when it is c.
    bool take(char c) {
        // The comparison goes through unsigned char so that bytes from 0x80 upward match the value
        // peek returns.
        if (peek() != static_cast<unsigned char>(c)) {
            return false;
        }
        ++m_at;
        return true;
    }

    void skipBlanks() {
        // Only the four blank bytes of JSON are skipped.
        for (int c = peek(); c == ' ' || c == '\n' || c == '\r' || c == '\t'; c = peek()) {
            ++m_at;
        }
    }

    // depth counts the containers that enclose this value; container checks it against kMaxDepth.
    bool value(std::size_t depth) {
        switch (peek()) {
            case '{':
                return container(depth + 1, true);
            case '[':
                return container(depth + 1, false);
            case '"':
                return string(m_text) && m_events.string(m_text);
            case 't':
                return word("true") && m_events.boolean(true);
            case 'f':
                return word("false") && m_events.boolean(false);
            case 'n':
                return word("null") && m_events.null();
            default:
                // Anything else is tried as a number, and number fails on any byte that cannot
                // start one.
                return number();
        }
    }

    bool word(std::string_view text) {
        for (const char c : text) {
            if (!take(c)) {
                return false;
            }
        }
        return true;
    }

    // An object or an array and everything in it, at depth levels of nesting.
    bool container(std::size_t depth, bool object) {
        // Skips the opening bracket that value has already peeked at.
        ++m_at;
        const char close = object ? '}' : ']';
        // The element count is not known in advance, so the all-ones size is passed to the start
        // events.
        const auto none = static_cast<std::size_t>(-1);
        // Nesting too deep is refused before any start event is sent.
        if (depth > kMaxDepth || !(object ? m_events.start_object(none) : m_events.start_array(none))) {
            return false;
        }
        skipBlanks();
        // A closing bracket right away means an empty object or array.
        if (!take(close)) {
            do {
                skipBlanks();
                // "[1,]" fails here: after the comma, value sees ']' and number refuses it.
                if ((object && !memberName()) || !value(depth)) {
                    return false;
                }
                skipBlanks();
            } while (take(','));
            if (!take(close)) {
                return false;
            }
        }
        return object ? m_events.end_object() : m_events.end_array();
    }

    // A member's name and the colon after it, with the blanks around the colon.
    bool memberName() {
        // The member name is read into m_text, the same buffer that string values use.
        if (peek() != '"' || !string(m_text) || !m_events.key(m_text)) {
            return false;
        }
        skipBlanks();
        if (!take(':')) {
            return false;
        }
        skipBlanks();
        return true;
    }

    // An integer of 64 bits: a leading '-' makes it signed, as the library makes it.
    bool number() {
        // "-0" gives magnitude 0 and is passed on as the signed integer 0.
        const bool negative = take('-');
        int c = peek();
        if (c < '0' || c > '9') {
            return false;
        }
        std::uint64_t magnitude = 0;
        // A leading 0 stands alone, so "01" fails at the check that follows.
        if (c == '0') {
            ++m_at;
        } else {
            for (; c >= '0' && c <= '9'; c = peek()) {
                const auto digit = static_cast<std::uint64_t>(c - '0');
                // Refuses a value that would pass 2^64-1: with magnitude 1844674407370955161, the
                // digit 5 is taken (giving 18446744073709551615) but 6 fails.
                if (magnitude > (UINT64_MAX - digit) / 10) {
                    return false;
                }
                magnitude = magnitude * 10 + digit;
                ++m_at;
            }
        }
        c = peek();
        // Any digit, point or exponent mark after the integer makes the scan give up, which covers
        // fractions, exponents and leading zeros.
        if ((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E') {
            return false;
        }
        if (!negative) {
            return m_events.number_unsigned(magnitude);
        }
        // 2^63 is the magnitude of INT64_MIN, which cannot be negated as int64, so it is
        // special-cased: "-9223372036854775808" gives INT64_MIN, and "-9223372036854775809" gives
        // up.
        constexpr std::uint64_t kLeast = std::uint64_t{1} << 63;
        if (magnitude > kLeast) {
            return false;
        }
        return m_events.number_integer(magnitude == kLeast ? INT64_MIN
                                                           : -static_cast<std::int64_t>(magnitude));
    }

    // Four hexadecimal digits.
    bool hexUnit(std::uint32_t& unit) {
        unit = 0;
        for (int digit = 0; digit < 4; ++digit) {
            const int c = peek();
            int value = 0;
            if (c >= '0' && c <= '9') {
                value = c - '0';
            } else if (c >= 'a' && c <= 'f') {
                value = c - 'a' + 10;
            } else if (c >= 'A' && c <= 'F') {
                value = c - 'A' + 10;
            } else {
                return false;
            }
            // Accumulates the digits from the most significant: "00e9" gives 0xE9.
            unit = unit * 16 + static_cast<std::uint32_t>(value);
            ++m_at;
        }
        return true;
    }

    static void appendUtf8(std::string& out, std::uint32_t code) {
        // Code points below 0x80 take one byte, those below 0x800 two, those below 0x10000 three,
        // and the rest four.
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // A \u escape after its backslash, a surrogate pair as one code point.
    bool unicodeEscape(std::string& out) {
        std::uint32_t unit = 0;
        // A low surrogate that comes first is refused.
        if (!take('u') || !hexUnit(unit) || (unit >= 0xDC00 && unit <= 0xDFFF)) {
            return false;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            std::uint32_t low = 0;
            if (!take('\\') || !take('u') || !hexUnit(low) || low < 0xDC00 || low > 0xDFFF) {
                return false;
            }
            // For example, D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, unit);
        return true;
    }

    bool escape(std::string& out) {
        // Skips the backslash.
        ++m_at;
        static constexpr struct {
            char written;
            char meant;
        } kEscapes[] = {{'"', '"'},  {'\\', '\\'}, {'/', '/'},  {'b', '\b'},
                        {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'}};
        for (const auto& known : kEscapes) {
            if (take(known.written)) {
                out += known.meant;
                return true;
            }
        }
        // Any other byte goes to unicodeEscape, which fails unless the byte is 'u'.
        return unicodeEscape(out);
    }

    // A byte from first to last, appended.
    bool continuation(std::string& out, int first = 0x80, int last = 0xBF) {
        const int c = peek();
        if (c < first || c > last) {
            return false;
        }
        out += static_cast<char>(c);
        ++m_at;
        return true;
    }

    // The well-formed sequences of UTF-8 that start with a byte from 0xC2.
    bool multibyte(std::string& out, int lead) {
        // The lead byte is appended before its continuation bytes are checked; on failure out is
        // left partial, but the scan gives up anyway.
        out += static_cast<char>(lead);
        ++m_at;
        // Lead bytes 0x80..0xC1 and 0xF5 upward match no branch and fail at the final return.
        if (lead >= 0xC2 && lead <= 0xDF) {
            return continuation(out);
        }
        if (lead == 0xE0) {
            // The narrowed ranges refuse overlong forms (after E0 and F0), UTF-16 surrogates
            // (after ED) and code points above U+10FFFF (after F4).
            return continuation(out, 0xA0) && continuation(out);
        }
        if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
            return continuation(out) && continuation(out);
        }
        if (lead == 0xED) {
            return continuation(out, 0x80, 0x9F) && continuation(out);
        }
        if (lead == 0xF0) {
            return continuation(out, 0x90) && continuation(out) && continuation(out);
        }
        if (lead >= 0xF1 && lead <= 0xF3) {
            return continuation(out) && continuation(out) && continuation(out);
        }
        return lead == 0xF4 && continuation(out, 0x80, 0x8F) && continuation(out) && continuation(out);
    }

    // A string after its opening quote into out: runs of plain bytes are copied at once.
    bool string(std::string& out) {
        ++m_at;
        out.clear();
        for (;;) {
            const char* run = m_at;
            // A run stops at the end of the buffer, at a control byte, at a byte from 0x80 upward,
            // at a quote or at a backslash.
            while (run != m_end && static_cast<unsigned char>(*run) >= 0x20 &&
                   static_cast<unsigned char>(*run) < 0x80 && *run != '"' && *run != '\\') {
                ++run;
            }
            out.append(m_at, run);
            m_at = run;
            // peek refills the buffer when the run reached its end.
            const int c = peek();
            if (c == '"') {
                ++m_at;
                return true;
            }
            if (c == '\\') {
                if (!escape(out)) {
                    return false;
                }
            } else if (c >= 0x80) {
                if (!multibyte(out, c)) {
                    return false;
                }
            } else if (c != kEnd && c >= 0x20) {
                // The run stopped only at the end of the buffer, and peek has refilled it, so
                // copying resumes.
                continue;  // a plain byte in the next buffer
            } else {
                // A raw control byte, or the end of the text inside a string, gives up.
                return false;
            }
        }
    }

    std::streambuf& m_source;
    JsonEvents& m_events;
    std::unique_ptr<char[]> m_buffer;
    const char* m_at = nullptr;
    const char* m_end = nullptr;
    // Reused for each string so that its capacity carries over.
    std::string m_text;  // the string or member name being read
};

}  // namespace

bool scanPlainEvents(std::streambuf& source, JsonEvents& events) {
    return PlainScanner(source, events).scan();
}

}  // namespace platform::json_input
