/*
 * Checks JSON values for type, range and size and reports the first problem with where it lies.
 * Each check returns what it read, or false or nothing after calling Fail, which builds the
 * message from the file name and the place's text only for the first failure; later failures keep
 * that message but still report failure, so a caller can stop at any check.
 */
#include "JsonReader.h"

namespace fxengine {

std::string JsonPlace::Text() const {
    // Builds from the outermost place inward: ElementPlace("records", 3) gives "records[3]", and a
    // member "fields" of it gives "records[3].fields".
    std::string text = m_parent ? m_parent->Text() : std::string();
    if (!m_name.empty()) {
        // No dot at the start, so a member of the top place "" reads "beats", not ".beats".
        if (!text.empty()) {
            text += '.';
        }
        text += m_name;
    }
    if (m_index != kNoIndex) {
        text += '[';
        text += std::to_string(m_index);
        text += ']';
    }
    return text;
}

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

bool JsonReader::Fail(const JsonPlace& place, const std::string& message) {
    if (m_error.empty()) {
        const std::string text = place.Text();
        // An empty place leaves only "file: message".
        m_error = m_file + ": " + (text.empty() ? "" : text + ": ") + message;
    }
    return false;
}

bool JsonReader::IsObject(JsonValue value, const JsonPlace& place) {
    return value.IsObject() || Fail(place, "expected an object");
}

bool JsonReader::IsArray(JsonValue value, const JsonPlace& place, std::size_t max) {
    if (!value.IsArray()) {
        return Fail(place, "expected an array");
    }
    // The type is checked first, so a size is only asked of an array.
    if (value.Size() > max) {
        return Fail(place, "has " + std::to_string(value.Size()) + " elements, at most " +
                               std::to_string(max) + " are allowed");
    }
    return true;
}

bool JsonReader::OnlyMembers(JsonValue object, const JsonPlace& place,
                             std::initializer_list<const char*> names) {
    for (const JsonMember member : object.Members()) {
        if (!Known(member.name, names)) {
            return Fail(place, "unknown member " + Quoted(member.name));
        }
    }
    return true;
}

std::optional<JsonValue> JsonReader::Required(JsonValue object, const JsonPlace& place, const char* name) {
    const auto member = Optional(object, name);
    if (!member) {
        // The message names the member's own place, as "fields.beats: missing", and the empty
        // result is still returned for the caller to stop on.
        Fail(MemberPlace(place, name), "missing");
    }
    return member;
}

std::optional<JsonValue> JsonReader::Optional(JsonValue object, const char* name) {
    return object.Find(name);
}

std::optional<std::int64_t> JsonReader::Integer(JsonValue value, const JsonPlace& place, std::int64_t min,
                                                std::int64_t max) {
    // IntegerIn gives nothing both for a non-integer and for an integer out of range, so one
    // message covers both.
    const auto number = value.IntegerIn(min, max);
    if (!number) {
        Fail(place, "expected an integer from " + std::to_string(min) + " to " + std::to_string(max));
    }
    return number;
}

std::optional<bool> JsonReader::Boolean(JsonValue value, const JsonPlace& place) {
    if (!value.IsBoolean()) {
        Fail(place, "expected true or false");
        return std::nullopt;
    }
    return value.IsTrue();
}

std::optional<std::string_view> JsonReader::String(JsonValue value, const JsonPlace& place, std::size_t max) {
    if (!value.IsString()) {
        Fail(place, "expected a string");
        return std::nullopt;
    }
    const std::string_view text = value.Text();
    // The limit counts bytes of the text, not characters.
    if (text.size() > max) {
        Fail(place, "is longer than " + std::to_string(max) + " bytes");
        return std::nullopt;
    }
    return text;
}

}  // namespace fxengine
