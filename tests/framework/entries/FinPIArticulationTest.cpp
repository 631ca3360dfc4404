#include <gtest/gtest.h>

#include "ArticulationRecords.h"
#include "DetailsTest.h"
#include "FinPIArticulation.h"
#include "FinPISecondaryBeamBreak.h"

namespace {

class FinPIArticulationTest : public DetailsTest {
protected:
    void SetUp() override {
        DetailsTest::SetUp();
        SetFrame(1, 1, 0, {Note(1024)});
        Load();
    }
    FinPIArticulation Made(const EDTArticulation& record) const {
        FinPIArticulation articulation(At(0), -1);
        static_cast<EDTArticulation&>(articulation) = record;
        return articulation;
    }
};

TEST_F(FinPIArticulationTest, ArticulationsAreTheSameWhenTheyNameOneDefinition) {
    const FinPIArticulation accent = Made(ArticulationOf(3, 10));
    EXPECT_TRUE(accent.IsSame(Made(ArticulationOf(3, -4))));
    EXPECT_FALSE(accent.IsSame(Made(ArticulationOf(4, 10))));
    EXPECT_TRUE(Made(ArticulationOf(0, 5)).IsEmpty());
    EXPECT_FALSE(accent.IsEmpty());
}

TEST_F(FinPIArticulationTest, ACopyTakesTheWholeRecordOrKeepsItsOwnDefinition) {
    const FinPIArticulation source = Made(ArticulationOf(3, 10));
    FinPIArticulation target = Made(ArticulationOf(7, 0));
    ASSERT_TRUE(target.CopyAttributes(source, 1));
    EXPECT_EQ(target.definition, 7);
    EXPECT_EQ(target.words2[0], 10);
    ASSERT_TRUE(target.CopyAttributes(source, 0));
    EXPECT_EQ(target.definition, 3);
}

TEST_F(FinPIArticulationTest, AnotherKindIsRefused) {
    FinPIArticulation articulation = Made(ArticulationOf(3, 10));
    const FinPISecondaryBeamBreak other(At(0), -1);
    EXPECT_FALSE(articulation.IsSame(other));
    EXPECT_EQ(PendingText(), "dynamic_cast failed.");
    ClearPending();
    EXPECT_FALSE(articulation.CopyAttributes(other, 0));
    EXPECT_EQ(PendingText(), "dynamic_cast failed.");
    EXPECT_EQ(articulation.definition, 3);
}

}  // namespace
