/*
 * Tests the preference wrappers against the simulated host: numbered preferences, misc preferences
 * whose value is one word of a shared record, save refusals that depend on the host version, and
 * pseudo preferences with no host record. Each test starts from a new current document seeded by
 * SeedPreferences. Results are checked through Get, GetMisc, Exists, a FXSim_DumpDocument
 * snapshot, or the error a refused call parks. The host version is set by assigning the global
 * version value before the call under test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "CaseNames.h"
#include "FXSim.h"
#include "FinPIGenericPrefItem.h"
#include "FinPIPrefRecords.h"
#include "FinPIPseudoPref.h"
#include "FinPIViriziCache.h"
#include "RecordsTest.h"
#include "TestRecords.h"

namespace {

using case_names::PrintTo;

using Misc07 = FinPIGenericPrefItem<7, 7, 2, 0x09000000>;
using EndSlotItem = FinPIGenericPrefItem<56, 0, 4, 0x09000000>;

class PreferenceTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        m_document = NewDocument();
        SeedPreferences();
    }

    utwobyte m_document = 0;
};

// LoadPrefNum readdresses to the given number and reads it. Number 3 holds the record Put here and
// number 1 a seeded one, told apart by pageScaling.
TEST_F(PreferenceTest, LoadPrefNumReadsThatPreference) {
    Put(EDTPageFormatPrefs_TAG, PrefsId(3), Numbered<EDTPageFormatPrefs>(6300), EDTPageFormatPrefs_VERSION);
    FinPIPageFormatPrefsRecord format;
    ASSERT_TRUE(format.LoadPrefNum(3));
    EXPECT_EQ(format.Cmper1(), 3);
    EXPECT_EQ(format.pageScaling, 6304);
    ASSERT_TRUE(format.LoadPrefNum(1));
    EXPECT_EQ(format.pageScaling, 6104);
}

// Commit saves a preference that was never loaded instead of creating it, and the wrapper then
// counts as loaded. Words not set are written as 0.
TEST_F(PreferenceTest, CommitOfAPreferenceNeverLoadedSavesIt) {
    FinPIDistancePrefs distances;
    distances.words0[0] = 42;
    ASSERT_TRUE(distances.Commit());
    EXPECT_TRUE(distances.IsLoaded());
    EXPECT_EQ(Get<EDTDistancePrefs>(EDTDistancePrefs_TAG, PrefsId(0), EDTDistancePrefs_VERSION)->words0[0],
              42);
    EXPECT_EQ(Get<EDTDistancePrefs>(EDTDistancePrefs_TAG, PrefsId(0), EDTDistancePrefs_VERSION)->words0[1],
              0);
}

// Even with these words zeroed the preference does not report empty, so Commit saves it instead of
// deleting it as it does an all-zero data record.
TEST_F(PreferenceTest, AnAllZeroPreferenceIsSavedNotDeleted) {
    FinPIChordPrefsRecord chords;
    ASSERT_TRUE(chords.Load());
    chords.words0[0] = chords.words0[1] = chords.words0[2] = 0;
    chords.words0[3] = chords.words0[4] = chords.words0[5] = 0;
    EXPECT_FALSE(chords.IsEmpty());
    ASSERT_TRUE(chords.Commit());
    EXPECT_TRUE(Exists(EDTChordPrefs_TAG, PrefsId(0)));
}

// Value is words[2] of the record, 72 here. CommitNewValue(99) rewrites that word only, and
// words[1] keeps 71.
TEST_F(PreferenceTest, AMiscPreferenceIsTheInstanceOfRecordNumber0xFFFE) {
    PutMisc('ot07', 7, {70, 71, 72});
    Misc07 item;
    ASSERT_TRUE(item.Load());
    EXPECT_EQ(item.Value(), 72);
    EXPECT_EQ(item.Cmper1(), 7);
    ASSERT_TRUE(item.CommitNewValue(99));
    EXPECT_EQ(GetMisc('ot07', 7)->words[2], 99);
    EXPECT_EQ(GetMisc('ot07', 7)->words[1], 71);
}

// Nothing is Put for this item, so CommitNewValue cannot read the record, fails and leaves the
// document dump unchanged.
TEST_F(PreferenceTest, CommitNewValueOfAnUnreadableRecordWritesNothing) {
    Misc07 item;
    const std::string before = FXSim_DumpDocument(m_document);
    EXPECT_FALSE(item.CommitNewValue(5));
    EXPECT_EQ(FXSim_DumpDocument(m_document), before);
}

// The record comes from SeedPreferences. Only words[4] becomes -3, while its neighbours keep their
// seeded 563 and 565.
TEST_F(PreferenceTest, CommitNewValueChangesOnlyItsWord) {
    EndSlotItem item;
    ASSERT_TRUE(item.CommitNewValue(-3));
    const auto record = GetMisc('ot56');
    EXPECT_EQ(record->words[4], -3);
    EXPECT_EQ(record->words[3], 563);
    EXPECT_EQ(record->words[5], 565);
}

// An unloaded preference still does not report empty, and IsSame holds against a loaded one.
TEST_F(PreferenceTest, PreferencesAreNeverEmptyAndAlwaysTheSame) {
    FinPIViriziCache cache;
    FinPIDistancePrefs empty;
    FinPIDistancePrefs loaded;
    ASSERT_TRUE(loaded.Load());
    EXPECT_FALSE(empty.IsEmpty());
    EXPECT_TRUE(empty.IsSame(loaded, cache));
}

// Operations a preference refuses, with the error each parks.
struct PrefRefusalCase {
    const char* name;
    ufourbyte hostVersion;
    std::function<tbool()> operation;
    const char* function;
    const char* text;
};

class PreferenceRefusalTest : public PreferenceTest, public ::testing::WithParamInterface<PrefRefusalCase> {};

// Each refusal returns false, parks its function and text, and leaves the document dump unchanged.
TEST_P(PreferenceRefusalTest, ParksTheRefusalAndWritesNothing) {
    const auto& c = GetParam();
    // Delete and Create are refused even on the newest host version; misc saves only below
    // 0x08000000.
    FinPI::FinaleVersion = c.hostVersion;
    const std::string before = FXSim_DumpDocument(m_document);
    EXPECT_FALSE(c.operation());
    EXPECT_EQ(PendingFunction(), c.function);
    EXPECT_EQ(PendingText(), c.text);
    EXPECT_EQ(FXSim_DumpDocument(m_document), before);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, PreferenceRefusalTest,
    ::testing::Values(PrefRefusalCase{"Delete", 0x11000000,
                                      [] {
                                          FinPIDistancePrefs distances;
                                          distances.Load();
                                          return distances.Delete();
                                      },
                                      "FinPIViriziPref::Delete", "An Virizi Pref cannot be deleted."},
                      PrefRefusalCase{"Create", 0x11000000, [] { return FinPIDistancePrefs().Create(); },
                                      "FinPIViriziPref::Create", "An Virizi Pref cannot be created."},
                      PrefRefusalCase{"MiscSaveOnOldHost", 0x07FF0000,
                                      [] {
                                          EndSlotItem item;
                                          item.Load();
                                          return item.Save();
                                      },
                                      "FinPIViriziPref::Save",
                                      "Saving is not supported in this Finale version."},
                      PrefRefusalCase{"MiscCommitOnOldHost", 0x07000000,
                                      [] { return EndSlotItem().CommitNewValue(1); }, "FinPIViriziPref::Save",
                                      "Saving is not supported in this Finale version."}),
    CaseLabel);

struct SaveByHostCase {
    const char* label;
    ufourbyte hostVersion;
    bool miscSaved;
};

class PreferenceSaveByHostTest : public PreferenceTest,
                                 public ::testing::WithParamInterface<SaveByHostCase> {};

// Hosts from 0x0800 save the 'ot..' preferences; 'pf..' preferences are saved on every host.
TEST_P(PreferenceSaveByHostTest, SavesMiscPreferencesFromHost0x0800) {
    FinPI::FinaleVersion = GetParam().hostVersion;
    // Below 0x08000000 the misc word keeps its seeded 564 and CommitNewValue returns 0.
    EXPECT_EQ(EndSlotItem().CommitNewValue(11) != 0, GetParam().miscSaved);
    EXPECT_EQ(GetMisc('ot56')->words[4], GetParam().miscSaved ? 11 : 564);

    FinPIDistancePrefs distances;
    distances.words0[0] = 9;
    EXPECT_TRUE(distances.Commit());
}

INSTANTIATE_TEST_SUITE_P(Hosts, PreferenceSaveByHostTest,
                         ::testing::Values(SaveByHostCase{"Host07FFFFFF", 0x07FFFFFF, false},
                                           SaveByHostCase{"Host08000000", 0x08000000, true}),
                         CaseLabel);

struct Values {
    twobyte a;
    twobyte b;
};

// A pseudo preference over no host records.
class PseudoPref : public FinPIPseudoPref<Values> {
public:
    // Load and Commit report success without any host call; the other calls come from the base
    // class.
    tbool Load() override { return 1; }
    tbool Commit() override { return 1; }
};

// Save, Create, Delete and LoadNext all fail, without writing to the document or parking an error.
TEST_F(PreferenceTest, APseudoPreferenceWritesNothingOfItsOwn) {
    PseudoPref pseudo;
    pseudo.a = 1;
    const std::string before = FXSim_DumpDocument(m_document);
    EXPECT_FALSE(pseudo.Save());
    EXPECT_FALSE(pseudo.Create());
    EXPECT_FALSE(pseudo.Delete());
    EXPECT_FALSE(pseudo.LoadNext());
    EXPECT_EQ(FXSim_DumpDocument(m_document), before);
    EXPECT_EQ(Pending(), nullptr);
}

// The pseudo preference's buffer is the object itself, sized as Values, and IsSame holds although
// a differs. InitForPutSerialized zeroes the fields.
TEST_F(PreferenceTest, APseudoPreferenceIsItsStructAndMatchesAnything) {
    FinPIViriziCache cache;
    PseudoPref pseudo;
    PseudoPref other;
    pseudo.a = 1;
    other.a = 2;
    EXPECT_EQ(pseudo.DataSize(), long{sizeof(Values)});
    EXPECT_EQ(pseudo.DataBuffer(), static_cast<Values*>(&pseudo));
    EXPECT_TRUE(pseudo.IsSame(other, cache));
    pseudo.InitForPutSerialized();
    EXPECT_EQ(pseudo.a, 0);
    EXPECT_EQ(pseudo.LayoutVersion(), 0x09000000u);
}

}  // namespace
