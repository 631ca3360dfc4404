// Nolvatch's settings record: stored lists with staves since deleted, the older layout, records that are
// no record, and saved settings that keep named sets and run without the dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseNames.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "NolvatchTest.h"
#include "RecordIds.h"
#include "SavedSettingsFixture.h"
#include "ScriptedDialogs.h"

namespace nolvatch_test {
namespace {

using case_names::PrintTo;
using dialogscript::Click;
using dialogscript::TextAtOpen;
using dialogscript::Type;
using dialogscript::ValueAtOpen;

class NolvatchSettingsTest : public NolvatchTest {
protected:
    // Stores the record as saved setting 1 and starts the bundle again, which then lists it.
    void SaveSetting(const std::vector<unsigned char>& record, bool runWithoutDialog) {
        StoreSavedSetting(kSettingsNumber, 1,
                          {"Strings", 0, static_cast<utwobyte>(runWithoutDialog ? 1 : 0), 1, record});
        Restart();
    }
    void Restart() {
        m_bundle.reset();
        m_bundle = Start("Nolvatch");
        ASSERT_NE(m_bundle, nullptr);
        ASSERT_EQ(m_bundle->Enumerate().size(), 2u);
    }
    // Takes staff 2 out of the score: it keeps no slot in the score's list.
    static void DeleteStaff2() {
        EDataID id = OtherId(0, 1);
        ASSERT_TRUE(FX_DeleteEData(EDTInstrumentUsed_TAG, &id, EDTInstrumentUsed_VERSION));
        ASSERT_EQ(FX_InstToSlot(2, 0, FX_INTERFACE_VERSION), 0);
    }
};

struct MissingCase {
    const char* label;
    fourbyte answer;  // clicked in the question: 1 Yes, 2 No
    StaffRows written;
};

class NolvatchMissingStaffTest : public NolvatchSettingsTest,
                                 public ::testing::WithParamInterface<MissingCase> {};

// Offsets -100, -300, -250 of staves 1, 2 and 3, of which staff 2 is gone: the rows left keep their
// offsets, added up from the first.
TEST_P(NolvatchMissingStaffTest, AsksAndWritesTheStavesStillInTheScore) {
    const MissingCase& c = GetParam();
    SaveSetting(CurrentRecord({u"Strings", 2, 0, 2, 3, {{1, -100}, {2, -300}, {3, -250}}}), true);
    const utwobyte document = NewDocument(3, 2, {});
    DeleteStaff2();
    FXSim_ClearLogs();
    Click(kCheckAgain, c.answer);
    EXPECT_EQ(Run(1), 0);
    EXPECT_EQ(SetRows(2), c.written);
    EXPECT_EQ(FXSim_UndoStepCount(document), c.written.empty() ? 0u : 1u);
    EXPECT_EQ(MenuCommands(),
              c.written.empty() ? std::vector<std::string>{} : std::vector<std::string>{"StS2"});
}

INSTANTIATE_TEST_SUITE_P(Answers, NolvatchMissingStaffTest,
                         ::testing::Values(MissingCase{"Yes", 1, {{1, -100}, {3, -350}}},
                                           MissingCase{"No", 2, {}}),
                         CaseLabel);

TEST_F(NolvatchSettingsTest, StavesAllInTheScoreAskNothing) {
    SaveSetting(CurrentRecord({u"Strings", 2, 0, 2, 3, {{3, -100}, {1, -300}}}), true);
    NewDocument(3, 2, {});
    EXPECT_EQ(Run(1), 0);
    EXPECT_EQ(SetRows(2), (StaffRows{{3, -100}, {1, -400}}));
    EXPECT_EQ(FXSim_LogCount("dialog"), 0u);
}

TEST_F(NolvatchSettingsTest, DistancesAddedUpStayWithinSixteenBits) {
    SaveSetting(CurrentRecord({u"Far", 1, 0, 2, 3, {{1, -30000}, {2, -10000}, {3, 20000}, {4, 32767}}}),
                true);
    NewDocument(4, 2, {});
    EXPECT_EQ(Run(1), 0);
    // Each distance is the one written before plus the staff's offset, held at the nearer limit.
    EXPECT_EQ(SetRows(1), (StaffRows{{1, -30000}, {2, -32768}, {3, -12768}, {4, 19999}}));
}

struct StoredSourceCase {
    const char* label;
    twobyte source;
};

class NolvatchStoredSourceTest : public NolvatchSettingsTest,
                                 public ::testing::WithParamInterface<StoredSourceCase> {};

// A selection of staff 1 alone, which sources 1 and 2 would take.
TEST_P(NolvatchStoredSourceTest, ASourceNoButtonStandsForIsTheStoredList) {
    SaveSetting(CurrentRecord({u"Strings", 6, 0, 2, GetParam().source, {{2, -40}, {3, -30}}}), true);
    const utwobyte document = NewDocument(3, 2, {{1, 1}});
    Select(document, 1, 1, 1, 2);
    EXPECT_EQ(Run(1), 0);
    EXPECT_EQ(SetRows(6), (StaffRows{{2, -40}, {3, -70}}));
}

INSTANTIATE_TEST_SUITE_P(Sources, NolvatchStoredSourceTest,
                         ::testing::Values(StoredSourceCase{"None", 0}, StoredSourceCase{"TheList", 3},
                                           StoredSourceCase{"Seven", 7}, StoredSourceCase{"Negative", -1}),
                         CaseLabel);

TEST_F(NolvatchSettingsTest, AnOlderRecordIsReadWithItsNameInUtf16AndSavedInTheCurrentLayout) {
    RecordSpec older{u"", 3, 1, 3, 3, {{2, -90}, {1, -150}}};
    // "Cordes é" in the system's 8-bit encoding.
    SaveSetting(OlderRecord(older, "Cordes \x8E"), false);
    NewDocument(3, 2, {});
    Click(kDialog, kOK);
    EXPECT_EQ(Run(1), 0);
    EXPECT_EQ(TextAtOpen(kDialog, kName), "Cordes \xC3\xA9");
    EXPECT_EQ(TextAtOpen(kDialog, kSetNumber), "3");
    EXPECT_EQ(ValueAtOpen(kDialog, kZoomOn), 1);
    EXPECT_EQ(ValueAtOpen(kDialog, kZoom), 3);
    EXPECT_EQ(ValueAtOpen(kDialog, kListSource), 1);
    // The list shows the score's order: staff 1 takes the first offset, and staff 2, first in the older
    // record, its offset in the score.
    EXPECT_EQ(SetRows(3), (StaffRows{{1, -90}, {2, -90 + kStaffSpacing}}));
    EXPECT_EQ(MenuCommands(), (std::vector<std::string>{"StS3", "VZm3"}));
    RecordSpec current = older;
    current.name = u"Cordes \u00e9";
    current.staves = {{1, -90}, {2, kStaffSpacing}};
    EXPECT_EQ(ReadRecord(SavedRecordBytes(1)), current);
}

TEST_F(NolvatchSettingsTest, AnOlderRecordOfManyStavesIsReadWhole) {
    RecordSpec older{u"", 4, 0, 2, 3, StaffRows(79, {50, -60})};
    older.staves.emplace_back(2, -40);
    SaveSetting(OlderRecord(older, "Many"), true);
    NewDocument(3, 2, {});
    Click(kCheckAgain, 1);
    EXPECT_EQ(Run(1), 0);
    // The only staff in the score lies past the first 1062 bytes; it takes the first record's offset.
    EXPECT_EQ(SetRows(4), (StaffRows{{2, -60}}));
}

TEST_F(NolvatchSettingsTest, TheOlderRecordUnderTheFormerNumberGivesItsChoicesToTheMenuItem) {
    RecordSpec older{u"", 5, 1, 1, 3, StaffRows(90, {1, -30})};
    StoreBytes(kFormerSettingsNumber, OlderRecord(older, "Old"));
    const utwobyte document = NewDocument(4, 2, {});
    Select(document, 2, 1, 3, 2);
    Click(kDialog, kOK);
    EXPECT_EQ(Run(), 0);
    // The menu item takes the selection's staves and the document's name (the test score's).
    EXPECT_EQ(SetRows(5), (StaffRows{{2, kTop}, {3, kTop + kStaffSpacing}}));
    EXPECT_EQ(MenuCommands(), (std::vector<std::string>{"StS5", "VZm1"}));
    EXPECT_EQ(ReadRecord(StoredBytes()),
              (RecordSpec{u"Test score", 5, 1, 1, 3, {{2, kTop}, {3, kStaffSpacing}}}));
}

TEST_F(NolvatchSettingsTest, ANameFillingItsFieldEndsAtItsLastUnit) {
    std::vector<unsigned char> record = CurrentRecord({u"", 1, 0, 2, 3, {{1, -10}}});
    for (std::size_t unit = 0; unit < 512; ++unit) {
        record[8 + 2 * unit] = 'x';
    }
    SaveSetting(record, false);
    NewDocument(2, 2, {});
    Click(kDialog, kOK);
    Run(1);
    EXPECT_EQ(TextAtOpen(kDialog, kName), std::string(511, 'x'));
    const auto saved = ReadRecord(SavedRecordBytes(1));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->name, std::u16string(511, u'x'));
}

struct MalformedCase {
    const char* label;
    std::vector<unsigned char> bytes;
};

std::vector<unsigned char> Patched(std::vector<unsigned char> bytes, std::size_t offset, twobyte value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
    return bytes;
}

const std::vector<unsigned char> kTwoStaves = CurrentRecord({u"Two", 2, 1, 3, 2, {{1, -10}, {2, -20}}});
const std::vector<unsigned char> kOlderTwoStaves =
    OlderRecord({u"", 2, 1, 3, 2, {{1, -10}, {2, -20}}}, "Two");

class NolvatchMalformedTest : public NolvatchSettingsTest,
                              public ::testing::WithParamInterface<MalformedCase> {
protected:
    // The dialog as it opened over a selection, closed with Cancel.
    static std::string DialogShown() {
        FXSim_ClearLogs();
        Click(kDialog, kCancel);
        EXPECT_EQ(m_self->Run(), 0);
        std::string shown;
        for (const std::string& dialog : dialogscript::Shown()) {
            shown += dialog;
        }
        return shown;
    }
    void SetUp() override {
        NolvatchSettingsTest::SetUp();
        m_self = this;
    }
    static inline NolvatchMalformedTest* m_self = nullptr;
};

TEST_P(NolvatchMalformedTest, ARecordOfNeitherLayoutCountsAsNothingStored) {
    const utwobyte document = NewDocument(3, 2, {});
    Select(document, 1, 1, 2, 1);
    const std::string withNothing = DialogShown();
    StoreBytes(kSettingsNumber, GetParam().bytes);
    EXPECT_EQ(DialogShown(), withNothing);
    // The same stored for the saved setting runs the defaults' set without staves: all staves are shown.
    SaveSetting(GetParam().bytes, true);
    EXPECT_EQ(Run(1), 0);
    EXPECT_TRUE(SetRows(8).empty());
    EXPECT_EQ(MenuCommands(), std::vector<std::string>{"StS0"});
}

INSTANTIATE_TEST_SUITE_P(
    Records, NolvatchMalformedTest,
    ::testing::Values(MalformedCase{"HeaderCutShort", std::vector<unsigned char>(kTwoStaves.begin(),
                                                                                 kTwoStaves.begin() + 1000)},
                      MalformedCase{"OtherHeaderSize", Patched(kTwoStaves, 2, 500)},
                      MalformedCase{"OtherRecordSize", Patched(kTwoStaves, 1060, 10)},
                      MalformedCase{"CountPastTheLength", Patched(kTwoStaves, 1058, 3)},
                      MalformedCase{"NegativeCount", Patched(kTwoStaves, 1058, -1)},
                      MalformedCase{"OlderCountPastTheLength", Patched(kOlderTwoStaves, 162, 3)},
                      MalformedCase{"OlderRecordSize", Patched(kOlderTwoStaves, 164, 24)},
                      MalformedCase{"OneByte", {7}}),
    CaseLabel);

TEST_F(NolvatchSettingsTest, ASavedSettingKeepsANamedSetAndRunsWithoutTheDialogAfterARestart) {
    const utwobyte document = NewDocument(4, 2, {});
    Select(document, 1, 1, 1, 1);
    Click(kDialog, kListSource);
    Click(kDialog, kSelectNone);
    ClickRow(3);
    ClickRow(1, 0x0100);
    Type(kDialog, kName, "Low Strings");
    Type(kDialog, kSetNumber, "7");
    Click(kDialog, kSave);
    Type(kSaveSettings, 7, "Low Strings");
    Click(kSaveSettings, 1);
    Click(kCheckAgain, 1);
    Click(kDialog, kCancel);
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(SetRows(7).empty());

    m_bundle.reset();
    m_bundle = Start("Nolvatch");
    ASSERT_NE(m_bundle, nullptr);
    const auto items = m_bundle->Enumerate();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(Utf8(items[1].menuText), "Low Strings");
    Select(document, 1, 1, 4, 2);
    FXSim_ClearLogs();
    EXPECT_EQ(Run(1), 0);
    EXPECT_EQ(FXSim_LogCount("dialog"), 0u);
    EXPECT_EQ(SetRows(7), (StaffRows{{2, kTop}, {4, kTop + kStaffSpacing}}));
    EXPECT_EQ(MenuCommands(), std::vector<std::string>{"StS7"});
    const auto saved = ReadRecord(SavedRecordBytes(1));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->name, u"Low Strings");
}

}  // namespace
}  // namespace nolvatch_test
