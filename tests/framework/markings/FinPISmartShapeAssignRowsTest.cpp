// The marks of smart shapes among the entry details copied, cleared and cached by mask: the entries layer
// reaches them once the markings layer has joined its rows, as every bundle's start-up has it do.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "CaseNames.h"
#include "FXFunctions.h"
#include "FXSim.h"
#include "FinPIEntryDetailMask.h"
#include "FinPIEntryDetailRows.h"
#include "FinPIRegion.h"
#include "FinPISmartShapeAssign.h"
#include "FinPIViriziCache.h"
#include "SmartShapesTest.h"

namespace smart_shape_rows_test {

using case_names::PrintTo;

constexpr EXTAG kMarkTag = 'edEx';
constexpr EXTAG kLyricMarkTag = 'edLx';
constexpr EXTAG kShapeTag = 'O\010Sx';
constexpr FLAG_32 kLyricShapes = kDetailLyrics | kDetailLyricSmartShapes;

// Four notes in staff 1, measure 1, the frame held; a shape from the first to the second, marked on both;
// cursors that work within the whole measure.
class SmartShapeRowsTest : public SmartShapesTest {
protected:
    void SetUp() override {
        SmartShapesTest::SetUp();
        FinPISmartShapeAssign::JoinEntryDetailRows();
    }
    void TearDown() override {
        FinPIEntryDetailRows::SetShapeMarkKinds({});
        SmartShapesTest::TearDown();
    }
    void Notes(const std::vector<EXENTRY>& entries) {
        SetFrame(1, 1, 0, entries);
        Load();
        m_region.emplace(1, 1);
    }
    // A slur from the entry at slot first to the entry at slot last of the held frame, marked on both
    // under tag; its number.
    CMPER Slur(short first, short last, EXTAG tag = kMarkTag) const {
        const CMPER number = NewShape(0, 1, Held(first).entryNumber, 1, Held(last).entryNumber);
        EDTSmartShapeEntMark mark{};
        mark.shapeNumber = static_cast<twobyte>(number);
        Attach(first, tag, mark);
        Attach(last, tag, mark);
        return number;
    }
    static EXENTRY Marked(std::initializer_list<twobyte> steps = {0}) {
        EXENTRY note = Note(1024, steps);
        note.secondFlags = FX_ENTRY2_SMART_SHAPES;
        return note;
    }
    FinPIEntryPtr InRegion(short slot) const {
        FinPIEntryPtr entry = At(slot);
        entry.SetRegion(&*m_region);
        return entry;
    }
    // The shapes the marks of tag on the entry at slot name.
    std::vector<twobyte> MarksOn(short slot, EXTAG tag = kMarkTag) const {
        std::vector<twobyte> shapes;
        for (const auto& mark : Records<EDTSmartShapeEntMark>(slot, tag)) {
            shapes.push_back(mark.shapeNumber);
        }
        return shapes;
    }

    // The number of shapes of the current document.
    static std::size_t ShapeCount() {
        std::size_t count = 0;
        EDataID id{};
        while (FX_NextEData(kShapeTag, &id, nullptr, 0, 0x09000000)) {
            ++count;
        }
        return count;
    }

    std::optional<FinPIRegion> m_region;
};

TEST_F(SmartShapeRowsTest, ACopiedSlurRunsFromTheTargetAsFarAsTheSourceRan) {
    Notes({Marked(), Marked(), Note(1024), Note(1024)});
    const CMPER slur = Slur(0, 1);
    FinPIEntryPtr target = InRegion(2);
    tbool changed = 0;
    ASSERT_TRUE(target.CopyEntryDetails(kDetailSmartShapeMarks, 0, InRegion(0), 1, 0, nullptr, &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(Pending(), nullptr);

    const auto started = MarksOn(2);
    ASSERT_EQ(started.size(), 1u);
    const twobyte copy = started[0];
    EXPECT_NE(copy, static_cast<twobyte>(slur));
    EXPECT_EQ(MarksOn(3), std::vector<twobyte>{copy});
    const FinPISmartShape shape(static_cast<utwobyte>(copy));
    ASSERT_TRUE(shape.IsLoaded());
    EXPECT_EQ(+shape.leftValue, +Held(2).entryNumber);
    EXPECT_EQ(+shape.rightValue, +Held(3).entryNumber);
    // Both marks are flagged in the frame the caller holds, which the caller saves.
    EXPECT_TRUE(SecondFlags(2) & FX_ENTRY2_SMART_SHAPES);
    EXPECT_TRUE(SecondFlags(3) & FX_ENTRY2_SMART_SHAPES);
    EXPECT_FALSE(Saved(1, 1, 0)[3].secondFlags & FX_ENTRY2_SMART_SHAPES);
    // The source keeps its own.
    EXPECT_EQ(MarksOn(0), std::vector<twobyte>{static_cast<twobyte>(slur)});
}

TEST_F(SmartShapeRowsTest, AClearFromTheStartTakesTheShapeAndBothMarks) {
    Notes({Marked(), Marked(), Note(1024), Note(1024)});
    const CMPER slur = Slur(0, 1);
    // From the end entry nothing goes: the shape belongs to its start.
    FinPIEntryPtr end = InRegion(1);
    ASSERT_TRUE(end.ClearEntryDetails(kDetailSmartShapeMarks, 0, nullptr, nullptr));
    EXPECT_EQ(MarksOn(1), std::vector<twobyte>{static_cast<twobyte>(slur)});

    FinPIEntryPtr start = InRegion(0);
    tbool changed = 0;
    ASSERT_TRUE(start.ClearEntryDetails(kDetailSmartShapeMarks, 0, nullptr, &changed));
    EXPECT_TRUE(changed);
    EXPECT_TRUE(MarksOn(0).empty());
    EXPECT_TRUE(MarksOn(1).empty());
    EXPECT_FALSE(FinPISmartShape(static_cast<utwobyte>(slur)).IsLoaded());
    EXPECT_FALSE(SecondFlags(0) & FX_ENTRY2_SMART_SHAPES);
    EXPECT_FALSE(SecondFlags(1) & FX_ENTRY2_SMART_SHAPES);
    EXPECT_EQ(Pending(), nullptr);
}

struct MaskCase {
    const char* label;
    EXTAG tag;  // the marks' tag
    FLAG_32 mask;
    bool selected;
};

class SmartShapeRowsMaskTest : public SmartShapeRowsTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(SmartShapeRowsMaskTest, TheMaskSelectsTheMarksOfItsTag) {
    const MaskCase& c = GetParam();
    Notes({Marked(), Marked(), Note(1024), Note(1024)});
    const CMPER slur = Slur(0, 1, c.tag);
    FinPIEntryPtr target = InRegion(2);
    ASSERT_TRUE(target.CopyEntryDetails(c.mask, 0, InRegion(0), 1, 0, nullptr, nullptr));
    EXPECT_EQ(MarksOn(2, c.tag).size(), c.selected ? 1u : 0u);
    EXPECT_EQ(MarksOn(3, c.tag).size(), c.selected ? 1u : 0u);

    FinPIEntryPtr start = InRegion(0);
    ASSERT_TRUE(start.ClearEntryDetails(c.mask, 0, nullptr, nullptr));
    EXPECT_EQ(MarksOn(0, c.tag).empty(), c.selected);
    EXPECT_EQ(FinPISmartShape(static_cast<utwobyte>(slur)).IsLoaded(), !c.selected);
    EXPECT_EQ(Pending(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, SmartShapeRowsMaskTest,
    ::testing::Values(MaskCase{"EntryMarks", kMarkTag, kDetailSmartShapeMarks, true},
                      MaskCase{"EntryMarksByLyricBits", kMarkTag, kLyricShapes, false},
                      MaskCase{"LyricMarks", kLyricMarkTag, kLyricShapes, true},
                      MaskCase{"LyricMarksByLyricsAlone", kLyricMarkTag, kDetailLyrics, false},
                      MaskCase{"LyricMarksByTheirBitAlone", kLyricMarkTag, kDetailLyricSmartShapes, false},
                      MaskCase{"LyricMarksByEntryBit", kLyricMarkTag, kDetailSmartShapeMarks, false}),
    CaseLabel);

struct SourceFlagCase {
    const char* label;
    EXTAG tag;  // the marks' tag
    FLAG_32 mask;
    bool flagged;  // whether the source entries' flags announce marks
    bool copied;
};

class SmartShapeRowsSourceFlagTest : public SmartShapeRowsTest,
                                     public ::testing::WithParamInterface<SourceFlagCase> {};

// A mark on an entry is announced by the entry's flag, a lyric mark by none: a lyric mark is copied from
// an entry whose flags tell nothing of it, a mark on an entry only from one whose flag announces it.
TEST_P(SmartShapeRowsSourceFlagTest, AMarkIsCopiedWhereItsKindFindsIt) {
    const SourceFlagCase& c = GetParam();
    Notes({c.flagged ? Marked() : Note(1024), c.flagged ? Marked() : Note(1024), Note(1024), Note(1024)});
    Slur(0, 1, c.tag);
    FinPIEntryPtr target = InRegion(2);
    tbool changed = 0;
    ASSERT_TRUE(target.CopyEntryDetails(c.mask, 0, InRegion(0), 1, 0, nullptr, &changed));
    EXPECT_EQ(changed, c.copied ? 1 : 0);
    EXPECT_EQ(MarksOn(2, c.tag).size(), c.copied ? 1u : 0u);
    EXPECT_EQ(MarksOn(3, c.tag).size(), c.copied ? 1u : 0u);
    EXPECT_EQ(ShapeCount(), c.copied ? 2u : 1u);
    EXPECT_EQ(Pending(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, SmartShapeRowsSourceFlagTest,
    ::testing::Values(SourceFlagCase{"EntryMarksFlagged", kMarkTag, kDetailSmartShapeMarks, true, true},
                      SourceFlagCase{"EntryMarksUnflagged", kMarkTag, kDetailSmartShapeMarks, false, false},
                      SourceFlagCase{"LyricMarksFlagged", kLyricMarkTag, kLyricShapes, true, true},
                      SourceFlagCase{"LyricMarksUnflagged", kLyricMarkTag, kLyricShapes, false, true}),
    CaseLabel);

// A source entry without marks copies none, whether its flags announce marks or not.
TEST_F(SmartShapeRowsTest, AnEntryWithoutMarksCopiesNone) {
    Notes({Marked(), Note(1024), Note(1024), Note(1024)});
    for (const short from : {0, 1}) {
        FinPIEntryPtr target = InRegion(2);
        tbool changed = 0;
        ASSERT_TRUE(target.CopyEntryDetails(kDetailSmartShapeMarks | kLyricShapes, 0, InRegion(from), 1, 0,
                                            nullptr, &changed));
        EXPECT_FALSE(changed);
        EXPECT_TRUE(MarksOn(2).empty());
        EXPECT_TRUE(MarksOn(2, kLyricMarkTag).empty());
        EXPECT_EQ(ShapeCount(), 0u);
        EXPECT_EQ(Pending(), nullptr);
    }
}

struct NotesCase {
    const char* label;
    twobyte startNotes;  // notes of the target's start entry
    twobyte endNotes;    // notes of the entry the copy ends on
    bool copied;
};

class SmartShapeRowsNotesTest : public SmartShapeRowsTest, public ::testing::WithParamInterface<NotesCase> {};

// A shape's ends name notes: a note entry that has none takes no end, whatever its flag says.
TEST_P(SmartShapeRowsNotesTest, BothEndsOfACopyNeedNotes) {
    const NotesCase& c = GetParam();
    EXENTRY start = Note(1024);
    start.noteCount = c.startNotes;
    EXENTRY end = Note(1024);
    end.noteCount = c.endNotes;
    Notes({Marked({0, 4}), Marked(), start, end});
    Slur(0, 1);
    FinPIEntryPtr target = InRegion(2);
    tbool changed = 0;
    ASSERT_TRUE(target.CopyEntryDetails(kDetailSmartShapeMarks, 0, InRegion(0), 1, 0, nullptr, &changed));
    EXPECT_EQ(changed, c.copied ? 1 : 0);
    EXPECT_EQ(MarksOn(2).size(), c.copied ? 1u : 0u);
    EXPECT_EQ(MarksOn(3).size(), c.copied ? 1u : 0u);
    EXPECT_EQ(ShapeCount(), c.copied ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Notes, SmartShapeRowsNotesTest,
                         ::testing::Values(NotesCase{"BothHaveNotes", 1, 1, true},
                                           NotesCase{"StartWithoutNotes", 0, 1, false},
                                           NotesCase{"EndWithoutNotes", 1, 0, false}),
                         CaseLabel);

// A slur from a chord's second note starts on the target chord's second note, one from a single note on
// a chord's lowest; an end that names no note names the entry as a whole.
TEST_F(SmartShapeRowsTest, ACopiedEndNamesTheEquivalentNote) {
    Notes({Marked({0, 4}), Marked(), Note(1024, {0, 2, 4}), Note(1024)});
    const CMPER slur = Slur(0, 1);
    {
        FinPISmartShape shape(static_cast<utwobyte>(slur));
        shape.leftNoteID = 2;
        ASSERT_TRUE(shape.Commit());
    }
    FinPIEntryPtr target = InRegion(2);
    ASSERT_TRUE(target.CopyEntryDetails(kDetailSmartShapeMarks, 0, InRegion(0), 1, 0, nullptr, nullptr));
    const auto started = MarksOn(2);
    ASSERT_EQ(started.size(), 1u);
    const FinPISmartShape copy(static_cast<utwobyte>(started[0]));
    ASSERT_TRUE(copy.IsLoaded());
    EXPECT_EQ(copy.leftNoteID, 2);
    EXPECT_EQ(copy.rightNoteID, 0);
}

// Between documents: the shape and its marks are cached with the source's entries and made again in the
// target document.
TEST_F(SmartShapeRowsTest, ASlurCopiedIntoAnotherDocumentIsMadeThere) {
    Notes({Marked(), Marked(), Note(1024), Note(1024)});
    Slur(0, 1);
    FinPIViriziCache cache(m_doc);
    for (short slot = 0; slot < 2; ++slot) {
        ASSERT_TRUE(At(slot).CacheEntryDetails(kDetailSmartShapeMarks, 0, cache));
    }
    FinPITGFPtr frame = OpenTarget({Note(1024), Note(1024), Note(1024)});
    const FinPIRegion targetRegion(1, 1);
    FinPIEntryPtr source = InRegion(0);
    source.SetCache(&cache);
    FinPIEntryPtr target(1, frame.Borrowed());
    target.SetRegion(&targetRegion);
    tbool changed = 0;
    ASSERT_TRUE(target.CopyEntryDetails(kDetailSmartShapeMarks, 0, source, 1, 0, nullptr, &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(Pending(), nullptr);
    const EXENTRY* entries = frame.TGF()->entries;
    EDTSmartShapeEntMark mark{};
    EDataID id = EntryDetailID(entries[1].entryNumber, 0);
    ufourbyte size = sizeof mark;
    ASSERT_TRUE(FXBinding::LoadEData(kMarkTag, &id, &mark, &size, 0x09000000));
    const FinPISmartShape shape(static_cast<utwobyte>(mark.shapeNumber));
    ASSERT_TRUE(shape.IsLoaded());
    EXPECT_EQ(+shape.leftValue, +entries[1].entryNumber);
    EXPECT_EQ(+shape.rightValue, +entries[2].entryNumber);
    EXPECT_TRUE(entries[2].secondFlags & FX_ENTRY2_SMART_SHAPES);
}

struct WrittenBetweenCase {
    const char* label;
    EXTAG tag;
    FLAG_32 mask;
};

class SmartShapeRowsWrittenBetweenTest : public SmartShapeRowsTest,
                                         public ::testing::WithParamInterface<WrittenBetweenCase> {};

// A copy from an entry without marks makes nothing; whether the source has marks is asked at each copy, so
// that a slur marked between two copies is copied by the second.
TEST_P(SmartShapeRowsWrittenBetweenTest, AMarkWrittenBetweenTwoCopiesIsCopiedByTheSecond) {
    const WrittenBetweenCase& c = GetParam();
    Notes({Marked(), Marked(), Note(1024), Note(1024)});
    FinPIEntryPtr target = InRegion(2);
    tbool changed = 0;
    ASSERT_TRUE(target.CopyEntryDetails(c.mask, 0, InRegion(0), 1, 0, nullptr, &changed));
    EXPECT_FALSE(changed);
    EXPECT_TRUE(MarksOn(2, c.tag).empty());
    EXPECT_EQ(ShapeCount(), 0u);

    Slur(0, 1, c.tag);
    ASSERT_TRUE(target.CopyEntryDetails(c.mask, 0, InRegion(0), 1, 0, nullptr, &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(MarksOn(2, c.tag).size(), 1u);
    EXPECT_EQ(MarksOn(3, c.tag).size(), 1u);
    EXPECT_EQ(ShapeCount(), 2u);
    EXPECT_EQ(Pending(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SmartShapeRowsWrittenBetweenTest,
                         ::testing::Values(WrittenBetweenCase{"EntryMarks", kMarkTag, kDetailSmartShapeMarks},
                                           WrittenBetweenCase{"LyricMarks", kLyricMarkTag, kLyricShapes}),
                         CaseLabel);

}  // namespace smart_shape_rows_test
