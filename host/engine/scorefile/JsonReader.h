// Checked reading of a JSON document that comes from outside: every value is checked for its type and
// range before it is used, and the first problem is kept as a message naming the file and the place
// ("score.json: records[3].fields.beats: expected an integer from 0 to 65535").
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "ParsedJson.h"

namespace fxengine {

// Where a value lies in the document ("records[3].fields.beats"). A place is a link to the place around it,
// made on the caller's stack, and is spelled out only for a message: reading a valid file builds no text.
// A place must not outlive the place it was made from.
class JsonPlace {
public:
    // A member of the top by its name ("" is the top itself; "selection.start" names a nested one).
    JsonPlace(const char* name) : m_name(name) {}

    friend JsonPlace MemberPlace(const JsonPlace& parent, std::string_view name);
    friend JsonPlace ElementPlace(const JsonPlace& parent, std::size_t index);
    friend JsonPlace ElementPlace(const char* name, std::size_t index);

    std::string Text() const;

private:
    static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);
    JsonPlace(const JsonPlace* parent, std::string_view name, std::size_t index)
        : m_parent(parent), m_name(name), m_index(index) {}

    const JsonPlace* m_parent = nullptr;
    std::string_view m_name;
    std::size_t m_index = kNoIndex;
};

// "parent.name", or "name" at the top.
inline JsonPlace MemberPlace(const JsonPlace& parent, std::string_view name) {
    return {&parent, name, JsonPlace::kNoIndex};
}
// "parent[index]".
inline JsonPlace ElementPlace(const JsonPlace& parent, std::size_t index) {
    return {&parent, "", index};
}
// "name[index]", for an array at the top.
inline JsonPlace ElementPlace(const char* name, std::size_t index) {
    return {nullptr, name, index};
}

// The text in double quotes, as messages name a member or a value: "\"staff\"".
std::string Quoted(std::string_view text);

class JsonReader {
public:
    explicit JsonReader(std::string file) : m_file(std::move(file)) {}

    // Keeps the first problem only; always false, so that callers can return it.
    bool Fail(const JsonPlace& place, const std::string& message);
    bool Failed() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }

    bool IsObject(JsonValue value, const JsonPlace& place);
    // An array of at most max elements.
    bool IsArray(JsonValue value, const JsonPlace& place, std::size_t max);
    // Fails for a member that is not among names.
    bool OnlyMembers(JsonValue object, const JsonPlace& place, std::initializer_list<const char*> names);
    // The member, failing when it is missing.
    std::optional<JsonValue> Required(JsonValue object, const JsonPlace& place, const char* name);
    // The member, found by its hash; nothing when it is missing.
    static std::optional<JsonValue> Optional(JsonValue object, const char* name);

    // Reads the named integer members of an object, each within its range, into values (in order). The
    // object may also have the members named in more, which the caller reads.
    template <std::size_t N>
    bool IntegerMembers(JsonValue object, const JsonPlace& place, const char* const (&names)[N],
                        const std::int64_t (&ranges)[N][2], std::int64_t (&values)[N],
                        std::initializer_list<const char*> more = {}) {
        if (!IsObject(object, place)) {
            return false;
        }
        for (const JsonMember member : object.Members()) {
            if (!Known(member.name, names) && !Known(member.name, more)) {
                return Fail(place, "unknown member " + Quoted(member.name));
            }
        }
        for (std::size_t index = 0; index < N; ++index) {
            const auto value = Required(object, place, names[index]);
            if (!value) {
                return false;
            }
            const auto number =
                Integer(*value, MemberPlace(place, names[index]), ranges[index][0], ranges[index][1]);
            if (!number) {
                return false;
            }
            values[index] = *number;
        }
        return true;
    }

    std::optional<std::int64_t> Integer(JsonValue value, const JsonPlace& place, std::int64_t min,
                                        std::int64_t max);
    std::optional<bool> Boolean(JsonValue value, const JsonPlace& place);
    // A string of at most max bytes, valid while the parsed text lives.
    std::optional<std::string_view> String(JsonValue value, const JsonPlace& place, std::size_t max);

private:
    // Whether the name is among names.
    template <class Names>
    static bool Known(std::string_view name, const Names& names) {
        for (const char* known : names) {
            if (name == known) {
                return true;
            }
        }
        return false;
    }

    std::string m_file;
    std::string m_error;
};

}  // namespace fxengine
