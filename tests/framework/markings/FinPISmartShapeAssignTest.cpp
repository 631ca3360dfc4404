// A smart shape's marks on its entries: a commit through the start mark writes the shape, its measure
// records and both marks and flags both entries; a delete takes all of it away again, whether or not the
// host removes the marks with the shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FinPIHostVersion.h"
#include "FinPIRegion.h"
#include "FinPISmartShapeAssign.h"
#include "SmartShapesTest.h"

namespace {

// Tag under which MarksOn reads the marks and the mark tests attach one; the lyric variant returns
// it for type 39 and 'edLx' for type 0.
constexpr EXTAG kEdExTag = 'edEx';

// Runs each test once per host version in the instantiation below. Measure 1 has four 1024 EDU
// notes at 0, 1024, 2048 and 3072, and measure 2 has a single 4096 note. Load(1, 1) makes measure
// 1 the held frame that At and Held read, so measure 2 is only read back through Saved.
class FinPISmartShapeAssignTest : public SmartShapesTest, public ::testing::WithParamInterface<ufourbyte> {
protected:
    void SetUp() override {
        SmartShapesTest::SetUp();
        // The engine and the framework see the same host.
        FXSim_SetHostVersion(GetParam());
        FinPIHostVersion::value = GetParam();
        SetFrame(1, 1, 0, {Note(1024), Note(1024), Note(1024), Note(1024)});
        SetFrame(1, 2, 0, {Note(4096)});
        Load(1, 1);
    }
    void TearDown() override {
        // Puts the engine back at 0x11000000, the value of the last case, before the base class
        // tears down.
        FXSim_SetHostVersion(0x11000000);
        SmartShapesTest::TearDown();
    }
    // The shapes the 'edEx' marks of an entry name.
    std::vector<twobyte> MarksOn(ufourbyte entry) const {
        // Reads detail records at inci 0, 1, 2 and so on, and stops at the first one that fails to
        // load. An entry with no marks gives an empty vector, and a gap in the incis hides any
        // mark after it.
        std::vector<twobyte> shapes;
        for (twobyte inci = 0;; ++inci) {
            EDTSmartShapeEntMark mark{};
            EDataID id = EntryDetailID(entry, inci);
            ufourbyte size = sizeof mark;
            if (!FXBinding::LoadEData(kEdExTag, &id, &mark, &size, 0x09000000)) {
                return shapes;
            }
            shapes.push_back(mark.shapeNumber);
        }
    }
    // A new slur from the entry at slot 0 of the held frame to the end given, committed through its mark.
    CMPER CommitSlur(FinPIEntryPtr& start, twobyte endMeasure, ufourbyte endEntry) {
        // As in the mark tests, third argument 0 does not require the shape to exist, and here it
        // doesn't exist yet.
        FinPISmartShapeAssign mark(start, -1, 0);
        FinPISmartShape& shape = mark.Shape();
        // kNewCmper asks the commit for a new shape number, which Cmper1 reads back after Commit.
        shape.SetCmper1(FinPIViriziData::kNewCmper);
        shape.shapeType = 0;
        // Type 0 with kEntryAttached makes both ends entries, so the third endpoint argument is an
        // entry number rather than an EDU position (compare AMeasureAttachedShapeHasNoEntries).
        shape.flags = kEntryAttached;
        shape.SetLeftEndpoint(1, 1, start.EntryNumber(), 0);
        shape.SetRightEndpoint(1, endMeasure, endEntry, 0);
        EXPECT_TRUE(mark.Commit(start));
        EXPECT_TRUE(mark.IsLoaded());
        return shape.Cmper1();
    }
};

// The slur runs from slot 0 to slot 2 of measure 1, so both ends are in the held frame and slot 1
// between them gets no flag.
TEST_P(FinPISmartShapeAssignTest, ASlurInOneFrameMarksAndFlagsBothEntriesThere) {
    FinPIEntryPtr start = At(0);
    const ufourbyte first = Held(0).entryNumber;
    const ufourbyte last = Held(2).entryNumber;
    const CMPER shape = CommitSlur(start, 1, last);
    ASSERT_NE(shape, 0);
    EXPECT_EQ(MarksOn(first), std::vector<twobyte>{static_cast<twobyte>(shape)});
    EXPECT_EQ(MarksOn(last), std::vector<twobyte>{static_cast<twobyte>(shape)});
    // Both flags went to the frame the caller holds, which it saves.
    EXPECT_TRUE(SecondFlags(0) & FX_ENTRY2_SMART_SHAPES);
    EXPECT_TRUE(SecondFlags(2) & FX_ENTRY2_SMART_SHAPES);
    EXPECT_FALSE(SecondFlags(1) & FX_ENTRY2_SMART_SHAPES);
    // Of measures 1 to 3, only measure 1 records the shape, since both ends lie in it.
    EXPECT_EQ(MeasuresOf(shape, 1, 3), std::vector<twobyte>{1});
    EXPECT_TRUE(At(0).SlurStartsHere());
    EXPECT_TRUE(At(2).SlurEndsHere());

    // Third argument 1 requires the shape to exist, so a successful LoadInci(0) means the first
    // mark on the start entry found the committed slur.
    FinPISmartShapeAssign loaded(start, -1, 1);
    ASSERT_TRUE(loaded.LoadInci(0));
    ASSERT_TRUE(loaded.Shape().IsLoaded());
    EXPECT_TRUE(loaded.IsAtStart());
    // Deleting through the start mark removes both marks, both flags, the measure record and the
    // shape itself, and leaves no pending error.
    ASSERT_TRUE(loaded.Delete(start));
    EXPECT_TRUE(MarksOn(first).empty());
    EXPECT_TRUE(MarksOn(last).empty());
    EXPECT_FALSE(SecondFlags(0) & FX_ENTRY2_SMART_SHAPES);
    EXPECT_FALSE(SecondFlags(2) & FX_ENTRY2_SMART_SHAPES);
    EXPECT_TRUE(MeasuresOf(shape, 1, 3).empty());
    EXPECT_FALSE(FinPISmartShape(static_cast<utwobyte>(shape)).IsLoaded());
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

// The end is slot 0 of measure 2, outside the held frame, so its flag can only be checked through
// the saved document.
TEST_P(FinPISmartShapeAssignTest, AnEndInAnotherFrameIsFlaggedInTheDocument) {
    FinPIEntryPtr start = At(0);
    const ufourbyte last = Saved(1, 2, 0)[0].entryNumber;
    const CMPER shape = CommitSlur(start, 2, last);
    EXPECT_EQ(MarksOn(last), std::vector<twobyte>{static_cast<twobyte>(shape)});
    EXPECT_TRUE(Saved(1, 2, 0)[0].secondFlags & FX_ENTRY2_SMART_SHAPES);
    // The shape spans measures 1 and 2, so it is recorded in both.
    EXPECT_EQ(MeasuresOf(shape, 1, 3), (std::vector<twobyte>{1, 2}));

    // Here the mark is built with 0 rather than -1 as its second argument and is loaded with Load
    // instead of LoadInci. Deleting still clears the end in the other frame and every flagged
    // measure from 1 to 3.
    FinPISmartShapeAssign loaded(start, 0, 1);
    ASSERT_TRUE(loaded.Load());
    ASSERT_TRUE(loaded.Delete(start));
    EXPECT_TRUE(MarksOn(last).empty());
    EXPECT_FALSE(Saved(1, 2, 0)[0].secondFlags & FX_ENTRY2_SMART_SHAPES);
    EXPECT_FALSE(SecondFlags(0) & FX_ENTRY2_SMART_SHAPES);
    EXPECT_TRUE(FlaggedMeasures(1, 3).empty());
}

// Each case is named "Host" plus the decimal value of the top 16 bits. For example, 0x0B000000 >>
// 16 is 0x0B00, which is 2816, giving Host2816. The first case sits one below 0x0B000000.
INSTANTIATE_TEST_SUITE_P(Hosts, FinPISmartShapeAssignTest,
                         ::testing::Values(0x0AFFFFFFu, 0x0B000000u, 0x11000000u),
                         [](const auto& hostCase) { return "Host" + std::to_string(hostCase.param >> 16); });

// Sets up measure 1 only, with four 1024 EDU notes, and no host version is set by this fixture.
class FinPISmartShapeMarkTest : public SmartShapesTest {
protected:
    void SetUp() override {
        SmartShapesTest::SetUp();
        SetFrame(1, 1, 0, {Note(1024), Note(1024), Note(1024), Note(1024)});
        Load(1, 1);
    }
};

TEST_F(FinPISmartShapeMarkTest, AMarkWhoseShapeIsRequiredButMissingDoesNotLoad) {
    EDTSmartShapeEntMark record{};
    // Shape 9 is never created in this fixture, so the mark on slot 1 names a missing shape.
    record.shapeNumber = 9;
    Attach(1, kEdExTag, record);
    // With third argument 0 the missing shape is tolerated: LoadInci succeeds, the shape stays
    // unloaded and no error is raised.
    FinPISmartShapeAssign optional(At(1), -1, 0);
    EXPECT_TRUE(optional.LoadInci(0));
    EXPECT_FALSE(optional.Shape().IsLoaded());
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
    // With third argument 1 the same mark fails to load and leaves pending error 29998. The error
    // is discarded so that later Peek calls start clean.
    FinPISmartShapeAssign required(At(1), -1, 1);
    EXPECT_FALSE(required.LoadInci(0));
    ASSERT_NE(FinPIPendingError::Peek(), nullptr);
    EXPECT_EQ(FinPIPendingError::Peek()->Code(), 29998);
    FinPIPendingError::Discard();
}

TEST_F(FinPISmartShapeMarkTest, TheEndMarkTagFollowsTheShapeType) {
    // The lyric mark chooses its end tag from shapeType at call time, so changing the type on the
    // same object changes the answer.
    FinPISmartShapeLyricAssign lyric(At(0), -1, 0);
    lyric.Shape().shapeType = 0;
    EXPECT_EQ(lyric.EndEntryExTag(), static_cast<unsigned long>('edLx'));
    lyric.Shape().shapeType = 39;
    EXPECT_EQ(lyric.EndEntryExTag(), static_cast<unsigned long>(kEdExTag));
    FinPISmartShapeAssign mark(At(0), -1, 0);
    // A fresh mark is empty, and setting shapeNumber to 3 is enough to make it non-empty.
    EXPECT_TRUE(mark.IsEmpty());
    mark.shapeNumber = 3;
    EXPECT_FALSE(mark.IsEmpty());
}

TEST_F(FinPISmartShapeMarkTest, AMarkAsksItsEntryForARegion) {
    // A type 0 slur from slot 1 (EDU 1024) to slot 3 (EDU 3072) of measure 1.
    const CMPER shape = NewShape(0, 1, Held(1).entryNumber, 1, Held(3).entryNumber);
    FinPIEntryPtr entry = At(1);
    FinPISmartShapeAssign mark(entry, -1, 1);
    mark.shapeNumber = static_cast<twobyte>(shape);
    ASSERT_TRUE(mark.Shape().LoadCmper(shape, 0));
    // With no region set on the entry, the question can't be answered, so the call returns false
    // and leaves a pending error.
    EXPECT_FALSE(mark.IsShapeInEntryRegion());
    ASSERT_NE(FinPIPendingError::Peek(), nullptr);
    FinPIPendingError::Discard();
    EREGION points{};
    points.start = EMUSICPOINT{0, 1, 1, 0};
    // Staff 1, measure 1, EDU 0 to 4095 covers both ends of the shape.
    points.end = EMUSICPOINT{0, 1, 1, 4095};
    const FinPIRegion whole(points);
    entry.SetRegion(&whole);
    // Each check uses a new mark built after SetRegion.
    FinPISmartShapeAssign inside(entry, -1, 1);
    ASSERT_TRUE(inside.Shape().LoadCmper(shape, 0));
    EXPECT_TRUE(inside.IsShapeInEntryRegion());
    EXPECT_TRUE(inside.IsAtStart());
    EXPECT_FALSE(inside.SkipOnClearDetail());
    // Ending the region at 2048 keeps slot 1 but cuts off slot 3 at 3072, so the shape no longer
    // fits and the copy step skips it.
    points.end.position = 2048;
    const FinPIRegion cut(points);
    entry.SetRegion(&cut);
    FinPISmartShapeAssign outside(entry, -1, 1);
    ASSERT_TRUE(outside.Shape().LoadCmper(shape, 0));
    EXPECT_FALSE(outside.IsShapeInEntryRegion());
    EXPECT_TRUE(outside.SkipOnCopyDetailTo());
}

}  // namespace
