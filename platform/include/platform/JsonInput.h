// JSON text from outside the process (preferences, resource files, score files): one parse that never
// throws, reports every fault of the text in words, and refuses nesting deep enough to exhaust the stack
// of code that copies or walks the value recursively.
#pragma once

#include <cstddef>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform::json_input {

// Arrays and objects nested deeper than this are refused; the files read here nest a handful of levels.
constexpr std::size_t kMaxDepth = 256;

// The value of text; nothing when the text is not JSON, holds a number outside the range of a double,
// or nests deeper than kMaxDepth, with the reason in error ("not JSON: ...", with the place when known).
std::optional<nlohmann::json> parse(std::string_view text, std::string& error);
// The same, with object members kept in the order of the text.
std::optional<nlohmann::ordered_json> parseOrdered(std::string_view text, std::string& error);
// The value of the text the stream holds, read as it is parsed (a large file is never held as text), with
// object members in the order of the text. Refuses what parseOrdered refuses, and an object that names
// a member twice (error names the object's place: "the member \"x\" of list[2] appears twice").
std::optional<nlohmann::ordered_json> parseOrdered(std::istream& stream, std::string& error);

}  // namespace platform::json_input
