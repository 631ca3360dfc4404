/*
 * Keeps the text after the first "] " in the parser's message, or returns the whole message when
 * there is no such mark.
 */
#include "JsonErrors.h"

namespace platform::json_errors {

std::string describe(const nlohmann::json::parse_error& error) {
    const std::string message = error.what();
    const auto tagEnd = message.find("] ");
    return tagEnd == std::string::npos ? message : message.substr(tagEnd + 2);
}

}  // namespace platform::json_errors
