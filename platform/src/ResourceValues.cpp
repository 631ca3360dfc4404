/*
 * Reads typed values out of parsed JSON for the resource readers and throws a ResourceFault that
 * joins the place with what is wrong there. Integers are range-checked before any conversion, text
 * is converted from UTF-8 to UTF-16, and object members are checked by name.
 */
#include "ResourceValues.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/TextEncoding.h"

namespace platform::resources {
namespace {

std::string butFound(const json& value) {
    return ", not " + std::string(value.type_name());
}

std::string countWord(std::size_t count) {
    // Counts up to four are spelt out in messages: "expected two integers", but "expected 5
    // integers".
    static const char* const kWords[] = {"no", "one", "two", "three", "four"};
    return count < std::size(kWords) ? kWords[count] : std::to_string(count);
}

std::string range(std::int32_t minimum, std::int32_t maximum) {
    return "from " + std::to_string(minimum) + " to " + std::to_string(maximum);
}

// Whether value is an integer from minimum to maximum; JSON keeps large non-negative ones unsigned.
bool fits(const json& value, std::int32_t minimum, std::int32_t maximum) {
    // This is tested before is_number_integer, which is also true for unsigned values. A negative
    // maximum rules out every unsigned number, and any unsigned number meets a minimum at or below
    // zero.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return maximum >= 0 && number <= static_cast<std::uint64_t>(maximum) &&
               (minimum <= 0 || number >= static_cast<std::uint64_t>(minimum));
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return number >= minimum && number <= maximum;
    }
    // Floating-point numbers, even 3.0, and non-numbers never fit.
    return false;
}

}  // namespace

std::optional<int> resourceId(const std::string& key) {
    int id = 0;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
    // from_chars rejects "+" and leading spaces, and an int overflow sets ec. The end check
    // rejects trailing text, and the round trip through to_string rejects leading zeros and "-0":
    // "007" reads as 7 but prints as "7".
    if (ec != std::errc{} || end != key.data() + key.size() || std::to_string(id) != key ||
        id < std::numeric_limits<std::int16_t>::min() || id > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return id;
}

void expectObject(const json& value, const std::string& place) {
    if (!value.is_object()) {
        throw ResourceFault(place, "expected a JSON object" + butFound(value));
    }
}

void refuseUnknownMembers(const json& object, const std::string& place,
                          std::initializer_list<std::string_view> known) {
    for (const auto& [name, value] : object.items()) {
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            std::string expected;
            // The message lists every known member, comma-separated, in the order given.
            for (const auto member : known) {
                expected += (expected.empty() ? "" : ", ") + std::string(member);
            }
            throw ResourceFault(place, "unknown member \"" + name + "\" (known: " + expected + ")");
        }
    }
}

const json& requiredMember(const json& object, const std::string& place, const char* name) {
    // The reference returned points into object and lives only as long as object does.
    const auto found = object.find(name);
    if (found == object.end()) {
        throw ResourceFault(place, "the member \"" + std::string(name) + "\" is missing");
    }
    return *found;
}

std::int32_t integer(const json& value, const std::string& place, std::int32_t minimum,
                     std::int32_t maximum) {
    if (!fits(value, minimum, maximum)) {
        throw ResourceFault(place, "expected an integer " + range(minimum, maximum));
    }
    // fits has kept the value within int32, so the cast loses nothing, unsigned values included.
    return static_cast<std::int32_t>(value.get<std::int64_t>());
}

std::vector<std::int32_t> integers(const json& value, const std::string& place, std::size_t count,
                                   std::int32_t minimum, std::int32_t maximum) {
    // The whole array is checked before any element is converted, so a fault leaves no partial
    // result; a wrong length and a bad element give the same message.
    const bool valid = value.is_array() && value.size() == count &&
                       std::all_of(value.begin(), value.end(),
                                   [&](const json& element) { return fits(element, minimum, maximum); });
    if (!valid) {
        throw ResourceFault(place, "expected " + countWord(count) + " integers " + range(minimum, maximum));
    }
    std::vector<std::int32_t> numbers;
    for (const auto& element : value) {
        numbers.push_back(static_cast<std::int32_t>(element.get<std::int64_t>()));
    }
    return numbers;
}

std::u16string text(const json& value, const std::string& place) {
    if (!value.is_string()) {
        throw ResourceFault(place, "expected text" + butFound(value));
    }
    auto converted = platform::text::fromUtf8(value.get_ref<const std::string&>());
    // Invalid UTF-8 is a fault rather than being replaced.
    if (!converted) {
        throw ResourceFault(place, "the text is not valid UTF-8");
    }
    return std::move(*converted);
}

bool flag(const json& value, const std::string& place) {
    if (!value.is_boolean()) {
        throw ResourceFault(place, "expected true or false" + butFound(value));
    }
    return value.get<bool>();
}

}  // namespace platform::resources
