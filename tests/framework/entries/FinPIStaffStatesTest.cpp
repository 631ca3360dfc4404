// The composite staves and clefs in force that the cursors on one frame share inside a step: each is read
// from the host once for the positions over which it holds, and what the plug-in changes is seen at once.
#include <gtest/gtest.h>

#include <vector>

#include "ClefIndexes.h"
#include "EntriesTest.h"
#include "FinPIClefChange.h"
#include "FinPIHostAnswers.h"
#include "FinPINotePtr.h"
#include "FinPIStaff.h"

namespace {

constexpr short kSlashNotation = 1;

class FinPIStaffStatesTest : public EntriesTest {
protected:
    void SetUp() override {
        EntriesTest::SetUp();
        SetFrame(1, 1, 0, {Note(1024), Note(1024), Note(1024), Note(1024)});
    }

    static void CommitClef(twobyte clef, TimeEdu32 position) {
        FinPIClefChange change(1, 1, -1);
        change.clefIndex = clef;
        change.position = position;
        ASSERT_TRUE(change.Commit());
    }
    // Slash notation on staff 1 from a position of measure 1 to its end, written as a plug-in writes it.
    static void SlashesFrom(TimeEdu32 position) {
        EDTStaffStyle2012 style{};
        style.useMask1 = 0x0004;
        style.altNotation = kSlashNotation;
        StyleFrom(position, style);
    }
    // The bass clef shown as the transposing clef of staff 1 from a position of measure 1 to its end.
    static void TransposingBassClefFrom(TimeEdu32 position) {
        EDTStaffStyle2012 style{};
        style.useMask1 = 0x0100;
        style.transposition = 0x8000;
        style.transposedClef = kBass;
        StyleFrom(position, style);
    }
    static void StyleFrom(TimeEdu32 position, EDTStaffStyle2012 style) {
        AssignStyle(style, {1, position}, {1, FinPIStaff::kEndOfMeasure});
    }
    // Slash notation on staff 1 over the measures from first to last, whole.
    static void SlashesOver(twobyte first, twobyte last) {
        EDTStaffStyle2012 style{};
        style.useMask1 = 0x0004;
        style.altNotation = kSlashNotation;
        AssignStyle(style, {first, 0}, {last, FinPIStaff::kEndOfMeasure});
    }
    struct Place {
        twobyte measure;
        TimeEdu32 position;
    };
    static void AssignStyle(EDTStaffStyle2012 style, Place start, Place end) {
        EDataID styleId{};
        styleId.other.cmper1 = 1;
        ASSERT_TRUE(FXBinding::SaveEData(EDTStaffStyle2012_TAG, &styleId, &style, sizeof style,
                                         EDTStaffStyle2012_VERSION));
        EDTStaffStyleAssign assign{};
        assign.style = 1;
        assign.startMeasure = start.measure;
        assign.startPosition = start.position;
        assign.endMeasure = end.measure;
        assign.endPosition = end.position;
        EDataID assignId{};
        assignId.other.cmper1 = 1;
        assignId.other.inci = -1;
        ASSERT_TRUE(FXBinding::SaveEData(EDTStaffStyleAssign_TAG, &assignId, &assign, sizeof assign,
                                         EDTStaffStyleAssign_VERSION));
    }
    // Makes every composite staff, frame holder and clef list the host is asked for fail from now on.
    void FailStateReads() const {
        for (const EXTAG tag : {CompositeStaff_TAG, EDTGfhold2004_TAG, EDTClefExtra_TAG}) {
            FXSim_FailCall("FX_LoadEData", m_doc, tag, 0);
        }
    }

    // The staff positions of the first notes of the frame's entries, asked in this order of slots through
    // cursors that borrow one handle.
    static std::vector<short> Positions(const FinPITGFPtr& frame, std::vector<short> slots) {
        std::vector<short> positions(4, 0);
        for (const short slot : slots) {
            const FinPINotePtr note(0, FinPIEntryPtr(slot, frame));
            positions.at(static_cast<std::size_t>(slot)) = note.GetStaffPos(nullptr);
        }
        return positions;
    }
    static std::vector<short> Notations(const FinPITGFPtr& frame) {
        std::vector<short> notations;
        for (short slot = 0; slot < frame.EntryCount(); ++slot) {
            notations.push_back(FinPIEntryPtr(slot, frame).Staff().AltNotationType());
        }
        return notations;
    }
    // Frames of four quarters on staff 1 in measures 2 to last, beside the one of measure 1.
    void FramesUpTo(twobyte last) const {
        for (twobyte measure = 2; measure <= last; ++measure) {
            SetFrame(1, measure, 0, {Note(1024), Note(1024), Note(1024), Note(1024)});
        }
    }
    // The notations at the entries of the frames of measures 1 to last.
    static std::vector<std::vector<short>> NotationsUpTo(twobyte last) {
        std::vector<std::vector<short>> notations;
        for (twobyte measure = 1; measure <= last; ++measure) {
            notations.push_back(Notations(FinPITGFPtr(1, measure, 0, 0)));
        }
        return notations;
    }
    // The same asked outside any step, where nothing is kept.
    static std::vector<short> FreshPositions() {
        EXPECT_FALSE(FinPIHostAnswers::InStep());
        return Positions(FinPITGFPtr(1, 1, 0, 0), {0, 1, 2, 3});
    }
};

TEST_F(FinPIStaffStatesTest, AClefChangeInsideTheStateHoldsFromItsPositionOn) {
    CommitClef(kBass, 2048);
    std::vector<short> forward;
    std::vector<short> backward;
    {
        const FinPIHostAnswers::Step step;
        const FinPITGFPtr frame(1, 1, 0, 0);
        forward = Positions(frame, {0, 1, 2, 3});
        backward = Positions(frame, {3, 2, 1, 0});
    }
    const std::vector<short> fresh = FreshPositions();
    EXPECT_EQ(forward, fresh);
    EXPECT_EQ(backward, fresh);
    EXPECT_EQ(fresh[0], fresh[1]);
    EXPECT_EQ(fresh[2], fresh[3]);
    EXPECT_NE(fresh[1], fresh[2]) << "the bass clef from 2048 on moves the notes";
    EXPECT_EQ(Pending(), nullptr);
}

// The clef is found from the staff's state at the position asked: a transposing clef from a style that
// starts inside the measure holds from there on.
TEST_F(FinPIStaffStatesTest, ATransposingClefFromInsideTheMeasureHoldsFromItsPositionOn) {
    TransposingBassClefFrom(2048);
    std::vector<short> forward;
    std::vector<short> backward;
    {
        const FinPIHostAnswers::Step step;
        forward = Positions(FinPITGFPtr(1, 1, 0, 0), {0, 1, 2, 3});
        backward = Positions(FinPITGFPtr(1, 1, 0, 0), {3, 2, 1, 0});
    }
    const std::vector<short> fresh = FreshPositions();
    EXPECT_EQ(forward, fresh);
    EXPECT_EQ(backward, fresh);
    EXPECT_EQ(fresh[0], fresh[1]);
    EXPECT_EQ(fresh[2], fresh[3]);
    EXPECT_NE(fresh[1], fresh[2]) << "the transposing bass clef from 2048 on moves the notes";
    EXPECT_EQ(Pending(), nullptr);
}

TEST_F(FinPIStaffStatesTest, AClefTheStepCommitsIsSeenByTheCursorsThatAskedBefore) {
    std::vector<short> before;
    std::vector<short> after;
    {
        const FinPIHostAnswers::Step step;
        const FinPITGFPtr frame(1, 1, 0, 0);
        before = Positions(frame, {0, 1, 2, 3});
        CommitClef(kBass, 1024);
        after = Positions(frame, {0, 1, 2, 3});
    }
    EXPECT_EQ(after, FreshPositions());
    EXPECT_EQ(after[0], before[0]);
    EXPECT_NE(after[1], before[1]);
    EXPECT_EQ(after[1], after[3]);
}

// A clef change written for one staff is seen on that staff at once, and leaves the composite staves read
// of the other staves standing: they are not asked of the host again.
TEST_F(FinPIStaffStatesTest, AClefChangeOfOneStaffLeavesTheStatesOfAnotherStanding) {
    SetFrame(2, 1, 0, {Note(1024), Note(1024), Note(1024), Note(1024)});
    const std::vector<short> fresh = FreshPositions();
    const FinPIHostAnswers::Step step;
    EXPECT_EQ(Positions(FinPITGFPtr(1, 1, 0, 0), {0, 1, 2, 3}), fresh);
    const std::vector<short> before = Positions(FinPITGFPtr(2, 1, 0, 0), {0, 1, 2, 3});
    FinPIClefChange change(2, 1, -1);
    change.clefIndex = kBass;
    change.position = 1024;
    ASSERT_TRUE(change.Commit());
    const std::vector<short> after = Positions(FinPITGFPtr(2, 1, 0, 0), {0, 1, 2, 3});
    EXPECT_EQ(after[0], before[0]);
    EXPECT_NE(after[1], before[1]) << "the bass clef from 1024 on moves the notes of staff 2";
    FailStateReads();
    EXPECT_TRUE(FinPIEntryPtr(3, FinPITGFPtr(1, 1, 0, 0)).Staff().IsLoaded());
    EXPECT_EQ(Pending(), nullptr) << "the composite staff of staff 1 is not asked of the host again";
}

TEST_F(FinPIStaffStatesTest, StatesFollowAStyleThatStartsInsideTheMeasure) {
    SlashesFrom(2048);
    const FinPIHostAnswers::Step step;
    const FinPITGFPtr frame(1, 1, 0, 0);
    EXPECT_EQ(Notations(frame), (std::vector<short>{0, 0, kSlashNotation, kSlashNotation}));
    SlashesFrom(1024);
    EXPECT_EQ(Notations(frame), (std::vector<short>{0, kSlashNotation, kSlashNotation, kSlashNotation}));
    EXPECT_EQ(Pending(), nullptr);
}

// The stem direction settings force and the visibility of the entries, asked in this order of slots
// through cursors that borrow one handle.
struct Forced {
    std::vector<short> overrides;
    std::vector<tbool> visible;
    bool operator==(const Forced&) const = default;
};
Forced AskForced(const FinPITGFPtr& frame, const std::vector<short>& slots) {
    Forced forced{std::vector<short>(4, -1), std::vector<tbool>(4, -1)};
    for (const short slot : slots) {
        const FinPIEntryPtr entry(slot, frame);
        forced.overrides.at(static_cast<std::size_t>(slot)) = entry.StemDirectionOverride();
        forced.visible.at(static_cast<std::size_t>(slot)) = entry.IsVisible();
    }
    return forced;
}

TEST_F(FinPIStaffStatesTest, StemSettingsAndVisibilityFollowTheStateAtEachEntry) {
    SlashesFrom(2048);
    const Forced fresh = AskForced(FinPITGFPtr(1, 1, 0, 0), {0, 1, 2, 3});
    // The entries under the slash notation are not shown.
    EXPECT_EQ(fresh.visible, (std::vector<tbool>{1, 1, 0, 0}));
    const FinPIHostAnswers::Step step;
    EXPECT_EQ(AskForced(FinPITGFPtr(1, 1, 0, 0), {3, 2, 1, 0}), fresh);
    const FinPITGFPtr frame(1, 1, 0, 0);
    EXPECT_EQ(AskForced(frame, {0, 1, 2, 3}), fresh);
    EXPECT_EQ(AskForced(frame, {2, 0, 3, 1}), fresh);
    EXPECT_EQ(Pending(), nullptr);
}

// A state that cannot be read is answered for as an unloaded staff, inside a step as outside it.
TEST_F(FinPIStaffStatesTest, AStateThatCannotBeReadIsAnsweredAsOutsideAStep) {
    FailStateReads();
    const Forced failed = AskForced(FinPITGFPtr(1, 1, 0, 0), {0, 1, 2, 3});
    ClearPending();
    const FinPIHostAnswers::Step step;
    EXPECT_EQ(AskForced(FinPITGFPtr(1, 1, 0, 0), {0, 1, 2, 3}), failed);
    EXPECT_NE(Pending(), nullptr);
}

// Once a state is read, positions inside it are answered without the host: a failing host does not show.
TEST_F(FinPIStaffStatesTest, PositionsInsideAStateAreAnsweredWithoutAskingTheHostAgain) {
    CommitClef(kBass, 2048);
    const std::vector<short> fresh = FreshPositions();
    {
        const FinPIHostAnswers::Step step;
        const FinPITGFPtr frame(1, 1, 0, 0);
        EXPECT_EQ(Positions(frame, {0, 2}), (std::vector<short>{fresh[0], 0, fresh[2], 0}));
        FailStateReads();
        EXPECT_EQ(Positions(frame, {1, 3}), (std::vector<short>{0, fresh[1], 0, fresh[3]}));
        EXPECT_TRUE(FinPIEntryPtr(3, frame).Staff().IsLoaded());
        EXPECT_EQ(Pending(), nullptr);
    }
    EXPECT_FALSE(FinPIEntryPtr(3, FinPITGFPtr(1, 1, 0, 0)).Staff().IsLoaded())
        << "outside a step, asked anew";
}

TEST_F(FinPIStaffStatesTest, APositionBeforeTheOneFirstAskedIsAskedOfTheHost) {
    const FinPIHostAnswers::Step step;
    const FinPITGFPtr frame(1, 1, 0, 0);
    EXPECT_TRUE(FinPIEntryPtr(2, frame).Staff().IsLoaded());
    FailStateReads();
    EXPECT_FALSE(FinPIEntryPtr(1, frame).Staff().IsLoaded());
    EXPECT_NE(Pending(), nullptr);
}

// A state read for one measure serves the frames of the later measures that it reaches without the
// host, and no further: where a style starts the state is read from the host again.
TEST_F(FinPIStaffStatesTest, AStateServesTheLaterMeasuresItReachesAndNoFurther) {
    FramesUpTo(4);
    SlashesOver(3, 3);
    const std::vector<std::vector<short>> fresh = NotationsUpTo(4);
    const std::vector<short> plain(4, 0);
    const std::vector<short> slashes(4, kSlashNotation);
    EXPECT_EQ(fresh, (std::vector<std::vector<short>>{plain, plain, slashes, plain}));
    const FinPIHostAnswers::Step step;
    const FinPITGFPtr second(1, 2, 0, 0);
    const FinPITGFPtr third(1, 3, 0, 0);
    EXPECT_EQ(Notations(FinPITGFPtr(1, 1, 0, 0)), plain);
    FailStateReads();
    EXPECT_EQ(Notations(second), plain);
    EXPECT_EQ(Pending(), nullptr) << "measure 2 is answered by the state read for measure 1";
    EXPECT_FALSE(FinPIEntryPtr(0, third).Staff().IsLoaded()) << "the style of measure 3 is asked of the host";
    EXPECT_NE(Pending(), nullptr);
}

// A state read for one measure serves the frames of the earlier measures that it reaches as well, and no
// further: where a style stops the state before it is read from the host again.
TEST_F(FinPIStaffStatesTest, AStateServesTheEarlierMeasuresItReachesAndNoFurther) {
    FramesUpTo(4);
    SlashesOver(2, 2);
    const std::vector<short> plain(4, 0);
    const std::vector<short> slashes(4, kSlashNotation);
    EXPECT_EQ(NotationsUpTo(4), (std::vector<std::vector<short>>{plain, slashes, plain, plain}));
    const FinPIHostAnswers::Step step;
    const FinPITGFPtr second(1, 2, 0, 0);
    const FinPITGFPtr third(1, 3, 0, 0);
    EXPECT_EQ(Notations(FinPITGFPtr(1, 4, 0, 0)), plain);
    FailStateReads();
    EXPECT_EQ(Notations(third), plain);
    EXPECT_EQ(Pending(), nullptr) << "measure 3 is answered by the state read for measure 4";
    EXPECT_FALSE(FinPIEntryPtr(3, second).Staff().IsLoaded())
        << "the style of measure 2 is asked of the host";
    EXPECT_NE(Pending(), nullptr);
}

// A pass backward over the measures gives what the host gives where styles start and stop inside the
// measures, and sees a style written between two such passes.
TEST_F(FinPIStaffStatesTest, PassesBackwardOverTheMeasuresFollowTheStylesInsideThem) {
    FramesUpTo(4);
    EDTStaffStyle2012 style{};
    style.useMask1 = 0x0004;
    style.altNotation = kSlashNotation;
    AssignStyle(style, {2, 0}, {2, 2047});
    AssignStyle(style, {3, 2048}, {3, FinPIStaff::kEndOfMeasure});
    const auto backward = [] {
        std::vector<std::vector<short>> notations(4);
        for (twobyte measure = 4; measure >= 1; --measure) {
            notations.at(static_cast<std::size_t>(measure - 1)) = Notations(FinPITGFPtr(1, measure, 0, 0));
        }
        return notations;
    };
    const std::vector<std::vector<short>> before = NotationsUpTo(4);
    EXPECT_EQ(before,
              (std::vector<std::vector<short>>{{0, 0, 0, 0}, {1, 1, 0, 0}, {0, 0, 1, 1}, {0, 0, 0, 0}}));
    std::vector<std::vector<short>> written;
    {
        const FinPIHostAnswers::Step step;
        EXPECT_EQ(backward(), before);
        EXPECT_EQ(backward(), before);
        AssignStyle(style, {1, 1024}, {1, 1023 + 1024});
        written = backward();
    }
    const std::vector<std::vector<short>> after = NotationsUpTo(4);
    EXPECT_EQ(after[0], (std::vector<short>{0, 1, 0, 0}));
    EXPECT_EQ(written, after);
    EXPECT_EQ(Pending(), nullptr);
}

// Two passes over the measures inside one step give what the host gives, and a style written after them
// is seen in the measures that a state read before it served.
TEST_F(FinPIStaffStatesTest, PassesOverTheMeasuresFollowAStyleWrittenAfterThem) {
    FramesUpTo(4);
    SlashesOver(3, 3);
    const std::vector<std::vector<short>> before = NotationsUpTo(4);
    std::vector<std::vector<short>> written;
    {
        const FinPIHostAnswers::Step step;
        EXPECT_EQ(NotationsUpTo(4), before);
        EXPECT_EQ(NotationsUpTo(4), before);
        SlashesOver(2, 2);
        written = NotationsUpTo(4);
    }
    const std::vector<std::vector<short>> after = NotationsUpTo(4);
    EXPECT_NE(after, before);
    EXPECT_EQ(written, after);
    EXPECT_EQ(Pending(), nullptr);
}

// The staff of an entry served by a state read in an earlier measure stands at the entry's own place:
// its state ends where the next style starts in its own measure, as a staff read there anew says.
TEST_F(FinPIStaffStatesTest, AStaffServedFromAnEarlierMeasureStandsAtTheEntrysPlace) {
    FramesUpTo(2);
    EDTStaffStyle2012 slashes{};
    slashes.useMask1 = 0x0004;
    slashes.altNotation = kSlashNotation;
    AssignStyle(slashes, {2, 2048}, {2, FinPIStaff::kEndOfMeasure});
    const TimeEdu32 fresh = FinPIEntryPtr(0, FinPITGFPtr(1, 2, 0, 0)).Staff().StateEnd();
    EXPECT_EQ(fresh, 2047);
    const FinPIHostAnswers::Step step;
    EXPECT_TRUE(FinPIEntryPtr(3, FinPITGFPtr(1, 1, 0, 0)).Staff().IsLoaded());
    EXPECT_EQ(FinPIEntryPtr(0, FinPITGFPtr(1, 2, 0, 0)).Staff().StateEnd(), fresh);
    EXPECT_EQ(Pending(), nullptr);
}

}  // namespace
