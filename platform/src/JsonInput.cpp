#include "platform/JsonInput.h"

#include <algorithm>
#include <array>
#include <streambuf>

namespace platform::json_input {
namespace {

// Follows the nesting of a JSON text fed to it in pieces, and stops at the first array or object that
// opens below kMaxDepth levels, or at a 0 byte, which no JSON text holds and which the library's parser
// takes for the end of the text. Brackets inside strings do not count; a text that is not JSON otherwise is
// left to the parser to describe.
class DepthScan {
public:
    // How many bytes of piece come before the bracket that nests too deep or the 0 byte; all of them when
    // there is neither.
    // Bytes that are none of the marks the scan follows are passed over at once: after one, an escape is
    // done with, and nothing else changes.
    std::size_t feed(std::string_view piece) {
        for (std::size_t at = 0; at < piece.size(); ++at) {
            const char c = piece[at];
            if (!kFollowed[static_cast<unsigned char>(c)]) {
                m_escaped = false;
                continue;
            }
            if (c == '\n') {
                ++m_line;
                m_lineStart = m_fed + at + 1;
            }
            if (c == '\0') {
                m_zero = true;
                m_column = m_fed + at + 1 - m_lineStart;
                return at;
            }
            if (m_inString) {
                m_inString = m_escaped || c != '"';
                m_escaped = !m_escaped && c == '\\';
            } else if (c == '"') {
                m_inString = true;
            } else if (c == '[' || c == '{') {
                if (++m_depth > kMaxDepth) {
                    m_tooDeep = true;
                    m_column = m_fed + at + 1 - m_lineStart;
                    return at;
                }
            } else if ((c == ']' || c == '}') && m_depth > 0) {
                --m_depth;
            }
        }
        m_fed += piece.size();
        return piece.size();
    }

    // Whether the scan stopped, at a bracket that nests too deep or at a 0 byte.
    bool stopped() const { return m_tooDeep || m_zero; }
    std::string message() const {
        const std::string place =
            " at line " + std::to_string(m_line) + ", column " + std::to_string(m_column);
        return m_zero ? "not JSON: a 0 byte" + place
                      : "not JSON: arrays and objects nest deeper than " + std::to_string(kMaxDepth) +
                            " levels" + place;
    }

private:
    // The bytes that change the scan's state: quotes, backslashes, brackets, line ends and 0 bytes.
    static constexpr std::array<bool, 256> kFollowed = [] {
        std::array<bool, 256> followed{};
        for (const char c : std::string_view("\"\\[]{}\n")) {
            followed[static_cast<unsigned char>(c)] = true;
        }
        followed[0] = true;
        return followed;
    }();

    std::size_t m_depth = 0;
    std::size_t m_line = 1;
    std::size_t m_fed = 0;        // bytes fed before the piece being scanned
    std::size_t m_lineStart = 0;  // where the line being scanned starts among all bytes fed
    std::size_t m_column = 0;     // of the bracket that nests too deep, or of the 0 byte
    bool m_inString = false;
    bool m_escaped = false;
    bool m_tooDeep = false;
    bool m_zero = false;
};

// Passes a stream's bytes on to the parser until one nests too deep or is a 0 byte; the parser then finds
// the text cut short there, and the scan says why.
class DepthCheckedBuffer : public std::streambuf {
public:
    explicit DepthCheckedBuffer(std::streambuf& source) : m_source(source) {}
    const DepthScan& scan() const { return m_scan; }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) {
            return traits_type::to_int_type(*gptr());
        }
        if (m_scan.stopped()) {
            return traits_type::eof();
        }
        const std::streamsize count =
            m_source.sgetn(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
        const std::size_t passed =
            count > 0 ? m_scan.feed({m_buffer.data(), static_cast<std::size_t>(count)}) : 0;
        setg(m_buffer.data(), m_buffer.data(), m_buffer.data() + passed);
        return passed == 0 ? traits_type::eof() : traits_type::to_int_type(m_buffer[0]);
    }

private:
    std::streambuf& m_source;
    DepthScan m_scan;
    std::array<char, 65536> m_buffer{};
};

// The library's message without its "[json.exception...] " tag.
std::string describe(const nlohmann::json::exception& fault) {
    const std::string message = fault.what();
    const auto tagEnd = message.find("] ");
    return tagEnd == std::string::npos ? message : message.substr(tagEnd + 2);
}

template <typename Json>
std::optional<Json> parseAs(std::string_view text, std::string& error) {
    DepthScan scan;
    scan.feed(text);
    if (scan.stopped()) {
        error = scan.message();
        return std::nullopt;
    }
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::exception& fault) {
        // Syntax errors, and numbers too large for a double ("1e400"), which the library reports apart.
        error = "not JSON: " + describe(fault);
        return std::nullopt;
    }
}

}  // namespace

std::optional<nlohmann::json> parse(std::string_view text, std::string& error) {
    return parseAs<nlohmann::json>(text, error);
}

bool JsonEvents::parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& fault) {
    return refuse("not JSON: " + describe(fault));
}

bool JsonEvents::refuse(std::string reason) {
    m_refusal = std::move(reason);
    return false;
}

bool parseEvents(std::istream& stream, JsonEvents& events, std::string& error) {
    std::streambuf* source = stream.rdbuf();
    if (source == nullptr) {
        error = "not JSON: nothing to read";
        return false;
    }
    DepthCheckedBuffer checked(*source);
    std::istream input(&checked);
    // The text before a 0 byte may be whole; the parser reads to the end of what it is given, so the scan
    // has met the 0 byte by the time the parser is done.
    const bool parsed = nlohmann::json::sax_parse(input, &events);
    if (!parsed || checked.scan().stopped()) {
        error = checked.scan().stopped() ? checked.scan().message() : events.refusal();
        return false;
    }
    return true;
}

}  // namespace platform::json_input
