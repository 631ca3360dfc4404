/*
 * Checks the generic record calls FX_LoadEData, FX_SaveEData, FX_NextEData and FX_PreviousEData
 * against the current simulated document. Parameter suites cover the order in which Next visits
 * ids of each id form, how much a load or step copies into short and long buffers, and where Next
 * and Previous land from ids that are present or missing. Fixed tests cover null-buffer size
 * queries, overwriting, appending with inci -1, a refused save, and what the calls do when the
 * current document changes or none exists. Each fixture makes its own document in SetUp.
 */
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "RecordTestHelpers.h"

namespace {

using case_names::PrintTo;

// A tag no document starts with, with the default {cmper1, inci} form.

class RecordCallsTest : public EngineTest {
protected:
    // The new 1 x 1 document becomes current, and the record calls act on it.
    void SetUp() override {
        EngineTest::SetUp();
        FXSim_NewDocument("records", 1, 1);
    }
};

// Records saved out of order come back in the host's order: unsigned, number first, by id form.
struct OrderCase {
    const char* name;
    EXTAG tag;
    int words;                 // words of the id the form uses
    std::vector<EDataID> ids;  // in the expected order
    // Indexes into ids, in the order the records are saved. Each record's single byte is its index
    // in ids, so a record read back shows where it belongs.
    std::vector<int> saveOrder;
};

class RecordOrderTest : public EngineTestWithParam<OrderCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FXSim_NewDocument("order", 1, 1);
    }
};

TEST_P(RecordOrderTest, NextStepsInKeyOrder) {
    const OrderCase& c = GetParam();
    // New documents hold preferences: the order is checked on the case's records alone.
    RemoveAll(c.tag);
    for (const int index : c.saveOrder) {
        ASSERT_TRUE(Save(c.tag, c.ids[index], {static_cast<std::uint8_t>(index)}));
    }
    // Starting from an all-zero id, Next must reach ids[0] first.
    EDataID id = IdOf({0, 0, 0, 0});
    for (std::size_t index = 0; index < c.ids.size(); ++index) {
        std::uint8_t marker = 0xEE;
        ASSERT_TRUE(FX_NextEData(c.tag, &id, &marker, 1, kVersion)) << index;
        Words expected{};
        // Only the first c.words words take part in the comparison.
        std::copy_n(WordsOf(c.ids[index]).begin(), c.words, expected.begin());
        Words got{};
        std::copy_n(WordsOf(id).begin(), c.words, got.begin());
        EXPECT_EQ(got, expected) << index;
        // The copied byte shows that the buffer came from the record at that id, and not merely
        // that the id moved.
        EXPECT_EQ(marker, index) << index;
    }
    const EDataID last = id;
    EXPECT_EQ(FX_NextEData(c.tag, &id, nullptr, 0, kVersion), 0);
    // A failed step leaves the id at the last record.
    EXPECT_EQ(WordsOf(id), WordsOf(last));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, RecordOrderTest,
    ::testing::Values(
        OrderCase{"Other",
                  'zzTT',
                  2,
                  {OtherId(1, 0), OtherId(1, 5), OtherId(1, -32768), OtherId(2, 0), OtherId(2, 1),
                   OtherId(0x8000, 0)},
                  {4, 5, 2, 0, 3, 1}},
        OrderCase{"Detail",
                  EDTMeasureText_TAG,
                  3,
                  {DetailId(1, 1, 0), DetailId(1, 1, 1), DetailId(1, 2, 0), DetailId(1, 0x8000, 0),
                   DetailId(2, 1, 0)},
                  {4, 3, 1, 2, 0}},
        OrderCase{"Entry",
                  EDTArticulation_TAG,
                  3,
                  {EntryId(5, 0), EntryId(5, 1), EntryId(0xFFFF, 0), EntryId(0x10000, 0)},
                  {3, 1, 2, 0}},
        OrderCase{"Preference", EDTLayerPrefs_TAG, 1, {PrefsId(1), PrefsId(2), PrefsId(3)}, {2, 0, 1}}),
    CaseLabel);

TEST_F(RecordCallsTest, PreferenceIdsIgnoreTheOtherWords) {
    // Saved with 7s in the trailing words and loaded with zeros, so preference records match on
    // the first word only.
    ASSERT_TRUE(Save(EDTDistancePrefs_TAG, IdOf({0, 7, 7, 7}), {1, 2}));
    EXPECT_EQ(Load(EDTDistancePrefs_TAG, IdOf({0, 0, 0, 0})), (Bytes{1, 2}));
}

TEST_F(RecordCallsTest, NullBufferLoadReportsTheStoredSize) {
    ASSERT_TRUE(Save(kPlainTag, OtherId(1, 0), Bytes(10, 7)));
    EDataID id = OtherId(1, 0);
    ufourbyte size = 0;
    // A null buffer turns the load into a size query: the call succeeds and stores the record's 10
    // bytes in size.
    EXPECT_NE(FX_LoadEData(kPlainTag, &id, nullptr, &size, kVersion), 0);
    EXPECT_EQ(size, 10u);
}

TEST_F(RecordCallsTest, LoadOfMissingRecordFailsAndLeavesSize) {
    EDataID id = OtherId(1, 0);
    ufourbyte size = 33;
    // A missing record fails and leaves size at 33 rather than zeroing it.
    EXPECT_EQ(FX_LoadEData(kPlainTag, &id, nullptr, &size, kVersion), 0);
    EXPECT_EQ(size, 33u);
}

// A buffer of 8 bytes filled with 0xEE; the stored record holds 1..6.
struct CopyCase {
    const char* name;
    ufourbyte sizePassed;
    Bytes expectedBuffer;
};

class RecordCopyTest : public EngineTestWithParam<CopyCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FXSim_NewDocument("copies", 1, 1);
        // The record sits at OtherId(2, 0), so Next from 1 and Previous from 3 both reach it.
        ASSERT_TRUE(Save(kPlainTag, OtherId(2, 0), {1, 2, 3, 4, 5, 6}));
    }
};

TEST_P(RecordCopyTest, LoadCopiesWhatFitsAndReportsTheStoredSize) {
    const CopyCase& c = GetParam();
    Bytes buffer(8, 0xEE);
    EDataID id = OtherId(2, 0);
    ufourbyte size = c.sizePassed;
    // size goes in as the room in the buffer and comes out as the stored 6, whatever was copied.
    ASSERT_NE(FX_LoadEData(kPlainTag, &id, buffer.data(), &size, kVersion), 0);
    EXPECT_EQ(buffer, c.expectedBuffer);
    EXPECT_EQ(size, 6u);
}

TEST_P(RecordCopyTest, StepsCopyWhatFits) {
    const CopyCase& c = GetParam();
    Bytes next(8, 0xEE);
    EDataID id = OtherId(1, 0);
    // Next and Previous copy only the room they are given, in the same way as a load.
    ASSERT_NE(FX_NextEData(kPlainTag, &id, next.data(), c.sizePassed, kVersion), 0);
    EXPECT_EQ(next, c.expectedBuffer);
    Bytes previous(8, 0xEE);
    id = OtherId(3, 0);
    ASSERT_NE(FX_PreviousEData(kPlainTag, &id, previous.data(), c.sizePassed, kVersion), 0);
    EXPECT_EQ(previous, c.expectedBuffer);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RecordCopyTest,
                         ::testing::Values(CopyCase{"Shorter", 4, {1, 2, 3, 4, 0xEE, 0xEE, 0xEE, 0xEE}},
                                           CopyCase{"Exact", 6, {1, 2, 3, 4, 5, 6, 0xEE, 0xEE}},
                                           CopyCase{"Longer", 8, {1, 2, 3, 4, 5, 6, 0xEE, 0xEE}},
                                           CopyCase{"Nothing", 0, Bytes(8, 0xEE)}),
                         CaseLabel);

// Records {1,0}, {1,1}, {1,2}, {3,0} of the tag, and one record of a neighbouring tag on each side.
struct StepCase {
    const char* name;
    bool forward;
    EDataID from;
    bool found;
    EDataID expected;
};

class RecordStepTest : public EngineTestWithParam<StepCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FXSim_NewDocument("steps", 1, 1);
        for (const EDataID& id : {OtherId(1, 0), OtherId(1, 1), OtherId(1, 2), OtherId(3, 0)}) {
            ASSERT_TRUE(Save(kPlainTag, id, {1}));
        }
        // Records just below and above the tag check that a step never crosses into another tag.
        ASSERT_TRUE(Save(kPlainTag - 1, OtherId(0, 0), {2}));
        ASSERT_TRUE(Save(kPlainTag + 1, OtherId(9, 0), {3}));
    }
};

TEST_P(RecordStepTest, StepsStrictlyPastTheGivenIdWithinTheTag) {
    const StepCase& c = GetParam();
    EDataID id = c.from;
    const tbool found = c.forward ? FX_NextEData(kPlainTag, &id, nullptr, 0, kVersion)
                                  : FX_PreviousEData(kPlainTag, &id, nullptr, 0, kVersion);
    EXPECT_EQ(found != 0, c.found);
    // On failure the id must come back unchanged.
    EXPECT_EQ(WordsOf(id), WordsOf(c.found ? c.expected : c.from));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RecordStepTest,
    ::testing::Values(StepCase{"NextFromExisting", true, OtherId(1, 1), true, OtherId(1, 2)},
                      StepCase{"NextFromMissing", true, OtherId(2, 0), true, OtherId(3, 0)},
                      StepCase{"NextFromMissingInci", true, OtherId(1, 7), true, OtherId(3, 0)},
                      StepCase{"NextPastLastStaysInTag", true, OtherId(3, 0), false, {}},
                      StepCase{"PreviousFromMissing", false, OtherId(2, 0), true, OtherId(1, 2)},
                      StepCase{"PreviousFromLastInciMarker", false, OtherId(1, 32767), true, OtherId(1, 2)},
                      StepCase{"PreviousFromLaterNumberMarker", false, OtherId(2, 32767), true,
                               OtherId(1, 2)},
                      StepCase{"PreviousFromEndGivesLast", false, OtherId(0xFFFF, 0), true, OtherId(3, 0)},
                      StepCase{"PreviousBeforeFirstStaysInTag", false, OtherId(1, 0), false, {}}),
    CaseLabel);

TEST_F(RecordCallsTest, StepWithBufferCopiesTheRecordFound) {
    ASSERT_TRUE(Save(kPlainTag, OtherId(4, 0), {4, 4}));
    ASSERT_TRUE(Save(kPlainTag, OtherId(5, 0), {5, 5}));
    EDataID id = OtherId(4, 0);
    Bytes buffer(2);
    // The buffer receives the record the step lands on, and stepping back from there returns the
    // first record.
    ASSERT_NE(FX_NextEData(kPlainTag, &id, buffer.data(), 2, kVersion), 0);
    EXPECT_EQ(buffer, (Bytes{5, 5}));
    ASSERT_NE(FX_PreviousEData(kPlainTag, &id, buffer.data(), 2, kVersion), 0);
    EXPECT_EQ(buffer, (Bytes{4, 4}));
}

TEST_F(RecordCallsTest, SaveOverwritesAndTakesTheNewSize) {
    ASSERT_TRUE(Save(kPlainTag, OtherId(1, 0), {1, 2, 3, 4}));
    // The second save replaces 4 bytes with 2, and a load returns only those 2.
    ASSERT_TRUE(Save(kPlainTag, OtherId(1, 0), {9, 8}));
    EXPECT_EQ(Load(kPlainTag, OtherId(1, 0)), (Bytes{9, 8}));
}

TEST_F(RecordCallsTest, SaveCreatesExactlyAtTheIdWithoutShifting) {
    ASSERT_TRUE(Save(kPlainTag, OtherId(5, 0), {1}));
    ASSERT_TRUE(Save(kPlainTag, OtherId(5, 1), {2}));
    ASSERT_TRUE(Save(kPlainTag, OtherId(5, 4), {3}));
    ASSERT_TRUE(Save(kPlainTag, OtherId(5, 0), {4}));
    // ListTag with 2 words per id pairs each id with its first byte. The gap at incis 2 and 3
    // stays, and the resave at inci 0 replaces 1 with 4 in place.
    EXPECT_EQ(ListTag(kPlainTag, 2),
              (std::vector<std::pair<Words, std::uint8_t>>{{{5, 0}, 4}, {{5, 1}, 2}, {{5, 4}, 3}}));
}

TEST_F(RecordCallsTest, SaveWithInciMinusOneAppendsAndWritesTheIdBack) {
    ASSERT_TRUE(Save(kPlainTag, OtherId(4, 0), {1}));
    ASSERT_TRUE(Save(kPlainTag, OtherId(4, 1), {2}));
    const Bytes record{3};
    // Inci -1 makes FX_SaveEData append after the highest inci of number 4 and write the chosen id
    // back.
    EDataID id = OtherId(4, -1);
    ASSERT_NE(FX_SaveEData(kPlainTag, &id, record.data(), 1, kVersion), 0);
    EXPECT_EQ(WordsOf(id), WordsOf(OtherId(4, 2)));
    // A number with no records yet gets inci 0.
    id = OtherId(7, -1);
    ASSERT_NE(FX_SaveEData(kPlainTag, &id, record.data(), 1, kVersion), 0);
    EXPECT_EQ(WordsOf(id), WordsOf(OtherId(7, 0)));
    EXPECT_EQ(Load(kPlainTag, OtherId(4, 2)), record);
}

TEST_F(RecordCallsTest, SaveOfASizeWithoutBufferIsRefused) {
    const std::string before = FXSim_DumpDocument(FX_GetCurrentViriziDocument(kVersion));
    EDataID id = OtherId(1, 0);
    // A size of 4 with no buffer is refused: the save fails, the dump is unchanged, and one
    // protocol log line is written.
    EXPECT_EQ(FX_SaveEData(kPlainTag, &id, nullptr, 4, kVersion), 0);
    EXPECT_EQ(FXSim_DumpDocument(FX_GetCurrentViriziDocument(kVersion)), before);
    EXPECT_EQ(FXSim_LogCount("protocol"), 1u);
}

TEST_F(RecordCallsTest, RecordsBelongToTheCurrentDocument) {
    ASSERT_TRUE(Save(kPlainTag, OtherId(1, 0), {1}));
    // The new document becomes current, so the record saved in the first document is not found.
    FXSim_NewDocument("other", 1, 1);
    EXPECT_FALSE(Exists(kPlainTag, OtherId(1, 0)));
}

TEST_F(RecordCallsTest, NoDocumentAnswersNothing) {
    // After FXSim_Reset no document is current, so load, step and save all fail.
    FXSim_Reset();
    EDataID id = OtherId(1, 0);
    ufourbyte size = 0;
    EXPECT_EQ(FX_LoadEData(EDTMeasureSpec2005_TAG, &id, nullptr, &size, kVersion), 0);
    EXPECT_EQ(FX_NextEData(EDTMeasureSpec2005_TAG, &id, nullptr, 0, kVersion), 0);
    EXPECT_FALSE(Save(kPlainTag, id, {1}));
}

}  // namespace
