// A smart shape's ends: entry-attached or measure-attached, their positions, the shape's duration and
// direction, the fudge-factor comparison and the region it covers.
#include <gtest/gtest.h>

#include <string>

#include "FinPIRegion.h"
#include "FinPISmartShape.h"
#include "FinPIViriziCache.h"
#include "SmartShapesTest.h"

namespace {

// Measure 1 has four 1024 EDU notes at 0, 1024, 2048 and 3072. Measure 2 has a 2048 note at 0 and
// 1024 notes at 2048 and 3072.
class FinPISmartShapeEndsTest : public SmartShapesTest {
protected:
    void SetUp() override {
        SmartShapesTest::SetUp();
        SetFrame(1, 1, 0, {Note(1024), Note(1024), Note(1024), Note(1024)});
        SetFrame(1, 2, 0, {Note(2048), Note(1024), Note(1024)});
        Load(1, 1);
    }
    // Returns the entry number of the note at slot in the saved frame of measure, and slot must
    // exist in that measure.
    ufourbyte EntryNumber(twobyte measure, short slot) const {
        return Saved(1, measure, 0)[static_cast<std::size_t>(slot)].entryNumber;
    }
    // A shape of type, not committed, from (measure, value) to (measure, value) on staff 1.
    static FinPISmartShape Unsaved(twobyte type, utwobyte flags, twobyte leftMeasure, ufourbyte leftValue,
                                   twobyte rightMeasure, ufourbyte rightValue) {
        // kNoShape gives a shape that is not backed by a stored one, so the fields set below are
        // all it has.
        FinPISmartShape shape(FinPISmartShape::kNoShape);
        shape.shapeType = type;
        shape.flags = flags;
        shape.SetLeftEndpoint(1, leftMeasure, leftValue, 0);
        shape.SetRightEndpoint(1, rightMeasure, rightValue, 0);
        return shape;
    }
};

TEST_F(FinPISmartShapeEndsTest, AnEntryAttachedShapeMeasuresFromItsEntries) {
    // The left end is slot 1 of measure 1 (EDU 1024), and the right end is slot 1 of measure 2
    // (EDU 2048).
    const FinPISmartShape shape = Unsaved(0, kEntryAttached, 1, EntryNumber(1, 1), 2, EntryNumber(2, 1));
    EXPECT_EQ(shape.LeftEntry().EntryNumber(), EntryNumber(1, 1));
    EXPECT_EQ(shape.RightEntry().EntryNumber(), EntryNumber(2, 1));
    EXPECT_EQ(shape.LeftEDU(), 1024);
    EXPECT_EQ(shape.RightEDU(), 2048);
    // From 1024 in measure 1 to 2048 in measure 2, measures of 4096.
    EXPECT_EQ(shape.Dura(), 4096 - 1024 + 2048);
}

TEST_F(FinPISmartShapeEndsTest, AnEntryNotFoundStandsAtTheStartOrTheEndOfItsMeasure) {
    // Entry numbers 999 and 998 match no entry, so the left end falls back to EDU 0 and the right
    // end to 4096, the end of measure 2. Dura then counts all of both measures: 4096 + 4096 =
    // 8192.
    const FinPISmartShape shape = Unsaved(0, kEntryAttached, 1, 999, 2, 998);
    EXPECT_TRUE(shape.LeftEntry().IsNull());
    EXPECT_EQ(shape.LeftEDU(), 0);
    EXPECT_EQ(shape.RightEDU(), 4096);
    EXPECT_EQ(shape.Dura(), 2 * 4096);
}

TEST_F(FinPISmartShapeEndsTest, AMeasureAttachedShapeHasNoEntries) {
    // Type 11 with no flags is measure-attached, so the endpoint values are EDU positions. From
    // 512 in measure 1 to 256 in measure 3 is 4096 - 512 + 4096 + 256 = 7936, with measure 3
    // counted as 4096 like the others.
    const FinPISmartShape shape = Unsaved(11, 0, 1, 512, 3, 256);
    EXPECT_TRUE(shape.LeftEntry().IsNull());
    EXPECT_TRUE(shape.RightEntry().IsNull());
    EXPECT_EQ(shape.LeftEDU(), 512);
    EXPECT_EQ(shape.RightEDU(), 256);
    EXPECT_EQ(shape.LeftGraceDura(), 0);
    EXPECT_EQ(shape.Dura(), 2 * 4096 - 512 + 256);
}

// Each row holds the host version set globally, the shape's type and flags, and whether
// IsEntryAttached should hold.
struct AttachCase {
    const char* label;
    ufourbyte hostVersion;
    twobyte type;
    utwobyte flags;
    bool entryAttached;
};

class FinPISmartShapeAttachTest : public SmartShapesTest, public ::testing::WithParamInterface<AttachCase> {};

TEST_P(FinPISmartShapeAttachTest, FlagsTypesAndTheHostDecideWhatTheEndsName) {
    FinPIHostVersion::value = GetParam().hostVersion;
    FinPISmartShape shape(FinPISmartShape::kNoShape);
    shape.shapeType = GetParam().type;
    shape.flags = GetParam().flags;
    EXPECT_EQ(static_cast<bool>(shape.IsEntryAttached()), GetParam().entryAttached);
}

// Flag 0x4000 counts even at 0x08000000. Type 38 and flag 0x1000 count from host 0x09000000 up,
// and the 0x1000 pair pins that boundary between 0x08FFFFFF and 0x09000000. Type 39 counts at
// 0x11000000, and type 11 with no flags doesn't count in any case here.
INSTANTIATE_TEST_SUITE_P(Cases, FinPISmartShapeAttachTest,
                         ::testing::Values(AttachCase{"Flag4000", 0x08000000, 11, 0x4000, true},
                                           AttachCase{"Type38OnOldHost", 0x08000000, 38, 0, false},
                                           AttachCase{"Type38", 0x09000000, 38, 0, true},
                                           AttachCase{"Type39", 0x11000000, 39, 0, true},
                                           AttachCase{"Flag1000", 0x09000000, 11, 0x1000, true},
                                           AttachCase{"Flag1000OnOldHost", 0x08FFFFFF, 11, 0x1000, false},
                                           AttachCase{"Plain", 0x11000000, 11, 0, false}),
                         [](const auto& labelled) { return std::string(labelled.param.label); });

struct DirectionCase {
    const char* label;
    twobyte type;
    short direction;
};

class FinPISmartShapeDirectionTest : public SmartShapesTest,
                                     public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(FinPISmartShapeDirectionTest, SlurTypesStandForAStemDirection) {
    FinPISmartShape shape(FinPISmartShape::kNoShape);
    shape.shapeType = GetParam().type;
    EXPECT_EQ(shape.Direction(), GetParam().direction);
}

// Types 1 and 9 give 1, types 0 and 8 give 2, types 15 and 16 give 0, and type 17 gives 99.
INSTANTIATE_TEST_SUITE_P(Types, FinPISmartShapeDirectionTest,
                         ::testing::Values(DirectionCase{"Type1Up", 1, 1}, DirectionCase{"Type9Up", 9, 1},
                                           DirectionCase{"Type0Down", 0, 2}, DirectionCase{"Type8Down", 8, 2},
                                           DirectionCase{"Type15Either", 15, 0},
                                           DirectionCase{"Type16Either", 16, 0},
                                           DirectionCase{"Type17None", 17, 99}),
                         [](const auto& labelled) { return std::string(labelled.param.label); });

TEST_F(FinPISmartShapeEndsTest, DurationsWithinTheFudgeMatchAndOneMoreDoesNot) {
    // The durations are 1000, 1010 and 1011 EDUs, and the shapes sit in different measures, so
    // only the length matters to the fudge check. A difference of 10 passes at fudge 10 and 11
    // fails. The check gives the same answer in both directions, and a different type fails
    // outright.
    const FinPISmartShape shape = Unsaved(11, 0, 1, 0, 1, 1000);
    const FinPISmartShape atFudge = Unsaved(11, 0, 2, 0, 2, 1010);
    const FinPISmartShape pastFudge = Unsaved(11, 0, 2, 0, 2, 1011);
    const FinPISmartShape otherType = Unsaved(12, 0, 1, 0, 1, 1000);
    EXPECT_TRUE(shape.IsWithinFudgeFactor(atFudge, nullptr, 10));
    EXPECT_TRUE(atFudge.IsWithinFudgeFactor(shape, nullptr, 10));
    EXPECT_FALSE(shape.IsWithinFudgeFactor(pastFudge, nullptr, 10));
    EXPECT_FALSE(shape.IsWithinFudgeFactor(otherType, nullptr, 10));
    // IsSame is stricter: the 10 EDU difference fails, while measure 3 from 100 to 1100 matches
    // because it is also 1000 long, even though it sits at another place.
    FinPIViriziCache cache(m_doc);
    EXPECT_FALSE(shape.IsSame(atFudge, cache));
    EXPECT_TRUE(shape.IsSame(Unsaved(11, 0, 3, 100, 3, 1100), cache));
}

TEST_F(FinPISmartShapeEndsTest, NoteIDsCountForEntryAttachedShapes) {
    // The shape runs from slot 0 to slot 2 of measure 1. At fudge 0 the copy fails once
    // rightNoteID is changed to 1 and matches again once it is set back to 0.
    FinPISmartShape shape = Unsaved(0, kEntryAttached, 1, EntryNumber(1, 0), 1, EntryNumber(1, 2));
    FinPISmartShape other = shape;
    other.rightNoteID = 1;
    EXPECT_FALSE(shape.IsWithinFudgeFactor(other, nullptr, 0));
    other.rightNoteID = 0;
    EXPECT_TRUE(shape.IsWithinFudgeFactor(other, nullptr, 0));
}

TEST_F(FinPISmartShapeEndsTest, CustomLinesInOneDocumentMatchByDefinitionNumber) {
    // With a cache for the document passed, custom lines compare their customLine numbers: 3
    // against 4 fails, and 3 against 3 passes.
    FinPISmartShape shape = Unsaved(FinPISmartShape::kCustomLineType, 0, 1, 0, 1, 1000);
    FinPISmartShape other = shape;
    shape.customLine = 3;
    other.customLine = 4;
    FinPIViriziCache cache(m_doc);
    EXPECT_FALSE(shape.IsWithinFudgeFactor(other, &cache, 0));
    other.customLine = 3;
    EXPECT_TRUE(shape.IsWithinFudgeFactor(other, &cache, 0));
}

TEST_F(FinPISmartShapeEndsTest, CopyingAttributesKeepsTheEndpoints) {
    // The target runs from measure 2 at 100 to measure 3 at 200, with leftNoteID 5. The source
    // differs in every field shown, so each check tells whether that field was copied or kept.
    FinPISmartShape shape = Unsaved(11, 0, 2, 100, 3, 200);
    shape.leftNoteID = 5;
    FinPISmartShape source = Unsaved(29, kEntryAttached, 1, 7, 4, 9);
    source.customLine = 6;
    source.words20[2] = 42;
    ASSERT_TRUE(shape.CopyAttributes(source));
    EXPECT_EQ(shape.shapeType, 29);
    EXPECT_EQ(shape.customLine, 6);
    EXPECT_EQ(shape.words20[2], 42);
    // The flags are copied too, so the target becomes entry-attached even though its endpoints
    // were set as EDU positions.
    EXPECT_EQ(shape.flags, kEntryAttached);
    EXPECT_EQ(shape.leftMeasure, 2);
    EXPECT_EQ(+shape.leftValue, 100u);
    EXPECT_EQ(shape.leftNoteID, 5);
    EXPECT_EQ(shape.rightMeasure, 3);
    EXPECT_EQ(+shape.rightValue, 200u);
}

TEST_F(FinPISmartShapeEndsTest, AShapeSetToARegionRunsFromItsStartToItsEnd) {
    // Both ends start at EDU 0 of measure 1, and SetToRegion replaces all of them.
    FinPISmartShape shape = Unsaved(11, 0, 1, 0, 1, 0);
    EREGION points{};
    // As the leftStaff, leftMeasure and leftValue checks show, the EMUSICPOINT fields after the
    // first are staff, measure and EDU position. This region runs from staff 1, measure 2 at 512
    // to staff 2, measure 4 at 1024.
    points.start = EMUSICPOINT{0, 1, 2, 512};
    points.end = EMUSICPOINT{0, 2, 4, 1024};
    const FinPIRegion region(points);
    ASSERT_TRUE(shape.SetToRegion(region));
    EXPECT_EQ(shape.leftStaff, 1);
    EXPECT_EQ(shape.leftMeasure, 2);
    EXPECT_EQ(+shape.leftValue, 512u);
    EXPECT_EQ(shape.rightStaff, 2);
    EXPECT_EQ(shape.rightMeasure, 4);
    EXPECT_EQ(+shape.rightValue, 1024u);
    // The region the shape spans is the one it was set to, and it lies inside a larger one.
    FinPIRegion spanned;
    ASSERT_TRUE(shape.ShapeSpansRegion(spanned, region, 1));
    EXPECT_EQ(spanned.Start().measure, 2);
    EXPECT_EQ(+spanned.Start().position, 512);
    EXPECT_EQ(spanned.End().measure, 4);
    EXPECT_EQ(+spanned.End().position, 1024);
    // Moving the region's start back to measure 1 still contains both ends. Pulling its end to
    // measure 3 leaves the shape's right end, at measure 4, outside.
    EREGION wide = points;
    wide.start.measure = 1;
    EXPECT_TRUE(shape.IsShapeInRegion(FinPIRegion(wide)));
    EREGION narrow = points;
    narrow.end.measure = 3;
    EXPECT_FALSE(shape.IsShapeInRegion(FinPIRegion(narrow)));
}

TEST_F(FinPISmartShapeEndsTest, AnEntryAttachedShapeIsNotSetToARegion) {
    // Entry-attached shapes hold entry numbers as endpoint values, so SetToRegion refuses and
    // leaves the endpoints as they were.
    FinPISmartShape shape = Unsaved(0, kEntryAttached, 1, 1, 1, 2);
    EREGION points{};
    points.start = EMUSICPOINT{0, 1, 2, 0};
    points.end = EMUSICPOINT{0, 1, 2, 0};
    EXPECT_FALSE(shape.SetToRegion(FinPIRegion(points)));
    // The error is read as a FinPIAppError to reach its text, and is then discarded so it doesn't
    // stay pending.
    const auto* error = dynamic_cast<const FinPIAppError*>(FinPIPendingError::Peek());
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error->Text(), "Attempted to set a note-attached shape to a region.");
    FinPIPendingError::Discard();
    EXPECT_EQ(shape.leftMeasure, 1);
}

TEST_F(FinPISmartShapeEndsTest, ASlotWithoutAStaffIsNotSetToARegion) {
    FinPISmartShape shape = Unsaved(11, 0, 1, 0, 1, 0);
    EREGION points{};
    points.start = EMUSICPOINT{0, 1, 2, 0};
    // The end point names staff 5, and SetToRegion fails with the end-slot error.
    points.end = EMUSICPOINT{0, 5, 2, 0};
    EXPECT_FALSE(shape.SetToRegion(FinPIRegion(points)));
    const auto* error = dynamic_cast<const FinPIAppError*>(FinPIPendingError::Peek());
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error->Text(), "End Slot does not exist.");
    FinPIPendingError::Discard();
}

TEST_F(FinPISmartShapeEndsTest, AnEntryAttachedShapeSpansItsLastEntryOrJustPastItsStart) {
    // These are the same ends as in AnEntryAttachedShapeMeasuresFromItsEntries: the right end is
    // the 1024 note at EDU 2048 of measure 2.
    const FinPISmartShape shape = Unsaved(0, kEntryAttached, 1, EntryNumber(1, 1), 2, EntryNumber(2, 1));
    EREGION points{};
    points.start = EMUSICPOINT{0, 1, 1, 0};
    points.end = EMUSICPOINT{0, 1, 8, 0};
    const FinPIRegion region(points);
    FinPIRegion withEnd;
    ASSERT_TRUE(shape.ShapeSpansRegion(withEnd, region, 1));
    // With 1, the span ends on the last EDU of that entry: 2048 + 1024 - 1 = 3071.
    EXPECT_EQ(+withEnd.End().position, 2048 + 1024 - 1);
    FinPIRegion withoutEnd;
    ASSERT_TRUE(shape.ShapeSpansRegion(withoutEnd, region, 0));
    // With 0, the span stops one EDU past the entry's start, at 2049.
    EXPECT_EQ(+withoutEnd.End().position, 2048 + 1);
}

}  // namespace
