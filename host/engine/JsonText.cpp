/*
 * Formats JSON for people to read. Write first measures whether a value fits on the rest of the
 * line, using a Measure that stops counting once the room is passed. If it does not fit, an array
 * of scalars is filled into lines by WriteNumbers, and any other value gets one member per line.
 * Text gathers in a Pending buffer, which is handed to the sink in pieces of about a megabyte
 * between members. After the sink refuses a piece, the loops stop taking new members and nothing
 * more is handed on. The second WriteJsonText writes a head object's members and then streams each
 * list.
 */
#include "JsonText.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace fxengine {
namespace {

// The line width in columns, indent and key included.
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

private:
    std::string& m_out;
};

// Counts instead of writing, and stops as soon as the count passes the room.
class Measure {
public:
    explicit Measure(std::size_t room) : m_room(room) {}
    // Returning false once the count passes the room makes PutLine's chained && stop, so a long
    // value is never measured in full.
    bool Put(std::string_view text) {
        m_length += text.size();
        return m_length <= m_room;
    }

private:
    std::size_t m_room;
    std::size_t m_length = 0;
};

// Printable ASCII without quote or backslash is written as it is; the library escapes anything else,
// writing strings that are not valid UTF-8 with U+FFFD instead of failing.
bool IsPlain(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; });
}

template <class Out>
bool PutString(const std::string& text, Out& out) {
    // Plain text is copied between quotes directly. Everything else goes through the library with
    // replacement of invalid UTF-8.
    if (IsPlain(text)) {
        return out.Put("\"") && out.Put(text) && out.Put("\"");
    }
    return out.Put(Json(text).dump(-1, ' ', false, Json::error_handler_t::replace));
}

template <class Out>
bool PutScalar(const Json& value, Out& out) {
    // 24 bytes hold the 20 digits of the largest uint64, or a sign and 19 digits of an int64.
    char digits[24];
    switch (value.type()) {
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: {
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
        // Floats and null are left to the library's own dump.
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
    if (!out.Put(object ? "{" : "[")) {
        return false;
    }
    bool first = true;
    for (auto member = value.begin(); member != value.end(); ++member) {
        // Only objects write a key before the value; array members are values alone.
        if (!out.Put(first ? "" : ", ") || (object && !(PutString(member.key(), out) && out.Put(": "))) ||
            !PutLine(member.value(), out)) {
            return false;
        }
        first = false;
    }
    return out.Put(object ? "}" : "]");
}

bool FitsOnLine(const Json& value, std::size_t used) {
    // The room is what remains of kWidth after the used columns. For example, with 100 columns
    // used the room is 10, so "[1, 2, 3]" (9 characters) fits and "[1, 2, 3, 4]" (12) does not.
    // When used passes kWidth the room is 0 and the check fails.
    Measure measure(kWidth - std::min(used, kWidth));
    return used <= kWidth && PutLine(value, measure);
}

void Pad(std::size_t width, std::string& out) {
    out.append(width, ' ');
}

void WriteNumbers(const Json& array, std::size_t indent, std::string& out) {
    // Each element is written with its trailing comma. A new line starts when a blank plus the
    // element would pass kWidth, but the first element on a line is always written however long it
    // is. For example, with pad 4 and the column at 108, "12," needs 108+1+3=112 columns, which is
    // more than 110, so it starts a new line.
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

// The text written and not yet handed to the sink, handed on in pieces.
class Pending {
public:
    explicit Pending(const TextSink& sink) : m_sink(sink) {}

    std::string& Text() { return m_text; }
    // Hands the text on once it is a piece's size, or whatever there is at the end.
    bool HandOn(bool end) {
        // Pieces are one mebibyte.
        constexpr std::size_t kPiece = 1 << 20;
        // After a refusal m_taken stays false, so text still gathers but is never handed on, and
        // every later call answers false.
        if (m_taken && (end || m_text.size() >= kPiece)) {
            m_taken = m_sink(m_text);
            m_text.clear();
        }
        return m_taken;
    }

private:
    const TextSink& m_sink;
    std::string m_text;
    bool m_taken = true;
};

// The name of a member of the top object, after the member before it, if any; the width of the name.
std::size_t PutMemberName(const std::string& name, bool first, std::string& out) {
    // The returned width covers the quoted name and ": ", so that the value's fit check counts the
    // columns the key takes.
    out += first ? "{\n" : ",\n";
    Pad(kIndent, out);
    const std::size_t nameStart = out.size();
    Appender appender(out);
    PutString(name, appender);
    out += ": ";
    return out.size() - nameStart;
}

void Write(const Json& value, std::size_t indent, std::size_t prefix, Pending& pending) {
    std::string& out = pending.Text();
    // Scalars and empty containers always stay on one line. The prefix is the key's width on this
    // line, so it counts against kWidth.
    if (IsScalar(value) || value.empty() || FitsOnLine(value, indent + prefix)) {
        Appender appender(out);
        PutLine(value, appender);
        return;
    }
    // This takes any array of scalars, so strings and booleans are filled into lines just as
    // numbers are.
    if (value.is_array() && std::all_of(value.begin(), value.end(), IsScalar)) {
        WriteNumbers(value, indent, out);
        return;
    }
    const bool object = value.is_object();
    out += object ? "{\n" : "[\n";
    std::size_t index = 0;
    // Each member first gives Pending a chance to hand on a full piece. Once the sink has refused,
    // the remaining members are skipped.
    for (auto member = value.begin(); member != value.end() && pending.HandOn(false); ++member) {
        Pad(indent + kIndent, out);
        const std::size_t keyStart = out.size();
        if (object) {
            Appender appender(out);
            PutString(member.key(), appender);
            out += ": ";
        }
        // The key's width goes in as the child's prefix, so the child's fit check starts after the
        // key.
        Write(member.value(), indent + kIndent, out.size() - keyStart, pending);
        out += ++index < value.size() ? ",\n" : "\n";
    }
    Pad(indent, out);
    out += object ? '}' : ']';
}

}  // namespace

bool WriteJsonText(const Json& value, const TextSink& sink) {
    Pending pending(sink);
    Write(value, 0, 0, pending);
    pending.Text() += '\n';
    // The final hand-on passes on whatever text remains and gives the overall answer.
    return pending.HandOn(true);
}

bool WriteJsonText(const Json& head, std::span<const JsonList> lists, const TextSink& sink) {
    Pending pending(sink);
    std::string& out = pending.Text();
    bool first = true;
    // Head members come first at the top indent. A refused sink ends this loop early.
    for (auto member = head.begin(); member != head.end() && pending.HandOn(false); ++member) {
        const std::size_t prefix = PutMemberName(member.key(), first, out);
        first = false;
        Write(member.value(), kIndent, prefix, pending);
    }
    for (const JsonList& list : lists) {
        bool listed = false;
        // The list's name is written only when its first element arrives, so a list with no
        // elements adds no member at all.
        list.elements([&](const Json& element) {
            if (!listed) {
                PutMemberName(list.name, first, out);
                out += "[\n";
                first = false;
                listed = true;
            } else {
                out += ",\n";
            }
            Pad(2 * kIndent, out);
            if (list.oneLine) {
                Appender appender(out);
                PutLine(element, appender);
            } else {
                Write(element, 2 * kIndent, 0, pending);
            }
            // Handing back this answer lets the list's producer stop making elements once the sink
            // has refused.
            return pending.HandOn(false);
        });
        if (listed) {
            out += '\n';
            Pad(kIndent, out);
            out += ']';
        }
    }
    // With no head members and no listed elements the document is "{}". Otherwise the top object
    // closes on its own line.
    out += first ? "{}\n" : "\n}\n";
    return pending.HandOn(true);
}

}  // namespace fxengine
