// Clef changes in the copy and clear walk of measure-attached records, through both forms a measure's
// clef takes (the frame holder's single clef, or a clef list when it changes inside the measure), and
// the walk from one clef change to the next.
#include <vector>

#include "CaseNames.h"
#include "ClefIndexes.h"
#include "FXBinding.h"
#include "FinPIClefChange.h"
#include "FinPIGfhold.h"
#include "FinPIMeas.h"
#include "FinPIRegion.h"
#include "ScoreTest.h"

namespace {

using case_names::PrintTo;

struct Change {
    twobyte measure;
    twobyte clef;
    twobyte position;
};

bool operator==(const Change& a, const Change& b) {
    return a.measure == b.measure && a.clef == b.clef && a.position == b.position;
}

void PrintTo(const Change& c, std::ostream* os) {
    *os << "{m. " << c.measure << " clef " << c.clef << " at " << c.position << "}";
}

class FinPIClefChangeCopyTest : public ScoreTest {
protected:
    void SetUp() override {
        ScoreTest::SetUp();
        m_document = NewDocument(2, 8);
        for (twobyte measure = 1; measure <= 8; ++measure) {
            SetHolderClef(measure, kBass);
        }
    }
    static void SetHolderClef(twobyte measure, twobyte clef) {
        FinPIGfhold holder(1, static_cast<utwobyte>(measure), 1);
        holder.SetClef(clef);
        ASSERT_TRUE(holder.Commit());
    }
    static void AddChange(twobyte measure, twobyte clef, twobyte position) {
        FinPIClefChange change(1, static_cast<utwobyte>(measure), -1);
        change.clefIndex = clef;
        change.position = position;
        ASSERT_TRUE(change.Commit());
    }
    // The clefs of a measure, start clef first, as read through the clef change record.
    static std::vector<Change> ClefsOf(twobyte measure) {
        std::vector<Change> clefs;
        FinPIClefChange change(1, static_cast<utwobyte>(measure), -1);
        while (change.LoadNextInci()) {
            clefs.push_back({measure, change.clefIndex, change.position});
        }
        return clefs;
    }
    static bool HasList(twobyte measure) {
        return (FinPIGfhold(1, static_cast<utwobyte>(measure), 1).Flag() & FX_GFHOLD_CLEF_LIST) != 0;
    }
    // Staff 1 over measures first..last (to the end of the last), with the cursor on the first.
    FinPIRegion Measures(twobyte first, twobyte last) const {
        FinPIRegion region(1, 0, EXMEASRANGE{first, 0, last, 0x7FFFFFFF}, FinPIDoc(m_document));
        region.MoveFirstMeas(region.Start().slot);
        return region;
    }
    tbool Copy(twobyte from, twobyte fromLast, twobyte to, twobyte toLast) const {
        const FinPIRegion source = Measures(from, fromLast);
        const FinPIRegion target = Measures(to, toLast);
        FinPIClefChange src(1, static_cast<utwobyte>(from), 0, &source, nullptr);
        FinPIClefChange tgt(1, static_cast<utwobyte>(to), -1, &target, nullptr);
        return tgt.CopyMeasOther(src, FinPIMeas(static_cast<CMPER>(from)), FinPIMeas(static_cast<CMPER>(to)),
                                 0, 0, 1, 0);
    }

    utwobyte m_document = 0;
};

TEST_F(FinPIClefChangeCopyTest, TheNextChangeInsideAMeasureIsTheNearestAfterThePosition) {
    AddChange(3, kTenor, 2048);
    AddChange(3, kTreble, 1024);
    FinPIClefChange change(1, 3, -1);
    for (const auto& [after, expected] :
         {std::pair{0L, Change{3, kTreble, 1024}}, std::pair{1024L, Change{3, kTenor, 2048}}}) {
        ASSERT_TRUE(change.LoadNextMidMeasClefChange(after)) << after;
        EXPECT_EQ((Change{3, change.clefIndex, change.position}), expected);
    }
    EXPECT_FALSE(change.LoadNextMidMeasClefChange(2048));
}

struct NextCase {
    const char* name;
    std::vector<Change> changes;  // committed in this order
    twobyte regionEnd;            // 0: no region
    bool found;
    Change next;
};

class NextClefChangeTest : public FinPIClefChangeCopyTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextClefChangeTest, WalksToWhereTheClefChanges) {
    const auto& c = GetParam();
    for (const Change& change : c.changes) {
        AddChange(change.measure, change.clef, change.position);
    }
    const FinPIRegion region = Measures(3, c.regionEnd == 0 ? 3 : c.regionEnd);
    FinPIClefChange previous(1, 3, 0, c.regionEnd == 0 ? nullptr : &region, nullptr);
    ASSERT_TRUE(previous.Load());
    FinPIClefChange next(previous);
    ASSERT_EQ(next.LoadNextClefChange(previous) != 0, c.found);
    if (c.found) {
        EXPECT_EQ((Change{static_cast<twobyte>(next.Meas()), next.clefIndex, next.position}), c.next);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NextClefChangeTest,
    ::testing::Values(
        NextCase{"ALaterChangeInTheSameMeasure", {{3, kTenor, 1024}}, 0, true, {3, kTenor, 1024}},
        NextCase{"TheStartClefOfALaterMeasure", {{5, kTenor, 0}}, 0, true, {5, kTenor, 0}},
        NextCase{"AChangeInsideALaterMeasure", {{4, kTenor, 2048}}, 0, true, {4, kTenor, 2048}},
        NextCase{"NoneBeforeTheRegionsEnd", {{5, kTenor, 0}}, 4, false, {}},
        NextCase{"NoneToTheEndOfTheDocument", {}, 0, false, {}}),
    CaseLabel);

TEST_F(FinPIClefChangeCopyTest, AStartClefIsCopiedIntoTheFrameHolder) {
    AddChange(2, kTenor, 0);
    ASSERT_TRUE(Copy(2, 2, 6, 6));
    EXPECT_EQ(ClefsOf(6), (std::vector<Change>{{6, kTenor, 0}}));
    EXPECT_FALSE(HasList(6));
    EXPECT_EQ(ClefsOf(7), (std::vector<Change>{{7, kBass, 0}}));
}

// The copy starts with the clef in force at the source's first measure, even where that measure does not
// change it.
TEST_F(FinPIClefChangeCopyTest, TheClefAtTheStartOfTheSourceIsCopiedWhereItDoesNotChange) {
    SetHolderClef(6, kTenor);
    ASSERT_TRUE(Copy(3, 3, 6, 6));
    EXPECT_EQ(ClefsOf(6), (std::vector<Change>{{6, kBass, 0}}));
}

TEST_F(FinPIClefChangeCopyTest, AChangeInsideTheMeasureIsCopiedIntoANewClefList) {
    AddChange(2, kTreble, 2048);
    ASSERT_TRUE(Copy(2, 2, 6, 6));
    EXPECT_TRUE(HasList(6));
    EXPECT_EQ(ClefsOf(6), (std::vector<Change>{{6, kBass, 0}, {6, kTreble, 2048}}));
    EXPECT_EQ(ClefsOf(2), (std::vector<Change>{{2, kBass, 0}, {2, kTreble, 2048}}));
}

// Each change of the source lands at its own place, and a second copy onto the same record finds the
// changes the first one wrote there and leaves them as they are.
TEST_F(FinPIClefChangeCopyTest, EachChangeLandsAtItsOwnPlaceCopyAfterCopy) {
    AddChange(2, kTreble, 1024);
    AddChange(2, kTenor, 2048);
    const FinPIRegion source = Measures(2, 2);
    const FinPIRegion target = Measures(6, 6);
    FinPIClefChange src(1, 2, 0, &source, nullptr);
    FinPIClefChange tgt(1, 6, -1, &target, nullptr);
    const std::vector<Change> expected{{6, kBass, 0}, {6, kTreble, 1024}, {6, kTenor, 2048}};
    for (int copy = 1; copy <= 2; ++copy) {
        ASSERT_TRUE(tgt.CopyMeasOther(src, FinPIMeas(2), FinPIMeas(6), 0, 0, 1, 0)) << "copy " << copy;
        EXPECT_EQ(ClefsOf(6), expected) << "copy " << copy;
        EXPECT_EQ(ClefsOf(7), (std::vector<Change>{{7, kBass, 0}})) << "copy " << copy;
    }
    EXPECT_EQ(ClefsOf(2), (std::vector<Change>{{2, kBass, 0}, {2, kTreble, 1024}, {2, kTenor, 2048}}));
}

TEST_F(FinPIClefChangeCopyTest, ACopiedClefIsCarriedOverTheFollowingMeasuresOfTheTarget) {
    for (const twobyte measure : {2, 3, 4}) {
        AddChange(measure, kTenor, 0);
    }
    ASSERT_TRUE(Copy(2, 4, 6, 8));
    for (const twobyte measure : {6, 7, 8}) {
        EXPECT_EQ(ClefsOf(measure), (std::vector<Change>{{measure, kTenor, 0}}));
    }
}

TEST_F(FinPIClefChangeCopyTest, ClearingTakesTheChangesInsideTheMeasureAndFoldsTheList) {
    AddChange(3, kTenor, 2048);
    const FinPIRegion region = Measures(3, 3);
    FinPIClefChange change(1, 3, 0, &region, nullptr);
    ASSERT_TRUE(change.ClearMeasOther(FinPIMeas(3)));
    EXPECT_FALSE(HasList(3));
    EXPECT_EQ(ClefsOf(3), (std::vector<Change>{{3, kBass, 0}}));
}

TEST_F(FinPIClefChangeCopyTest, ClearingAStartClefGivesTheMeasureTheClefBefore) {
    AddChange(3, kTenor, 0);
    const FinPIRegion region = Measures(3, 3);
    FinPIClefChange change(1, 3, 0, &region, nullptr);
    ASSERT_TRUE(change.ClearMeasOther(FinPIMeas(3)));
    EXPECT_EQ(ClefsOf(3), (std::vector<Change>{{3, kBass, 0}}));
}

// Each deletion moves the later clefs of the list one instance down: the clear takes the three changes
// inside the region in a row, and the change after the region's end stays, as the list's instance 1.
TEST_F(FinPIClefChangeCopyTest, ClearingTakesTheChangesOfTheRegionInARowAndKeepsTheOneAfterIt) {
    AddChange(3, kTenor, 512);
    AddChange(3, kTreble, 1024);
    AddChange(3, kTenor, 1536);
    AddChange(3, kTreble, 3072);
    AddChange(4, kTenor, 1024);
    FinPIRegion region(1, 0, EXMEASRANGE{3, 0, 3, 2047}, FinPIDoc(m_document));
    region.MoveFirstMeas(region.Start().slot);
    FinPIClefChange change(1, 3, 0, &region, nullptr);
    ASSERT_TRUE(change.ClearMeasOther(FinPIMeas(3)));
    EXPECT_TRUE(HasList(3));
    EXPECT_EQ(ClefsOf(3), (std::vector<Change>{{3, kBass, 0}, {3, kTreble, 3072}}));
    EXPECT_EQ(ClefsOf(4), (std::vector<Change>{{4, kBass, 0}, {4, kTenor, 1024}}));
}

}  // namespace
