/*
 * Checks the JSON resource files read through platform::resources. Each test writes a file into
 * the fixture's own folder, opens it to get a numbered handle, and reads strings by a signed
 * 16-bit id through that handle. The tests pin how handles are given out and retired, and how the
 * current file set by use() reacts to open and close. They also pin the reason text for each
 * refused file, which must name the path and the problem. Strings come back as Mac Roman bytes,
 * not as the UTF-8 of the JSON text.
 */
#include "platform/Resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "CaseNames.h"
#include "Deadline.h"
#include "ResourceFileFixture.h"

namespace {

namespace resources = platform::resources;
using ::testing::HasSubstr;

class ResourcesTest : public ResourceFileFixture {};

// Ids at both ends of the signed 16-bit range, -32768 and 32767, are stored and found. An id
// absent from the file gives nullopt.
TEST_F(ResourcesTest, StringsAreReadBackById) {
    const auto file = openValid(write("Pardune.json", R"({
        "strings": {"20300": "Pardune", "20005": "%s settings", "-32768": "lowest", "32767": "highest"},
        "dialogs": {"20300": {"title": "Pardune", "size": [300, 200], "topLeft": [40, 60]}},
        "itemLists": {}
    })"));

    EXPECT_EQ(resources::string(file, 20300), "Pardune");
    EXPECT_EQ(resources::string(file, 20005), "%s settings");
    EXPECT_EQ(resources::string(file, -32768), "lowest");
    EXPECT_EQ(resources::string(file, 32767), "highest");
    EXPECT_EQ(resources::string(file, 20301), std::nullopt);
    resources::close(file);
    // After close the handle no longer reaches the data, so the id that read Pardune above now
    // gives nullopt rather than the old text.
    EXPECT_EQ(resources::string(file, 20300), std::nullopt);
}

// The JSON escapes are converted to Mac Roman when the file is opened. Each of the 8 characters,
// café, space, bullet, space and euro, comes back as exactly one byte.
TEST_F(ResourcesTest, StringsAreHeldAsMacRomanBytes) {
    const auto file = openValid(write("Accents.json", R"({"strings": {"1": "caf\u00e9 \u2022 \u20ac"}})"));
    EXPECT_EQ(resources::string(file, 1), "caf\x8E \xA5 \xDB");
}

// A string of 255 bytes is accepted, and the refused case with 256 bytes sits one past it, so
// together they fix the limit.
TEST_F(ResourcesTest, AStringOf255BytesFits) {
    const std::string longest(255, 'x');
    const auto file = openValid(write("Long.json", R"({"strings": {"7": ")" + longest + R"("}})"));
    EXPECT_EQ(resources::string(file, 7), longest);
}

// A file with no strings member still opens. Lookups then give nullopt, even for id 0.
TEST_F(ResourcesTest, FileWithoutStringsHasNone) {
    const auto file = openValid(write("Empty.json", R"({"dialogs": {}})"));
    EXPECT_EQ(resources::string(file, 0), std::nullopt);
}

// Opening the same path twice gives two distinct handles. After the second is closed, the next
// open gets second + 1 rather than reusing the freed number.
TEST_F(ResourcesTest, IdsCountUpAndAreNotReused) {
    const std::string path = write("A.json", "{}");
    const auto first = openValid(path);
    const auto second = openValid(path);
    resources::close(second);
    const auto third = openValid(path);

    EXPECT_GE(first, 1);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(third, second + 1);
}

// use() with kNoResFile clears the current file. use() with a handle never given out, b + 1000, is
// ignored and leaves b current. Closing the current file resets current to kNoResFile.
TEST_F(ResourcesTest, CurrentFileIsTheOneInUse) {
    const auto a = openValid(write("A.json", R"({"strings": {"1": "a"}})"));
    const auto b = openValid(write("B.json", R"({"strings": {"1": "b"}})"));
    resources::use(resources::kNoResFile);
    EXPECT_EQ(resources::current(), resources::kNoResFile);

    resources::use(a);
    EXPECT_EQ(resources::current(), a);
    resources::use(b);
    EXPECT_EQ(resources::string(resources::current(), 1), "b");

    resources::use(b + 1000);
    EXPECT_EQ(resources::current(), b);
    resources::close(b);
    EXPECT_EQ(resources::current(), resources::kNoResFile);
    resources::close(a);
}

// Opening b does not make it current, so code that opens a file must call use() itself.
TEST_F(ResourcesTest, OpeningLeavesTheCurrentFileAlone) {
    const auto a = openValid(write("A.json", "{}"));
    resources::use(a);
    const auto b = openValid(write("B.json", "{}"));
    EXPECT_NE(b, a);
    EXPECT_EQ(resources::current(), a);
}

// Each BadFileCase goes through expectRefused, which checks that open returns kNoResFile and that
// the reason holds both the path and the case's reason text.
class BadResourceFileTest : public ResourceFileFixture, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadResourceFileTest, IsRefusedWithItsReason) {
    expectRefused(GetParam());
}

// Reasons are matched as substrings. Column 23 in the first JSON case is the closing brace right
// after the trailing comma. String ids must be plain decimal integers from -32768 to 32767: 32768
// and -32769 sit one past each end, and 007 and 1.5 are refused too. The nesting case wraps 257
// arrays inside the top object, beyond the 256-level limit. Member names are matched case for
// case, so itemlists is unknown.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadResourceFileTest,
    ::testing::Values(
        BadFileCase{"missing file", std::nullopt, "cannot be read (No such file or directory)"},
        BadFileCase{"not json", "{\"strings\": {\"1\": \"a\",}}",
                    "not JSON: parse error at line 1, column 23"},
        BadFileCase{"error on a later line", "{\n\"strings\":\n{\"1\" \"a\"}}", "parse error at line 3"},
        BadFileCase{"top level array", "[]", "the top level is not a JSON object but array"},
        BadFileCase{"strings not an object", R"({"strings": ["a"]})",
                    "\"strings\" is not a JSON object but array"},
        BadFileCase{"id not a number", R"({"strings": {"abc": "a"}})",
                    "string id \"abc\" is not an integer from -32768 to 32767"},
        BadFileCase{"id above the range", R"({"strings": {"32768": "a"}})",
                    "string id \"32768\" is not an integer"},
        BadFileCase{"id below the range", R"({"strings": {"-32769": "a"}})",
                    "string id \"-32769\" is not an integer"},
        BadFileCase{"id with leading zero", R"({"strings": {"007": "a"}})",
                    "string id \"007\" is not an integer"},
        BadFileCase{"id with a fraction", R"({"strings": {"1.5": "a"}})",
                    "string id \"1.5\" is not an integer"},
        BadFileCase{"value a number", R"({"strings": {"5": 12}})", "string 5 is not text but number"},
        BadFileCase{"value an object", R"({"strings": {"5": {}}})", "string 5 is not text but object"},
        BadFileCase{"string of 256 bytes", R"({"strings": {"5": ")" + std::string(256, 'x') + R"("}})",
                    "string 5 is 256 bytes long; at most 255"},
        BadFileCase{"character Mac Roman lacks", R"({"strings": {"5": "\u4e2d"}})",
                    "string 5 holds a character that Mac Roman lacks"},
        BadFileCase{"number beyond a double",
                    R"({"dialogs": {"1": {"size": [1e400, 10], "topLeft": [0, 0]}}})",
                    "not JSON: number overflow parsing '1e400'"},
        BadFileCase{"nested too deep",
                    R"({"itemLists": )" + std::string(257, '[') + std::string(257, ']') + "}",
                    "not JSON: arrays and objects nest deeper than 256 levels"},
        BadFileCase{"misspelt member", R"({"strings": {}, "itemlists": {}})",
                    "the top level: unknown member \"itemlists\" (known: strings, dialogs, itemLists)"}),
    CaseLabel);

// A folder gets past the path check and fails when read, and the reason carries the system's
// message for that failure.
TEST_F(ResourcesTest, FolderIsRefusedWithItsReason) {
    std::string error;
    EXPECT_EQ(resources::open(m_folder.string(), error), resources::kNoResFile);
    EXPECT_THAT(error, HasSubstr("cannot be read (Is a directory)"));
}

// Opening a FIFO for reading blocks until a writer appears, so open must check the file type
// before reading. The call runs under FinishesWithin with a 10-second limit, so a blocking open
// fails the assertion instead of hanging the run.
TEST_F(ResourcesTest, FifoIsRefusedWithoutWaiting) {
    const auto path = m_folder / "Pipe.rsrc";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    std::string error;
    resources::ResFile file = resources::kNoResFile;
    ASSERT_TRUE(
        FinishesWithin(std::chrono::seconds(10), [&] { file = resources::open(path.string(), error); }));
    EXPECT_EQ(file, resources::kNoResFile);
    EXPECT_THAT(error, HasSubstr("cannot be read (not a regular file)"));
}

}  // namespace
