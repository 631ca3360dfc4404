/*
 * Checks which entries a score expression tracks, and how an entry cursor clears or shifts the
 * expressions that track its entry. The fixture writes a measure with a voice-2 pair and two grace
 * notes, then stores two definitions that track entries and one that does not. Tracked asks every
 * slot of the held frame whether a loaded expression tracks it. The table rows cover position,
 * layer, grace index and measure. The other cases cover a missing definition, a foreign document,
 * deletion around groups, offset shifts, older hosts and null cursors.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "ExpressionsTest.h"
#include "FinPIEntryPtr.h"
#include "FinPIScoreExpr.h"

namespace {

using case_names::PrintTo;

// Definition numbers stored in SetUp; kMissing is never stored.
constexpr twobyte kTracks = 1;
constexpr twobyte kFreeText = 2;
constexpr twobyte kTracksShape = 3;
constexpr twobyte kMissing = 40;
// The flags value given to the row that uses the shape definition kTracksShape.
constexpr utwobyte kShapeFlag = 0x2000;

// Measure 1, layer 0: a quarter at 0; a quarter at 1024 that launches two voice-2 eighths; two grace notes
// before the quarter at 2048; a quarter at 3072.
class FinPIEntryPtrTrackingTest : public ExpressionsTest {
protected:
    void SetUp() override {
        ExpressionsTest::SetUp();
        SetFrame(1, 1, 0,
                 {Note(1024, {0}), Note(1024, {1}, FX_ENTRY_LAUNCHES_VOICE2), Note(512, {2}, FX_ENTRY_VOICE2),
                  Note(512, {3}, FX_ENTRY_VOICE2), Note(256, {4}, FX_ENTRY_GRACE),
                  Note(256, {5}, FX_ENTRY_GRACE), Note(1024, {6}), Note(1024, {7})});
        SetFrame(1, 2, 0, {Note(4096, {0})});
        Load();
        // These asserts pin the times the rows rely on. Slot 2, the first voice-2 eighth, starts
        // at 1024. Slot 4, the first grace note, and slot 6, the quarter it precedes, both start
        // at 2048.
        ASSERT_EQ(+Held(2).elapsed, 1024);
        ASSERT_EQ(+Held(4).elapsed, 2048);
        ASSERT_EQ(+Held(6).elapsed, 2048);
        TextDefinition(kTracks, kTracking);
        TextDefinition(kFreeText, kFree);
        // Alignment 10 is above 8, so this shape definition tracks notes just as kTracking does.
        ShapeDefinition(kTracksShape, 10);
    }
    // The slots of the held frame whose entry the expression tracks.
    std::vector<short> Tracked(const FinPIScoreExpr& expr) const {
        std::vector<short> slots;
        for (short slot = 0; slot < m_frame.EntryCount(); ++slot) {
            if (At(slot).DoesThisExpressionTrackMe(expr)) {
                slots.push_back(slot);
            }
        }
        return slots;
    }
    static FinPIScoreExpr Loaded(CMPER measure, short inci) {
        // Reads expression inci of the measure back through FinPIScoreExpr. A failed load is
        // reported, but the object is returned anyway.
        FinPIScoreExpr expr(measure, inci, nullptr, nullptr, FinPIScoreExpr::kAllKinds);
        EXPECT_TRUE(expr.Load());
        return expr;
    }
};

// slots lists the held-frame slots expected to be tracked, in slot order; it is empty when none
// is.
struct TrackCase {
    const char* label;
    CMPER measure;
    twobyte definition;
    TimeEdu32 position;
    utwobyte flags;
    twobyte graceIndex;
    std::vector<short> slots;
};

class FinPIEntryPtrTrackCaseTest : public FinPIEntryPtrTrackingTest,
                                   public ::testing::WithParamInterface<TrackCase> {};

TEST_P(FinPIEntryPtrTrackCaseTest, AnExpressionTracksTheFirstEntryThatQualifies) {
    const auto& c = GetParam();
    Expression(c.measure, Expr(c.definition, c.position, c.flags, c.graceIndex));
    EXPECT_EQ(Tracked(Loaded(c.measure, 0)), c.slots);
}

// Used as the expression's flags. Value 1 matches the held frame's layer and value 2 does not, as
// the two layer rows show.
constexpr utwobyte kLayer1 = 1;
constexpr utwobyte kLayer2 = 2;

// At 1024 the launching quarter (slot 1) and the first eighth (slot 2) share the position, and
// only slot 2 is tracked. At 2048, grace index 0 picks the quarter at slot 6, indexes 1 and 2 pick
// the grace notes in order, and 3 picks none. Position 512 falls inside the first quarter, where
// no entry starts.
INSTANTIATE_TEST_SUITE_P(
    Expressions, FinPIEntryPtrTrackCaseTest,
    ::testing::Values(TrackCase{"entry at its position", 1, kTracks, 0, 0, 0, {0}},
                      TrackCase{"no entry at its position", 1, kTracks, 512, 0, 0, {}},
                      TrackCase{"definition that does not track", 1, kFreeText, 0, 0, 0, {}},
                      TrackCase{"shape definition that tracks", 1, kTracksShape, 3072, kShapeFlag, 0, {7}},
                      TrackCase{"voice 2 launch never tracked", 1, kTracks, 1024, 0, 0, {2}},
                      TrackCase{"main entry after grace notes", 1, kTracks, 2048, 0, 0, {6}},
                      TrackCase{"first grace note", 1, kTracks, 2048, 0, 1, {4}},
                      TrackCase{"second grace note", 1, kTracks, 2048, 0, 2, {5}},
                      TrackCase{"grace index beyond the grace notes", 1, kTracks, 2048, 0, 3, {}},
                      TrackCase{"its own layer", 1, kTracks, 3072, kLayer1, 0, {7}},
                      TrackCase{"another layer", 1, kTracks, 3072, kLayer2, 0, {}},
                      TrackCase{"another measure", 2, kTracks, 0, 0, 0, {}}),
    CaseLabel);

TEST_F(FinPIEntryPtrTrackingTest, AnExpressionWithoutItsDefinitionTracksNothing) {
    // The definition is absent, so no slot is tracked and an error is left pending.
    Expression(1, Expr(kMissing, 0));
    EXPECT_TRUE(Tracked(Loaded(1, 0)).empty());
    // An error keeps the first 49 characters of its function name.
    EXPECT_EQ(PendingFunction(),
              std::string("tbool FinPIScoreExpr::TracksHorzNotePositioning() const").substr(0, 49));
}

TEST_F(FinPIEntryPtrTrackingTest, AnExpressionOfAnotherDocumentTracksNothing) {
    Expression(1, Expr(kTracks, 0));
    // The expression is loaded while m_doc is current and tracks slot 0 there. A cursor on another
    // document's frame, made after that document becomes current, is not tracked, and neither is a
    // null cursor.
    const FinPIScoreExpr expr = Loaded(1, 0);
    EXPECT_EQ(Tracked(expr), std::vector<short>{0});
    const utwobyte other = NewDocument();
    const EXENTRY entry = Note(1024, {0});
    ASSERT_TRUE(FXSim_SetFrame(other, 1, 1, 0, &entry, 1));
    ASSERT_TRUE(FXBinding::SetCurrentViriziDocument(other));
    const FinPIEntryPtr foreign(0, FinPITGFPtr(1, 1, 0, 0));
    ASSERT_FALSE(foreign.IsNull());
    EXPECT_FALSE(foreign.DoesThisExpressionTrackMe(expr));
    EXPECT_FALSE(FinPIEntryPtr().DoesThisExpressionTrackMe(expr));
}

TEST_F(FinPIEntryPtrTrackingTest, ClearingDeletesEveryExpressionThatTracksTheEntry) {
    // Three tracking expressions at 0 surround a free one, and one more tracks 3072. Clearing slot
    // 0 deletes the three, leaving kFreeText and then the one at 3072, in their first order and at
    // the lowest incis.
    Expression(1, Expr(kTracks, 0));
    Expression(1, Expr(kTracks, 0));
    Expression(1, Expr(kFreeText, 0));
    Expression(1, Expr(kTracks, 3072));
    Expression(1, Expr(kTracks, 0));
    FinPIEntryPtr first = At(0);
    ASSERT_TRUE(first.ClearTrackingExpressions());
    EXPECT_EQ(Definitions(1), (std::vector<twobyte>{kFreeText, kTracks}));
    EXPECT_EQ(+Expressions(1)[1].eduLow, 3072);
    EXPECT_EQ(Pending(), nullptr);
}

TEST_F(FinPIEntryPtrTrackingTest, ClearingAGroupedExpressionLeavesNoTrackingExpressionBehind) {
    // A group member before the tracking ones goes with its group; the walk must not pass over the
    // tracking expression that then moves in front of it.
    EDTScoreExpression2009 grouped = Expr(kFreeText, 512);
    grouped.group = 4;
    Expression(1, grouped);
    grouped = Expr(kTracks, 0);
    grouped.group = 4;
    Expression(1, grouped);
    Expression(1, Expr(kTracks, 0));
    Expression(1, Expr(kFreeText, 1024));
    FinPIEntryPtr first = At(0);
    ASSERT_TRUE(first.ClearTrackingExpressions());
    // Both group-4 members go, the free one at 512 included, and so does the ungrouped tracking
    // one. Only the free expression at 1024 is left.
    EXPECT_EQ(Definitions(1), std::vector<twobyte>{kFreeText});
    EXPECT_EQ(+Expressions(1)[0].eduLow, 1024);
}

TEST_F(FinPIEntryPtrTrackingTest, ShiftingMovesOnlyTheTrackingExpressions) {
    Expression(1, Expr(kTracks, 1024));
    Expression(1, Expr(kFreeText, 3072));
    Expression(1, Expr(kTracks, 3072));
    Expression(1, Expr(kTracks, 3072));
    FinPIEntryPtr last = At(7);
    // Slot 7 starts at 3072. The two kTracks expressions there are shifted by -30 and then by 12,
    // ending at -18. The one at 1024 and the free one at 3072 stay at 0.
    ASSERT_TRUE(last.ShiftTrackingExpressionsBy(-30));
    ASSERT_TRUE(last.ShiftTrackingExpressionsBy(12));
    EXPECT_EQ(Offsets(1), (std::vector<twobyte>{0, 0, -18, -18}));
    // The measure says that it has score expressions.
    EXPECT_EQ(Measure(1).flags2 & 0x4000, 0x4000);
}

TEST_F(FinPIEntryPtrTrackingTest, OlderHostsNeitherClearNorShift) {
    Expression(1, Expr(kTracks, 0));
    // At 0x0DFF0000 both calls return true yet change nothing, so the offset is still 0 once the
    // value is restored.
    FinPIHostVersion::value = 0x0DFF0000;
    FinPIEntryPtr first = At(0);
    EXPECT_TRUE(first.ShiftTrackingExpressionsBy(24));
    EXPECT_TRUE(first.ClearTrackingExpressions());
    FinPIHostVersion::value = 0x11000000;
    EXPECT_EQ(Offsets(1), std::vector<twobyte>{0});
}

TEST_F(FinPIEntryPtrTrackingTest, ExpressionsOfADocumentThatIsNotCurrentStayAsTheyAre) {
    Expression(1, Expr(kTracks, 0));
    FinPIEntryPtr first = At(0);
    const utwobyte other = NewDocument();
    ASSERT_TRUE(FXBinding::SetCurrentViriziDocument(other));
    // Both calls fail on a cursor of m_doc while another document is current. The pending error is
    // cleared after each call, and the offset stays 0.
    EXPECT_FALSE(first.ShiftTrackingExpressionsBy(24));
    EXPECT_NE(Pending(), nullptr);
    ClearPending();
    EXPECT_FALSE(first.ClearTrackingExpressions());
    ClearPending();
    ASSERT_TRUE(FXBinding::SetCurrentViriziDocument(m_doc));
    EXPECT_EQ(Offsets(1), std::vector<twobyte>{0});
}

TEST_F(FinPIEntryPtrTrackingTest, NullCursorsTouchNoExpression) {
    Expression(1, Expr(kTracks, 0));
    FinPIEntryPtr none;
    // A null cursor fails both calls and leaves the offset at 0.
    EXPECT_FALSE(none.ShiftTrackingExpressionsBy(24));
    EXPECT_FALSE(none.ClearTrackingExpressions());
    EXPECT_EQ(Offsets(1), std::vector<twobyte>{0});
}

}  // namespace
