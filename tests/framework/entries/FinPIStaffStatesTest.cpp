// The composite staves and clefs in force that the cursors on one frame share inside a step: each is read
// from the host once for the positions over which it holds, and what the plug-in changes is seen at once.
#include <gtest/gtest.h>

#include <vector>

#include "EntriesTest.h"
#include "FinPIClefChange.h"
#include "FinPIHostAnswers.h"
#include "FinPINotePtr.h"
#include "FinPIStaff.h"

namespace {

constexpr twobyte kBass = 1;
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
        EDataID styleId{};
        styleId.other.cmper1 = 1;
        ASSERT_TRUE(FXBinding::SaveEData(EDTStaffStyle2012_TAG, &styleId, &style, sizeof style,
                                         EDTStaffStyle2012_VERSION));
        EDTStaffStyleAssign assign{};
        assign.style = 1;
        assign.startMeasure = 1;
        assign.startPosition = position;
        assign.endMeasure = 1;
        assign.endPosition = FinPIStaff::kEndOfMeasure;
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

}  // namespace
