// JSON as text people read and diff: an object or array that fits on one line stays on one line, a longer
// one gets one member or element per line (numbers filled into lines), two spaces of indent per level.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace fxengine {

// A value written: objects keep their members in the order they are given.
using Json = nlohmann::ordered_json;

// Hands the text to write on in pieces, in order; false when a piece cannot be taken.
using TextSink = std::function<bool(std::string_view)>;

// Linear in the size of the value: whether a value fits on a line is measured, stopping at the width,
// and every value is written once. The text goes to sink in pieces of about 64 KiB, so that a large
// document is never held as one text. False when sink refused a piece (nothing more is handed on then).
bool WriteJsonText(const Json& value, const TextSink& sink);

// The value's text on one line, as a list of lines writes an element, appended to out.
void AppendLineText(const Json& value, std::string& out);
// A string's text in quotes, escaped as any string value is written, appended to out.
void AppendStringText(std::string_view text, std::string& out);
// A member's name as an object's member starts: its text in quotes and ": ", appended to out.
void AppendMemberName(std::string_view name, std::string& out);

// Hands each element of a list to put, in order, until put answers false.
using JsonElements = std::function<void(const std::function<bool(const Json&)>& put)>;
struct JsonList {
    const char* name;
    JsonElements elements;
};

// An object too large to hold as one value: head's members, then each list that has elements as a member
// written one element at a time as the list makes it, always one element per line.
bool WriteJsonText(const Json& head, std::span<const JsonList> lists, const TextSink& sink);

// Text written and not yet handed to a sink, handed on in pieces of about 64 KiB: a few writes more for a
// large file, against a buffer a writer would hold besides the document.
class TextPieces {
public:
    explicit TextPieces(const TextSink& sink) : m_sink(sink) {}

    std::string& Text() { return m_text; }
    // Hands the text on once it is a piece's size, or whatever there is at the end; false once the sink
    // refused a piece (nothing more is handed on then).
    bool HandOn(bool end);

private:
    const TextSink& m_sink;
    std::string m_text;
    bool m_taken = true;
};

// A value written as it is made, a member or element at a time, in exactly the text WriteJsonText gives
// the whole value. Whether an object or array fits on one line is known once its one-line text passes the
// width or it closes: until then its members are held (at most a line's worth), then written as they come.
class JsonStream {
public:
    explicit JsonStream(const TextSink& sink) : m_pieces(sink) {}

    // Opens an object or array: the top value, else a member (of that name) of the object open or an
    // element of the array open. One made with lines gets one member or element per line whatever its
    // length; only the top value or one inside such a value is made with lines.
    void Open(Json::value_t kind, std::string_view name = {}, bool lines = false);
    // A whole member (of that name) of the object open, or an element of the array open.
    void Put(std::string_view name, const Json& value);
    // The same for a value that is a string, without making the value.
    void PutText(std::string_view name, std::string_view text);
    // An element of the array open given as its text on one line (AppendLineText's), which an array of
    // lines takes as it is; any other array reads it back as a value.
    void PutLineText(std::string_view line);
    // An array whose elements each take one line however long, once the array is too long for one.
    void OpenListOfLines(std::string_view name);
    void Close();
    // False once the sink refused a piece; the rest is not handed on.
    bool Going() { return m_pieces.HandOn(false); }
    // Ends the text with a line break and hands on what is left; false when the sink refused a piece.
    bool Finish();

private:
    struct Level {
        bool object = false;
        // Written with a member or element per line; until decided, held in value.
        bool decided = false;
        std::size_t indent = 0;
        std::size_t prefix = 0;  // the width of its name and ": " before it on its line
        std::string name;        // in the object around it
        Json value;
        std::size_t length = 0;   // of its one-line text so far, at most one more than the width
        std::size_t count = 0;    // members or elements so far
        std::size_t written = 0;  // members or elements written, once decided
        bool allScalar = true;
        bool elementsOnOneLine = false;
    };

    // Adds to the one-line length of each level still held.
    void Grow(std::size_t length);
    static void Append(Level& level, std::string_view name, Json value);
    // The line break before the next member or element of a decided level, its indent and its header.
    void PutHeader(Level& level, std::string_view header);
    void PutChild(Level& level, std::string_view name, const Json& value);
    // Writes the outermost held levels with a member or element per line while they are too long.
    void DecideWhileTooLong();

    TextPieces m_pieces;
    std::vector<Level> m_levels;
    std::optional<std::size_t> m_undecided;  // the outermost level still held
};

}  // namespace fxengine
