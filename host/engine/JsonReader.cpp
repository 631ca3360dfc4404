/*
 * Implements the checked reads. Each check either succeeds, or records a message through Fail and
 * returns false or an empty optional, so a caller can stop at its first failed check. Only the
 * first message is kept. It is prefixed with the file name and with the dotted place that
 * JsonPlace::Text builds from the chain of parents.
 */
#include "JsonReader.h"

namespace fxengine {

// Builds the place from the root down through the parents. For example, parent "records" with
// index 3 gives "records[3]", and a child named "fields" under it gives "records[3].fields". An
// empty name adds no dot, so a bare element reads "[2]".
std::string JsonPlace::Text() const {
    std::string text = m_parent ? m_parent->Text() : std::string();
    if (*m_name != '\0') {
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

bool JsonReader::Fail(const JsonPlace& place, const std::string& message) {
    // Later failures leave the first message untouched. An empty place puts the message straight
    // after "file: ".
    if (m_error.empty()) {
        const std::string text = place.Text();
        m_error = m_file + ": " + (text.empty() ? "" : text + ": ") + message;
    }
    return false;
}

bool JsonReader::IsObject(const Json& value, const JsonPlace& place) {
    return value.is_object() || Fail(place, "expected an object");
}

bool JsonReader::IsArray(const Json& value, const JsonPlace& place, std::size_t max) {
    if (!value.is_array()) {
        return Fail(place, "expected an array");
    }
    if (value.size() > max) {
        return Fail(place, "has " + std::to_string(value.size()) + " elements, at most " +
                               std::to_string(max) + " are allowed");
    }
    return true;
}

bool JsonReader::OnlyMembers(const Json& object, const JsonPlace& place,
                             std::initializer_list<const char*> names) {
    // Members are checked in document order, and the first one not in names is the one reported.
    for (const auto& member : object.items()) {
        bool known = false;
        for (const char* name : names) {
            known = known || member.key() == name;
        }
        if (!known) {
            return Fail(place, "unknown member \"" + member.key() + "\"");
        }
    }
    return true;
}

const Json* JsonReader::Required(const Json& object, const JsonPlace& place, const char* name) {
    const Json* member = Optional(object, name);
    if (!member) {
        // The failure names the member's own place, for example "fields.beats: missing", and the
        // nullptr still goes back so the caller stops.
        Fail(MemberPlace(place, name), "missing");
    }
    return member;
}

const Json* JsonReader::Optional(const Json& object, const char* name) {
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

std::optional<std::int64_t> JsonReader::Integer(const Json& value, const JsonPlace& place, std::int64_t min,
                                                std::int64_t max) {
    // Unsigned JSON numbers are first compared with max as uint64, so a value above the int64
    // range is rejected before the cast to int64 could wrap. Floats, strings and other
    // non-integers fail. For example, 70000 against the range 0 to 65535 fails with "expected an
    // integer from 0 to 65535".
    const bool inRange =
        value.is_number_integer() &&
        (value.is_number_unsigned() ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(max) &&
                                          static_cast<std::int64_t>(value.get<std::uint64_t>()) >= min
                                    : value.get<std::int64_t>() >= min && value.get<std::int64_t>() <= max);
    if (!inRange) {
        Fail(place, "expected an integer from " + std::to_string(min) + " to " + std::to_string(max));
        return std::nullopt;
    }
    return value.is_number_unsigned() ? static_cast<std::int64_t>(value.get<std::uint64_t>())
                                      : value.get<std::int64_t>();
}

std::optional<bool> JsonReader::Boolean(const Json& value, const JsonPlace& place) {
    if (!value.is_boolean()) {
        Fail(place, "expected true or false");
        return std::nullopt;
    }
    return value.get<bool>();
}

std::optional<std::string> JsonReader::String(const Json& value, const JsonPlace& place, std::size_t max) {
    if (!value.is_string()) {
        Fail(place, "expected a string");
        return std::nullopt;
    }
    const auto& text = value.get_ref<const std::string&>();
    // The limit counts bytes of the stored UTF-8 text, not characters.
    if (text.size() > max) {
        Fail(place, "is longer than " + std::to_string(max) + " bytes");
        return std::nullopt;
    }
    return text;
}

}  // namespace fxengine
