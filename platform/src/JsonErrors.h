// Readable texts for the JSON parser's errors.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace platform::json_errors {

// The parser's message with its position ("parse error at line 2, column 7: ..."), without the
// library's internal error number.
std::string describe(const nlohmann::json::parse_error& error);

}  // namespace platform::json_errors
