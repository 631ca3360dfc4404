// What the document walk asks about every staff of every measure: the same answers as the host's, kept
// only while nothing the plug-in does can have changed them.
#include <gtest/gtest.h>

#include "FXBinding.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "FinPIInstrumentUsed.h"
#include "FinPIStaffSystem.h"
#include "FinPIUtil.h"
#include "FinPIWalkAnswers.h"
#include "FrameworkTest.h"
#include "ScoreBuilder.h"

namespace {

constexpr short kClefRecord = 13;

class FinPIWalkAnswersTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        ScoreBuilder(3, 12).build();
    }
};

TEST_F(FinPIWalkAnswersTest, AnswersAsTheHostDoesForEverySlotStaffAndLayer) {
    FXSim_SetShowLayer(2, 0);
    FinPIWalkAnswers answers;
    for (int round = 0; round < 2; ++round) {
        for (short slot = -1; slot <= 5; ++slot) {
            EXPECT_EQ(answers.SlotToInst(slot, 0), FXBinding::SlotToInst(slot, 0)) << "slot " << slot;
        }
        for (const twobyte measure : {1, 6, 12}) {
            const FinPIStaffSystem system(measure, 0, 1);
            for (twobyte staff = 0; staff <= 4; ++staff) {
                EXPECT_EQ(answers.SlotInSystem(system, staff), system.Inst2Slot(staff))
                    << "measure " << measure << " staff " << staff;
            }
        }
        for (short layer = -1; layer <= FXBinding::GetMaxLayers(); ++layer) {
            EXPECT_EQ(answers.ShowsLayer(layer), FXBinding::GetShowLayer(layer) != 0) << "layer " << layer;
        }
    }
}

// The host's shown layers change here behind the plug-in's back, which a real host never does while a
// plug-in runs: the kept answer stands until the plug-in writes, then the host is asked again.
TEST_F(FinPIWalkAnswersTest, AWriteOfThePlugInMakesItAskTheHostAgain) {
    FinPIWalkAnswers answers;
    ASSERT_TRUE(answers.ShowsLayer(1));
    FXSim_SetShowLayer(1, 0);
    EXPECT_TRUE(answers.ShowsLayer(1));
    // The clef preferences, written back unchanged.
    decltype(EDTOther12::words) words{};
    ASSERT_GT(FinPIUtil::QLFX_MiscPrefDataIO(FinPIUtil::IO_LOAD, kClefRecord, words, sizeof words), 0);
    ASSERT_GT(FinPIUtil::QLFX_MiscPrefDataIO(FinPIUtil::IO_SAVE, kClefRecord, words, sizeof words), 0);
    EXPECT_FALSE(answers.ShowsLayer(1));
}

// The hooks of a walk save frames: that keeps the answers, as no frame holds them. A write of a system's
// staff list drops them: the system then leaves a staff out.
TEST_F(FinPIWalkAnswersTest, FrameWritesKeepTheAnswersAStaffListWriteDropsThem) {
    EXENTRY entry{};
    entry.duration = 4096;
    ASSERT_NE(FXSim_SetFrame(FXBinding::GetCurrentViriziDocument(), 1, 1, 0, &entry, 1), 0);
    FinPIWalkAnswers answers;
    const FinPIStaffSystem system(1, 0, 1);
    ASSERT_EQ(answers.SlotInSystem(system, 2), 2);
    ASSERT_TRUE(answers.ShowsLayer(1));
    FXSim_SetShowLayer(1, 0);
    EXTGF2005a* frame = FXBinding::LoadTGF(0, 1, 1, 0, 1);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(FXBinding::SaveTGF(frame), 0);
    FXBinding::FreeTGF(frame);
    EXPECT_TRUE(answers.ShowsLayer(1));
    // Slot 2 of the system's list shows the third staff instead of the second.
    FinPIInstrumentUsed row(system.IUList(), 2, 1);
    ASSERT_TRUE(row.IsLoaded());
    row.SetToValues(3, row.distance);
    ASSERT_NE(row.Save(), 0);
    ASSERT_EQ(system.Inst2Slot(2), 0);
    EXPECT_EQ(answers.SlotInSystem(system, 2), 0);
    EXPECT_FALSE(answers.ShowsLayer(1));
}

}  // namespace
