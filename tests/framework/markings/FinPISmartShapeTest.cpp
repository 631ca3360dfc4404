/*
 * Checks how a measure-attached smart shape is recorded in the measures it spans. Each spanned
 * measure gets a record naming the shape and carries a flag, and inner measures also name a center
 * record. A commit that moves an end adds or drops records, while a commit that keeps both end
 * measures leaves them alone. Deleting a shape clears a measure's flag only when no other shape is
 * still recorded there, and a shape never assigned to measures cannot be taken out of them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SmartShapesTest.h"

namespace {

class FinPISmartShapeMeasuresTest : public SmartShapesTest {
protected:
    // A shape between two positions, in measures first to last.
    static CMPER MeasureShape(twobyte first, twobyte last) { return NewShape(11, first, 0, last, 1024, 0); }
};

TEST_F(FinPISmartShapeMeasuresTest, ANewShapeIsRecordedInEveryMeasureItSpans) {
    const CMPER shape = MeasureShape(3, 6);
    // Both the per-measure records and the measure flags cover all four measures from 3 to 6.
    EXPECT_EQ(MeasuresOf(shape, 1, 8), (std::vector<twobyte>{3, 4, 5, 6}));
    EXPECT_EQ(FlaggedMeasures(1, 8), (std::vector<twobyte>{3, 4, 5, 6}));
    // Inner measures name a center record that carries the shape's five words.
    std::vector<twobyte> centers;
    for (twobyte m = 3; m <= 6; ++m) {
        const auto records = MeasureRecords(static_cast<CMPER>(m));
        ASSERT_EQ(records.size(), 1u);
        const twobyte center = records[0].centerShapeNumber;
        // End measures 3 and 6 have center number 0 and are skipped, so only measures 4 and 5
        // reach the record checks.
        if (center == 0) {
            continue;
        }
        centers.push_back(m);
        EDTCenterShape record{};
        ASSERT_TRUE(Center(shape, static_cast<CMPER>(center), record));
        EXPECT_EQ(record.shapeWords[0], 10);
        EXPECT_EQ(record.shapeWords[4], 14);
    }
    EXPECT_EQ(centers, (std::vector<twobyte>{4, 5}));
}

TEST_F(FinPISmartShapeMeasuresTest, AShapeInOneMeasureHasNoCenter) {
    const CMPER shape = MeasureShape(2, 2);
    const auto records = MeasureRecords(2);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].shapeNumber, static_cast<twobyte>(shape));
    EXPECT_EQ(records[0].centerShapeNumber, 0);
    EDTCenterShape record{};
    EXPECT_FALSE(Center(shape, 1, record));
    EXPECT_EQ(FlaggedMeasures(1, 8), std::vector<twobyte>{2});
}

TEST_F(FinPISmartShapeMeasuresTest, ACommitThatKeepsTheMeasuresTouchesNoMeasureRecord) {
    const CMPER shape = MeasureShape(3, 5);
    const auto before = MeasureRecords(4);
    FinPISmartShape loaded(static_cast<utwobyte>(shape));
    ASSERT_TRUE(loaded.IsLoaded());
    EXPECT_EQ(loaded.AssignedStartMeasure(), 3);
    EXPECT_EQ(loaded.AssignedEndMeasure(), 5);
    // The type and right EDU change but both end measures stay 3 and 5, so measure 4's record must
    // keep its center number.
    loaded.shapeType = 12;
    loaded.rightValue = 512;
    ASSERT_TRUE(loaded.Commit());
    const auto after = MeasureRecords(4);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].centerShapeNumber, before[0].centerShapeNumber);
    EXPECT_EQ(Stored(shape).shapeType, 12);
}

TEST_F(FinPISmartShapeMeasuresTest, MovingAnEndToAnotherMeasureMovesTheRecords) {
    const CMPER shape = MeasureShape(3, 6);
    FinPISmartShape loaded(static_cast<utwobyte>(shape));
    // Moving the end from 6 to 8 adds records for 7 and 8 and turns measure 6 into an inner
    // measure with a center. Measure 8, as the new end, gets no center.
    loaded.rightMeasure = 8;
    ASSERT_TRUE(loaded.Commit());
    EXPECT_EQ(MeasuresOf(shape, 1, 8), (std::vector<twobyte>{3, 4, 5, 6, 7, 8}));
    EXPECT_NE(MeasureRecords(6)[0].centerShapeNumber, 0);
    EXPECT_EQ(MeasureRecords(8)[0].centerShapeNumber, 0);

    // The shape now spans 7 to 8 and has no inner measure. The records for 3 to 6 go, and no
    // center record survives anywhere from 1 to 8.
    loaded.leftMeasure = 7;
    ASSERT_TRUE(loaded.Commit());
    EXPECT_EQ(MeasuresOf(shape, 1, 8), (std::vector<twobyte>{7, 8}));
    EXPECT_EQ(FlaggedMeasures(1, 8), (std::vector<twobyte>{7, 8}));
    EDTCenterShape record{};
    for (CMPER center = 1; center <= 8; ++center) {
        EXPECT_FALSE(Center(shape, center, record)) << "center " << center;
    }
}

TEST_F(FinPISmartShapeMeasuresTest, AMeasureKeepsItsFlagWhileAnotherShapePassesThrough) {
    const CMPER first = MeasureShape(2, 4);
    const CMPER second = MeasureShape(4, 5);
    FinPISmartShape shape(static_cast<utwobyte>(first));
    // Measure 4 holds both shapes. After the first is deleted, measure 4 keeps its flag through
    // the second, while measures 2 and 3 lose theirs.
    ASSERT_TRUE(shape.Delete());
    EXPECT_EQ(MeasuresOf(first, 1, 8), std::vector<twobyte>{});
    EXPECT_EQ(MeasuresOf(second, 1, 8), (std::vector<twobyte>{4, 5}));
    EXPECT_EQ(FlaggedMeasures(1, 8), (std::vector<twobyte>{4, 5}));
}

TEST_F(FinPISmartShapeMeasuresTest, AShapeNeverAssignedCannotBeTakenOutOfMeasures) {
    FinPISmartShape shape(FinPISmartShape::kNoShape);
    // kNoShape has no assigned measures, so DeleteFromMeasures fails and leaves that pending text.
    EXPECT_FALSE(shape.DeleteFromMeasures());
    EXPECT_EQ(PendingText(), "Original measures are zero.");
}

}  // namespace
