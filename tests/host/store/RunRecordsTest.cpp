// Records kept as runs of 12-byte records of another tag: the whole record and its run are one datum,
// read, stepped, written and deleted through either tag.
#include <gtest/gtest.h>

#include <numeric>

#include "CaseNames.h"
#include "EngineTest.h"
#include "RecordTestHelpers.h"

namespace {

using case_names::PrintTo;

// One tag whose whole record is stored as a run of `records` 12-byte records of `host`, under the
// same first number at incis 0 to records-1.
struct RunLinkCase {
    const char* name;
    EXTAG tag;
    EXTAG host;
    std::size_t records;
};

class RunLinkRecordsTest : public EngineTestWithParam<RunLinkCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FXSim_NewDocument("runs", 1, 1);
    }
    // Bytes first, first+1, and so on, wrapping past 255; for example, Counting(12, 200) gives 200
    // to 211.
    static Bytes Counting(std::size_t size, std::uint8_t first) {
        Bytes bytes(size);
        std::iota(bytes.begin(), bytes.end(), first);
        return bytes;
    }
    // The record-th 12-byte piece, such as bytes 12 to 23 for record 1, which is the host record
    // at inci 1.
    static Bytes Slice(const Bytes& bytes, std::size_t record) {
        return Bytes(bytes.begin() + static_cast<long>(record * 12),
                     bytes.begin() + static_cast<long>(record * 12 + 12));
    }
};

TEST_P(RunLinkRecordsTest, WholeRecordIsItsRun) {
    const RunLinkCase& c = GetParam();
    const Bytes whole = Counting(c.records * 12, 1);
    ASSERT_TRUE(Save(c.tag, OtherId(5, 0), whole));
    for (std::size_t record = 0; record < c.records; ++record) {
        EXPECT_EQ(Load(c.host, OtherId(5, static_cast<twobyte>(record))), Slice(whole, record)) << record;
    }
    // The run ends at inci records-1, and no host record follows it.
    EXPECT_FALSE(Exists(c.host, OtherId(5, static_cast<twobyte>(c.records))));
    EXPECT_EQ(Load(c.tag, OtherId(5, 0)), whole);

    // A record of the run written on its own is part of the whole one.
    const Bytes last = Counting(12, 200);
    // Writes only the run's last host record, which must show up as the final 12 bytes of the
    // whole record.
    ASSERT_TRUE(Save(c.host, OtherId(5, static_cast<twobyte>(c.records - 1)), last));
    Bytes expected = whole;
    std::copy(last.begin(), last.end(), expected.end() - 12);
    EXPECT_EQ(Load(c.tag, OtherId(5, 0)), expected);
}

TEST_P(RunLinkRecordsTest, RunWithoutItsFirstRecordIsNoRecord) {
    const RunLinkCase& c = GetParam();
    // Only inci 1 is saved, so the run has no first record and the whole record does not exist.
    ASSERT_TRUE(Save(c.host, OtherId(3, 1), Counting(12, 1)));
    EXPECT_FALSE(Exists(c.tag, OtherId(3, 0)));
    // A shorter run reads as zeros past its end.
    ASSERT_TRUE(Save(c.host, OtherId(4, 0), Counting(12, 1)));
    // The whole record is zero-filled, with just its first 12 bytes taken from the one host
    // record.
    Bytes expected(c.records * 12);
    std::copy_n(Counting(12, 1).begin(), 12, expected.begin());
    EXPECT_EQ(Load(c.tag, OtherId(4, 0)), expected);
}

TEST_P(RunLinkRecordsTest, StepsFromRunToRun) {
    const RunLinkCase& c = GetParam();
    ASSERT_TRUE(Save(c.tag, OtherId(3, 0), Counting(c.records * 12, 1)));
    ASSERT_TRUE(Save(c.tag, OtherId(7, 0), Counting(c.records * 12, 2)));
    EDataID id = OtherId(0, 0);
    Bytes buffer(c.records * 12);
    // Stepping from number 0 finds run 3 and fills the buffer with the whole run as one record.
    ASSERT_TRUE(FX_NextEData(c.tag, &id, buffer.data(), static_cast<ufourbyte>(buffer.size()), kVersion));
    EXPECT_EQ(id.other.cmper1, 3);
    EXPECT_EQ(buffer, Counting(c.records * 12, 1));
    ASSERT_TRUE(FX_NextEData(c.tag, &id, buffer.data(), static_cast<ufourbyte>(buffer.size()), kVersion));
    EXPECT_EQ(id.other.cmper1, 7);
    // Past the last run the step fails and leaves id at 7; a null buffer with size 0 is enough for
    // stepping.
    EXPECT_FALSE(FX_NextEData(c.tag, &id, nullptr, 0, kVersion));
    EXPECT_EQ(id.other.cmper1, 7);
    // Backward steps start from 0xFFFF and visit 7, then 3, then fail.
    id = OtherId(0xFFFF, 0);
    ASSERT_TRUE(FX_PreviousEData(c.tag, &id, nullptr, 0, kVersion));
    EXPECT_EQ(id.other.cmper1, 7);
    ASSERT_TRUE(FX_PreviousEData(c.tag, &id, nullptr, 0, kVersion));
    EXPECT_EQ(id.other.cmper1, 3);
    EXPECT_FALSE(FX_PreviousEData(c.tag, &id, nullptr, 0, kVersion));
}

TEST_P(RunLinkRecordsTest, CreatedAfterTheLastAndDeletedWhole) {
    const RunLinkCase& c = GetParam();
    ASSERT_TRUE(Save(c.tag, OtherId(6, 0), Counting(c.records * 12, 1)));
    EDataID id = OtherId(0xFFFF, 0);
    const Bytes whole = Counting(c.records * 12, 9);
    // A fresh number is one past the highest existing run: 6 gives 7.
    ASSERT_TRUE(FX_CreateEData(c.tag, &id, whole.data(), static_cast<ufourbyte>(whole.size()), kVersion));
    EXPECT_EQ(id.other.cmper1, 7);
    EXPECT_EQ(Load(c.host, OtherId(7, 0)), Slice(whole, 0));
    // Creating over an existing run is refused.
    EDataID taken = OtherId(6, 0);
    EXPECT_FALSE(FX_CreateEData(c.tag, &taken, whole.data(), static_cast<ufourbyte>(whole.size()), kVersion));

    EDataID gone = OtherId(6, 0);
    // Deleting the whole record removes every host record of its run, leaves run 7 in place, and a
    // second delete of the same id fails.
    ASSERT_TRUE(FX_DeleteEData(c.tag, &gone, kVersion));
    for (std::size_t record = 0; record < c.records; ++record) {
        EXPECT_FALSE(Exists(c.host, OtherId(6, static_cast<twobyte>(record))));
    }
    EXPECT_TRUE(Exists(c.tag, OtherId(7, 0)));
    EXPECT_FALSE(FX_DeleteEData(c.tag, &gone, kVersion));
}

// A whole record longer than its run holds is refused.
TEST_P(RunLinkRecordsTest, LongerRecordIsRefused) {
    const RunLinkCase& c = GetParam();
    // One byte more than records*12 fails, and not even the run's first host record is written.
    EXPECT_FALSE(Save(c.tag, OtherId(2, 0), Counting(c.records * 12 + 1, 1)));
    EXPECT_FALSE(Exists(c.host, OtherId(2, 0)));
}

// The Oc run holds 2 records (24 bytes), and the FN run holds 9 (108 bytes).
INSTANTIATE_TEST_SUITE_P(Tags, RunLinkRecordsTest,
                         ::testing::Values(RunLinkCase{"Oc", 'O\002oc', 'otoc', 2},
                                           RunLinkCase{"FN", 'SOFN', 'otFN', 9}),
                         CaseLabel);

}  // namespace
