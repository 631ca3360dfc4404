/*
 * Checks font entries, which have no records of their own: entry n is six bytes of the 'ot24'
 * record {kDocumentRecord, n / 2}, the first half for even n and the second half for odd n. Loads,
 * saves, stepping and edit cancels all go through those records. Entries cannot be created or
 * deleted, and saving past the last entry adds records.
 */
#include <vector>

#include "EngineTest.h"
#include "FXRecords.h"
#include "RecordTestHelpers.h"

namespace {

// Font entry n is bytes (n & 1) * 6 of 'ot24' {0xFFFE, n / 2}.
class FontEntriesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        document = FXSim_NewDocument("fonts", 1, 1);
    }
    utwobyte document = 0;
};

TEST_F(FontEntriesTest, EntryIsReadFromItsHalfOfTheOtherRecord) {
    // Record 3 holds entries 6 and 7.
    ASSERT_TRUE(Save('ot24', OtherId(kDocumentRecord, 3), {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0}));
    EXPECT_EQ(Load(EViriziFont_TAG, PrefsId(6)), (Bytes{1, 0, 2, 0, 3, 0}));
    EXPECT_EQ(Load(EViriziFont_TAG, PrefsId(7)), (Bytes{4, 0, 5, 0, 6, 0}));
}

TEST_F(FontEntriesTest, SavedEntryLandsInTheOtherRecordOnly) {
    ASSERT_TRUE(Save('ot24', OtherId(kDocumentRecord, 2), Bytes(12, 9)));
    ASSERT_TRUE(Save(EViriziFont_TAG, PrefsId(5), {7, 0, 14, 0, 2, 0}));
    // Entry 5 is the second half of record 2, so entry 4 in the first half keeps its 9s.
    EXPECT_EQ(Load('ot24', OtherId(kDocumentRecord, 2)), (Bytes{9, 9, 9, 9, 9, 9, 7, 0, 14, 0, 2, 0}));
    EXPECT_EQ(Load(EViriziFont_TAG, PrefsId(4)), Bytes(6, 9));
    const std::string dump = FXSim_DumpDocument(document);
    EXPECT_EQ(dump.find("'pfdf'"), std::string::npos);
}

TEST_F(FontEntriesTest, ShortSaveKeepsTheRestOfTheEntry) {
    ASSERT_TRUE(Save(EViriziFont_TAG, PrefsId(1), {1, 0, 2, 0, 3, 0}));
    // A one-byte save replaces only the entry's first byte and keeps the other five.
    ASSERT_TRUE(Save(EViriziFont_TAG, PrefsId(1), {8}));
    EXPECT_EQ(Load(EViriziFont_TAG, PrefsId(1)), (Bytes{8, 0, 2, 0, 3, 0}));
}

TEST_F(FontEntriesTest, EntriesStepFromOneToThirtyNine) {
    EDataID id = PrefsId(0);
    std::vector<CMPER> numbers;
    while (FX_NextEData(EViriziFont_TAG, &id, nullptr, 0, kVersion)) {
        numbers.push_back(WordsOf(id)[0]);
    }
    // A new document numbers its entries 1 to 39, so neither 0 nor 40 exists.
    ASSERT_EQ(numbers.size(), 39u);
    EXPECT_EQ(numbers.front(), 1);
    EXPECT_EQ(numbers.back(), 39);
    id = PrefsId(0xFFFF);
    ASSERT_NE(FX_PreviousEData(EViriziFont_TAG, &id, nullptr, 0, kVersion), 0);
    EXPECT_EQ(WordsOf(id)[0], 39);
    EXPECT_FALSE(Exists(EViriziFont_TAG, PrefsId(0)));
    EXPECT_FALSE(Exists(EViriziFont_TAG, PrefsId(40)));
}

TEST_F(FontEntriesTest, SavingPastTheLastEntryAddsOtherRecords) {
    // Entry 43 is the second half of record 21. Records 20 and 21 are added, with entries 40 to 42
    // left zero, and entry 40 exists from then on.
    ASSERT_TRUE(Save(EViriziFont_TAG, PrefsId(43), {1, 0, 12, 0, 1, 0}));
    EXPECT_EQ(Load('ot24', OtherId(kDocumentRecord, 20)), Bytes(12, 0));
    EXPECT_EQ(Load('ot24', OtherId(kDocumentRecord, 21)), (Bytes{0, 0, 0, 0, 0, 0, 1, 0, 12, 0, 1, 0}));
    EXPECT_TRUE(Exists(EViriziFont_TAG, PrefsId(40)));
}

TEST_F(FontEntriesTest, EntriesAreNeitherCreatedAgainNorDeleted) {
    const std::string before = FXSim_DumpDocument(document);
    EDataID id = PrefsId(3);
    const Bytes entry(6, 1);
    // Both calls return 0, and the dump stays unchanged.
    EXPECT_EQ(FX_CreateEData(EViriziFont_TAG, &id, entry.data(), 6, kVersion), 0);
    EXPECT_EQ(FX_DeleteEData(EViriziFont_TAG, &id, kVersion), 0);
    EXPECT_EQ(FXSim_DumpDocument(document), before);
}

TEST_F(FontEntriesTest, EditCancelRestoresTheEntry) {
    const Bytes before = Load(EViriziFont_TAG, PrefsId(2));
    ASSERT_NE(FX_StartFinaleEdit("font", kVersion), 0);
    ASSERT_TRUE(Save(EViriziFont_TAG, PrefsId(2), {5, 0, 5, 0, 5, 0}));
    FX_CancelFinaleEdit(kVersion);
    EXPECT_EQ(Load(EViriziFont_TAG, PrefsId(2)), before);
}

}  // namespace
