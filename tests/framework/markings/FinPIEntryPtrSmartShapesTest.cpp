/*
 * Checks MoveSmartShapeEndpoints, which moves the smart-shape marks of a source entry cursor onto
 * a target cursor and repoints the stored shape ends that named the source entry. The fixture
 * fills measures 1 to 3 of staff 1 and holds the frame of measure 1. Slur and Mark write shapes
 * and marks straight into the document; Marks, Flagged and Stored read the outcome back. The cases
 * cover moves within a measure and across measures, hosts with and without lyric marks, a missing
 * shape, a document that is not current, a source without marks, null cursors and a move onto the
 * entry itself.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "CaseNames.h"
#include "FinPIEntryPtr.h"
#include "SmartShapesTest.h"

namespace {

using case_names::PrintTo;

// Two mark tags. Mark sets the entry's smart-shape flag only for kMarkTag; lyric marks are
// attached without it.
constexpr EXTAG kMarkTag = 'edEx';
constexpr EXTAG kLyricMarkTag = 'edLx';
// The shape type the Slur helper gives; IsSlur accepts type 1.
constexpr twobyte kSlur = 1;

// Four quarters in each of measures 1 to 3 of staff 1; the test holds the frame of measure 1.
class FinPIEntryPtrSmartShapesTest : public SmartShapesTest {
protected:
    void SetUp() override {
        SmartShapesTest::SetUp();
        for (const twobyte measure : {1, 2, 3}) {
            SetFrame(1, measure, 0, {Note(1024), Note(1024), Note(1024), Note(1024)});
        }
        Load();
    }
    // Shape ends are given by entry number, so the helpers turn a slot of the held frame into its
    // entry number.
    ufourbyte Number(short slot) const { return Held(slot).entryNumber; }
    // A slur between two entries of the held frame, with its marks on both and their flags.
    CMPER Slur(short first, short last, EXTAG tag = kMarkTag) {
        // Both ends are in measure 1 of staff 1, each named by the entry number of its slot.
        const CMPER shape = NewShape(kSlur, 1, Number(first), 1, Number(last));
        Mark(first, shape, tag);
        Mark(last, shape, tag);
        return shape;
    }
    void Mark(short slot, CMPER shape, EXTAG tag = kMarkTag) {
        EDTSmartShapeEntMark mark{};
        mark.shapeNumber = static_cast<twobyte>(shape);
        Attach(slot, tag, mark);
        // The flag is set on the held frame's copy of the entry. Lyric marks skip it, which the
        // lyric test relies on when it compares flags.
        if (tag == kMarkTag) {
            m_frame.TGF()->entries[slot].secondFlags |= FX_ENTRY2_SMART_SHAPES;
        }
    }
    // The shape numbers of the marks under tag on a slot, in the order Records returns them; empty
    // when the slot has none.
    std::vector<twobyte> Marks(short slot, EXTAG tag = kMarkTag) const {
        std::vector<twobyte> shapes;
        for (const auto& mark : Records<EDTSmartShapeEntMark>(slot, tag)) {
            shapes.push_back(mark.shapeNumber);
        }
        return shapes;
    }
    bool Flagged(short slot) const { return (SecondFlags(slot) & FX_ENTRY2_SMART_SHAPES) != 0; }
};

// Slot 0's mark moves to slot 1. The slur's left end becomes entry 1 in measure 1 of staff 1, its
// right end stays on slot 2, and the flag moves with the mark.
TEST_F(FinPIEntryPtrSmartShapesTest, ASlurStartMovesOntoThisEntry) {
    const CMPER slur = Slur(0, 2);
    FinPIEntryPtr source = At(0);
    FinPIEntryPtr target = At(1);
    ASSERT_TRUE(target.MoveSmartShapeEndpoints(source));
    const EDTSmartShape shape = Stored(slur);
    EXPECT_EQ(+shape.leftValue, Number(1));
    EXPECT_EQ(shape.leftMeasure, 1);
    EXPECT_EQ(shape.leftStaff, 1);
    EXPECT_EQ(+shape.rightValue, Number(2));
    EXPECT_EQ(Marks(0), std::vector<twobyte>{});
    EXPECT_EQ(Marks(1), std::vector<twobyte>{static_cast<twobyte>(slur)});
    EXPECT_EQ(Marks(2), std::vector<twobyte>{static_cast<twobyte>(slur)});
    EXPECT_FALSE(Flagged(0));
    EXPECT_TRUE(Flagged(1));
    EXPECT_TRUE(At(1).SlurStartsHere());
}

// Slot 2 holds three marks: the left end of one slur, the right end of another, and both ends of a
// third. All three move to slot 1, and every end that named slot 2's entry is repointed, both ends
// of the third shape included.
TEST_F(FinPIEntryPtrSmartShapesTest, EveryMarkOfTheSourceMovesAndBothEndsThatNameIt) {
    const CMPER starting = Slur(2, 3);
    const CMPER ending = Slur(0, 2);
    // A shape that starts and ends on the same entry.
    const CMPER both = NewShape(kSlur, 1, Number(2), 1, Number(2));
    Mark(2, both);
    FinPIEntryPtr source = At(2);
    FinPIEntryPtr target = At(1);
    ASSERT_TRUE(target.MoveSmartShapeEndpoints(source));
    EXPECT_EQ(Marks(2), std::vector<twobyte>{});
    EXPECT_EQ(Marks(1).size(), 3u);
    EXPECT_EQ(+Stored(starting).leftValue, Number(1));
    EXPECT_EQ(+Stored(ending).rightValue, Number(1));
    EXPECT_EQ(+Stored(both).leftValue, Number(1));
    EXPECT_EQ(+Stored(both).rightValue, Number(1));
    EXPECT_FALSE(Flagged(2));
    EXPECT_TRUE(Flagged(1));
}

TEST_F(FinPIEntryPtrSmartShapesTest, AnEndMovedToAnotherMeasureMovesTheShapesMeasureRecords) {
    FinPITGFPtr third(1, 3, 0, 0);
    // The slur runs from slot 3 of measure 1 to the first entry of measure 3, so it has measure
    // records in measures 1, 2 and 3.
    const CMPER slur = NewShape(kSlur, 1, Number(3), 3, third.TGF()->entries[0].entryNumber);
    Mark(3, slur);
    ASSERT_EQ(MeasuresOf(slur, 1, 3), (std::vector<twobyte>{1, 2, 3}));
    // The target owns its frame: the flag lands there, and reaches the document when it is saved.
    FinPIEntryPtr target(0, FinPITGFPtr(1, 2, 0, 0));
    FinPIEntryPtr source = At(3);
    ASSERT_TRUE(target.MoveSmartShapeEndpoints(source));
    // Moving the left end into measure 2 drops measure 1's record, leaving records in 2 and 3, and
    // the flagged measures follow.
    EXPECT_EQ(Stored(slur).leftMeasure, 2);
    EXPECT_EQ(+Stored(slur).leftValue, target.EntryNumber());
    EXPECT_EQ(MeasuresOf(slur, 1, 3), (std::vector<twobyte>{2, 3}));
    EXPECT_EQ(FlaggedMeasures(1, 3), (std::vector<twobyte>{2, 3}));
    EXPECT_EQ(MeasureRecords(2)[0].centerShapeNumber, 0);
    EXPECT_NE(target.Entry()->secondFlags & FX_ENTRY2_SMART_SHAPES, 0u);
    ASSERT_TRUE(target.SaveTGF());
    EXPECT_NE(Saved(1, 2, 0)[0].secondFlags & FX_ENTRY2_SMART_SHAPES, 0u);
    // The source entry loses its flag once its only mark has left.
    EXPECT_FALSE(Flagged(3));
}

// host is the value put in FinPIHostVersion. shapeTag is the tag the shapes are read back under at
// that host. lyricMoves tells whether the lyric mark and its shape's end move.
struct LyricCase {
    const char* label;
    ufourbyte host;
    EXTAG shapeTag;
    bool lyricMoves;
};

class FinPIEntryPtrLyricMarksTest : public FinPIEntryPtrSmartShapesTest,
                                    public ::testing::WithParamInterface<LyricCase> {};

TEST_P(FinPIEntryPtrLyricMarksTest, LyricMarksMoveOnlyOnHostsThatHaveThem) {
    const auto& c = GetParam();
    FinPIHostVersion::value = c.host;
    const CMPER slur = Slur(0, 3);
    const CMPER lyric = NewShape(20, 1, Number(0), 1, Number(3));
    Mark(0, lyric, kLyricMarkTag);
    // The flags are taken before the move, so the last check can show that only the smart-shape
    // bit was cleared.
    const utwobyte flagsBefore = SecondFlags(0);
    FinPIEntryPtr source = At(0);
    FinPIEntryPtr target = At(1);
    ASSERT_TRUE(target.MoveSmartShapeEndpoints(source));
    // The slur moves on every host in the table; only the lyric mark's fate depends on the host.
    EXPECT_EQ(Marks(1), std::vector<twobyte>{static_cast<twobyte>(slur)});
    EXPECT_EQ(+Stored(slur, c.shapeTag).leftValue, Number(1));
    const std::vector<twobyte> lyricMark{static_cast<twobyte>(lyric)};
    EXPECT_EQ(Marks(1, kLyricMarkTag), c.lyricMoves ? lyricMark : std::vector<twobyte>{});
    EXPECT_EQ(Marks(0, kLyricMarkTag), c.lyricMoves ? std::vector<twobyte>{} : lyricMark);
    // Where lyric marks do not move, the lyric shape still starts at entry 0.
    EXPECT_EQ(+Stored(lyric, c.shapeTag).leftValue, c.lyricMoves ? Number(1) : Number(0));
    // Lyric marks carry no entry flag: only the slur's mark changed the flags.
    EXPECT_EQ(SecondFlags(0), static_cast<utwobyte>(flagsBefore & ~FX_ENTRY2_SMART_SHAPES));
}

// 0x09000000 is the lowest host value in these rows at which lyric marks move. At 0x08FF0000 they
// stay, and the shapes are read under the other tag.
INSTANTIATE_TEST_SUITE_P(Hosts, FinPIEntryPtrLyricMarksTest,
                         ::testing::Values(LyricCase{"current host", 0x11000000, 'O\010Sx', true},
                                           LyricCase{"first host with lyric marks", 0x09000000, 'O\010Sx',
                                                     true},
                                           LyricCase{"older host", 0x08FF0000, 'O\007Sx', false}),
                         CaseLabel);

TEST_F(FinPIEntryPtrSmartShapesTest, AMarkWhoseShapeIsMissingStopsTheMove) {
    // The mark names shape 9, which is never stored. The move fails with slot 0 still holding the
    // mark and slot 1 getting none, so nothing is left half moved.
    Mark(0, 9);
    FinPIEntryPtr source = At(0);
    FinPIEntryPtr target = At(1);
    EXPECT_FALSE(target.MoveSmartShapeEndpoints(source));
    EXPECT_EQ(Marks(0), std::vector<twobyte>{9});
    EXPECT_EQ(Marks(1), std::vector<twobyte>{});
}

TEST_F(FinPIEntryPtrSmartShapesTest, MarksOfADocumentThatIsNotCurrentStay) {
    const CMPER slur = Slur(0, 2);
    FinPIEntryPtr source = At(0);
    FinPIEntryPtr target = At(1);
    // The cursors were made while m_doc was current. The move is tried after another document
    // becomes current: it fails and leaves a pending error, which is cleared before m_doc is
    // checked to be unchanged.
    const utwobyte other = NewDocument();
    ASSERT_TRUE(FXBinding::SetCurrentViriziDocument(other));
    EXPECT_FALSE(target.MoveSmartShapeEndpoints(source));
    EXPECT_NE(Pending(), nullptr);
    ClearPending();
    ASSERT_TRUE(FXBinding::SetCurrentViriziDocument(m_doc));
    EXPECT_EQ(+Stored(slur).leftValue, Number(0));
    EXPECT_EQ(Marks(0), std::vector<twobyte>{static_cast<twobyte>(slur)});
    EXPECT_TRUE(Flagged(0));
    EXPECT_FALSE(Flagged(1));
}

TEST_F(FinPIEntryPtrSmartShapesTest, ASourceWithoutMarksLeavesTheTargetAsItWas) {
    // Slot 3 has no marks. The call still succeeds, and slot 1's own mark, its flags and slot 3's
    // flags stay as they were.
    const CMPER slur = Slur(1, 2);
    const utwobyte targetFlags = SecondFlags(1);
    const utwobyte sourceFlags = SecondFlags(3);
    FinPIEntryPtr source = At(3);
    FinPIEntryPtr target = At(1);
    ASSERT_TRUE(target.MoveSmartShapeEndpoints(source));
    EXPECT_EQ(Marks(1), std::vector<twobyte>{static_cast<twobyte>(slur)});
    EXPECT_EQ(Marks(1, kLyricMarkTag), std::vector<twobyte>{});
    EXPECT_EQ(Marks(3), std::vector<twobyte>{});
    EXPECT_EQ(+Stored(slur).leftValue, Number(1));
    EXPECT_EQ(SecondFlags(1), targetFlags);
    EXPECT_EQ(SecondFlags(3), sourceFlags);
}

TEST_F(FinPIEntryPtrSmartShapesTest, NullCursorsAndTheEntryItselfMoveNothing) {
    const CMPER slur = Slur(0, 2);
    FinPIEntryPtr source = At(0);
    FinPIEntryPtr none;
    // A null target or a null source returns false. A target on the same entry as the source
    // returns true and changes neither the mark nor the shape.
    EXPECT_FALSE(none.MoveSmartShapeEndpoints(source));
    EXPECT_FALSE(source.MoveSmartShapeEndpoints(none));
    FinPIEntryPtr same = At(0);
    EXPECT_TRUE(same.MoveSmartShapeEndpoints(source));
    EXPECT_EQ(Marks(0), std::vector<twobyte>{static_cast<twobyte>(slur)});
    EXPECT_EQ(+Stored(slur).leftValue, Number(0));
}

}  // namespace
