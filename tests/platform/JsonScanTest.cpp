/*
 * Checks that json_input::scanPlainEvents, a quick scanner reading from a stringbuf, either
 * declines a text or produces exactly the event sequence parseEvents produces for it. EventLog
 * turns every event into a short string, so two runs compare as two string vectors. Each case
 * states whether the quick way must take its text. The cases it must decline include fractions and
 * exponents, integers beyond 64 bits, nesting deeper than 256, a byte order mark, malformed UTF-8
 * or escapes, and syntax errors.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "platform/JsonInput.h"

namespace {

using case_names::PrintTo;
using platform::json_input::JsonEvents;

// Writes down every part of a text handed to it.
class EventLog : public JsonEvents {
public:
    // One entry per event in arrival order, such as "{", "key a", "int 1" or "]".
    std::vector<std::string> parts;

    bool null() override { return Add("null"); }
    bool boolean(bool value) override { return Add(value ? "true" : "false"); }
    // Signed and unsigned integers are logged with different prefixes, so the two readers must
    // also agree on which event each number produces.
    bool number_integer(number_integer_t value) override { return Add("int " + std::to_string(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Add("uint " + std::to_string(value)); }
    // Logs the number's source text rather than its parsed value.
    bool number_float(number_float_t, const string_t& text) override { return Add("float " + text); }
    bool string(string_t& value) override { return Add("string " + value); }
    bool binary(binary_t&) override { return Add("binary"); }
    bool start_object(std::size_t) override { return Add("{"); }
    bool key(string_t& name) override { return Add("key " + name); }
    bool end_object() override { return Add("}"); }
    bool start_array(std::size_t) override { return Add("["); }
    bool end_array() override { return Add("]"); }

private:
    // Always answers true, so the reader carries on to the end of the text.
    bool Add(std::string part) {
        parts.push_back(std::move(part));
        return true;
    }
};

struct ScanCase {
    const char* name;
    std::string text;
    // False means scanPlainEvents must return false and leave the text to the full parser.
    bool quick;  // the quick way takes the text
};

class JsonScanTest : public ::testing::TestWithParam<ScanCase> {};

// What the quick way takes, the library's parser takes too, with the very same parts; what it leaves is
// left whole to the library.
TEST_P(JsonScanTest, TakesPlainTextExactlyAsTheParserDoes) {
    const auto& c = GetParam();
    std::stringbuf quickText(c.text);
    EventLog quick;
    // The scanner's answer must match the case exactly, so taking a text it should decline fails
    // as well.
    ASSERT_EQ(platform::json_input::scanPlainEvents(quickText, quick), c.quick);
    // Declined texts have nothing to compare; whether the full parser accepts them is not checked
    // here.
    if (!c.quick) {
        return;
    }
    std::istringstream parsedText(c.text);
    EventLog parsed;
    std::string error;
    ASSERT_TRUE(platform::json_input::parseEvents(parsedText, parsed, error)) << error;
    EXPECT_EQ(quick.parts, parsed.parts);
}

// Nested(3) gives "[[[]]]", that is, levels opening brackets followed by as many closing ones.
std::string Nested(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']');
}

// A string longer than the quick reader's buffer, so that it crosses from one buffer to the next.
std::string LongString() {
    // Each repetition adds 6 bytes: "ab", an escaped newline and a two-byte UTF-8 letter. 20000
    // repetitions make 120000 bytes of string text, with escapes and multi-byte letters at many
    // offsets.
    std::string text = "[\"";
    for (int index = 0; index < 20000; ++index) {
        text += "ab\\n\xC3\xA9";
    }
    // 12345678901234567890 is below 18446744073709551615, so it fits an unsigned 64-bit integer
    // and also takes the quick path.
    return text + "\", 12345678901234567890]";
}

// The integer limit cases hold the largest unsigned and the smallest signed 64-bit values, and the
// cases one past each are declined. Nested(256) is taken while Nested(257) is declined, and an
// empty text is declined too.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonScanTest,
    ::testing::Values(
        ScanCase{"object", R"({"format": "fxscore", "version": 2, "list": [1, -2, true, false, null]})",
                 true},
        ScanCase{"empty containers", R"({"a": {}, "b": [], "c": [{}, []]})", true},
        ScanCase{"blanks everywhere", " \t\r\n{ \"a\" :\n[ 1 ,2\t] }\r\n ", true},
        ScanCase{"scalar at the top", "42", true},
        ScanCase{"integer limits", "[0, -0, 18446744073709551615, -9223372036854775808, 9223372036854775807]",
                 true},
        ScanCase{"escapes", R"(["\"\\\/\b\f\n\r\t", "E\\x03TP"])", true},
        ScanCase{"unicode escapes", R"(["\u00e9\u20AC\u0000x", "\ud834\udd1e"])", true},
        ScanCase{"utf-8", "[\"\xC3\xA9 \xE2\x82\xAC \xED\x9F\xBF \xF0\x9D\x84\x9E \xF4\x8F\xBF\xBF \x7F\"]",
                 true},
        ScanCase{"long string across buffers", LongString(), true},
        ScanCase{"deepest nesting", Nested(256), true}, ScanCase{"nesting too deep", Nested(257), false},
        ScanCase{"fraction", "[1.5]", false}, ScanCase{"exponent", "[1e5]", false},
        ScanCase{"number too large", "[18446744073709551616]", false},
        ScanCase{"negative number too large", "[-9223372036854775809]", false},
        ScanCase{"leading zero", "[01]", false}, ScanCase{"lone minus", "[-]", false},
        ScanCase{"byte order mark", "\xEF\xBB\xBF{}", false},
        ScanCase{"overlong utf-8", "[\"\xC0\x80\"]", false},
        ScanCase{"utf-16 surrogate in utf-8", "[\"\xED\xA0\x80\"]", false},
        ScanCase{"beyond unicode", "[\"\xF4\x90\x80\x80\"]", false},
        ScanCase{"cut utf-8", "[\"\xE2\x82\"]", false},
        ScanCase{"lone low surrogate", R"(["\udc00"])", false},
        ScanCase{"high surrogate alone", R"(["\ud834x"])", false},
        ScanCase{"bad hex", R"(["\u00g0"])", false}, ScanCase{"unknown escape", R"(["\x"])", false},
        ScanCase{"control byte", "[\"a\tb\"]", false}, ScanCase{"trailing text", "{} x", false},
        ScanCase{"trailing comma", "[1, 2,]", false}, ScanCase{"missing colon", R"({"a" 1})", false},
        ScanCase{"unquoted name", "{a: 1}", false}, ScanCase{"cut short", R"({"a": [1, 2)", false},
        ScanCase{"bad word", "[tru]", false}, ScanCase{"empty", "", false}),
    CaseLabel);

}  // namespace
