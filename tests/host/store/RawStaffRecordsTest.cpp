/*
 * Checks the raw staff record, which the engine offers under two tags, as a view of the leading
 * bytes of the full EDTStaffSpec2012 staff record. Each test runs once per tag. Creating through
 * the raw tag creates the whole staff. Saving through it changes only the leading bytes, loading
 * it reports only the raw size, and deleting it removes the staff.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "EngineTest.h"
#include "FXFunctions.h"
#include "FXRecords.h"

namespace {

constexpr EXTAG kRawTag = 'O\006IS';
constexpr EXTAG kOldRawTag = 'O\003IS';

class RawStaffRecordsTest : public EngineTest, public ::testing::WithParamInterface<EXTAG> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FXSim_NewDocument("Raw", 2, 2);
    }

    static EDataID Id(CMPER staff) {
        EDataID id{};
        id.other.cmper1 = staff;
        return id;
    }

    // The size passed in is the whole struct, so the full staff record fits in the buffer.
    static bool LoadStaff(CMPER staff, EDTStaffSpec2012& spec) {
        EDataID id = Id(staff);
        ufourbyte size = sizeof spec;
        return FX_LoadEData(EDTStaffSpec2012_TAG, &id, &spec, &size, EDTStaffSpec2012_VERSION);
    }
};

TEST_P(RawStaffRecordsTest, CreatingTheRawRecordCreatesTheStaffWithTheRestZero) {
    EDTStaffRaw raw{};
    raw.lineCount = 5;
    raw.fullNameText = 7;
    // Staff 3 lies past the two staves the document holds.
    EDataID id = Id(3);
    ASSERT_TRUE(FX_CreateEData(GetParam(), &id, &raw, sizeof raw, EDTStaffRaw_VERSION));
    EDTStaffSpec2012 spec{};
    // Preset to non-zero, so the check below shows that the load overwrote it with 0.
    spec.word84 = 99;
    ASSERT_TRUE(LoadStaff(3, spec));
    EXPECT_EQ(spec.lineCount, 5);
    EXPECT_EQ(spec.fullNameText, 7);
    EXPECT_EQ(spec.word84, 0);
}

TEST_P(RawStaffRecordsTest, SavingTheRawRecordKeepsTheStaffsOtherBytes) {
    EDTStaffSpec2012 spec{};
    ASSERT_TRUE(LoadStaff(1, spec));
    spec.word84 = 4;
    spec.drumStaffRedirect[1] = 9;
    EDataID id = Id(1);
    ASSERT_TRUE(FX_SaveEData(EDTStaffSpec2012_TAG, &id, &spec, sizeof spec, EDTStaffSpec2012_VERSION));
    EDTStaffRaw raw{};
    ufourbyte size = sizeof(EDTStaffSpec2012);
    // A zeroed buffer as big as a full staff record, so any write past the raw size would show.
    std::array<std::uint8_t, sizeof(EDTStaffSpec2012)> buffer{};
    ASSERT_TRUE(FX_LoadEData(GetParam(), &id, buffer.data(), &size, EDTStaffRaw_VERSION));
    EXPECT_EQ(size, sizeof raw) << "the raw record is the staff's first bytes only";
    EXPECT_EQ(buffer[sizeof raw], 0) << "nothing is written past them";
    // raw was never loaded, so every raw field except middleLine is saved as zero; only the bytes
    // past the raw part are checked to survive.
    raw.middleLine = -4;
    ASSERT_TRUE(FX_SaveEData(GetParam(), &id, &raw, sizeof raw, EDTStaffRaw_VERSION));
    ASSERT_TRUE(LoadStaff(1, spec));
    EXPECT_EQ(spec.middleLine, -4);
    EXPECT_EQ(spec.word84, 4);
    EXPECT_EQ(spec.drumStaffRedirect[1], 9);
}

TEST_P(RawStaffRecordsTest, DeletingTheRawRecordDeletesTheStaff) {
    EDataID id = Id(2);
    ASSERT_TRUE(FX_DeleteEData(GetParam(), &id, EDTStaffRaw_VERSION));
    EDTStaffSpec2012 spec{};
    EXPECT_FALSE(LoadStaff(2, spec));
}

INSTANTIATE_TEST_SUITE_P(Tags, RawStaffRecordsTest, ::testing::Values(kRawTag, kOldRawTag),
                         [](const ::testing::TestParamInfo<EXTAG>& tag) {
                             // Names the two instances after their tag.
                             return tag.param == kRawTag ? std::string("Current") : std::string("Old");
                         });

}  // namespace
