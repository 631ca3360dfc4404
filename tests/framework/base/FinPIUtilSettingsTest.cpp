/*
 * Tests the settings store: how keys are named, how records are written, read and deleted in the
 * platform preferences domain, how records in a legacy resource file left by older versions are
 * migrated, and how older systems keep records in that legacy file. SettingsStoreTest uses the
 * base fixture alone. LegacyStoreTest adds helpers that build the legacy file before the first
 * store call, so that call performs the migration. OldSystemStoreTest sets an older system version
 * in its SetUp so the same calls work on the legacy file instead. Test controls force preference
 * write failures, reload the store from its file and queue alert answers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <ostream>
#include <string>

#include "CaseNames.h"
#include "FXSim.h"
#include "FinPIUtil.h"
#include "FrameworkTest.h"
#include "platform/LegacyPrefsFolder.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/TestControls.h"

namespace {

using case_names::PrintTo;

namespace legacy = platform::legacy;

class SettingsStoreTest : public FrameworkTest {};

// The expected key is the four-character code, the number padded to five digits, a blank and the
// name.
struct KeyCase {
    const char* label;
    ufourbyte code;
    short number;
    const char* name;
    const char* key;
};

class SettingsKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SettingsKeyTest, BuildsCodeNumberAndName) {
    const KeyCase& c = GetParam();
    // For 'WPOS' and 4 the number is zero-padded, giving "WPOS00004 About"; blanks inside the name
    // are kept as they are.
    EXPECT_EQ(FinPIUtil::PREFKEY_NAME(c.code, c.number, c.name), c.key);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SettingsKeyTest,
    ::testing::Values(KeyCase{"PlugInSettings", 'QLCF', 20300, "Pardune", "QLCF20300 Pardune"},
                      KeyCase{"NumberPaddedToFiveDigits", 'WPOS', 4, "About", "WPOS00004 About"},
                      KeyCase{"NameWithBlanks", 'CKAT', 20003, "Dont Show Again Alert",
                              "CKAT20003 Dont Show Again Alert"},
                      KeyCase{"SavedSettings", 'QLSC', 20301, "Save Settings", "QLSC20301 Save Settings"}),
    CaseLabel);

TEST_F(SettingsStoreTest, ShortRecordReadIntoLongerBufferZeroesTheRest) {
    std::array<unsigned char, 40> written;
    written.fill(0xAB);
    // The last argument matters only on older systems, as
    // AShorterWriteKeepsTheLongerRecordUnlessExact shows.
    ASSERT_TRUE(FinPIUtil::QLFX_PutSettings('QLCF', 20400, written.data(), 40, "Lusketh", 0));
    std::array<unsigned char, 90> read;
    read.fill(0xEE);
    // The call returns the stored length, 40, copies those bytes and zeroes the other 50; the 0xEE
    // prefill shows the zeros come from the call.
    EXPECT_EQ(FinPIUtil::QLFX_GetSettings('QLCF', 20400, read.data(), 90, "Lusketh", nullptr), 40);
    EXPECT_TRUE(std::all_of(read.begin(), read.begin() + 40, [](unsigned char b) { return b == 0xAB; }));
    EXPECT_TRUE(std::all_of(read.begin() + 40, read.end(), [](unsigned char b) { return b == 0; }));
}

TEST_F(SettingsStoreTest, LongRecordReadIntoShorterBufferReportsTheStoredLength) {
    std::array<unsigned char, 90> written;
    for (std::size_t i = 0; i < written.size(); ++i) {
        written[i] = static_cast<unsigned char>(i);
    }
    ASSERT_TRUE(FinPIUtil::QLFX_PutSettings('QLCF', 20400, written.data(), 90, "Lusketh", 0));
    std::array<unsigned char, 40> read{};
    // The result is the stored length, 90, not the 40 bytes copied, so a caller can spot a
    // truncated read by comparing it with its buffer size.
    EXPECT_EQ(FinPIUtil::QLFX_GetSettings('QLCF', 20400, read.data(), 40, "Lusketh", nullptr), 90);
    EXPECT_EQ(std::memcmp(read.data(), written.data(), 40), 0);
}

TEST_F(SettingsStoreTest, NothingStoredGivesZeroAndAZeroFilledBuffer) {
    std::array<unsigned char, 8> read;
    read.fill(0x55);
    // The status is prefilled with 7 so the check shows the call sets it to 0.
    short status = 7;
    EXPECT_EQ(FinPIUtil::QLFX_GetSettings('QLCF', 20900, read.data(), 8, "Tosquel", &status), 0);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(std::all_of(read.begin(), read.end(), [](unsigned char b) { return b == 0; }));
}

TEST_F(SettingsStoreTest, NolvatchFallsBackToItsFormerSettingsNumber) {
    const char former[] = "former";
    ASSERT_TRUE(FinPIUtil::QLFX_PutSettings('QLCF', 20700, former, sizeof former, "Nolvatch", 0));
    char read[16] = {};
    // A read of number 21600 under this name returns the record stored under 20700.
    EXPECT_EQ(FinPIUtil::QLFX_GetSettings('QLCF', 21600, read, sizeof read, "Nolvatch", nullptr),
              static_cast<long>(sizeof former));
    EXPECT_STREQ(read, "former");
}

TEST_F(SettingsStoreTest, DeletingACodeWithANegativeNumberRemovesOnlyThatCode) {
    const short yes[2] = {1, 6};
    ASSERT_TRUE(FinPIUtil::QLFX_PutSettings('CKAT', 20003, yes, 4, "Dont Show Again Alert", 0));
    ASSERT_TRUE(FinPIUtil::QLFX_PutSettings('CKAT', 20301, yes, 4, "Dont Show Again Alert", 0));
    ASSERT_TRUE(FinPIUtil::QLFX_PutSettings('QLCF', 20300, yes, 4, "Pardune", 0));
    // A number of -1 deletes every record of the code, both 'CKAT' records here, and leaves the
    // record of the other code.
    FinPIUtil::QLFX_DeleteSettings('CKAT', -1, "Dont Show Again Alert");
    EXPECT_EQ(platform::prefs::keys(FinPIUtil::PrefsDomain()), std::vector<std::string>{"QLCF20300 Pardune"});
}

TEST_F(SettingsStoreTest, ValuesSurviveInTheStoreFile) {
    const char record[] = "kept";
    ASSERT_TRUE(FinPIUtil::QLFX_PutSettings('QLCF', 21300, record, sizeof record, "Quintar", 0));
    // Reloading re-reads the store from its file, so the read below shows the record was written
    // there and not only held in memory.
    platform::testing::reloadPreferences();
    char read[8] = {};
    // The length is 5 because sizeof counts the terminator of "kept".
    EXPECT_EQ(FinPIUtil::QLFX_GetSettings('QLCF', 21300, read, sizeof read, "Quintar", nullptr), 5);
    EXPECT_STREQ(read, "kept");
}

TEST_F(SettingsStoreTest, AWriteTheStoreCannotKeepIsReportedAsFailure) {
    platform::testing::failPreferenceWrites(true);
    const char record[] = "lost";
    EXPECT_FALSE(FinPIUtil::QLFX_PutSettings('QLCF', 21300, record, sizeof record, "Quintar", 0));
}

TEST_F(SettingsStoreTest, CodesWithZeroBytesKeepRecordsApart) {
    // Codes of records that older versions left in the legacy file may hold any byte.
    const ufourbyte codes[] = {0x00000000, 0x41000000, 0x41000001, 0x41000100};
    // The final key count shows that none of these codes, which differ only in bytes that are zero
    // or not printable, collapsed into the same key.
    for (std::size_t i = 0; i < std::size(codes); ++i) {
        const unsigned char record[] = {static_cast<unsigned char>(i)};
        ASSERT_TRUE(FinPIUtil::QLFX_PutSettings(codes[i], 1, record, 1, "Old", 0));
    }
    for (std::size_t i = 0; i < std::size(codes); ++i) {
        unsigned char read = 0xFF;
        EXPECT_EQ(FinPIUtil::QLFX_GetSettings(codes[i], 1, &read, 1, "Old", nullptr), 1);
        // On failure the code is printed in hex to name the case.
        EXPECT_EQ(read, i) << std::hex << codes[i];
    }
    EXPECT_EQ(platform::prefs::keys(FinPIUtil::PrefsDomain()).size(), std::size(codes));
}

TEST_F(SettingsStoreTest, AKeyTheStoreRefusesIsReportedAsFailure) {
    const char record[] = "lost";
    // The name holds bytes outside ASCII; the store refuses the key, the call returns false and no
    // key is left behind.
    EXPECT_FALSE(FinPIUtil::QLFX_PutSettings('QLCF', 21300, record, sizeof record, "Quint\xC3\xA4r", 0));
    EXPECT_TRUE(platform::prefs::keys(FinPIUtil::PrefsDomain()).empty());
}

TEST_F(SettingsStoreTest, ADeleteTheStoreCannotKeepIsReportedAsFailure) {
    const char record[] = "kept";
    ASSERT_TRUE(
        FinPIUtil::QLFX_PutSettings('CKAT', 21300, record, sizeof record, "Dont Show Again Alert", 0));
    platform::testing::failPreferenceWrites(true);
    // While writes fail, deleting one number and deleting the whole code both report false; once
    // writes work again the whole-code delete returns true.
    EXPECT_FALSE(FinPIUtil::QLFX_DeleteSettings('CKAT', 21300, "Dont Show Again Alert"));
    EXPECT_FALSE(FinPIUtil::QLFX_DeleteSettings('CKAT', -1, "Dont Show Again Alert"));
    platform::testing::failPreferenceWrites(false);
    EXPECT_TRUE(FinPIUtil::QLFX_DeleteSettings('CKAT', -1, "Dont Show Again Alert"));
}

// The legacy file as older versions of the suite left it.
class LegacyStoreTest : public FrameworkTest {
protected:
    // Folder and file names of the legacy file, in UTF-16.
    static constexpr const char16_t* kFolder = u"Torvane Plug-Ins";
    static constexpr const char16_t* kFile = u"Torvane Plug-Ins Preferences";

    // An empty folder name puts the file directly in the preferences folder, as
    // AFileInThePreferencesFolderIsMovedIntoItsFolder relies on. A fatal assertion here ends only
    // this helper, not the calling test.
    static void MakeLegacyFile(const std::u16string& folder, const std::u16string& file,
                               const std::vector<legacy::Resource>& resources) {
        if (!folder.empty() && !legacy::exists(u"", folder)) {
            ASSERT_TRUE(legacy::createFolder(folder));
        }
        const auto ref = legacy::openFile(folder, file, true, true, 'FIN3', 'pref');
        // A reference of 0 means the file could not be opened.
        ASSERT_NE(ref, 0);
        for (const auto& resource : resources) {
            ASSERT_TRUE(legacy::put(ref, resource));
        }
        legacy::closeFile(ref);
    }

    // In the legacy file a record's name is the settings name followed by the code and number, as
    // in "Pardune QLCF20300".
    static legacy::Resource Record(ufourbyte code, short id, const std::string& name,
                                   std::vector<unsigned char> data) {
        return {code, id, name, std::move(data)};
    }
};

TEST_F(LegacyStoreTest, MigrationMovesEveryRecordAndDeletesTheFile) {
    MakeLegacyFile(kFolder, kFile,
                   {Record('QLCF', 20300, "Pardune QLCF20300", {1, 2, 3}),
                    Record('CKAT', 20003, "Dont Show Again Alert CKAT20003", {1, 0, 7, 0})});
    unsigned char read[4] = {};
    // The first read migrates both records; each reads back at its own length and the legacy file
    // is gone afterwards.
    EXPECT_EQ(FinPIUtil::QLFX_GetSettings('QLCF', 20300, read, sizeof read, "Pardune", nullptr), 3);
    EXPECT_EQ(read[2], 3);
    EXPECT_EQ(FinPIUtil::QLFX_GetSettings('CKAT', 20003, read, sizeof read, "Dont Show Again Alert", nullptr),
              4);
    EXPECT_FALSE(legacy::exists(kFolder, kFile));
}

TEST_F(LegacyStoreTest, MigrationKeepsTheFileWhenARecordCouldNotBeStored) {
    MakeLegacyFile(kFolder, kFile, {Record('QLCF', 20300, "Pardune QLCF20300", {1, 2, 3})});
    platform::testing::failPreferenceWrites(true);
    // A null buffer of length 0 is used only to set off the migration; with writes failing, the
    // record is not stored and the legacy file is kept.
    FinPIUtil::QLFX_GetSettings('QLCF', 20300, nullptr, 0, "Pardune", nullptr);
    EXPECT_TRUE(legacy::exists(kFolder, kFile));
    platform::testing::failPreferenceWrites(false);
    // Once writes work, the next call migrates the record, returns its length 3 and deletes the
    // file.
    EXPECT_EQ(FinPIUtil::QLFX_GetSettings('QLCF', 20300, nullptr, 0, "Pardune", nullptr), 3);
    EXPECT_FALSE(legacy::exists(kFolder, kFile));
}

TEST_F(LegacyStoreTest, MigrationLeavesTheBundleResourcesCurrent) {
    // Migration opens the legacy file, and the current resource source must be the same after it
    // as before.
    const auto before = platform::resources::current();
    MakeLegacyFile(kFolder, kFile, {Record('QLCF', 20300, "Pardune QLCF20300", {1})});
    FinPIUtil::QLFX_GetSettings('QLCF', 20300, nullptr, 0, "Pardune", nullptr);
    EXPECT_EQ(platform::resources::current(), before);
}

// Systems before 10.0 keep the records in the legacy file itself.
class OldSystemStoreTest : public LegacyStoreTest {
protected:
    void SetUp() override {
        LegacyStoreTest::SetUp();
        // The version is set after the base SetUp, so it is in force from the start of every test
        // in this fixture.
        platform::testing::setSystemVersion(0x0922);
    }
};

TEST_F(OldSystemStoreTest, RecordsGoIntoTheLegacyFile) {
    const unsigned char record[] = {9, 8, 7};
    ASSERT_TRUE(FinPIUtil::QLFX_PutSettings('QLCF', 20500, record, 3, "Grelvin", 0));
    // On this system nothing reaches the preferences domain; the record lands in the legacy file
    // under the name "Grelvin QLCF20500".
    EXPECT_TRUE(platform::prefs::keys(FinPIUtil::PrefsDomain()).empty());
    unsigned char read[3] = {};
    EXPECT_EQ(FinPIUtil::QLFX_GetSettings('QLCF', 20500, read, 3, "Grelvin", nullptr), 3);
    EXPECT_EQ(read[0], 9);
    // Flags of false and codes of 0 open the existing file without creating one.
    const auto ref = legacy::openFile(kFolder, kFile, false, false, 0, 0);
    ASSERT_NE(ref, 0);
    const auto stored = legacy::get(ref, 'QLCF', 20500);
    legacy::closeFile(ref);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->name, "Grelvin QLCF20500");
}

TEST_F(OldSystemStoreTest, AnEmptyRecordReadsAsNoBytesAndAZeroFilledBuffer) {
    MakeLegacyFile(kFolder, kFile, {Record('QLCF', 20500, "Grelvin QLCF20500", {})});
    unsigned char read[4] = {9, 9, 9, 9};
    // An empty record reads as 0 bytes and the buffer is still zeroed, as in the newer store.
    EXPECT_EQ(FinPIUtil::QLFX_GetSettings('QLCF', 20500, read, sizeof read, "Grelvin", nullptr), 0);
    EXPECT_TRUE(std::all_of(std::begin(read), std::end(read), [](unsigned char b) { return b == 0; }));
}

TEST_F(OldSystemStoreTest, AMissingFileReportsItsStatus) {
    short status = 0;
    EXPECT_EQ(FinPIUtil::QLFX_GetSettings('QLCF', 20500, nullptr, 0, "Grelvin", &status), 0);
    // With no legacy file the status becomes 1, whereas the newer store gives 0 when nothing is
    // stored.
    EXPECT_EQ(status, 1);
}

TEST_F(OldSystemStoreTest, AShorterWriteKeepsTheLongerRecordUnlessExact) {
    const unsigned char longer[] = {1, 2, 3, 4};
    const unsigned char shorter[] = {5, 6};
    ASSERT_TRUE(FinPIUtil::QLFX_PutSettings('QLCF', 20500, longer, 4, "Grelvin", 0));
    ASSERT_TRUE(FinPIUtil::QLFX_PutSettings('QLCF', 20500, shorter, 2, "Grelvin", 0));
    // With a last argument of 0, the shorter write leaves the stored length at 4; with 1 it
    // becomes 2. Only the length is checked, not the bytes.
    EXPECT_EQ(FinPIUtil::QLFX_GetSettings('QLCF', 20500, nullptr, 0, "Grelvin", nullptr), 4);
    ASSERT_TRUE(FinPIUtil::QLFX_PutSettings('QLCF', 20500, shorter, 2, "Grelvin", 1));
    EXPECT_EQ(FinPIUtil::QLFX_GetSettings('QLCF', 20500, nullptr, 0, "Grelvin", nullptr), 2);
}

TEST_F(OldSystemStoreTest, AnAnswerOfTheOlderKindIsDropped) {
    MakeLegacyFile(kFolder, kFile, {Record('CKAT', 20003, "KZV 20003", {1, 0, 7, 0})});
    // A record named in this older form reads as nothing and is removed from the legacy file.
    EXPECT_EQ(FinPIUtil::QLFX_GetSettings('CKAT', 20003, nullptr, 0, "Dont Show Again Alert", nullptr), 0);
    const auto ref = legacy::openFile(kFolder, kFile, false, false, 0, 0);
    ASSERT_NE(ref, 0);
    EXPECT_FALSE(legacy::get(ref, 'CKAT', 20003).has_value());
    legacy::closeFile(ref);
}

TEST_F(OldSystemStoreTest, DeletingWithANegativeNumberRemovesTheWholeType) {
    const unsigned char record[] = {1};
    // The results of these writes are not checked; the reads below check the outcome.
    FinPIUtil::QLFX_PutSettings('CKAT', 20003, record, 1, "Dont Show Again Alert", 0);
    FinPIUtil::QLFX_PutSettings('CKAT', 20301, record, 1, "Dont Show Again Alert", 0);
    FinPIUtil::QLFX_PutSettings('QLCF', 20300, record, 1, "Pardune", 0);
    FinPIUtil::QLFX_DeleteSettings('CKAT', -1, "Dont Show Again Alert");
    EXPECT_EQ(FinPIUtil::QLFX_GetSettings('CKAT', 20003, nullptr, 0, "Dont Show Again Alert", nullptr), 0);
    EXPECT_EQ(FinPIUtil::QLFX_GetSettings('CKAT', 20301, nullptr, 0, "Dont Show Again Alert", nullptr), 0);
    EXPECT_EQ(FinPIUtil::QLFX_GetSettings('QLCF', 20300, nullptr, 0, "Pardune", nullptr), 1);
}

TEST_F(OldSystemStoreTest, AFolderNamedWithATrailingZeroIsRenamedAndTheUserTold) {
    // The folder name gets a trailing NUL character, which the store renames away.
    const std::u16string oldFolder = std::u16string(kFolder) + u'\0';
    MakeLegacyFile(oldFolder, kFile, {Record('QLCF', 20500, "Grelvin QLCF20500", {4})});
    // The answer is queued before the call because the rename shows an alert during it.
    FXSim_QueueAlertAnswer(1, 0, nullptr);
    EXPECT_EQ(FinPIUtil::QLFX_GetSettings('QLCF', 20500, nullptr, 0, "Grelvin", nullptr), 1);
    EXPECT_TRUE(legacy::isFolder(u"", kFolder));
    EXPECT_FALSE(legacy::exists(u"", oldFolder));
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0], "0 The Torvane preferences folder was renamed to its proper name.");
}

TEST_F(OldSystemStoreTest, AFileInThePreferencesFolderIsMovedIntoItsFolder) {
    MakeLegacyFile(u"", kFile, {Record('QLCF', 20500, "Grelvin QLCF20500", {4})});
    const unsigned char record[] = {5};
    ASSERT_TRUE(FinPIUtil::QLFX_PutSettings('QLCF', 20900, record, 1, "Tosquel", 0));
    EXPECT_FALSE(legacy::exists(u"", kFile));
    // After the write the file is gone from the preferences folder, yet its old record is still
    // readable, so it was moved into the folder.
    EXPECT_EQ(FinPIUtil::QLFX_GetSettings('QLCF', 20500, nullptr, 0, "Grelvin", nullptr), 1);
}

TEST_F(OldSystemStoreTest, AFileNamedWithATrailingZeroIsRenamedSilently) {
    // A trailing NUL in the file name is also renamed away, but unlike the folder case no alert is
    // shown.
    MakeLegacyFile(kFolder, std::u16string(kFile) + u'\0', {Record('QLCF', 20500, "Grelvin QLCF20500", {4})});
    EXPECT_EQ(FinPIUtil::QLFX_GetSettings('QLCF', 20500, nullptr, 0, "Grelvin", nullptr), 1);
    EXPECT_TRUE(legacy::exists(kFolder, kFile));
    EXPECT_TRUE(Alerts().empty());
}

}  // namespace
