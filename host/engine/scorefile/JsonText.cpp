/*
 * Writes JSON as text at most 110 columns wide where it can: a value goes on one line when it fits
 * after its indent and member name, an array of scalars fills lines, and anything else takes one
 * member per line, two columns deeper. Write lays out a whole value; JsonStream takes values one
 * by one, buffering the innermost levels until they prove too long for a line and then writing
 * them out. TextPieces collects the text and hands it to the sink in pieces of about 64 KiB.
 */
#include "JsonText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace fxengine {
namespace {

// Widths count output bytes including the indent; a scalar or string longer than this still goes
// on its line.
constexpr std::size_t kWidth = 110;
constexpr std::size_t kIndent = 2;

bool IsScalar(const Json& value) {
    return !value.is_object() && !value.is_array();
}

// Appends to a string.
class Appender {
public:
    explicit Appender(std::string& out) : m_out(out) {}
    bool Put(std::string_view text) {
        m_out += text;
        return true;
    }
    // The text in double quotes, grown once.
    bool PutQuoted(std::string_view text) {
        const std::size_t at = m_out.size();
        m_out.resize(at + text.size() + 2);
        char* out = m_out.data() + at;
        *out = '"';
        text.copy(out + 1, text.size());
        out[text.size() + 1] = '"';
        return true;
    }

private:
    std::string& m_out;
};

// Counts instead of writing, and stops as soon as the count passes the room.
class Measure {
public:
    explicit Measure(std::size_t room) : m_room(room) {}
    bool Put(std::string_view text) {
        m_length += text.size();
        // Every caller stops at the first false, so a long value is measured only until it passes
        // the room.
        return m_length <= m_room;
    }
    bool PutQuoted(std::string_view text) { return Put(text) && Put("\"\""); }
    std::size_t Length() const { return m_length; }

private:
    std::size_t m_room;
    std::size_t m_length = 0;
};

// Printable ASCII without quote or backslash is written as it is, other ASCII escaped here; the library
// escapes anything else, writing strings that are not valid UTF-8 with U+FFFD instead of failing.
bool IsPlain(std::string_view text) {
    // Built at compile time: true only for 0x20 to 0x7E apart from the quote and the backslash.
    static constexpr auto kPlain = [] {
        std::array<bool, 256> plain{};
        for (int c = 0x20; c < 0x7F; ++c) {
            plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
        }
        return plain;
    }();
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return kPlain[static_cast<unsigned char>(c)]; });
}

// ASCII as the library escapes it: a quote and a backslash after a backslash, the control characters with
// a short escape where JSON has one and as \u00xx otherwise.
std::string EscapedAscii(std::string_view text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string escaped = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                escaped += "\\\"";
                break;
            case '\\':
                escaped += "\\\\";
                break;
            case '\b':
                escaped += "\\b";
                break;
            case '\f':
                escaped += "\\f";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            case '\t':
                escaped += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    escaped += "\\u00";
                    escaped += kDigits[static_cast<unsigned char>(c) >> 4];
                    escaped += kDigits[static_cast<unsigned char>(c) & 0xF];
                } else {
                    escaped += c;
                }
        }
    }
    escaped += '"';
    return escaped;
}

template <class Out>
bool PutString(std::string_view text, Out& out) {
    // Cheapest first: plain text is copied between quotes, other ASCII goes through EscapedAscii,
    // and only text with bytes from 0x80 up builds a library value.
    if (IsPlain(text)) {
        return out.PutQuoted(text);
    }
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return out.Put(EscapedAscii(text));
    }
    // Indent -1 keeps it on one line, and false leaves non-ASCII characters unescaped.
    return out.Put(Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace));
}

template <class Out>
bool PutScalar(const Json& value, Out& out) {
    char digits[24];
    switch (value.type()) {
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: {
            // Each kind is read at its own type, so unsigned values past INT64_MAX keep their
            // digits.
            const auto end =
                value.is_number_unsigned()
                    ? std::to_chars(digits, digits + sizeof digits, value.get<std::uint64_t>()).ptr
                    : std::to_chars(digits, digits + sizeof digits, value.get<std::int64_t>()).ptr;
            return out.Put({digits, static_cast<std::size_t>(end - digits)});
        }
        case Json::value_t::string:
            return PutString(value.get_ref<const std::string&>(), out);
        case Json::value_t::boolean:
            return out.Put(value.get<bool>() ? "true" : "false");
        default:
            return out.Put(value.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
}

// The value on one line, with a blank after each ':' and ','.
template <class Out>
bool PutLine(const Json& value, Out& out) {
    if (IsScalar(value)) {
        return PutScalar(value, out);
    }
    const bool object = value.is_object();
    // Every Put result is checked, so a Measure out of room stops the walk at once, however deep.
    if (!out.Put(object ? "{" : "[")) {
        return false;
    }
    bool first = true;
    for (auto member = value.begin(); member != value.end(); ++member) {
        if (!out.Put(first ? "" : ", ") || (object && !(PutString(member.key(), out) && out.Put(": "))) ||
            !PutLine(member.value(), out)) {
            return false;
        }
        first = false;
    }
    return out.Put(object ? "}" : "]");
}

bool FitsOnLine(const Json& value, std::size_t used) {
    // With used 12 (indent 4 and "\"name\": ") the value fits when its line is at most 98 long; a
    // used above kWidth fails before any measuring.
    Measure measure(kWidth - std::min(used, kWidth));
    return used <= kWidth && PutLine(value, measure);
}

void Pad(std::size_t width, std::string& out) {
    out.append(width, ' ');
}

void WriteNumbers(const Json& array, std::size_t indent, std::string& out) {
    const std::size_t pad = indent + kIndent;
    out += "[\n";
    Pad(pad, out);
    std::size_t column = pad;
    std::string text;
    for (std::size_t index = 0; index < array.size(); ++index) {
        text.clear();
        Appender appender(text);
        PutScalar(array[index], appender);
        if (index + 1 < array.size()) {
            text += ',';
        }
        // A new line starts only when this one already holds an element and the blank plus the
        // text would pass kWidth, so an element wider than the line still stands alone; the comma
        // counts toward the width.
        if (column > pad && column + 1 + text.size() > kWidth) {
            out += '\n';
            Pad(pad, out);
            column = pad;
        } else if (column > pad) {
            out += ' ';
            ++column;
        }
        out += text;
        column += text.size();
    }
    out += '\n';
    Pad(indent, out);
    out += ']';
}

void Write(const Json& value, std::size_t indent, std::size_t prefix, TextPieces& pending) {
    std::string& out = pending.Text();
    // Scalars and empty containers take one line whatever their length; others only when
    // FitsOnLine finds room after what is already on the line.
    if (IsScalar(value) || value.empty() || FitsOnLine(value, indent + prefix)) {
        Appender appender(out);
        PutLine(value, appender);
        return;
    }
    if (value.is_array() && std::all_of(value.begin(), value.end(), IsScalar)) {
        WriteNumbers(value, indent, out);
        return;
    }
    const bool object = value.is_object();
    out += object ? "{\n" : "[\n";
    std::size_t index = 0;
    // Before each member the text is offered to the sink once it reaches a piece; after a refusal
    // the walk stops, but the brackets are still closed.
    for (auto member = value.begin(); member != value.end() && pending.HandOn(false); ++member) {
        Pad(indent + kIndent, out);
        const std::size_t keyStart = out.size();
        if (object) {
            AppendMemberName(member.key(), out);
        }
        // The prefix is the length of the name just written, so the child fits or breaks by the
        // room left on this line; an element has prefix 0.
        Write(member.value(), indent + kIndent, out.size() - keyStart, pending);
        out += ++index < value.size() ? ",\n" : "\n";
    }
    Pad(indent, out);
    out += object ? '}' : ']';
}

// The one-line text of a member's name and the blank after it: "\"name\": ".
std::string MemberName(std::string_view name) {
    std::string text;
    AppendMemberName(name, text);
    return text;
}

// The length of the value on one line; above kWidth for any length above it.
std::size_t LineLength(const Json& value) {
    Measure measure(kWidth);
    // Capping at kWidth + 1 keeps JsonStream's sums small without measuring long values in full.
    return PutLine(value, measure) ? measure.Length() : kWidth + 1;
}

}  // namespace

void AppendLineText(const Json& value, std::string& out) {
    Appender appender(out);
    PutLine(value, appender);
}

void AppendStringText(std::string_view text, std::string& out) {
    Appender appender(out);
    PutString(text, appender);
}

void AppendMemberName(std::string_view name, std::string& out) {
    Appender appender(out);
    PutString(name, appender);
    out += ": ";
}

// The final HandOn passes whatever text is left and reports whether the sink took every piece.
bool WriteJsonText(const Json& value, const TextSink& sink) {
    TextPieces pending(sink);
    Write(value, 0, 0, pending);
    pending.Text() += '\n';
    return pending.HandOn(true);
}

bool WriteJsonText(const Json& head, std::span<const JsonList> lists, const TextSink& sink) {
    JsonStream stream(sink);
    // The top object is decided from the start, so head members and lists are written as they come
    // rather than held.
    stream.Open(Json::value_t::object, {}, true);
    for (auto member = head.begin(); member != head.end() && stream.Going(); ++member) {
        stream.Put(member.key(), member.value());
    }
    for (const JsonList& list : lists) {
        // A list's member is opened only with its first element, so a list with no elements leaves
        // no member at all.
        bool listed = false;
        list.elements([&](const Json& element) {
            if (!listed) {
                stream.Open(Json::value_t::array, list.name, true);
                listed = true;
            }
            stream.Put({}, element);
            return stream.Going();
        });
        if (listed) {
            stream.Close();
        }
    }
    stream.Close();
    return stream.Finish();
}

bool TextPieces::HandOn(bool end) {
    constexpr std::size_t kPiece = 1 << 16;
    // After a refusal the text is dropped as it comes.
    if (!m_taken || end || m_text.size() >= kPiece) {
        m_taken = m_taken && m_sink(m_text);
        m_text.clear();
    }
    return m_taken;
}

// Under a decided parent the child's header line is written now; under an undecided one only its
// length is counted. A level opened with lines writes its bracket at once; otherwise it is
// buffered in value and becomes the outermost undecided level if there is none yet.
void JsonStream::Open(Json::value_t kind, std::string_view name, bool lines) {
    Level level;
    level.object = kind == Json::value_t::object;
    level.decided = lines;
    if (!m_levels.empty()) {
        Level& parent = m_levels.back();
        const std::string header = parent.object ? MemberName(name) : std::string();
        level.indent = parent.indent + kIndent;
        level.prefix = header.size();
        level.name = name;
        if (parent.decided) {
            PutHeader(parent, header);
        } else {
            // The new level is not pushed yet, so the separator, header and opening bracket count
            // toward the parent and the undecided levels around it only.
            Grow((parent.count > 0 ? 2 : 0) + header.size() + 1);
            parent.allScalar = false;
        }
        ++parent.count;
    }
    if (lines) {
        m_pieces.Text() += level.object ? '{' : '[';
    } else {
        level.value = Json(kind);
        level.length = 1;
    }
    m_levels.push_back(std::move(level));
    if (!lines && !m_undecided) {
        m_undecided = m_levels.size() - 1;
    }
    DecideWhileTooLong();
}

// Under a decided level the value is written at once; otherwise it is copied into the buffer, its
// one-line length with separator and name is added to every undecided level, and those levels are
// checked again.
void JsonStream::Put(std::string_view name, const Json& value) {
    Level& level = m_levels.back();
    if (level.decided) {
        PutChild(level, name, value);
        m_pieces.HandOn(false);
        return;
    }
    const std::size_t header = level.object ? MemberName(name).size() : 0;
    Grow((level.count > 0 ? 2 : 0) + header + LineLength(value));
    ++level.count;
    level.allScalar = level.allScalar && IsScalar(value);
    Append(level, name, Json(value));
    DecideWhileTooLong();
}

void JsonStream::PutLineText(std::string_view line) {
    Level& level = m_levels.back();
    // The line is written as it stands only in a decided list of lines; elsewhere it is parsed
    // back into a value so it can be measured and buffered.
    if (!level.decided || !level.elementsOnOneLine) {
        Put({}, Json::parse(line));
        return;
    }
    PutHeader(level, {});
    m_pieces.Text() += line;
    m_pieces.HandOn(false);
}

void JsonStream::OpenListOfLines(std::string_view name) {
    Open(Json::value_t::array, name);
    m_levels.back().elementsOnOneLine = true;
}

void JsonStream::Close() {
    Level level = std::move(m_levels.back());
    m_levels.pop_back();
    std::string& out = m_pieces.Text();
    if (level.decided) {
        // A level with no children written closes right after its opening bracket, as {} or [].
        if (level.written > 0) {
            out += '\n';
            Pad(level.indent, out);
        }
        out += level.object ? '}' : ']';
    } else if (m_undecided == m_levels.size()) {
        // Its header is already on the line, so Write lays out the buffered value with that header
        // as prefix and may still break it.
        Write(level.value, level.indent, level.prefix, m_pieces);
        m_undecided.reset();
    } else {
        // A level inside a buffered one adds only its closing bracket to the lengths and joins its
        // parent's buffer under its name.
        Grow(1);
        Append(m_levels.back(), level.name, std::move(level.value));
    }
    m_pieces.HandOn(false);
}

bool JsonStream::Finish() {
    m_pieces.Text() += '\n';
    return m_pieces.HandOn(true);
}

void JsonStream::PutText(std::string_view name, std::string_view text) {
    Level& level = m_levels.back();
    if (!level.decided) {
        Put(name, Json(std::string(text)));
        return;
    }
    // A string is written on its line whatever its length, as PutChild writes it.
    std::string& out = m_pieces.Text();
    out += level.written > 0 ? ",\n" : "\n";
    Pad(level.indent + kIndent, out);
    if (level.object) {
        AppendMemberName(name, out);
    }
    AppendStringText(text, out);
    ++level.written;
    m_pieces.HandOn(false);
}

void JsonStream::Grow(std::size_t length) {
    for (std::size_t at = m_undecided.value_or(m_levels.size()); at < m_levels.size(); ++at) {
        // An undecided level's length covers everything inside it, so the length goes to the
        // outermost undecided level and every level within, capped at kWidth + 1 since only
        // passing kWidth matters.
        m_levels[at].length = std::min(m_levels[at].length + length, kWidth + 1);
    }
}

void JsonStream::Append(Level& level, std::string_view name, Json value) {
    if (level.object) {
        // Members are appended in the order they are put, and are written in that order.
        level.value.get_ref<Json::object_t&>().emplace_back(std::string(name), std::move(value));
    } else {
        level.value.push_back(std::move(value));
    }
}

void JsonStream::PutHeader(Level& level, std::string_view header) {
    std::string& out = m_pieces.Text();
    // The first child starts a new line after the opening bracket; each later one ends the
    // previous line with a comma.
    out += level.written > 0 ? ",\n" : "\n";
    Pad(level.indent + kIndent, out);
    out += header;
    ++level.written;
}

void JsonStream::PutChild(Level& level, std::string_view name, const Json& value) {
    const std::string header = level.object ? MemberName(name) : std::string();
    PutHeader(level, header);
    if (level.elementsOnOneLine) {
        Appender appender(m_pieces.Text());
        PutLine(value, appender);
    } else {
        Write(value, level.indent + kIndent, header.size(), m_pieces);
    }
}

void JsonStream::DecideWhileTooLong() {
    while (m_undecided) {
        Level& level = m_levels[*m_undecided];
        // With indent 2 and the header "\"notes\": " (9 bytes), used is 11 and the level fits
        // while its one-line length is at most 99.
        const std::size_t used = level.indent + level.prefix;
        const bool fits = used <= kWidth && level.length <= kWidth - used;
        // An array of scalars too long for a line fills lines with them, which only its end decides.
        if (fits || (!level.object && level.allScalar)) {
            return;
        }
        level.decided = true;
        m_pieces.Text() += level.object ? '{' : '[';
        const Json value = std::move(level.value);
        for (auto member = value.begin(); member != value.end(); ++member) {
            PutChild(level, level.object ? std::string_view(member.key()) : std::string_view(), *member);
        }
        // The next deeper level is still open: its header goes into this level's text now, and it
        // becomes the outermost undecided level, checked in the next round.
        const std::size_t next = *m_undecided + 1;
        if (next < m_levels.size()) {
            PutHeader(level, level.object ? MemberName(m_levels[next].name) : std::string());
            m_undecided = next;
        } else {
            m_undecided.reset();
        }
    }
}

}  // namespace fxengine
