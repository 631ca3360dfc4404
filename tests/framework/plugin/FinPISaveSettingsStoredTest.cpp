// Saved settings as the store holds them: which stored values count, and how names and records are read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "CaseNames.h"
#include "FXSim.h"
#include "FinPI.h"
#include "FinPISaveSettingsDlg.h"
#include "FrameworkTest.h"
#include "SavedSettingData.h"
#include "SavedSettingPtr.h"
#include "SavedSettingsFixture.h"

namespace {

using case_names::PrintTo;

// Base id of the settings under test. Entry n is stored by StoreSavedSettingBytes(kSettings, n,
// ...) and read at kSettings + n by Load and GetFromFile.
constexpr short kSettings = 21100;

using FinPISaveSettingsStoredTest = FrameworkTest;

// A stored value of length bytes: a header with the given sizes, the rest filled with 0x5A.
std::vector<unsigned char> StoredBytes(utwobyte totalSize, utwobyte headerSize, std::size_t length) {
    // The header copy is cut to length, so a value shorter than the header holds only its first
    // bytes. Every byte past the header, which is the record, is 0x5A, and the read tests look for
    // that value.
    std::vector<unsigned char> bytes(length, 0x5A);
    SavedSettingData header{};
    header.totalSize = totalSize;
    header.headerSize = headerSize;
    std::strcpy(header.name, "Stored");
    // Read back as 4 by the menu-item and GetFromFile tests.
    header.windowID = 4;
    std::memcpy(bytes.data(), &header, std::min(sizeof header, length));
    return bytes;
}

struct StoredCase {
    const char* label;
    std::vector<unsigned char> bytes;
};

// Failure messages then show the case's label and its byte count instead of raw bytes.
void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << c.label << " (" << c.bytes.size() << " bytes)";
}

// Each malformed value must read exactly as if nothing were stored.
class MissingSavedSettingTest : public FrameworkTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(MissingSavedSettingTest, CountsAsMissingEverywhere) {
    StoreSavedSettingBytes(kSettings, 1, GetParam().bytes);
    eUniChar16 name[FinPISaveSettingsDlg::kNameUnits + 1];
    EXPECT_FALSE(
        FinPISaveSettingsDlg::GetSavedSettingsMenuItem(kSettings, 1, name, nullptr, nullptr, nullptr));
    // Filled with ones so the test can see the failed read zero the whole buffer.
    unsigned char record[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(FinPISaveSettingsDlg::GetSavedSettings(kSettings, 1, record, sizeof record), 0);
    EXPECT_EQ(std::vector<unsigned char>(record, record + 8), std::vector<unsigned char>(8, 0));
    EXPECT_TRUE(SavedSettingPtr::Load(kSettings + 1).Empty());

    // The pending count of 0 afterwards shows the not-found alert was raised. Peek returning null
    // shows no error was left behind.
    FXSim_QueueAlertAnswer(1, 0,
                           "FinPISaveSettingsDlg::PutSavedSettings: Can't find specified saved setting.");
    FinPISaveSettingsDlg::PutSavedSettings(kSettings, 1, record, sizeof record);
    EXPECT_EQ(FXSim_PendingAlertAnswers(), 0u);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

// With the 160-byte header this version reads: 159 stored bytes cannot hold it, a total of 159 is
// below it, and a total of 201 is past the 200 bytes stored. 0x10000 stored bytes is one more than
// the 0xFFFF a two-byte total can count.
INSTANTIATE_TEST_SUITE_P(
    Values, MissingSavedSettingTest,
    ::testing::Values(StoredCase{"ShorterThanTheHeader", StoredBytes(159, 160, 159)},
                      StoredCase{"TotalBelowTheHeader", StoredBytes(159, 160, 200)},
                      StoredCase{"TotalBeyondTheStoredLength", StoredBytes(201, 160, 200)},
                      StoredCase{"LongerThanTheSizeFieldCanCount", StoredBytes(0xFFFF, 160, 0x10000)}),
    CaseLabel);

constexpr const char* kIncompatible =
    "fourbyte SavedSettingPtr::GetFromFile(twobyte): The stored settings are "
    "not compatible with the current version of the plugin.";

class IncompatibleSavedSettingTest : public FrameworkTest,
                                     public ::testing::WithParamInterface<StoredCase> {};

// A saved setting written with another header layout is refused aloud at every read, never read as if it
// were of this version's layout.
TEST_P(IncompatibleSavedSettingTest, IsRefusedWithTheIncompatibilityErrorAtEveryRead) {
    StoreSavedSettingBytes(kSettings, 1, GetParam().bytes);
    // Each of the three reads must raise the alert exactly once, so an answer is queued before
    // each one and none may be left over.
    FXSim_QueueAlertAnswer(1, 0, kIncompatible);
    EXPECT_FALSE(
        FinPISaveSettingsDlg::GetSavedSettingsMenuItem(kSettings, 1, nullptr, nullptr, nullptr, nullptr));
    FXSim_QueueAlertAnswer(1, 0, kIncompatible);
    unsigned char record[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(FinPISaveSettingsDlg::GetSavedSettings(kSettings, 1, record, sizeof record), 0);
    EXPECT_EQ(std::vector<unsigned char>(record, record + 8), std::vector<unsigned char>(8, 0));
    FXSim_QueueAlertAnswer(1, 0, kIncompatible);
    EXPECT_TRUE(SavedSettingPtr::Load(kSettings + 1).Empty());
    EXPECT_EQ(FXSim_PendingAlertAnswers(), 0u);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

TEST_P(IncompatibleSavedSettingTest, GetFromFileReturnsNothingAndLeavesTheBufferZero) {
    StoreSavedSettingBytes(kSettings, 1, GetParam().bytes);
    SavedSettingPtr setting(8);
    FXSim_QueueAlertAnswer(1, 0, kIncompatible);
    EXPECT_EQ(setting.GetFromFile(kSettings + 1), 0);
    EXPECT_EQ(FXSim_PendingAlertAnswers(), 0u);
    EXPECT_EQ(std::vector<unsigned char>(setting.Record(), setting.Record() + 8),
              std::vector<unsigned char>(8, 0));
}

// Header sizes 150 and 200 differ from the 160 that reads here. In the three-byte case,
// StoredBytes copies only the first three bytes of the header.
INSTANTIATE_TEST_SUITE_P(Values, IncompatibleSavedSettingTest,
                         ::testing::Values(StoredCase{"HeaderOfAnotherSize", StoredBytes(200, 150, 200)},
                                           StoredCase{"HeaderOfALaterVersion", StoredBytes(300, 200, 300)},
                                           StoredCase{"TooShortForItsHeaderSize", StoredBytes(3, 3, 3)}),
                         CaseLabel);

// The read copies only the 4 record bytes the buffer holds but returns the full stored length of
// 170. A missing entry returns 0 and zeroes the buffer.
TEST_F(FinPISaveSettingsStoredTest, GetFromFileReadsAtMostTheBufferAndReturnsTheStoredLength) {
    StoreSavedSettingBytes(kSettings, 1, StoredBytes(170, 160, 170));
    SavedSettingPtr setting(4);
    EXPECT_EQ(setting.GetFromFile(kSettings + 1), 170);
    EXPECT_EQ(setting.Header()->windowID, 4);
    EXPECT_EQ(std::vector<unsigned char>(setting.Record(), setting.Record() + 4),
              std::vector<unsigned char>(4, 0x5A));
    SavedSettingPtr missing(4);
    EXPECT_EQ(missing.GetFromFile(kSettings + 2), 0);
    EXPECT_EQ(std::vector<unsigned char>(missing.Record(), missing.Record() + 4),
              std::vector<unsigned char>(4, 0));
}

// A total of 164 with a 160-byte header leaves 4 record bytes, even though 170 are stored and the
// buffer takes 8. So the read returns 4, copies four 0x5A and zeroes the other four.
TEST_F(FinPISaveSettingsStoredTest, ARecordIsReadAsFarAsTheTotalSizeAndTheStoredLengthBothReach) {
    StoreSavedSettingBytes(kSettings, 1, StoredBytes(164, 160, 170));
    unsigned char record[8] = {};
    EXPECT_EQ(FinPISaveSettingsDlg::GetSavedSettings(kSettings, 1, record, sizeof record), 4);
    EXPECT_EQ(std::vector<unsigned char>(record, record + 8),
              (std::vector<unsigned char>{0x5A, 0x5A, 0x5A, 0x5A, 0, 0, 0, 0}));
    short windowId = 0;
    EXPECT_TRUE(
        FinPISaveSettingsDlg::GetSavedSettingsMenuItem(kSettings, 1, nullptr, nullptr, nullptr, &windowId));
    EXPECT_EQ(windowId, 4);
}

// All 128 name bytes are 'n' with no NUL, and the read stops at the end of the field, giving 128
// units.
TEST_F(FinPISaveSettingsStoredTest, ANameWithoutATerminatorIsReadWithinItsField) {
    std::vector<unsigned char> bytes = StoredBytes(160, 160, 160);
    std::memset(bytes.data() + offsetof(SavedSettingData, name), 'n', sizeof(SavedSettingData::name));
    StoreSavedSettingBytes(kSettings, 1, bytes);
    eUniChar16 name[FinPISaveSettingsDlg::kNameUnits + 1];
    ASSERT_TRUE(
        FinPISaveSettingsDlg::GetSavedSettingsMenuItem(kSettings, 1, name, nullptr, nullptr, nullptr));
    EXPECT_EQ(std::u16string(name), std::u16string(128, u'n'));
}

// keptUnits is the UTF-16 unit count FittingNameUnits reports; stored is what Name() returns after
// SetName.
struct NameCase {
    const char* label;
    std::u16string name;
    std::size_t keptUnits;
    std::u16string stored;  // the name read back
};

std::u16string Repeated(std::u16string_view text, std::size_t times) {
    std::u16string repeated;
    for (std::size_t i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

class SavedSettingNameTest : public FrameworkTest, public ::testing::WithParamInterface<NameCase> {};

// In each case, the byte at kMaxNameBytes ends up NUL, so the stored name is always terminated
// within the field.
TEST_P(SavedSettingNameTest, KeepsTheLongestStartWhoseUtf8FitsTheField) {
    SavedSettingPtr setting(0);
    setting.SetName(GetParam().name);
    EXPECT_EQ(SavedSettingPtr::FittingNameUnits(GetParam().name), GetParam().keptUnits);
    EXPECT_EQ(setting.Name(), GetParam().stored);
    EXPECT_EQ(setting.Header()->name[SavedSettingPtr::kMaxNameBytes], '\0');
}

// 130 ASCII a's keep 127, one byte each. 125 a's plus a lone surrogate would need 128 bytes, since
// U+FFFD takes three, so the surrogate is dropped. "a", lone, "b", lone take 1+3+1+3 = 8 bytes,
// and all 4 units are kept. A NUL ends the name after "ab".
INSTANTIATE_TEST_SUITE_P(
    Names, SavedSettingNameTest,
    ::testing::Values(
        NameCase{"Short", u"Strings", 7, u"Strings"},
        NameCase{"AsciiCutAt127", Repeated(u"a", 130), 127, Repeated(u"a", 127)},
        // Two bytes each: 63 fit in 126 bytes, the 64th would not.
        NameCase{"TwoByteCharacters", Repeated(u"\u00e9", 70), 63, Repeated(u"\u00e9", 63)},
        // A pair is kept whole or not at all: 31 pairs take 124 bytes.
        NameCase{"SurrogatePairs", Repeated(u"\U0001D11E", 40), 62, Repeated(u"\U0001D11E", 31)},
        // A lone surrogate, high or low, is stored as U+FFFD, three bytes.
        NameCase{"LoneSurrogates",
                 u"a\xD800"
                 u"b\xDC00",
                 4, u"a\uFFFDb\uFFFD"},
        NameCase{"LoneSurrogatePastTheField", Repeated(u"a", 125) + u"\xDBFF", 125, Repeated(u"a", 125)},
        NameCase{"EndsAtANul", std::u16string(u"ab\0cd", 5), 2, u"ab"}),
    CaseLabel);

}  // namespace
