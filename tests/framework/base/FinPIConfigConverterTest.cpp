/*
 * Tests check the pass that reads settings records stored by a build of the other byte order,
 * swaps them by each number's layout, and writes them into this build's preference domain. Test
 * helpers build a native record, its other-order form and saved-setting wrappers, store bytes in
 * the other domain and check the per-number "Converted" marks kept there. The pass runs once per
 * process, at the first read through QLFX_GetSettings or through CheckConvertSettings, and is
 * guarded by FinPIConfigConverter::PassDone; tests reset it to 0 to act as a new process. A record
 * the pass cannot lay out is left in place, unmarked, and logged under its quoted key.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "FinPIConfigConverter.h"
#include "FinPIUtil.h"
#include "FrameworkTest.h"
#include "OtherByteOrderRecords.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/TestControls.h"

namespace {

using case_names::PrintTo;
using StoredBytes = std::vector<unsigned char>;

// Records are written into this domain; the other domain keeps its copies and also receives the
// marks.
const char* ThisDomain() {
    return FinPIUtil::PrefsDomain();
}
const char* OtherDomain() {
    return FinPIUtil::OtherByteOrderPrefsDomain();
}

// Gives keys of the form code, number, space, name, e.g. 'QLCF', 20500 and "Grelvin" give
// "QLCF20500 Grelvin".
std::string SettingsKey(short number, const char* name) {
    return FinPIUtil::PREFKEY_NAME('QLCF', number, name);
}
// Saved settings use the 'QLSC' code with the fixed name "Save Settings".
std::string SavedSettingKey(short number) {
    return FinPIUtil::PREFKEY_NAME('QLSC', number, "Save Settings");
}

// Reads through the settings store, which runs the conversion at its first read.
long ReadSettings(ufourbyte code, short number, const char* name, StoredBytes& buf) {
    // Returns the number of bytes read, or 0 when nothing is stored; the buffer's size is the
    // limit.
    return FinPIUtil::QLFX_GetSettings(code, number, buf.data(), static_cast<long>(buf.size()), name,
                                       nullptr);
}

bool LogMentions(const std::string& text) {
    // True if any logged line contains the text anywhere; refused records are matched by their
    // quoted key.
    const auto& lines = platform::log::lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

class ConfigConverterTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        platform::log::clear();
    }
};

// Every record, at its known size and with staff records where it has them, read back as it was written.
struct RecordCase {
    // label names the case in gtest output; length is the stored size, which for records with
    // staves adds 12 bytes per staff.
    const char* label;
    short number;
    std::size_t length;
};

class ConvertedRecordTest : public ConfigConverterTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(ConvertedRecordTest, ReadsBackAsTheOtherOrderWroteIt) {
    const RecordCase& c = GetParam();
    const RecordForm& form = FormOf(c.number);
    const StoredBytes native = NativeRecord(form, c.length);
    StoreInOtherDomain(SettingsKey(c.number, form.name), OtherOrder(form, native));

    // Eight spare 0xEE bytes: the returned length must stop at the record size, and only those
    // bytes are compared.
    StoredBytes read(c.length + 8, 0xEE);
    EXPECT_EQ(ReadSettings('QLCF', c.number, form.name, read), static_cast<long>(c.length));
    EXPECT_EQ(StoredBytes(read.begin(), read.begin() + static_cast<long>(c.length)), native);
    EXPECT_TRUE(IsMarkedConverted(c.number));
    // The other build's record stays as it was.
    EXPECT_EQ(StoredIn(OtherDomain(), SettingsKey(c.number, form.name)), OtherOrder(form, native));
}

// The older and shorter rows check that a record shorter than its full layout still converts as
// far as it reaches.
INSTANTIATE_TEST_SUITE_P(
    Records, ConvertedRecordTest,
    ::testing::Values(RecordCase{"Scalbrin", 20100, 324}, RecordCase{"Mirabec", 20200, 42},
                      RecordCase{"Pardune", 20300, 144}, RecordCase{"Lusketh", 20400, 90},
                      RecordCase{"Grelvin", 20500, 84}, RecordCase{"Fenwold", 20600, 154},
                      RecordCase{"NolvatchBeforeWithoutStaves", 20700, 166},
                      RecordCase{"NolvatchBeforeWithThreeStaves", 20700, 166 + 3 * 12},
                      RecordCase{"Tosquel", 20900, 30}, RecordCase{"TosquelOlderAndShorter", 20900, 18},
                      RecordCase{"Corvaly", 21000, 66}, RecordCase{"Okrandel", 21200, 220},
                      RecordCase{"Quintar", 21300, 12}, RecordCase{"Embrisk", 21500, 30},
                      RecordCase{"GrelvinOlderAndShorter", 20500, 40},
                      RecordCase{"NolvatchWithoutStaves", 21600, 1062},
                      RecordCase{"NolvatchWithTwoStaves", 21600, 1062 + 2 * 12}),
    CaseLabel);

TEST_F(ConfigConverterTest, GrelvinArrivesWithEveryWordReversedAndTheNumberMarked) {
    // Each 16-bit word holds its index in the first byte and 0x80 plus the index in the second.
    // After reversal a little-endian read gives index << 8 | (0x80 + index), e.g. word 5 reads as
    // 0x0585.
    StoredBytes bigEndian(84);
    for (std::size_t word = 0; word < 42; ++word) {
        bigEndian[2 * word] = static_cast<unsigned char>(word);
        bigEndian[2 * word + 1] = static_cast<unsigned char>(0x80 + word);
    }
    StoreInOtherDomain("QLCF20500 Grelvin", bigEndian);
    StoredBytes read(84);
    ASSERT_EQ(ReadSettings('QLCF', 20500, "Grelvin", read), 84);
    for (std::size_t word = 0; word < 42; ++word) {
        const utwobyte value = static_cast<utwobyte>(read[2 * word] | read[2 * word + 1] << 8);
        EXPECT_EQ(value, static_cast<utwobyte>(word << 8 | (0x80 + word))) << "word " << word;
    }
    // The mark is a boolean true in the other domain, keyed "QLCF20500 Converted"; nothing is
    // marked in this domain.
    const auto mark = platform::prefs::copyValue(OtherDomain(), "QLCF20500 Converted");
    ASSERT_TRUE(mark.has_value());
    EXPECT_TRUE(mark->isBool && mark->boolValue);
    EXPECT_FALSE(HasKey(ThisDomain(), "QLCF20500 Converted"));
}

TEST_F(ConfigConverterTest, LuskethLongerThanKnownKeepsItsLastBytes) {
    const RecordForm& form = FormOf(20400);
    // The layout covers 90 bytes; of a 100-byte record, the first 90 are swapped and the last 10
    // are copied.
    const StoredBytes native = NativeRecord(form, 100);
    StoreInOtherDomain("QLCF20400 Lusketh", OtherOrder(form, native));
    StoredBytes read(100);
    ASSERT_EQ(ReadSettings('QLCF', 20400, "Lusketh", read), 100);
    EXPECT_EQ(StoredBytes(read.begin(), read.begin() + 90), StoredBytes(native.begin(), native.begin() + 90));
    // StoredBytes 90 to 99 are copied as stored, not reversed.
    EXPECT_EQ(StoredBytes(read.begin() + 90, read.end()), StoredBytes(native.begin() + 90, native.end()));
}

TEST_F(ConfigConverterTest, CorvalyFloatsAreReversedWhole) {
    StoredBytes native = NativeRecord(FormOf(21000), 66);
    const float scale = 0.75f;
    // 0.75 at offset 58 reads back equal only if the pass reversed all four bytes as one 32-bit
    // value.
    std::memcpy(native.data() + 58, &scale, sizeof scale);
    StoreInOtherDomain("QLCF21000 Corvaly", OtherOrder(FormOf(21000), native));
    StoredBytes read(66);
    ASSERT_EQ(ReadSettings('QLCF', 21000, "Corvaly", read), 66);
    float readScale = 0;
    std::memcpy(&readScale, read.data() + 58, sizeof readScale);
    EXPECT_EQ(readScale, scale);
}

// A record already in this domain is not overwritten by the other domain's copy, yet its number is
// still marked.
TEST_F(ConfigConverterTest, AKeyThisDomainHoldsStaysAndItsNumberIsMarked) {
    const RecordForm& form = FormOf(20500);
    const StoredBytes mine(84, 0x11);
    ASSERT_TRUE(platform::prefs::setData(ThisDomain(), "QLCF20500 Grelvin", mine.data(), mine.size()));
    StoreInOtherDomain("QLCF20500 Grelvin", OtherOrder(form, NativeRecord(form, 84)));
    StoredBytes read(84);
    ASSERT_EQ(ReadSettings('QLCF', 20500, "Grelvin", read), 84);
    EXPECT_EQ(read, mine);
    EXPECT_TRUE(IsMarkedConverted(20500));
}

TEST_F(ConfigConverterTest, AMarkedNumberIsNotConvertedAgain) {
    const RecordForm& form = FormOf(21300);
    StoreInOtherDomain("QLCF21300 Quintar", OtherOrder(form, NativeRecord(form, 12)));
    // A preset mark stops conversion: the read returns 0 and no key appears in this domain.
    ASSERT_TRUE(platform::prefs::setBool(OtherDomain(), "QLCF21300 Converted", true));
    StoredBytes read(12);
    EXPECT_EQ(ReadSettings('QLCF', 21300, "Quintar", read), 0);
    EXPECT_FALSE(HasKey(ThisDomain(), "QLCF21300 Quintar"));
}

TEST_F(ConfigConverterTest, ThePassRunsOncePerProcess) {
    const RecordForm& form = FormOf(21300);
    StoredBytes read(12);
    // This first read runs the pass with nothing to convert; a record stored afterwards stays
    // unread and unmarked until PassDone is reset.
    EXPECT_EQ(ReadSettings('QLCF', 21300, "Quintar", read), 0);
    const StoredBytes native = NativeRecord(form, 12);
    StoreInOtherDomain("QLCF21300 Quintar", OtherOrder(form, native));
    EXPECT_EQ(ReadSettings('QLCF', 21300, "Quintar", read), 0);
    EXPECT_FALSE(IsMarkedConverted(21300));

    // The next process converts it.
    FinPIConfigConverter::PassDone = 0;
    EXPECT_EQ(ReadSettings('QLCF', 21300, "Quintar", read), 12);
    EXPECT_EQ(read, native);
}

TEST_F(ConfigConverterTest, ARecordDeletedAfterItsConversionIsNotConvertedAgain) {
    const RecordForm& form = FormOf(20400);
    StoreInOtherDomain("QLCF20400 Lusketh", OtherOrder(form, NativeRecord(form, 90)));
    StoredBytes read(90);
    ASSERT_EQ(ReadSettings('QLCF', 20400, "Lusketh", read), 90);
    ASSERT_TRUE(FinPIUtil::QLFX_DeleteSettings('QLCF', 20400, "Lusketh"));
    FinPIConfigConverter::PassDone = 0;
    // The mark set by the first conversion stops the next pass from restoring the deleted record.
    EXPECT_EQ(ReadSettings('QLCF', 20400, "Lusketh", read), 0);
}

TEST_F(ConfigConverterTest, TheMarksAndRecordsOutliveTheProcess) {
    const RecordForm& form = FormOf(20500);
    const StoredBytes native = NativeRecord(form, 84);
    StoreInOtherDomain("QLCF20500 Grelvin", OtherOrder(form, native));
    StoredBytes read(84);
    ASSERT_EQ(ReadSettings('QLCF', 20500, "Grelvin", read), 84);
    // Read from the files again, as the next process does.
    platform::testing::setPreferencesRoot(platform::testing::preferencesRoot());
    EXPECT_EQ(StoredIn(ThisDomain(), "QLCF20500 Grelvin"), native);
    EXPECT_TRUE(IsMarkedConverted(20500));
}

TEST_F(ConfigConverterTest, ARecordAUserPutsInTheOtherDomainsFileIsConverted) {
    // Quintar's six words 1 to 6 as a big-endian build writes them.
    const std::filesystem::path folder = platform::testing::preferencesRoot();
    std::filesystem::create_directories(folder);
    {
        std::ofstream file(folder / "com.torvane.plugins.json");
        file << R"({"QLCF21300 Quintar": {"data": "000100020003000400050006"}})";
    }
    platform::testing::reloadPreferences();
    StoredBytes read(12);
    ASSERT_EQ(ReadSettings('QLCF', 21300, "Quintar", read), 12);
    EXPECT_EQ(read, (StoredBytes{1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0}));
    // Converting writes this domain's file next to the other domain's file in the same folder.
    EXPECT_TRUE(std::filesystem::exists(folder / "com.torvane.pluginsLE.json"));
}

// Records the conversion cannot take as their layouts say: each is left where it is, unmarked, and
// reported, and the next process refuses it again.
struct RefusedCase {
    // key and bytes are what is stored in the other domain; the record must stay there unchanged,
    // and the number's mark must stay unset.
    const char* label;
    std::string key;
    StoredBytes bytes;
    short number;  // whose mark stays unset
};

// Builds a native record of the given length and turns it into the other order by that number's
// layout.
StoredBytes OtherOrderOf(short number, std::size_t length) {
    return OtherOrder(FormOf(number), NativeRecord(FormOf(number), length));
}

// Overwrites the first two bytes, so a case can put a version or size into the first word in a
// chosen byte order.
StoredBytes WithFirstWord(StoredBytes bytes, unsigned char high, unsigned char low) {
    bytes[0] = high;
    bytes[1] = low;
    return bytes;
}

// Wraps a native record in a saved setting named "Mine" with 1, then converts the whole saved
// setting to the other order by the owner's layout.
StoredBytes OtherOrderSavedSettingOf(short number, std::size_t length) {
    const StoredBytes record = NativeRecord(FormOf(number), length);
    return OtherOrderSavedSetting(FormOf(number), NativeSavedSetting("Mine", 1, record));
}

// Keeps the first 160 bytes, which the refused cases use as a saved setting with no record after
// its header.
StoredBytes OnlyTheHeader(const StoredBytes& savedSetting) {
    return StoredBytes(savedSetting.begin(), savedSetting.begin() + 160);
}

// Each row breaks one rule. The rows cover a rejected version word (102), records ending inside a
// 16-bit word, a 32-bit word or a byte field, and records shorter than their header or ending
// inside a 12-byte staff. The rest cover a size word in this build's order, an unknown number, and
// saved settings with a short, lone or wrong-order header.
std::vector<RefusedCase> RefusedCases() {
    // Starts from a well-formed saved setting, so the changed header bytes are its only fault.
    StoredBytes wrongHeader = OtherOrderSavedSettingOf(20500, 84);
    wrongHeader[2] = 0xA0;  // 160 read in this build's order
    wrongHeader[3] = 0x00;
    return {
        {"ParduneOfVersion102", "QLCF20300 Pardune", WithFirstWord(OtherOrderOf(20300, 144), 0, 102), 20300},
        {"GrelvinEndingInsideAWord", "QLCF20500 Grelvin", OtherOrderOf(20500, 41), 20500},
        {"CorvalyEndingInsideA32BitWord", "QLCF21000 Corvaly", OtherOrderOf(21000, 6), 21000},
        {"MirabecEndingInsideItsBytes", "QLCF20200 Mirabec", OtherOrderOf(20200, 20), 20200},
        {"NolvatchShorterThanItsHeader", "QLCF21600 Nolvatch", OtherOrderOf(21600, 1060), 21600},
        {"NolvatchEndingInsideAStaff", "QLCF21600 Nolvatch", OtherOrderOf(21600, 1062 + 12 + 4), 21600},
        {"NolvatchBeforeShorterThanItsHeader", "QLCF20700 Nolvatch", OtherOrderOf(20700, 164), 20700},
        {"TosquelSizeReadInThisOrder", "QLCF20900 Tosquel", WithFirstWord(OtherOrderOf(20900, 30), 30, 0),
         20900},
        {"UnknownSettingsNumber", "QLCF21100 Yarvex", StoredBytes(24, 0x12), 21100},
        {"SavedSettingOfOnlyItsHeader", "QLSC20501 Save Settings",
         OnlyTheHeader(OtherOrderSavedSettingOf(20500, 84)), 20500},
        {"SavedSettingShorterThanItsHeader", "QLSC20501 Save Settings", StoredBytes(100, 0), 20500},
        {"SavedSettingWithHeaderInThisOrder", "QLSC20501 Save Settings", wrongHeader, 20500},
        {"SavedSettingEndingInsideAWord", "QLSC20501 Save Settings", OtherOrderSavedSettingOf(20500, 83),
         20500},
        {"SavedSettingOfNoKnownPlugIn", "QLSC21101 Save Settings", OtherOrderSavedSettingOf(21300, 12),
         21100},
        {"WindowPositionEndingInsideAWord", "WPOS20500 Grelvin", StoredBytes(3, 1), 20500},
    };
}

class RefusedRecordTest : public ConfigConverterTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedRecordTest, IsNeitherWrittenNorMarkedAndIsReported) {
    const RefusedCase& c = GetParam();
    StoreInOtherDomain(c.key, c.bytes);
    // Two rounds, each with PassDone reset, act as two processes; both must refuse and log the key
    // again, since nothing was marked.
    for (int process = 0; process < 2; ++process) {
        FinPIConfigConverter::PassDone = 0;
        platform::log::clear();
        FinPIConfigConverter::CheckConvertSettings();
        EXPECT_FALSE(HasKey(ThisDomain(), c.key));
        EXPECT_FALSE(IsMarkedConverted(c.number));
        EXPECT_FALSE(HasKey(OtherDomain(), c.key + " Converted"));
        EXPECT_EQ(StoredIn(OtherDomain(), c.key), c.bytes);
        EXPECT_TRUE(LogMentions("\"" + c.key + "\"")) << "process " << process;
    }
}

INSTANTIATE_TEST_SUITE_P(Refused, RefusedRecordTest, ::testing::ValuesIn(RefusedCases()), CaseLabel);

TEST_F(ConfigConverterTest, ParduneOfVersion103IsConverted) {
    StoredBytes native = NativeRecord(FormOf(20300), 144);
    const utwobyte version = 103;
    // 103 is written in native order into the first word before conversion; 103 converts, while
    // 102 is refused.
    std::memcpy(native.data(), &version, sizeof version);
    StoreInOtherDomain("QLCF20300 Pardune", OtherOrder(FormOf(20300), native));
    StoredBytes read(144);
    ASSERT_EQ(ReadSettings('QLCF', 20300, "Pardune", read), 144);
    EXPECT_EQ(read, native);
}

// A saved setting is converted by the layout of the plug-in whose settings number it follows.
struct SavedSettingCase {
    const char* label;
    // owner is the plug-in's settings number and n the slot after it; the key's number is owner +
    // n, e.g. 20300 + 99 = 20399.
    short owner;
    short n;
    std::size_t recordLength;
};

class ConvertedSavedSettingTest : public ConfigConverterTest,
                                  public ::testing::WithParamInterface<SavedSettingCase> {};

TEST_P(ConvertedSavedSettingTest, ReadsBackWithItsHeaderAndRecord) {
    const SavedSettingCase& c = GetParam();
    const RecordForm& form = FormOf(c.owner);
    // The record inside the saved setting takes the owner's layout and length.
    const StoredBytes native = NativeSavedSetting("Vierstimmig", 7, NativeRecord(form, c.recordLength));
    const short number = static_cast<short>(c.owner + c.n);
    StoreInOtherDomain(SavedSettingKey(number), OtherOrderSavedSetting(form, native));
    StoredBytes read(native.size());
    ASSERT_EQ(ReadSettings('QLSC', number, "Save Settings", read), static_cast<long>(native.size()));
    EXPECT_EQ(read, native);
    // Converting a saved setting marks its owner's number.
    EXPECT_TRUE(IsMarkedConverted(c.owner));
}

INSTANTIATE_TEST_SUITE_P(SavedSettings, ConvertedSavedSettingTest,
                         ::testing::Values(SavedSettingCase{"GrelvinFirst", 20500, 1, 84},
                                           SavedSettingCase{"ParduneLast", 20300, 99, 144},
                                           SavedSettingCase{"NolvatchWithAStaff", 21600, 2, 1062 + 12},
                                           SavedSettingCase{"NolvatchBefore", 20700, 1, 166},
                                           SavedSettingCase{"CorvalyOlderAndShorter", 21000, 3, 12}),
                         CaseLabel);

TEST_F(ConfigConverterTest, ARefusedSavedSettingLeavesItsNumberUnmarkedButItsRecordConverted) {
    const RecordForm& form = FormOf(20500);
    const StoredBytes native = NativeRecord(form, 84);
    StoreInOtherDomain("QLCF20500 Grelvin", OtherOrder(form, native));
    // A 160-byte all-zero saved setting is refused while the owner's record converts. The owner
    // stays unmarked, so each later pass retries, refuses the saved setting again, and leaves the
    // record as written.
    StoreInOtherDomain(SavedSettingKey(20501), StoredBytes(160, 0));
    FinPIConfigConverter::CheckConvertSettings();
    EXPECT_EQ(StoredIn(ThisDomain(), "QLCF20500 Grelvin"), native);
    EXPECT_FALSE(HasKey(ThisDomain(), SavedSettingKey(20501)));
    EXPECT_FALSE(IsMarkedConverted(20500));

    // The next process finds the record in place and refuses the saved setting again.
    FinPIConfigConverter::PassDone = 0;
    platform::log::clear();
    FinPIConfigConverter::CheckConvertSettings();
    EXPECT_EQ(StoredIn(ThisDomain(), "QLCF20500 Grelvin"), native);
    EXPECT_FALSE(IsMarkedConverted(20500));
    EXPECT_TRUE(LogMentions(SavedSettingKey(20501)));
}

TEST_F(ConfigConverterTest, WindowPositionsAreConvertedOnce) {
    const RecordForm position{"WindowPosition", 0, "", {{2, 2}, {1, 24}}, {}};
    // h and v fill the first two 16-bit words and the other 24 bytes are zero, 28 bytes in all.
    StoredBytes native(28, 0);
    const twobyte h = 140;
    const twobyte v = -32;
    std::memcpy(native.data(), &h, sizeof h);
    std::memcpy(native.data() + 2, &v, sizeof v);
    StoreInOtherDomain("WPOS20500 Grelvin", OtherOrder(position, native));
    StoredBytes read(28);
    ASSERT_EQ(ReadSettings('WPOS', 20500, "Grelvin", read), 28);
    EXPECT_EQ(read, native);
    // Window positions are marked per full key, not per number, so another name under 20500 still
    // converts below.
    EXPECT_TRUE(HasKey(OtherDomain(), "WPOS20500 Grelvin Converted"));
    // Another plug-in's position under the same number is a position of its own.
    StoreInOtherDomain("WPOS20500 Pardune", OtherOrder(position, native));

    ASSERT_TRUE(FinPIUtil::QLFX_DeleteSettings('WPOS', 20500, "Grelvin"));
    FinPIConfigConverter::PassDone = 0;
    // The per-key mark stops the deleted Grelvin position from returning, while Pardune's position
    // under the same number converts.
    EXPECT_EQ(ReadSettings('WPOS', 20500, "Grelvin", read), 0);
    EXPECT_EQ(ReadSettings('WPOS', 20500, "Pardune", read), 28);
    EXPECT_EQ(read, native);
}

TEST_F(ConfigConverterTest, BytesUnderAMarksKeyAreNeitherConvertedNorOverwritten) {
    const RecordForm& form = FormOf(20500);
    const StoredBytes native = NativeRecord(form, 84);
    const StoredBytes notAMark = OtherOrder(form, NativeRecord(form, 84));
    StoreInOtherDomain("QLCF20500 Grelvin", OtherOrder(form, native));
    // Bytes that are not a boolean sit under a mark's key. They are logged and left as they are,
    // and nothing is copied into this domain, yet the record itself still converts.
    StoreInOtherDomain("QLCF20500 Converted", notAMark);
    FinPIConfigConverter::CheckConvertSettings();
    EXPECT_EQ(StoredIn(ThisDomain(), "QLCF20500 Grelvin"), native);
    EXPECT_FALSE(HasKey(ThisDomain(), "QLCF20500 Converted"));
    EXPECT_EQ(StoredIn(OtherDomain(), "QLCF20500 Converted"), notAMark);
    EXPECT_TRUE(LogMentions("\"QLCF20500 Converted\""));
}

TEST_F(ConfigConverterTest, OtherKeysOfTheOtherDomainAreLeftAlone) {
    const StoredBytes answer{0, 1, 0, 2};
    // Keys with other codes are not settings records: this domain stays empty, and the other keeps
    // exactly its two keys with no marks added.
    StoreInOtherDomain("CKAT20003 Dont Show Again Alert", answer);
    StoreInOtherDomain("MBPI20201 Mirabec", answer);
    FinPIConfigConverter::CheckConvertSettings();
    EXPECT_TRUE(platform::prefs::keys(ThisDomain()).empty());
    EXPECT_EQ(platform::prefs::keys(OtherDomain()).size(), 2u);
}

TEST_F(ConfigConverterTest, NothingIsMarkedWhenTheConvertedRecordsCannotBeKept) {
    const RecordForm& form = FormOf(20500);
    StoreInOtherDomain("QLCF20500 Grelvin", OtherOrder(form, NativeRecord(form, 84)));
    // With writes failing, the converted record is not kept, so no mark is set and "not kept" is
    // logged; a mark here would stop every later retry.
    platform::testing::failPreferenceWrites(true);
    FinPIConfigConverter::CheckConvertSettings();
    platform::testing::failPreferenceWrites(false);
    EXPECT_FALSE(IsMarkedConverted(20500));
    EXPECT_TRUE(LogMentions("not kept"));
}

// The swap of one record by its settings number, without the store.
TEST_F(ConfigConverterTest, DoEndianSwapForPrefRefusesWithoutChangingTheRecord) {
    StoredBytes record = OtherOrderOf(20300, 144);
    record[0] = 0;
    record[1] = 102;
    const StoredBytes before = record;
    // Version 102 and the unknown number 21100 both return false and leave the bytes untouched.
    EXPECT_FALSE(FinPIConfigConverter::DoEndianSwapForPref(20300, record.data(), 144));
    EXPECT_EQ(record, before);
    EXPECT_FALSE(FinPIConfigConverter::DoEndianSwapForPref(21100, record.data(), 144));
    EXPECT_EQ(record, before);
    record[1] = 200;
    // With 200 in the second byte the version is accepted, and the first word swaps to 200, 0.
    EXPECT_TRUE(FinPIConfigConverter::DoEndianSwapForPref(20300, record.data(), 144));
    EXPECT_EQ(record[0], 200);
    EXPECT_EQ(record[1], 0);
}

}  // namespace
