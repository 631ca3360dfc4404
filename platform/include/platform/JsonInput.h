// JSON text from outside the process (preferences, resource files, score files): one parse that never
// throws, reports every fault of the text in words, and refuses nesting deep enough to exhaust the stack
// of code that copies or walks the value recursively.
#pragma once

#include <cstddef>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

namespace platform::json_input {

// Arrays and objects nested deeper than this are refused; the files read here nest a handful of levels.
constexpr std::size_t kMaxDepth = 256;

// The value of text; nothing when the text is not JSON, holds a number outside the range of a double,
// or nests deeper than kMaxDepth, with the reason in error ("not JSON: ...", with the place when known).
std::optional<nlohmann::json> parse(std::string_view text, std::string& error);
// Takes the parts of a JSON text in the order of the text (values, object members' names, the start and
// end of arrays and objects). A parse error is described here; a handler that stops the parse (answers
// false) says why with refuse.
class JsonEvents : public nlohmann::json_sax<nlohmann::json> {
public:
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& fault) final;
    // Why the parse stopped; empty while it goes on.
    const std::string& refusal() const { return m_refusal; }

protected:
    // Always false, so that a handler can return it.
    bool refuse(std::string reason);

private:
    std::string m_refusal;
};

// Hands the text the stream holds to events as it is read, so that a large file is never held as text or
// as one value. False when the text is not JSON, holds a number outside the range of a double, nests
// deeper than kMaxDepth or events stops; error then says why ("not JSON: ...", or events' refusal).
bool parseEvents(std::istream& stream, JsonEvents& events, std::string& error);

// The quick way for the plain JSON that programs write: hands events the parts of the text the buffer
// holds from where it stands, exactly as parseEvents would, when the text holds no number but integers of
// 64 bits, no byte order mark and no nesting deeper than kMaxDepth. False for any other text, a text that
// is not JSON, or when events stops; events may have taken some parts by then, and the text is to be read
// again with parseEvents for its verdict and its words.
bool scanPlainEvents(std::streambuf& source, JsonEvents& events);

}  // namespace platform::json_input
