/*
 * Exercises FX_CreateEData and FX_DeleteEData on a fresh simulated document. Each parameterised
 * case saves some records under one tag, then creates or deletes one record. It then compares the
 * tag's full listing of ids and first bytes with an expected listing. The create cases cover how a
 * fresh number is chosen when a word of the request is 0xFFFF, how an inci of -1 appends, and how
 * creating at a taken id shifts later incis up. The delete cases check that later incis move down.
 * The edge tests compare FXSim_DumpDocument before and after, to show that a refused create, or a
 * create followed by its delete, leaves the document exactly as it was.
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

using Listing = std::vector<std::pair<Words, std::uint8_t>>;

// Differs from every marker the cases give to saved records, so the listing shows which entry is
// the created one.
constexpr std::uint8_t kNew = 0xAA;

// Existing records get markers 1, 2, ... in the order given; the created one gets kNew.
struct CreateCase {
    const char* name;
    EXTAG tag;
    // Count of meaningful id words for this tag: 2 for the other form, 3 for detail and entry
    // forms.
    int words;
    std::vector<EDataID> existing;
    // Id handed to FX_CreateEData; a word of 0xFFFF asks for a fresh number, so with 3 and 7 taken
    // the request {0xFFFF, 0} becomes {8, 0}.
    EDataID request;
    Words assigned;
    // Every record of the tag after the create, as its first `words` id words paired with its
    // record's first byte.
    Listing after;
};

class RecordCreateTest : public EngineTestWithParam<CreateCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Each case starts from a new document, so records from earlier cases never affect the
        // numbers chosen.
        FXSim_NewDocument("create", 1, 1);
    }
};

TEST_P(RecordCreateTest, AssignsTheIdAndMakesRoom) {
    const CreateCase& c = GetParam();
    std::uint8_t marker = 1;
    for (const EDataID& id : c.existing) {
        // Saved in order, so the n-th existing id carries marker n.
        ASSERT_TRUE(Save(c.tag, id, {marker++}));
    }
    EDataID id = c.request;
    // The create writes the single byte kNew and rewrites id in place with the id it actually
    // used.
    ASSERT_NE(FX_CreateEData(c.tag, &id, &kNew, 1, kVersion), 0);
    Words assigned{};
    // Only the meaningful words are copied; the rest of the zero-initialised Words stays zero to
    // match the brace-initialised expectation.
    std::copy_n(WordsOf(id).begin(), c.words, assigned.begin());
    EXPECT_EQ(assigned, c.assigned);
    EXPECT_EQ(ListTag(c.tag, c.words), c.after);
}

// In ExistingInciIsInsertedBefore, creating at {4,1} moves {4,1} and {4,2} up to {4,2} and {4,3},
// while {5,0} keeps its place. In FreshNumberSkipsDocumentRecords the record at 0xFFFE is passed
// over, so the fresh number is 3. EntryInsertShifts splits entry 70000 into low word 4464 and high
// word 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordCreateTest,
    ::testing::Values(
        CreateCase{"FreshNumberStartsAtOne", 'zzTT', 2, {}, OtherId(0xFFFF, 0), {1, 0}, {{{1, 0}, kNew}}},
        CreateCase{"FreshNumberIsHighestPlusOne",
                   'zzTT',
                   2,
                   {OtherId(3, 0), OtherId(7, 2)},
                   OtherId(0xFFFF, 0),
                   {8, 0},
                   {{{3, 0}, 1}, {{7, 2}, 2}, {{8, 0}, kNew}}},
        CreateCase{"FreshNumberSkipsDocumentRecords",
                   'ot13',
                   2,
                   {OtherId(2, 0), OtherId(0xFFFE, 0)},
                   OtherId(0xFFFF, 0),
                   {3, 0},
                   {{{2, 0}, 1}, {{3, 0}, kNew}, {{0xFFFE, 0}, 2}}},
        CreateCase{"InciMinusOneAppends",
                   'zzTT',
                   2,
                   {OtherId(4, 0), OtherId(4, 1), OtherId(5, 0)},
                   OtherId(4, -1),
                   {4, 2},
                   {{{4, 0}, 1}, {{4, 1}, 2}, {{4, 2}, kNew}, {{5, 0}, 3}}},
        CreateCase{"InciMinusOneStartsAtZero",
                   'zzTT',
                   2,
                   {OtherId(5, 0)},
                   OtherId(4, -1),
                   {4, 0},
                   {{{4, 0}, kNew}, {{5, 0}, 1}}},
        CreateCase{"ExistingInciIsInsertedBefore",
                   'zzTT',
                   2,
                   {OtherId(4, 0), OtherId(4, 1), OtherId(4, 2), OtherId(5, 0)},
                   OtherId(4, 1),
                   {4, 1},
                   {{{4, 0}, 1}, {{4, 1}, kNew}, {{4, 2}, 2}, {{4, 3}, 3}, {{5, 0}, 4}}},
        CreateCase{"MissingIdIsCreatedThere",
                   'zzTT',
                   2,
                   {OtherId(6, 0)},
                   OtherId(6, 3),
                   {6, 3},
                   {{{6, 0}, 1}, {{6, 3}, kNew}}},
        CreateCase{"DetailFreshSecondNumber",
                   EDTMeasureText_TAG,
                   3,
                   {DetailId(1, 1, 0), DetailId(1, 4, 0), DetailId(2, 9, 0)},
                   DetailId(1, 0xFFFF, 0),
                   {1, 5, 0},
                   {{{1, 1, 0}, 1}, {{1, 4, 0}, 2}, {{1, 5, 0}, kNew}, {{2, 9, 0}, 3}}},
        CreateCase{"DetailBothNumbersFresh",
                   EDTMeasureText_TAG,
                   3,
                   {DetailId(2, 9, 0)},
                   DetailId(0xFFFF, 0xFFFF, 0),
                   {3, 1, 0},
                   {{{2, 9, 0}, 1}, {{3, 1, 0}, kNew}}},
        CreateCase{"DetailInsertShiftsOnlyItsNumbers",
                   EDTMeasureText_TAG,
                   3,
                   {DetailId(1, 1, 0), DetailId(1, 1, 1), DetailId(1, 2, 0)},
                   DetailId(1, 1, 0),
                   {1, 1, 0},
                   {{{1, 1, 0}, kNew}, {{1, 1, 1}, 1}, {{1, 1, 2}, 2}, {{1, 2, 0}, 3}}},
        CreateCase{"EntryInsertShifts",
                   EDTArticulation_TAG,
                   3,
                   {EntryId(70000, 0), EntryId(70001, 0)},
                   EntryId(70000, 0),
                   {70000 & 0xFFFF, 70000 >> 16, 0},
                   {{{70000 & 0xFFFF, 70000 >> 16, 0}, kNew},
                    {{70000 & 0xFFFF, 70000 >> 16, 1}, 1},
                    {{70001 & 0xFFFF, 70001 >> 16, 0}, 2}}}),
    CaseLabel);

class RecordEdgeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        document = FXSim_NewDocument("refusals", 1, 1);
    }
    // Handle of the new document, kept so tests can dump it before and after a call.
    utwobyte document = 0;
};

TEST_F(RecordEdgeTest, NoFreshNumberIsLeftAboveTheHighest) {
    // With 0xFFFD taken, the next fresh number would be 0xFFFE, and the create is expected to hand
    // out no number.
    ASSERT_TRUE(Save('zzTT', OtherId(0xFFFD, 0), {1}));
    const std::string before = FXSim_DumpDocument(document);
    EDataID id = OtherId(0xFFFF, 0);
    EXPECT_EQ(FX_CreateEData('zzTT', &id, &kNew, 1, kVersion), 0);
    // A refused create leaves the request id untouched, and the dump shows nothing was written.
    EXPECT_EQ(WordsOf(id), WordsOf(OtherId(0xFFFF, 0)));
    EXPECT_EQ(FXSim_DumpDocument(document), before);
}

TEST_F(RecordEdgeTest, ExistingPreferenceIsNotCreatedAgain) {
    ASSERT_TRUE(Save(EDTDistancePrefs_TAG, PrefsId(0), {1}));
    EDataID id = PrefsId(0);
    // Creating at a preference id that already exists fails instead of inserting, and the old byte
    // 1 survives.
    EXPECT_EQ(FX_CreateEData(EDTDistancePrefs_TAG, &id, &kNew, 1, kVersion), 0);
    EXPECT_EQ(Load(EDTDistancePrefs_TAG, PrefsId(0)), Bytes{1});
}

// Records {4,0} {4,1} {4,2} {5,0} with markers 1..4 (and the same under detail and entry forms).
struct DeleteCase {
    const char* name;
    EXTAG tag;
    int words;
    std::vector<EDataID> existing;
    // Id handed to FX_DeleteEData; records after it under the same numbers are expected to move
    // down.
    EDataID removed;
    Listing after;
};

class RecordDeleteTest : public EngineTestWithParam<DeleteCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FXSim_NewDocument("delete", 1, 1);
    }
};

TEST_P(RecordDeleteTest, MovesLaterIncisDown) {
    const DeleteCase& c = GetParam();
    // New documents hold layer preferences: the case's records are the tag's only ones.
    RemoveAll(c.tag);
    std::uint8_t marker = 1;
    for (const EDataID& id : c.existing) {
        ASSERT_TRUE(Save(c.tag, id, {marker++}));
    }
    EDataID id = c.removed;
    ASSERT_NE(FX_DeleteEData(c.tag, &id, kVersion), 0);
    EXPECT_EQ(ListTag(c.tag, c.words), c.after);
}

// In Other, deleting {4,1} moves {4,2}, marker 3, down to {4,1}, while {5,0} keeps marker 4. In
// Detail, {1,2,1} keeps its inci because only records sharing the deleted one's first two numbers
// shift. In Preference, the remaining record stays at 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordDeleteTest,
    ::testing::Values(
        DeleteCase{"Other",
                   'zzTT',
                   2,
                   {OtherId(4, 0), OtherId(4, 1), OtherId(4, 2), OtherId(5, 0)},
                   OtherId(4, 1),
                   {{{4, 0}, 1}, {{4, 1}, 3}, {{5, 0}, 4}}},
        DeleteCase{"OtherLastInci",
                   'zzTT',
                   2,
                   {OtherId(4, 0), OtherId(4, 1), OtherId(5, 0)},
                   OtherId(4, 1),
                   {{{4, 0}, 1}, {{5, 0}, 3}}},
        DeleteCase{"Detail",
                   EDTChord2010_TAG,
                   3,
                   {DetailId(1, 1, 0), DetailId(1, 1, 1), DetailId(1, 2, 1)},
                   DetailId(1, 1, 0),
                   {{{1, 1, 0}, 2}, {{1, 2, 1}, 3}}},
        DeleteCase{"Entry",
                   EDTStaffExpression_TAG,
                   3,
                   {EntryId(9, 0), EntryId(9, 1), EntryId(10, 0)},
                   EntryId(9, 0),
                   {{{9, 0, 0}, 2}, {{10, 0, 0}, 3}}},
        DeleteCase{"Preference", EDTLayerPrefs_TAG, 1, {PrefsId(0), PrefsId(1)}, PrefsId(0), {{{1}, 2}}}),
    CaseLabel);

TEST_F(RecordEdgeTest, DeleteOfMissingRecordFails) {
    EDataID id = OtherId(3, 0);
    // An id that was never saved cannot be deleted, and the call returns 0.
    EXPECT_EQ(FX_DeleteEData('zzTT', &id, kVersion), 0);
}

TEST_F(RecordEdgeTest, CreateThenDeleteLeavesTheDocumentAsItWas) {
    const std::string before = FXSim_DumpDocument(document);
    EDataID id = OtherId(0xFFFF, 0);
    // The delete uses the id the create returned, so the pair must restore the exact dump with no
    // leftover records.
    ASSERT_NE(FX_CreateEData('zzTT', &id, &kNew, 1, kVersion), 0);
    ASSERT_NE(FX_DeleteEData('zzTT', &id, kVersion), 0);
    EXPECT_EQ(FXSim_DumpDocument(document), before);
}

}  // namespace
