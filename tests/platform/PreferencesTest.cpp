/*
 * Tests the preferences store against real files in a private folder per test. Values are set in
 * memory per domain and key, written to "<domain>.json" by synchronize, and read back from disk
 * after reloadPreferences. The file format is JSON, with each value stored either as hex "data" or
 * as a "bool". Damaged files are renamed to ".damaged" (then ".damaged.1") and reported once to
 * the platform log. Entries that cannot be used are left out while the good ones stay. Write
 * failures are forced through platform::testing, counted until takeFailedWrites asks for them, and
 * leave the old file untouched. Links, FIFOs, odd domain names and non-ASCII keys are each checked
 * so the store neither escapes its folder nor blocks.
 */
#include "platform/Preferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "Deadline.h"
#include "PlatformTest.h"

namespace {

using case_names::PrintTo;

namespace fs = std::filesystem;
namespace prefs = platform::prefs;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The domain used by most tests; its file name is this text plus ".json".
constexpr const char* kDomain = "com.torvane.suiteLE";

// Reads the whole file in binary mode, so a 0 byte or a newline comes back exactly as stored.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// directory_iterator gives names in no set order, so they are sorted before they are compared.
std::vector<std::string> folderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Both texts must appear on the same log line; a match split across two lines does not count.
bool logMentions(const std::string& first, const std::string& second) {
    for (const auto& line : platform::log::lines()) {
        if (line.find(first) != std::string::npos && line.find(second) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Every test gets a fresh, empty preferences folder of its own.
class PreferencesTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // The base folder comes from FXSIM_PREFS_DIR when it is set, and from the system temp
        // folder otherwise.
        const char* base = std::getenv("FXSIM_PREFS_DIR");
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Parameterized names contain '/', for example "Cases/DamagedPreferencesTest". Replacing
        // it keeps the test's folder one level deep under the base.
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        std::replace(name.begin(), name.end(), '/', '_');
        m_root = fs::path(base ? base : fs::temp_directory_path().string()) / name;
        // Removes anything left by an earlier run, so each test starts without a folder and
        // without a domain file.
        fs::remove_all(m_root);
        platform::testing::setPreferencesRoot(m_root.string());
    }
    void TearDown() override {
        PlatformTest::TearDown();
        fs::remove_all(m_root);
    }

    fs::path domainFile() const { return m_root / (std::string(kDomain) + ".json"); }

    // Hands the vector's bytes and length to setData; an empty vector stores a value with no
    // bytes.
    static void setBytes(const std::string& key, const std::vector<unsigned char>& bytes) {
        prefs::setData(kDomain, key, bytes.data(), bytes.size());
    }

    fs::path m_root;
};

// reloadPreferences forgets what is in memory, so every value checked below must have come back
// from the written file.
TEST_F(PreferencesTest, ValuesSurviveSynchronizeAndReload) {
    // The bytes cover 0x00, the 0x7F/0x80 boundary and 0xFF.
    setBytes("QLCF20300 Pardune", {0x00, 0x01, 0x7F, 0x80, 0xFF});
    setBytes("WPOS00007 About", {});
    prefs::setBool(kDomain, "converted", true);
    prefs::setBool(kDomain, "shown", false);
    ASSERT_TRUE(prefs::synchronize(kDomain));

    platform::testing::reloadPreferences();

    const auto data = prefs::copyValue(kDomain, "QLCF20300 Pardune");
    ASSERT_TRUE(data.has_value());
    EXPECT_FALSE(data->isBool);
    EXPECT_THAT(data->data, ElementsAre(0x00, 0x01, 0x7F, 0x80, 0xFF));
    const auto empty = prefs::copyValue(kDomain, "WPOS00007 About");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->data.empty());
    const auto converted = prefs::copyValue(kDomain, "converted");
    ASSERT_TRUE(converted.has_value());
    EXPECT_TRUE(converted->isBool);
    EXPECT_TRUE(converted->boolValue);
    const auto shown = prefs::copyValue(kDomain, "shown");
    ASSERT_TRUE(shown.has_value());
    EXPECT_TRUE(shown->isBool);
    EXPECT_FALSE(shown->boolValue);
    // A key that was never set gives no value, not an empty one.
    EXPECT_FALSE(prefs::copyValue(kDomain, "never written").has_value());
}

TEST_F(PreferencesTest, FileIsReadableJsonOfHexDataAndBooleans) {
    setBytes("QLCF20300 Pardune", {0x0A, 0xFF});
    prefs::setBool(kDomain, "converted", true);
    ASSERT_TRUE(prefs::synchronize(kDomain));

    // Comparing parsed JSON ignores spacing and key order. The bytes 0x0A, 0xFF must appear as the
    // lowercase hex "0aff".
    const auto file = nlohmann::json::parse(readFile(domainFile()));
    EXPECT_EQ(file, nlohmann::json::parse(
                        R"({"QLCF20300 Pardune": {"data": "0aff"}, "converted": {"bool": true}})"));
}

TEST_F(PreferencesTest, ReadsAFileWrittenByHand) {
    fs::create_directories(m_root);
    // Uppercase and mixed-case hex are accepted when read: "00FF7e" gives 0x00, 0xFF, 0x7E.
    writeFile(domainFile(),
              R"({"CKAT20003 Dont Show Again Alert": {"data": "00FF7e"}, "mark": {"bool": false}})");

    const auto value = prefs::copyValue(kDomain, "CKAT20003 Dont Show Again Alert");
    ASSERT_TRUE(value.has_value());
    EXPECT_THAT(value->data, ElementsAre(0x00, 0xFF, 0x7E));
    EXPECT_THAT(prefs::keys(kDomain), ElementsAre("CKAT20003 Dont Show Again Alert", "mark"));
}

TEST_F(PreferencesTest, RemovedKeyIsGoneAfterReload) {
    setBytes("CKAT20003 Dont Show Again Alert", {1});
    setBytes("QLCF20900 Tosquel", {2});
    ASSERT_TRUE(prefs::synchronize(kDomain));

    prefs::remove(kDomain, "CKAT20003 Dont Show Again Alert");
    // Removing a key that is not there does nothing and does not fail.
    prefs::remove(kDomain, "not there");
    EXPECT_FALSE(prefs::copyValue(kDomain, "CKAT20003 Dont Show Again Alert").has_value());
    ASSERT_TRUE(prefs::synchronize(kDomain));
    platform::testing::reloadPreferences();

    EXPECT_THAT(prefs::keys(kDomain), ElementsAre("QLCF20900 Tosquel"));
}

// The keys are set out of order; keys() returns them sorted by byte value.
TEST_F(PreferencesTest, KeysAreListedSorted) {
    for (const char* key : {"WPOS20300 Pardune", "CKAT29601 Dont Show Again Alert", "QLSC20301 Save Settings",
                            "CKAT20003 Dont Show Again Alert"}) {
        setBytes(key, {0});
    }
    EXPECT_THAT(prefs::keys(kDomain),
                ElementsAre("CKAT20003 Dont Show Again Alert", "CKAT29601 Dont Show Again Alert",
                            "QLSC20301 Save Settings", "WPOS20300 Pardune"));
}

// The last call sets both the value and its kind: bytes, then bool, then bytes leaves the single
// byte 9.
TEST_F(PreferencesTest, SettingAKeyAgainReplacesItsValue) {
    setBytes("QLCF20300 Pardune", {1, 2, 3});
    prefs::setBool(kDomain, "QLCF20300 Pardune", true);
    setBytes("QLCF20300 Pardune", {9});

    const auto value = prefs::copyValue(kDomain, "QLCF20300 Pardune");
    ASSERT_TRUE(value.has_value());
    EXPECT_FALSE(value->isBool);
    EXPECT_THAT(value->data, ElementsAre(9));
}

TEST_F(PreferencesTest, DomainsAreSeparate) {
    setBytes("QLCF20300 Pardune", {1});
    prefs::setBool("com.torvane.suite", "other", true);

    EXPECT_THAT(prefs::keys(kDomain), ElementsAre("QLCF20300 Pardune"));
    EXPECT_THAT(prefs::keys("com.torvane.suite"), ElementsAre("other"));
}

// Writing twice must leave no temporary or backup files beside the domain file.
TEST_F(PreferencesTest, SynchronizeLeavesOnlyTheDomainFile) {
    setBytes("QLCF20300 Pardune", {1});
    ASSERT_TRUE(prefs::synchronize(kDomain));
    setBytes("QLCF20300 Pardune", {2});
    ASSERT_TRUE(prefs::synchronize(kDomain));

    EXPECT_THAT(folderEntries(m_root), ElementsAre(std::string(kDomain) + ".json"));
}

// While writes are made to fail, the old file stays byte for byte, and the new value stays in
// memory. The next successful synchronize then stores 2.
TEST_F(PreferencesTest, FailedWriteReturnsFalseAndKeepsTheFile) {
    setBytes("QLCF20300 Pardune", {1});
    ASSERT_TRUE(prefs::synchronize(kDomain));
    const std::string before = readFile(domainFile());

    platform::testing::failPreferenceWrites(true);
    setBytes("QLCF20300 Pardune", {2});
    EXPECT_FALSE(prefs::synchronize(kDomain));
    EXPECT_EQ(readFile(domainFile()), before);

    platform::testing::failPreferenceWrites(false);
    EXPECT_TRUE(prefs::synchronize(kDomain));
    platform::testing::reloadPreferences();
    const auto value = prefs::copyValue(kDomain, "QLCF20300 Pardune");
    ASSERT_TRUE(value.has_value());
    EXPECT_THAT(value->data, ElementsAre(2));
}

// Writes are counted from the first synchronize after the reset. Write 1 succeeds and write 2
// fails; writes 3 and 4 succeed again.
TEST_F(PreferencesTest, AWriteMadeToFailByItsNumberFailsAloneAndOnce) {
    platform::testing::failPreferenceWriteAt(2);
    setBytes("QLCF20300 Pardune", {1});
    EXPECT_TRUE(prefs::synchronize(kDomain));
    const std::string before = readFile(domainFile());
    setBytes("QLCF20300 Pardune", {2});
    EXPECT_FALSE(prefs::synchronize(kDomain));
    EXPECT_EQ(readFile(domainFile()), before);
    EXPECT_TRUE(prefs::synchronize(kDomain));
    EXPECT_TRUE(prefs::synchronize(kDomain));
}

// A host asks after a command whether settings were lost; each failure is told once.
TEST_F(PreferencesTest, FailedWritesAreCountedUntilAsked) {
    // This first call throws away any count left before the test.
    prefs::takeFailedWrites();
    setBytes("QLCF20300 Pardune", {1});
    EXPECT_TRUE(prefs::synchronize(kDomain));
    EXPECT_EQ(prefs::takeFailedWrites(), 0);

    platform::testing::failPreferenceWrites(true);
    // Both failures are counted, so the next ask gives 2 and the one after that gives 0.
    EXPECT_FALSE(prefs::synchronize(kDomain));
    EXPECT_FALSE(prefs::synchronize(kDomain));
    EXPECT_EQ(prefs::takeFailedWrites(), 2);
    EXPECT_EQ(prefs::takeFailedWrites(), 0);

    platform::testing::failPreferenceWrites(false);
    EXPECT_TRUE(prefs::synchronize(kDomain));
    EXPECT_EQ(prefs::takeFailedWrites(), 0);
}

TEST_F(PreferencesTest, WriteIntoAFolderThatCannotExistFailsAndIsReported) {
    fs::create_directories(m_root);
    writeFile(m_root / "plain file", "");
    // The root lies under a regular file, so its folder can never be created and the write must
    // fail with exactly one log line.
    platform::testing::setPreferencesRoot((m_root / "plain file" / "preferences").string());

    setBytes("QLCF20300 Pardune", {1});
    EXPECT_FALSE(prefs::synchronize(kDomain));
    ASSERT_EQ(platform::log::lines().size(), 1u);
    EXPECT_TRUE(logMentions("plain file", "is not written: cannot create the folder"));
}

// A file that does not exist is not damage: the domain is empty and nothing is logged.
TEST_F(PreferencesTest, MissingFileReadsAsEmptyDomainWithoutReport) {
    EXPECT_TRUE(prefs::keys(kDomain).empty());
    EXPECT_TRUE(platform::log::lines().empty());
}

// Values set under the old root are gone after the root changes, not carried over to the new one.
TEST_F(PreferencesTest, ChangingTheRootForgetsValuesInMemory) {
    setBytes("QLCF20300 Pardune", {1});
    platform::testing::setPreferencesRoot((m_root / "elsewhere").string());

    EXPECT_EQ(platform::testing::preferencesRoot(), (m_root / "elsewhere").string());
    EXPECT_TRUE(prefs::keys(kDomain).empty());
}

// Each odd domain name must be written as one regular file inside "inner": nothing appears in
// m_root, and no subfolder is made.
TEST_F(PreferencesTest, DomainNamesStayInsideTheFolder) {
    fs::create_directories(m_root / "inner");
    platform::testing::setPreferencesRoot((m_root / "inner").string());
    for (const char* domain : {"../escape", "a/b", "..", "."}) {
        prefs::setBool(domain, "key", true);
        ASSERT_TRUE(prefs::synchronize(domain)) << domain;
    }
    EXPECT_THAT(folderEntries(m_root), ElementsAre("inner"));
    EXPECT_EQ(folderEntries(m_root / "inner").size(), 4u);
    for (const auto& entry : fs::directory_iterator(m_root / "inner")) {
        EXPECT_TRUE(entry.is_regular_file()) << entry.path();
    }

    platform::testing::reloadPreferences();
    // After reload, "../escape" still maps to its own file, and "a" has no keys, since "a/b" never
    // made a folder named "a".
    EXPECT_THAT(prefs::keys("../escape"), ElementsAre("key"));
    EXPECT_TRUE(prefs::keys("a").empty());
}

// An empty domain name is refused at every step, and the root folder is never created.
TEST_F(PreferencesTest, EmptyDomainNameIsRefused) {
    prefs::setBool("", "key", true);
    EXPECT_FALSE(prefs::copyValue("", "key").has_value());
    EXPECT_FALSE(prefs::synchronize(""));
    EXPECT_FALSE(fs::exists(m_root));
}

TEST_F(PreferencesTest, NonAsciiKeysAreRefusedAndReportedReadably) {
    // Each key is paired with how the log should show it: each byte above 0x7F written as \x and
    // two uppercase hex digits.
    const std::pair<std::string, std::string> keys[] = {{"cl\xC3\xA9", R"("cl\xC3\xA9")"},
                                                        {"\xFF", R"("\xFF")"}};
    for (const auto& [key, reported] : keys) {
        EXPECT_FALSE(prefs::setData(kDomain, key, "\1", 1));
        EXPECT_FALSE(prefs::setBool(kDomain, key, true));
        EXPECT_FALSE(prefs::copyValue(kDomain, key).has_value());
        EXPECT_TRUE(logMentions(reported, "is not ASCII")) << reported;
    }
    // The refused keys never reached the store, so the domain writes as empty.
    EXPECT_TRUE(prefs::synchronize(kDomain));
    EXPECT_TRUE(prefs::keys(kDomain).empty());
}

// One damaged file: its full text and part of the reason expected in the log.
struct DamagedCase {
    const char* name;
    std::string text;
    const char* reason;  // part of the reported reason
};

class DamagedPreferencesTest : public PreferencesTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedPreferencesTest, FileIsSetAsideReportedAndReadAsEmpty) {
    const auto& c = GetParam();
    fs::create_directories(m_root);
    writeFile(domainFile(), c.text);

    EXPECT_TRUE(prefs::keys(kDomain).empty());

    const fs::path aside = domainFile().string() + ".damaged";
    EXPECT_FALSE(fs::exists(domainFile()));
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(readFile(aside), c.text);
    ASSERT_EQ(platform::log::lines().size(), 1u);
    EXPECT_THAT(platform::log::lines()[0], HasSubstr(domainFile().string()));
    EXPECT_THAT(platform::log::lines()[0], HasSubstr(c.reason));

    setBytes("QLCF20300 Pardune", {1});
    EXPECT_TRUE(prefs::synchronize(kDomain));
    EXPECT_TRUE(fs::exists(aside));
}

// The deep case starts with a 6-character prefix, so the 256th '[' sits at column 262. The 0-byte
// text is built with an explicit length of 30, which covers 21 characters of JSON, the newline,
// the 0 byte and "garbage"; a plain C string would stop at the 0 byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedPreferencesTest,
    ::testing::Values(
        DamagedCase{"empty file", "", "not JSON: parse error at line 1, column 1"},
        DamagedCase{"truncated", "{\"QLCF20300 Pardune\": {\"data\": \"0a",
                    "not JSON: parse error at line 1"},
        DamagedCase{"top level array", "[1, 2]", "top level is not a JSON object"},
        DamagedCase{"number beyond a double", R"({"k": {"data": "00"}, "n": 1e400})",
                    "not JSON: number overflow parsing '1e400'"},
        DamagedCase{"negative number beyond a double", R"({"n": -6e366})", "not JSON: number overflow"},
        DamagedCase{"nested too deep", R"({"k": )" + std::string(300, '[') + std::string(300, ']') + "}",
                    "not JSON: arrays and objects nest deeper than 256 levels at line 1, column 262"},
        // The library's parser takes a 0 byte for the end of the text: what follows it must not be passed
        // over.
        DamagedCase{"text after a 0 byte", std::string("{\"k\": {\"data\": \"00\"}}\n\0garbage", 30),
                    "not JSON: a 0 byte at line 2, column 1"}),
    CaseLabel);

// A file whose entries are good but for one: the good ones stay in use and the file is kept as it was
// beside the store until the next write leaves the bad entry out.
struct BadEntryCase {
    // Names the case.
    const char* name;
    // One member, written as key and value, that is placed between two good members.
    const char* entry;
    const char* reason;  // part of the reported reason
};

class BadPreferenceEntryTest : public PreferencesTest, public ::testing::WithParamInterface<BadEntryCase> {};

// The file is read, the bad entry is reported and dropped, and a copy is put beside it while the
// file itself is left as it is. The rewrite after synchronize holds only the good entries, so
// reloading it makes no second ".damaged.1" copy.
TEST_P(BadPreferenceEntryTest, IsLeftOutAndReportedWhileTheGoodEntriesStay) {
    const auto& c = GetParam();
    const std::string text = std::string(R"({"CKAT20003 Dont Show Again Alert": {"data": "0100"}, )") +
                             c.entry + R"(, "QLCF20300 Pardune": {"bool": true}})";
    fs::create_directories(m_root);
    writeFile(domainFile(), text);

    EXPECT_THAT(prefs::keys(kDomain), ElementsAre("CKAT20003 Dont Show Again Alert", "QLCF20300 Pardune"));
    EXPECT_THAT(prefs::copyValue(kDomain, "CKAT20003 Dont Show Again Alert")->data, ElementsAre(1, 0));
    EXPECT_TRUE(logMentions(domainFile().string(), c.reason));
    const fs::path aside = domainFile().string() + ".damaged";
    EXPECT_EQ(readFile(aside), text);
    EXPECT_EQ(readFile(domainFile()), text);

    ASSERT_TRUE(prefs::synchronize(kDomain));
    platform::testing::reloadPreferences();
    EXPECT_THAT(prefs::keys(kDomain), ElementsAre("CKAT20003 Dont Show Again Alert", "QLCF20300 Pardune"));
    EXPECT_EQ(readFile(aside), text);
    EXPECT_FALSE(fs::exists(domainFile().string() + ".damaged.1"));
}

// The reasons are matched as substrings of the logged line, which also has to name the file's
// path.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPreferenceEntryTest,
    ::testing::Values(
        BadEntryCase{"value is a number", R"("k": 5)", "the value of \"k\" is not an object"},
        BadEntryCase{"two members", R"("k": {"data": "00", "bool": true})",
                     "the value of \"k\" is not an object"},
        BadEntryCase{"odd hex", R"("k": {"data": "abc"})", "\"data\" that is not a string of hexadecimal"},
        BadEntryCase{"not hex", R"("k": {"data": "zz"})", "\"data\" that is not a string of hexadecimal"},
        BadEntryCase{"data not a string", R"("k": {"data": 12})",
                     "\"data\" that is not a string of hexadecimal"},
        BadEntryCase{"bool not a boolean", R"("k": {"bool": "yes"})", "neither"},
        BadEntryCase{"unknown member", R"("k": {"text": "yes"})", "neither"},
        BadEntryCase{"non-ascii key", R"("cl\u00e9": {"bool": true})",
                     R"(the key "cl\xC3\xA9" is not ASCII)"}),
    CaseLabel);

// The link is made after create_directories, so it points at its own name and every attempt to
// open it fails.
TEST_F(PreferencesTest, AFileThatCannotBeReadIsKeptAndNeverWrittenOver) {
    fs::create_directories(m_root);
    // A link to itself: opening it fails with an error other than a missing file.
    fs::create_symlink(domainFile().filename(), domainFile());

    EXPECT_TRUE(prefs::keys(kDomain).empty());
    setBytes("QLCF20300 Pardune", {1});
    // Because the file could not be read, each synchronize refuses to replace it, and the problem
    // is logged only once.
    EXPECT_FALSE(prefs::synchronize(kDomain));
    EXPECT_FALSE(prefs::synchronize(kDomain));

    EXPECT_TRUE(fs::is_symlink(domainFile()));
    EXPECT_EQ(fs::read_symlink(domainFile()), domainFile().filename());
    ASSERT_EQ(platform::log::lines().size(), 1u);
    EXPECT_THAT(platform::log::lines()[0], HasSubstr(domainFile().string() + " cannot be read"));
}

// Opening a FIFO for reading can wait forever for a writer, so the read runs under a 10 second
// limit and must report "not a regular file" instead.
TEST_F(PreferencesTest, AFifoAtTheFileNameIsRefusedWithoutWaitingAndKept) {
    fs::create_directories(m_root);
    ASSERT_EQ(::mkfifo(domainFile().c_str(), 0600), 0);

    bool empty = false;
    ASSERT_TRUE(FinishesWithin(std::chrono::seconds(10), [&empty] { empty = prefs::keys(kDomain).empty(); }));
    EXPECT_TRUE(empty);
    EXPECT_TRUE(logMentions(domainFile().string(), "not a regular file"));
    setBytes("QLCF20300 Pardune", {1});
    EXPECT_FALSE(prefs::synchronize(kDomain));
    // synchronize also refuses, and the FIFO is still there.
    EXPECT_TRUE(fs::is_fifo(domainFile()));
}

// A file written for the first time gets owner read and write only. A later write keeps whatever
// permissions the file has by then.
TEST_F(PreferencesTest, ANewFileIsPrivateAndAReplacedFileKeepsItsPermissions) {
    setBytes("QLCF20300 Pardune", {1});
    ASSERT_TRUE(prefs::synchronize(kDomain));
    EXPECT_EQ(fs::status(domainFile()).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    const auto shared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(domainFile(), shared);
    setBytes("QLCF20300 Pardune", {2});
    ASSERT_TRUE(prefs::synchronize(kDomain));
    EXPECT_EQ(fs::status(domainFile()).permissions(), shared);
}

// The domain file is a link to a file in another folder. The write lands in the target, and the
// link stays a link.
TEST_F(PreferencesTest, AWriteThroughALinkReplacesTheFileItLeadsTo) {
    const fs::path kept = m_root / "kept" / "settings.json";
    fs::create_directories(kept.parent_path());
    writeFile(kept, "{}");
    fs::create_symlink(kept, domainFile());

    setBytes("QLCF20300 Pardune", {7});
    ASSERT_TRUE(prefs::synchronize(kDomain));

    EXPECT_TRUE(fs::is_symlink(domainFile()));
    EXPECT_THAT(readFile(kept), HasSubstr("QLCF20300 Pardune"));
    // No temporary file is left in the target's folder.
    EXPECT_THAT(folderEntries(kept.parent_path()), ElementsAre("settings.json"));
    platform::testing::reloadPreferences();
    EXPECT_THAT(prefs::copyValue(kDomain, "QLCF20300 Pardune")->data, ElementsAre(7));
}

// Each damaged file found is renamed with the first free name, ".damaged" and then ".damaged.1",
// and each one adds its own log line.
TEST_F(PreferencesTest, SecondDamagedFileGetsANumberedName) {
    fs::create_directories(m_root);
    writeFile(domainFile(), "first");
    EXPECT_TRUE(prefs::keys(kDomain).empty());
    writeFile(domainFile(), "second");
    platform::testing::reloadPreferences();
    EXPECT_TRUE(prefs::keys(kDomain).empty());

    EXPECT_EQ(readFile(domainFile().string() + ".damaged"), "first");
    EXPECT_EQ(readFile(domainFile().string() + ".damaged.1"), "second");
    EXPECT_EQ(platform::log::lines().size(), 2u);
}

}  // namespace
