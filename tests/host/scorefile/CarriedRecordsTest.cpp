// Score files carry the document records that are kept as they are, and the records kept as runs of
// 12-byte records, whatever they hold: saved and opened again, the document is the same.
#include <gtest/gtest.h>

#include <numeric>

#include "EngineTest.h"
#include "FXSim.h"
#include "RecordTestHelpers.h"
#include "ScoreRoundTrip.h"

namespace {

using CarriedRecordsTest = EngineTest;

Bytes CarriedBytes(std::size_t size, std::uint8_t first) {
    Bytes bytes(size);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

TEST_F(CarriedRecordsTest, ChangedAndAddedRecordsComeBack) {
    const utwobyte document = FXSim_NewDocument("carried", 2, 2);
    ASSERT_TRUE(Save('O\01726', OtherId(kDocumentRecord, 0), CarriedBytes(180, 1)));
    ASSERT_TRUE(Save('ot80', OtherId(kDocumentRecord, 0), CarriedBytes(12, 7)));
    ASSERT_TRUE(Save('O\002oc', OtherId(3, 0), CarriedBytes(24, 9)));
    ASSERT_TRUE(Save('SOFN', OtherId(2, 0), CarriedBytes(108, 20)));
    ASSERT_TRUE(Save('O\004PL', OtherId(1, 0), CarriedBytes(48, 30)));
    ASSERT_TRUE(Save('otDA', OtherId(4, 0), CarriedBytes(12, 40)));
    ExpectScoreRoundTrips(document);

    const std::string path = ::testing::TempDir() + "/carried.json";
    ASSERT_TRUE(FXSim_SaveScore(document, path.c_str()));
    const utwobyte opened = FXSim_OpenScore(path.c_str());
    ASSERT_NE(opened, 0) << FXSim_LastError();
    ASSERT_NE(FX_SetCurrentViriziDocument(opened, kVersion), 0);
    EXPECT_EQ(Load('O\01726', OtherId(kDocumentRecord, 0)), CarriedBytes(180, 1));
    EXPECT_EQ(Load('O\002oc', OtherId(3, 0)), CarriedBytes(24, 9));
    const Bytes run = CarriedBytes(108, 20);
    EXPECT_EQ(Load('otFN', OtherId(2, 8)), Bytes(run.end() - 12, run.end()));
}

// A carried record deleted from a document stays deleted.
TEST_F(CarriedRecordsTest, DeletedRecordStaysDeleted) {
    const utwobyte document = FXSim_NewDocument("carried", 1, 1);
    EDataID id = OtherId(kDocumentRecord, 0);
    ASSERT_NE(FX_DeleteEData('ot04', &id, kVersion), 0);
    ExpectScoreRoundTrips(document);
}

}  // namespace
