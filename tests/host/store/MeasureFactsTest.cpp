/*
 * Checks how the engine reports measure durations and key signatures for a simulated document with
 * three staves and four measures. SetUp gives measure 2 a 3 x 1024 measure record through
 * FX_SaveEData. It then gives staff 2 its own 5 x 512 signature in that measure, so the tests can
 * tell a measure's time apart from a staff's. Values are read back with FX_GetMeasureDuration and
 * FX_GetKeySig, while the FXSim_ calls set facts, dump, edit and close the document. One test
 * opens an edit session and cancels it, to show that both keys and staff signatures are restored.
 */
#include <ostream>
#include <string>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXRecords.h"
#include "RecordTestHelpers.h"

namespace {

using case_names::PrintTo;

// Every test starts from the same document: measure 2 lasts 3 x 1024 = 3072 EDU by its measure
// record, and staff 2 overrides that with 5 x 512 = 2560.
class MeasureFactsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        document = FXSim_NewDocument("facts", 3, 4);
        EDTMeasureSpec2005 threeFour{};
        threeFour.beats = 3;
        threeFour.beatLength = 1024;
        // OtherId(2, 0) addresses measure 2's record. The save goes to the current document, which
        // is the one FXSim_NewDocument just made.
        EDataID id = OtherId(2, 0);
        ASSERT_NE(FX_SaveEData(EDTMeasureSpec2005_TAG, &id, &threeFour, sizeof threeFour,
                               EDTMeasureSpec2005_VERSION),
                  0);
        // A fatal ASSERT in SetUp stops the test before its body runs if the simulator refuses the
        // staff signature.
        ASSERT_NE(FXSim_SetStaffTimeSig(document, 2, 2, 5, 512), 0);
    }
    // Handle that FXSim_ calls take; the FX_ calls act on whichever document is current instead.
    utwobyte document = 0;
};

// One expected FX_GetMeasureDuration result. Staff 0 asks for the measure's own time, and 0 is
// expected where no such measure exists.
struct DurationCase {
    const char* name;
    twobyte staff;
    twobyte measure;
    TimeEdu32 duration;
};

class MeasureDurationTest : public MeasureFactsTest, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(MeasureDurationTest, StaffWithItsOwnTimeSignatureGivesItsOwnDuration) {
    const DurationCase& c = GetParam();
    EXPECT_EQ(FX_GetMeasureDuration(c.staff, c.measure, kVersion), c.duration);
}

// Staff 1 has no signature of its own, so it follows measure 2's 3072. Measure 1 keeps the new
// document's 4096. Measure 5 lies past the four measures and measure 0 is not a measure, so both
// give 0.
INSTANTIATE_TEST_SUITE_P(Durations, MeasureDurationTest,
                         ::testing::Values(DurationCase{"MeasureItself", 0, 2, 3072},
                                           DurationCase{"StaffOfItsOwn", 2, 2, 2560},
                                           DurationCase{"OtherStaffFollowsTheMeasure", 1, 2, 3072},
                                           DurationCase{"OtherMeasureOfThatStaff", 2, 1, 4096},
                                           DurationCase{"MeasureThatDoesNotExist", 2, 5, 0},
                                           DurationCase{"MeasureZero", 0, 0, 0}),
                         CaseLabel);

TEST_F(MeasureFactsTest, StaffDurationIsBeatsTimesItsBeatLength) {
    // 7 beats x 256 = 1792.
    ASSERT_NE(FXSim_SetStaffTimeSig(document, 3, 1, 7, 256), 0);
    EXPECT_EQ(FX_GetMeasureDuration(3, 1, kVersion), 1792);
    // Zero beats with zero length removes the staff's own signature, so the staff falls back to
    // measure 1's 4096 instead of giving 0.
    ASSERT_NE(FXSim_SetStaffTimeSig(document, 3, 1, 0, 0), 0);
    EXPECT_EQ(FX_GetMeasureDuration(3, 1, kVersion), 4096);
}

TEST_F(MeasureFactsTest, InvalidTimeSignaturesAreRefused) {
    // A zero beat count or a zero beat length on its own is refused, unlike the both-zero clearing
    // call in the test above.
    EXPECT_EQ(FXSim_SetStaffTimeSig(document, 1, 1, 0, 512), 0);
    EXPECT_EQ(FXSim_SetStaffTimeSig(document, 1, 1, 3, 0), 0);
    // Staff 0 stands for the measure itself in FX_GetMeasureDuration, but it cannot be set through
    // the staff call.
    EXPECT_EQ(FXSim_SetStaffTimeSig(document, 0, 1, 3, 1024), 0);
    // A staff or measure the document lacks, which no score file could carry.
    EXPECT_EQ(FXSim_SetStaffTimeSig(document, 4, 1, 3, 1024), 0);
    EXPECT_EQ(FXSim_SetStaffTimeSig(document, 1, 5, 3, 1024), 0);
    // 60000 is a handle that no open document has.
    EXPECT_EQ(FXSim_SetStaffTimeSig(60000, 1, 1, 3, 1024), 0);
    // A measure longer than a TimeEdu32 holds; the longest that fits is taken.
    EXPECT_EQ(FXSim_SetStaffTimeSig(document, 1, 1, 65535, 65535), 0);
    // 65535 x 65535 = 4294836225, so the call was refused and measure 1 stays at 4096.
    EXPECT_EQ(FX_GetMeasureDuration(1, 1, kVersion), 4096);
    // 32767 x 65535 = 2147385345 is accepted and read back exactly.
    ASSERT_NE(FXSim_SetStaffTimeSig(document, 1, 1, 32767, 65535), 0);
    EXPECT_EQ(FX_GetMeasureDuration(1, 1, kVersion), 32767 * 65535);
}

// A plug-in's measure record whose beats times beat length do not fit in a TimeEdu32 is refused as a
// protocol fault; the measure keeps its time.
TEST_F(MeasureFactsTest, AMeasureRecordTooLongForADurationIsRefused) {
    EDTMeasureSpec2005 huge{};
    huge.beats = 65535;
    huge.beatLength = 65535;
    EDataID id = OtherId(2, 0);
    // The same 65535 x 65535 product makes FX_SaveEData return 0 and write exactly one protocol
    // log line that names both numbers.
    EXPECT_EQ(FX_SaveEData(EDTMeasureSpec2005_TAG, &id, &huge, sizeof huge, EDTMeasureSpec2005_VERSION), 0);
    ASSERT_EQ(FXSim_LogCount("protocol"), 1u);
    EXPECT_NE(std::string(FXSim_LogLine("protocol", 0)).find("refused 65535 beats of 65535 EDU"),
              std::string::npos)
        << FXSim_LogLine("protocol", 0);
    // Measure 2 still reads the 3072 that SetUp gave it.
    EXPECT_EQ(FX_GetMeasureDuration(0, 2, kVersion), 3072);
}

TEST_F(MeasureFactsTest, KeysAreCMajorUntilSet) {
    // A new document answers 0 wherever no key was set.
    EXPECT_EQ(FX_GetKeySig(1, 1, 0, 0), 0);
    ASSERT_NE(FXSim_SetKeySig(document, 3, 0x0102), 0);
    ASSERT_NE(FXSim_SetKeySig(document, 4, static_cast<twobyte>(0x00FD)), 0);
    // Each key comes back exactly as it was set, including 0x00FD, which goes through a twobyte
    // cast.
    EXPECT_EQ(FX_GetKeySig(3, 1, 0, 0), 0x0102);
    EXPECT_EQ(FX_GetKeySig(4, 2, 0, 0), 0x00FD);
    EXPECT_EQ(FX_GetKeySig(2, 1, 0, 0), 0);
}

TEST_F(MeasureFactsTest, WrittenKeyOfAStaffIsTheConcertKey) {
    ASSERT_NE(FXSim_SetKeySig(document, 1, 2), 0);
    // Passing 1 as the third argument must give the same answer as passing 0.
    EXPECT_EQ(FX_GetKeySig(1, 2, 1, 0), FX_GetKeySig(1, 2, 0, 0));
}

TEST_F(MeasureFactsTest, InvalidKeysAreRefused) {
    EXPECT_EQ(FXSim_SetKeySig(document, 1, 8), 0);
    // 8 and 0x00F8 are refused while 2 and 0x00FD are accepted; a high byte of 2 is refused while
    // 1 is accepted.
    EXPECT_EQ(FXSim_SetKeySig(document, 1, static_cast<twobyte>(0x00F8)), 0);
    EXPECT_EQ(FXSim_SetKeySig(document, 1, 0x0201), 0);
    EXPECT_EQ(FXSim_SetKeySig(document, 0, 1), 0);
    // None of the refused calls changed the 0 that a new document reports.
    EXPECT_EQ(FX_GetKeySig(1, 1, 0, 0), 0);
}

TEST_F(MeasureFactsTest, FactsAreInTheDumpAndRestoredByCancel) {
    ASSERT_NE(FXSim_SetKeySig(document, 3, 0x01FE), 0);
    const std::string before = FXSim_DumpDocument(document);
    // The dump shows 0x01FE as "-2 minor" and the staff signature from SetUp as "time 2 2: 5 x
    // 512".
    EXPECT_NE(before.find("key 3: -2 minor\n"), std::string::npos);
    EXPECT_NE(before.find("time 2 2: 5 x 512\n"), std::string::npos);
    // Only changes made after the edit starts are undone by FX_CancelFinaleEdit.
    ASSERT_NE(FX_StartFinaleEdit("facts", kVersion), 0);
    ASSERT_NE(FXSim_SetKeySig(document, 3, 1), 0);
    ASSERT_NE(FXSim_SetStaffTimeSig(document, 2, 2, 0, 0), 0);
    EXPECT_NE(FXSim_DumpDocument(document), before);
    FX_CancelFinaleEdit(kVersion);
    // Cancelling restores both the key and the staff signature that was cleared, so the dump
    // string matches exactly.
    EXPECT_EQ(FXSim_DumpDocument(document), before);
    EXPECT_EQ(FX_GetKeySig(3, 1, 0, 0), 0x01FE);
}

TEST_F(MeasureFactsTest, NoDocumentGivesNothing) {
    // With its only document closed, the FX_ calls find no current document and answer 0.
    ASSERT_NE(FXSim_CloseDocument(document), 0);
    EXPECT_EQ(FX_GetMeasureDuration(0, 1, kVersion), 0);
    EXPECT_EQ(FX_GetKeySig(1, 1, 0, 0), 0);
}

}  // namespace
