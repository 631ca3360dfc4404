/*
 * Checks that the binary built form of resource files answers exactly as the JSON form it comes
 * from. A JSON text with every member at its limits is built, the JSON is moved aside while the
 * built file opens, and the two are then compared id by id; building the built file again must
 * give the same bytes. Built files cut at every length, and files assembled byte by byte with one
 * part damaged, must be refused with a reason naming the file. Last, each plug-in listed at build
 * time has its bundled file compared with its merged JSON and rebuilt byte for byte.
 */
#include "platform/BuiltResources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "ResourceFileFixture.h"
#include "platform/Resources.h"

#ifndef FX_BUNDLE_DIR
#error "FX_BUNDLE_DIR names the folder of the built bundles"
#endif
#ifndef FX_RESOURCE_JSON_DIR
#error "FX_RESOURCE_JSON_DIR names the folder of the bundles' merged resources"
#endif
#ifndef FX_PLUGINS
#error "FX_PLUGINS lists the plug-ins, separated by commas"
#endif

namespace {

namespace resources = platform::resources;
using ::testing::HasSubstr;

// Reads the whole file in binary mode, so the comparisons see its exact bytes; a file that cannot
// be opened reads as an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every string, dialog and item list of the JSON resource file at jsonPath answers the same from both
// open files, and ids the JSON lacks answer nothing from both.
void ExpectSameAnswers(const std::string& jsonPath, resources::ResFile fromJson, resources::ResFile built) {
    // The JSON is parsed only for its ids; the answers themselves come from the two open files.
    const auto file = nlohmann::json::parse(ReadBytes(jsonPath));
    std::size_t compared = 0;
    // A missing section gives an empty object, so its loop runs zero times instead of failing.
    const auto strings = file.value("strings", nlohmann::json::object());
    for (const auto& [key, value] : strings.items()) {
        // Keys are decimal text, including negative ids such as "-32768".
        const int id = std::stoi(key);
        EXPECT_EQ(resources::string(built, id), resources::string(fromJson, id)) << "string " << id;
        // Needed besides the equality above: two absent answers would compare equal and let a
        // resource lost from both forms pass.
        EXPECT_TRUE(resources::string(built, id).has_value()) << "string " << id;
        ++compared;
    }
    const auto dialogs = file.value("dialogs", nlohmann::json::object());
    for (const auto& [key, value] : dialogs.items()) {
        const int id = std::stoi(key);
        EXPECT_EQ(resources::dialogTemplate(built, id), resources::dialogTemplate(fromJson, id))
            << "dialog " << id;
        EXPECT_TRUE(resources::dialogTemplate(built, id).has_value()) << "dialog " << id;
        ++compared;
    }
    const auto itemLists = file.value("itemLists", nlohmann::json::object());
    for (const auto& [key, value] : itemLists.items()) {
        const int id = std::stoi(key);
        EXPECT_EQ(resources::itemList(built, id), resources::itemList(fromJson, id)) << "item list " << id;
        EXPECT_TRUE(resources::itemList(built, id).has_value()) << "item list " << id;
        ++compared;
    }
    // Guards against a file with no sections at all, for which every loop above would pass without
    // checking anything.
    EXPECT_GT(compared, 0u) << jsonPath;
    // Ids outside those kEveryMember uses; the built form must report them absent, not answer with
    // a neighbour.
    for (const int missing : {-12345, 12345}) {
        EXPECT_EQ(resources::string(built, missing), std::nullopt);
        EXPECT_EQ(resources::dialogTemplate(built, missing), std::nullopt);
        EXPECT_EQ(resources::itemList(built, missing), std::nullopt);
    }
}

// Every member the JSON form knows, at the edges of what it allows.
const std::string kEveryMember = R"({
    "strings": {"-32768": "lowest", "32767": "highest", "0": "", "20005": "caf\u00e9 %s \u2022",
                "7": ")" + std::string(255, 'x') +
                                 R"("},
    "dialogs": {"20001": {"title": "Settings \ud834\udd1e", "size": [32767, 0], "topLeft": [-32768, 32767]},
                "-5": {"size": [10, 20], "topLeft": [0, 0]}},
    "itemLists": {
        "20001": [
            {"item": 1, "kind": "button", "rect": [230, 86, 300, 106], "text": "OK"},
            {"item": 2, "kind": "checkbox", "rect": [20, 60, 200, 78], "text": "All", "value": 1},
            {"item": 3, "kind": "checkbox", "rect": [0, 0, 0, 0], "triState": true, "value": 2, "enabled": false},
            {"item": 4, "kind": "radio", "rect": [-32768, -32768, 32767, 32767], "visible": false},
            {"item": 5, "kind": "static", "rect": [1, 2, 3, 4], "text": "\u00c5ngstr\u00f6m"},
            {"item": 6, "kind": "edit", "rect": [1, 2, 3, 4], "min": -2147483648, "max": 2147483647,
             "value": -7},
            {"item": 7, "kind": "popup", "rect": [1, 2, 3, 4], "entries": ["Quarter", "Eighth", ""], "value": 3},
            {"item": 8, "kind": "popup", "rect": [1, 2, 3, 4], "entries": [], "min": 4, "max": 9},
            {"item": 9, "kind": "user", "rect": [1, 2, 3, 4]},
            {"item": 10, "kind": "group", "rect": [1, 2, 3, 4], "text": "Group"}],
        "3": []}
})";

// Adds building to the resource-file fixture, whose write, openValid and m_folder the tests use.
class BuiltResourcesTest : public ResourceFileFixture {
protected:
    // Builds the JSON text's built form and gives its path.
    std::string build(const std::string& jsonPath, const std::string& name) const {
        const std::string built = (m_folder / name).string();
        // Seeded with text so the check below proves a successful build clears the error rather
        // than leaving it alone.
        std::string error = "stale";
        EXPECT_TRUE(resources::buildResourceFile(jsonPath, built, error)) << error;
        EXPECT_EQ(error, "");
        return built;
    }
};

TEST_F(BuiltResourcesTest, TheBuiltFormAnswersAsTheJsonDoes) {
    const std::string json = write("Every.json", kEveryMember);
    const std::string built = build(json, "Every.rsrc");
    // Opened before the move below, so the JSON side is read while its file is still in place.
    const auto fromJson = openValid(json);
    // The built file stands alone: its resources do not come from the JSON beside it.
    std::filesystem::rename(json, json + ".moved");
    const auto fromBuilt = openValid(built);
    // Put back because ExpectSameAnswers parses the JSON file again.
    std::filesystem::rename(json + ".moved", json);

    ExpectSameAnswers(json, fromJson, fromBuilt);
    // Both forms answer with one byte per character, so the two non-ASCII characters come back as
    // single bytes rather than as UTF-8.
    EXPECT_EQ(resources::string(fromBuilt, 20005), "caf\x8E %s \xA5");
    // An empty list that is present answers an empty vector, not std::nullopt.
    EXPECT_EQ(resources::itemList(fromBuilt, 3), std::vector<platform::ItemSpec>{});
    // The built form must take fewer bytes than the JSON text it came from.
    EXPECT_LT(ReadBytes(built).size(), kEveryMember.size());
}

TEST_F(BuiltResourcesTest, BuildingAgainFromTheBuiltFormGivesTheSameBytes) {
    const std::string built = build(write("Every.json", kEveryMember), "Every.rsrc");
    // The input here is itself a built file, so building accepts either form and must reproduce it
    // unchanged.
    const std::string again = build(built, "Again.rsrc");
    EXPECT_EQ(ReadBytes(again), ReadBytes(built));
}

TEST_F(BuiltResourcesTest, BuildingRefusesWhatOpeningRefusesAndWritesNothing) {
    // String 1 holds a number, which the JSON form refuses.
    const std::string json = write("Bad.json", R"({"strings": {"1": 5}})");
    const std::string built = (m_folder / "Bad.rsrc").string();
    std::string error;
    EXPECT_FALSE(resources::buildResourceFile(json, built, error));
    EXPECT_THAT(error, HasSubstr(json));
    EXPECT_THAT(error, HasSubstr("string 1 is not text"));
    // A failed build leaves no partial file behind.
    EXPECT_FALSE(std::filesystem::exists(built));

    // A built file cannot be written where a plain file stands in for its folder.
    const std::string good = write("Good.json", R"({"strings": {"1": "one"}})");
    // Good.json is a plain file, so no folder can exist under it and the write must fail.
    const std::string blocked = (m_folder / "Good.json" / "Good.rsrc").string();
    EXPECT_FALSE(resources::buildResourceFile(good, blocked, error));
    EXPECT_THAT(error, HasSubstr("cannot write " + blocked));
}

TEST_F(BuiltResourcesTest, EveryCutOfABuiltFileIsRefused) {
    const std::string whole = ReadBytes(build(write("Every.json", kEveryMember), "Every.rsrc"));
    // Twelve bytes make up the header: four of magic, two of version, two of flags and four of
    // size.
    ASSERT_GT(whole.size(), 12u);
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE("cut to " + std::to_string(length) + " bytes");
        std::string cut = whole.substr(0, length);
        // The same file is overwritten on each round, one prefix at a time from zero bytes up.
        const std::string path = write("Cut.rsrc", cut);
        std::string error;
        EXPECT_EQ(resources::open(path, error), resources::kNoResFile);
        EXPECT_THAT(error, HasSubstr(path));
        if (length < 4) {
            continue;  // too short to be told from JSON: refused as JSON
        }
        // Below twelve bytes the header itself is incomplete; from there on the header still
        // claims the whole length, so the size check reports the cut.
        EXPECT_THAT(error, HasSubstr(length < 12 ? "the file ends inside its header" : "cut short"));
        if (length >= 12) {
            // With the header's size made to match, the reader finds the end inside the resources.
            for (std::size_t i = 0; i < 4; ++i) {
                // Writes the prefix's real length into the size field little-endian, so the size
                // check passes and the reader must run off the end of some resource; for a 12-byte
                // cut the field becomes 12, 0, 0, 0.
                cut[8 + i] = static_cast<char>(length >> (8 * i));
            }
            EXPECT_EQ(resources::open(write("Cut.rsrc", cut), error), resources::kNoResFile);
            EXPECT_THAT(error, HasSubstr("the file ends inside "));
        }
    }
}

// A built file written byte by byte: one string, one dialog and an item list of one item, each part of
// which a case can change.
struct BuiltParts {
    // Version 1 opens; the damage cases show 2 refused.
    std::uint16_t version = 1;
    std::uint16_t headerFlags = 0;
    // Added to the true length before it goes into the header, so 1 claims one byte more than the
    // file holds.
    int sizeChange = 0;
    // Written in this order; the reader requires each id to be greater than the one before.
    std::vector<int> stringIds{5, 7};
    std::u16string title = u"Title";
    // Stored as 16 bits, so -1 is written as 65535 and must be refused as a negative size.
    std::int16_t width = 100;
    // Kind 0 reads back as a push button; the damage cases refuse kind 8.
    std::uint8_t kind = 0;  // a button
    std::uint8_t itemFlags = 3;
    std::vector<std::int16_t> rect{0, 0, 10, 10};
    std::int32_t minimum = 0;
    std::int32_t maximum = 10;
    std::int32_t value = 0;
    // Only the count is written from here; the units of "OK" follow regardless, so a changed count
    // disagrees with the data.
    std::uint32_t textLength = 2;  // of "OK"
    // Only the count changes; exactly one item's bytes are ever written.
    std::uint32_t items = 1;
    // Each entry is written as the text "entry".
    std::uint32_t entries = 0;
    // Appended after the item lists, beyond where the reader expects the file to end.
    std::string trailing;
};

// Appends integers little-endian, keeping only the low bits of each: u16(0x1234) appends 0x34 then
// 0x12, and u32 is two such halves, low half first.
class ByteAppender {
public:
    void u8(std::uint32_t value) { bytes.push_back(static_cast<char>(value & 0xFF)); }
    void u16(std::uint32_t value) {
        u8(value);
        u8(value >> 8);
    }
    void u32(std::uint32_t value) {
        u16(value);
        u16(value >> 16);
    }
    // Text is a 32-bit count of UTF-16 units followed by the units themselves; no check for
    // surrogate pairs happens here, so damaged titles can be written.
    void text(const std::u16string& text) {
        u32(static_cast<std::uint32_t>(text.size()));
        for (const char16_t unit : text) {
            u16(unit);
        }
    }
    std::string bytes;
};

std::string BuiltBytes(const BuiltParts& parts) {
    ByteAppender out;
    out.bytes =
        "\x89"
        "FXR";
    out.u16(parts.version);
    out.u16(parts.headerFlags);
    // Placeholder for the size, filled in once the whole file is known.
    out.u32(0);
    // Each string is a 16-bit id, a one-byte length and that many bytes, here always "hi".
    out.u32(static_cast<std::uint32_t>(parts.stringIds.size()));
    for (const int id : parts.stringIds) {
        out.u16(static_cast<std::uint16_t>(id));
        out.u8(2);
        out.bytes += "hi";
    }
    // One dialog, id 3: its title, then width and 50 as its size, then -20 and 40 as its top-left
    // point.
    out.u32(1);
    out.u16(3);
    out.text(parts.title);
    out.u16(static_cast<std::uint16_t>(parts.width));
    out.u16(50);
    // Negative values go in as their 16-bit two's complement; -20 becomes 65516.
    out.u16(static_cast<std::uint16_t>(-20));
    out.u16(40);
    // One item list, id 1, followed by its item count.
    out.u32(1);
    out.u16(1);
    out.u32(parts.items);
    // Each item: kind, flags, four rect edges, min, max and value as 32-bit two's complement, its
    // text, then its entry count and entries.
    out.u8(parts.kind);
    out.u8(parts.itemFlags);
    for (const std::int16_t edge : parts.rect) {
        out.u16(static_cast<std::uint16_t>(edge));
    }
    out.u32(static_cast<std::uint32_t>(parts.minimum));
    out.u32(static_cast<std::uint32_t>(parts.maximum));
    out.u32(static_cast<std::uint32_t>(parts.value));
    out.u32(parts.textLength);
    out.u16(u'O');
    out.u16(u'K');
    out.u32(parts.entries);
    for (std::uint32_t i = 0; i < parts.entries; ++i) {
        out.text(u"entry");
    }
    out.bytes += parts.trailing;
    // The size counts every byte, trailing ones included; with sizeChange 1 the header claims one
    // byte that is not there.
    const auto size = static_cast<std::uint32_t>(static_cast<int>(out.bytes.size()) + parts.sizeChange);
    for (std::size_t i = 0; i < 4; ++i) {
        // The size field sits at offset 8, after the magic, version and flags.
        out.bytes[8 + i] = static_cast<char>(size >> (8 * i));
    }
    return out.bytes;
}

TEST_F(BuiltResourcesTest, AFileWrittenByteByByteOpens) {
    const auto file = openValid(write("Parts.rsrc", BuiltBytes({})));
    EXPECT_EQ(resources::string(file, 7), "hi");
    const auto dialog = resources::dialogTemplate(file, 3);
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->title, u"Title");
    // The top-left point is the -20 and 40 written after the size, so negative coordinates
    // survive.
    EXPECT_EQ(dialog->topLeft, (platform::Point{.h = -20, .v = 40}));
    const auto items = resources::itemList(file, 1);
    ASSERT_TRUE(items.has_value());
    ASSERT_EQ(items->size(), 1u);
    EXPECT_EQ(items->front().kind, platform::ItemKind::PushButton);
    EXPECT_EQ(items->front().text, u"OK");
    EXPECT_EQ(items->front().rect, (platform::Rect{.left = 0, .top = 0, .right = 10, .bottom = 10}));
    EXPECT_EQ(items->front().maximum, 10);
}

// label names the test instance, damage changes one part of the defaults, and reason must appear
// in the refusal.
struct DamageCase {
    const char* label;
    std::function<void(BuiltParts&)> damage;
    const char* reason;
};
using case_names::PrintTo;

class DamagedBuiltFileTest : public BuiltResourcesTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedBuiltFileTest, IsRefusedWithTheReason) {
    BuiltParts parts;
    GetParam().damage(parts);
    const std::string path = write("Damaged.rsrc", BuiltBytes(parts));
    std::string error;
    EXPECT_EQ(resources::open(path, error), resources::kNoResFile);
    // Every refusal starts with the file's path, so a message can be traced to its file.
    EXPECT_THAT(error, HasSubstr("resource file " + path + ": "));
    EXPECT_THAT(error, HasSubstr(GetParam().reason));
}

// In the reasons, items and text units count from 1, so the first item is [1] and a claimed count
// of 0xFFFFFFFF runs out at [2].
const DamageCase kDamage[] = {
    {"later version", [](BuiltParts& p) { p.version = 2; }, "the built form is of version 2"},
    {"header flags", [](BuiltParts& p) { p.headerFlags = 1; }, "the header has unknown flags 1"},
    {"size too large", [](BuiltParts& p) { p.sizeChange = 1; }, "(cut short or added to)"},
    {"bytes after the end", [](BuiltParts& p) { p.trailing = "xy"; },
     "the file goes on for 2 bytes after the item lists"},
    {"ids out of order",
     [](BuiltParts& p) {
         // The reader notices at the second id, which is why the reason names 5.
         p.stringIds = {7, 5};
     },
     "strings.5: the id does not follow 7"},
    {"id repeated",
     [](BuiltParts& p) {
         // A repeated id is refused the same way, so ids must strictly increase.
         p.stringIds = {5, 5};
     },
     "strings.5: the id does not follow 5"},
    {"unknown kind", [](BuiltParts& p) { p.kind = 8; }, "itemLists.1[1].kind: kind 8 is none of the 8 kinds"},
    {"unknown item flags", [](BuiltParts& p) { p.itemFlags = 8 | 3; },
     "itemLists.1[1].flags: unknown flags 11"},
    {"tri-state button", [](BuiltParts& p) { p.itemFlags = 4 | 3; }, "only check boxes have a mixed state"},
    {"right left of left",
     [](BuiltParts& p) {
         // Edges are left, top, right, bottom: right 9 lies left of left 10.
         p.rect = {10, 0, 9, 10};
     },
     "itemLists.1[1].rect: the right edge lies left of the left edge"},
    {"bottom above top",
     [](BuiltParts& p) {
         // Bottom -1 lies above top 10.
         p.rect = {0, 10, 10, -1};
     },
     "the bottom edge lies above the top"},
    {"max below min", [](BuiltParts& p) { p.minimum = 5, p.maximum = 4, p.value = 4; },
     "itemLists.1[1].max: 4 lies below min 5"},
    {"value beyond the range", [](BuiltParts& p) { p.value = 11; },
     "itemLists.1[1].value: expected an integer from 0 to 10"},
    {"check box of another range", [](BuiltParts& p) { p.kind = 1; },
     "check boxes and radio buttons have a fixed range"},
    {"entries of a button", [](BuiltParts& p) { p.entries = 1; },
     "itemLists.1[1].entries: only pop-ups have entries"},
    {"lone high surrogate", [](BuiltParts& p) { p.title = u"a\xD834"; },
     "dialogs.3.title: the text has an unpaired surrogate at unit 2"},
    {"lone low surrogate", [](BuiltParts& p) { p.title = u"\xDD1E"; }, "unpaired surrogate at unit 1"},
    {"negative width", [](BuiltParts& p) { p.width = -1; },
     "dialogs.3.size: expected two integers from 0 to"},
    {"text longer than the file", [](BuiltParts& p) { p.textLength = 0xFFFFFFFF; },
     "the file ends inside itemLists.1[1].text"},
    {"more items than the file holds", [](BuiltParts& p) { p.items = 0xFFFFFFFF; },
     "the file ends inside itemLists.1[2]"},
};

// CaseLabel gives each instance its label as its name in the test output.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedBuiltFileTest, ::testing::ValuesIn(kDamage), CaseLabel);

// Splits FX_PLUGINS at commas; an empty list gives no names, which the test below refuses.
std::vector<std::string> PlugIns() {
    std::vector<std::string> names;
    std::istringstream list(FX_PLUGINS);
    for (std::string name; std::getline(list, name, ',');) {
        names.push_back(name);
    }
    return names;
}

// The bundles' resource files are the built form of their merged JSON, as the build leaves them: each
// answers every resource as its JSON does, and building it again gives the same bytes.
TEST_F(BuiltResourcesTest, EveryBundlesBuiltResourcesAgreeWithItsJson) {
    const auto plugIns = PlugIns();
    ASSERT_FALSE(plugIns.empty());
    for (const std::string& name : plugIns) {
        SCOPED_TRACE(name);
        // The merged JSON and the bundled file share the plug-in's name and differ only in folder
        // and suffix.
        const std::string json = std::string(FX_RESOURCE_JSON_DIR) + "/" + name + ".rsrc.json";
        const std::string built = std::string(FX_BUNDLE_DIR) + "/" + name + ".rsrc";
        const auto fromJson = openValid(json);
        const auto fromBuilt = openValid(built);
        ExpectSameAnswers(json, fromJson, fromBuilt);
        // Rebuilt into the test folder; equal bytes mean the bundled file is exactly what building
        // its JSON gives now.
        EXPECT_EQ(ReadBytes(build(json, name + ".rsrc")), ReadBytes(built));
        resources::close(fromJson);
        resources::close(fromBuilt);
    }
}

}  // namespace
