// The values of a resource file read at a named place ("itemLists.20001[2].rect"): each reader gives
// the value or throws a ResourceFault that names the place and what is wrong there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform::resources {

using nlohmann::json;

class ResourceFault : public std::runtime_error {
public:
    ResourceFault(const std::string& place, const std::string& problem)
        : std::runtime_error(place + ": " + problem) {}
};

// The id written as a key: a plain decimal integer of 16 bits ("7", "-20", not "+7" or "007").
std::optional<int> resourceId(const std::string& key);

void expectObject(const json& value, const std::string& place);
// Refuses members other than the known ones, so that a misspelt name does not pass unnoticed.
void refuseUnknownMembers(const json& object, const std::string& place,
                          std::initializer_list<std::string_view> known);
const json& requiredMember(const json& object, const std::string& place, const char* name);

std::int32_t integer(const json& value, const std::string& place, std::int32_t minimum, std::int32_t maximum);
// An array of exactly count integers, each from minimum to maximum.
std::vector<std::int32_t> integers(const json& value, const std::string& place, std::size_t count,
                                   std::int32_t minimum, std::int32_t maximum);
// UTF-8 text as UTF-16.
std::u16string text(const json& value, const std::string& place);
bool flag(const json& value, const std::string& place);

// The entries of a section such as "dialogs", by id, each read by read(value, place).
template <typename Read>
auto readById(const json& section, const std::string& name, Read read)
    -> std::map<int, decltype(read(section, name))> {
    expectObject(section, name);
    std::map<int, decltype(read(section, name))> entries;
    for (const auto& [key, value] : section.items()) {
        const std::string place = name + "." + key;
        const auto id = resourceId(key);
        if (!id) {
            throw ResourceFault(place, "the id is not an integer from -32768 to 32767");
        }
        entries.emplace(*id, read(value, place));
    }
    return entries;
}

}  // namespace platform::resources
