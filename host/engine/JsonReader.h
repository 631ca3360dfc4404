// Checked reading of a JSON document that comes from outside: every value is checked for its type and
// range before it is used, and the first problem is kept as a message naming the file and the place
// ("score.json: records[3].fields.beats: expected an integer from 0 to 65535").
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace fxengine {

using Json = nlohmann::ordered_json;

// "parent.name", or "name" at the top.
std::string MemberPlace(const std::string& parent, const std::string& name);
// "parent[index]".
std::string ElementPlace(const std::string& parent, std::size_t index);

class JsonReader {
public:
    explicit JsonReader(std::string file) : m_file(std::move(file)) {}

    // Keeps the first problem only; always false, so that callers can return it.
    bool Fail(const std::string& place, const std::string& message);
    bool Failed() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }

    bool IsObject(const Json& value, const std::string& place);
    // An array of at most max elements.
    bool IsArray(const Json& value, const std::string& place, std::size_t max);
    // Fails for a member that is not among names.
    bool OnlyMembers(const Json& object, const std::string& place, std::initializer_list<const char*> names);
    // The member, failing when it is missing.
    const Json* Required(const Json& object, const std::string& place, const char* name);
    // The member, nullptr when it is missing.
    static const Json* Optional(const Json& object, const char* name);

    // Reads the named integer members of an object, each within its range, into values (in order). The
    // object may also have the members named in more, which the caller reads.
    template <std::size_t N>
    bool IntegerMembers(const Json& object, const std::string& place, const char* const (&names)[N],
                        const std::int64_t (&ranges)[N][2], std::int64_t (&values)[N],
                        std::initializer_list<const char*> more = {}) {
        if (!IsObject(object, place)) {
            return false;
        }
        for (const auto& member : object.items()) {
            bool known = false;
            for (const char* name : names) {
                known = known || member.key() == name;
            }
            for (const char* name : more) {
                known = known || member.key() == name;
            }
            if (!known) {
                return Fail(place, "unknown member \"" + member.key() + "\"");
            }
        }
        for (std::size_t index = 0; index < N; ++index) {
            const Json* value = Required(object, place, names[index]);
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

    std::optional<std::int64_t> Integer(const Json& value, const std::string& place, std::int64_t min,
                                        std::int64_t max);
    std::optional<bool> Boolean(const Json& value, const std::string& place);
    // A string of at most max bytes.
    std::optional<std::string> String(const Json& value, const std::string& place, std::size_t max);

private:
    std::string m_file;
    std::string m_error;
};

}  // namespace fxengine
