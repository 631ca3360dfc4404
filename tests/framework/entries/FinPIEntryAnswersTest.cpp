// The stem directions and staff positions that the cursors on one frame share inside a step: what the
// cursors ask in any order equals what the host tells anew, and an edit of the loaded frame, a write of the
// step or an error makes the next question go to the host again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "EntriesTest.h"
#include "FinPIBeam.h"
#include "FinPIEntryAnswers.h"
#include "FinPIHostAnswers.h"
#include "FinPINotePtr.h"
#include "FinPIStaff.h"
#include "RecordIds.h"
#include "StemDirections.h"
#include "TrebleSteps.h"

namespace {

class FinPIEntryAnswersTest : public EntriesTest {
protected:
    void SetUp() override {
        EntriesTest::SetUp();
        SetFrame(1, 1, 0, {Note(1024, {kLow}), Note(1024, {kLow}), Note(1024, {kHigh}), Note(1024, {kHigh})});
    }

    struct Answers {
        std::vector<Dir> directions;
        std::vector<short> positions;
        bool operator==(const Answers&) const = default;
    };
    // The stem directions and the first notes' staff positions of the frame's entries, asked in this order
    // of slots through cursors on one handle.
    static Answers Ask(const FinPITGFPtr& frame, const std::vector<short>& slots) {
        Answers answers{std::vector<Dir>(4, FinPIUtil::STEMDIR_UNKNOWN), std::vector<short>(4, 0)};
        for (const short slot : slots) {
            const FinPIEntryPtr entry(slot, frame);
            answers.directions.at(static_cast<std::size_t>(slot)) = entry.StemDirection(0);
            answers.positions.at(static_cast<std::size_t>(slot)) =
                FinPINotePtr(0, entry).GetStaffPos(nullptr);
        }
        return answers;
    }
    // The same asked outside any step, where nothing is kept.
    static Answers Fresh() {
        EXPECT_FALSE(FinPIHostAnswers::InStep());
        return Ask(FinPITGFPtr(1, 1, 0, 0), {0, 1, 2, 3});
    }
    // The answers after the first entry's note is moved above the middle line and its stem frozen down in
    // the loaded frame of owner, asked through cursors that borrow it.
    static Answers Edited(const FinPITGFPtr& owner) {
        EXENTRY& first = owner.TGF()->entries[0];
        first.notes[0].harmLevel = kHigh;
        first.flags |= FX_ENTRY_STEM_FROZEN;
        return Ask(owner.Borrowed(), {0, 1, 2, 3});
    }
};

TEST_F(FinPIEntryAnswersTest, AnswersAskedInAnyOrderAreTheHostsOwn) {
    const Answers fresh = Fresh();
    EXPECT_EQ(fresh.directions, (std::vector<Dir>{kUp, kUp, kDown, kDown}));
    EXPECT_NE(fresh.positions[0], fresh.positions[2]);
    const FinPIHostAnswers::Step step;
    const FinPITGFPtr frame(1, 1, 0, 0);
    EXPECT_EQ(Ask(frame, {0, 1, 2, 3}), fresh);
    EXPECT_EQ(Ask(frame, {3, 2, 1, 0}), fresh);
    EXPECT_EQ(Ask(frame.Borrowed(), {2, 0}), Ask(FinPITGFPtr(1, 1, 0, 0), {2, 0}));
    EXPECT_EQ(Pending(), nullptr);
}

// Cursors that borrow a handle read its loaded frame: an entry changed there is answered for at once.
TEST_F(FinPIEntryAnswersTest, AnEditOfTheLoadedFrameIsSeenAtOnce) {
    const Answers fresh = Fresh();
    const Answers edited = Edited(FinPITGFPtr(1, 1, 0, 0));
    EXPECT_NE(edited.directions[0], fresh.directions[0]);
    EXPECT_NE(edited.positions[0], fresh.positions[0]);
    const FinPIHostAnswers::Step step;
    const FinPITGFPtr owner(1, 1, 0, 0);
    EXPECT_EQ(Ask(owner.Borrowed(), {0, 1, 2, 3}), fresh);
    EXPECT_EQ(Edited(owner), edited);
}

// A copy of an owning handle loads the document's frame anew and shares the kept answers with the source:
// each is answered for its own entries.
TEST_F(FinPIEntryAnswersTest, HandlesWhoseFramesDifferAreEachAnsweredForTheirOwn) {
    const Answers fresh = Fresh();
    const Answers edited = Edited(FinPITGFPtr(1, 1, 0, 0));
    const FinPIHostAnswers::Step step;
    const FinPITGFPtr source(1, 1, 0, 0);
    const FinPITGFPtr copy(source);
    EXPECT_EQ(Edited(source), edited);
    EXPECT_EQ(Ask(copy, {0, 1, 2, 3}), fresh);
    EXPECT_EQ(Ask(source.Borrowed(), {0, 1, 2, 3}), edited);
}

TEST_F(FinPIEntryAnswersTest, AWriteOfTheStepIsSeenByTheCursorsThatAskedBefore) {
    const FinPIHostAnswers::Step step;
    const FinPITGFPtr frame(1, 1, 0, 0);
    EXPECT_EQ(Ask(frame, {0, 1, 2, 3}).directions, (std::vector<Dir>{kUp, kUp, kDown, kDown}));
    StemsDownOnStaffOne();
    EXPECT_EQ(Ask(frame, {0, 1, 2, 3}).directions, (std::vector<Dir>{kDown, kDown, kDown, kDown}));
}

// Inside one question's round the frames are compared once; a write made in the round all the same is seen
// by the questions after it, which give what the host tells after the write.
TEST_F(FinPIEntryAnswersTest, AWriteInsideARoundIsSeenByTheQuestionsAfterIt) {
    const Answers before = Fresh();
    Answers written;
    {
        const FinPIHostAnswers::Step step;
        const FinPITGFPtr frame(1, 1, 0, 0);
        const FinPIEntryAnswers::Round round;
        EXPECT_EQ(Ask(frame, {0, 1, 2, 3}), before);
        EXPECT_EQ(Ask(frame.Borrowed(), {3, 2, 1, 0}), before);
        StemsDownOnStaffOne();
        written = Ask(frame, {0, 1, 2, 3});
    }
    EXPECT_NE(written.directions, before.directions);
    EXPECT_EQ(written, Fresh());
}

// Answers found to hold through a write that cannot reach them (a frame of another measure) serve without
// being checked again until the next write; one that changes them is seen at once.
TEST_F(FinPIEntryAnswersTest, AnswersThatHeldThroughAWriteElsewhereFollowTheNextWrite) {
    SetFrame(1, 2, 0, {Note(4096, {kLow})});
    const Answers fresh = Fresh();
    Answers afterWrite;
    {
        const FinPIHostAnswers::Step step;
        const FinPITGFPtr frame(1, 1, 0, 0);
        EXPECT_EQ(Ask(frame, {0, 1, 2, 3}), fresh);
        ASSERT_TRUE(FinPITGFPtr(1, 2, 0, 0).SaveTGF());
        EXPECT_EQ(Ask(frame, {3, 2, 1, 0}), fresh);
        StemsDownOnStaffOne();
        afterWrite = Ask(frame, {0, 1, 2, 3});
    }
    EXPECT_NE(afterWrite.directions, fresh.directions);
    EXPECT_EQ(afterWrite, Fresh());
}

// The answers kept for a frame go with the context; those no handle holds then serve another frame, and
// each frame is answered for its own entries, whether a handle held its answers through the change or not.
TEST_F(FinPIEntryAnswersTest, AnswersOfAFrameGoneServeAnotherFrameAsItsOwn) {
    SetFrame(1, 2, 0, {Note(1024, {kHigh}), Note(1024, {kHigh}), Note(1024, {kLow}), Note(1024, {kLow})});
    const Answers first = Fresh();
    const Answers second = Ask(FinPITGFPtr(1, 2, 0, 0), {0, 1, 2, 3});
    ASSERT_NE(first.directions, second.directions);
    for (const bool holding : {false, true}) {
        SCOPED_TRACE(holding ? "a handle holds the first frame's answers" : "no handle holds them");
        const FinPIHostAnswers::Step step;
        const FinPITGFPtr held(1, 1, 0, 0);
        EXPECT_EQ(Ask(holding ? held : FinPITGFPtr(1, 1, 0, 0), {0, 1, 2, 3}), first);
        { const FinPIHostAnswers::Step inner; }
        EXPECT_EQ(Ask(FinPITGFPtr(1, 2, 0, 0), {3, 2, 1, 0}), second);
        EXPECT_EQ(Ask(held, {0, 1, 2, 3}), first);
        EXPECT_EQ(Ask(FinPITGFPtr(1, 2, 0, 0), {0, 1, 2, 3}), second);
    }
}

// An answer whose reading parked an error parks it again when asked again.
TEST_F(FinPIEntryAnswersTest, AnAnswerThatParkedAnErrorIsAskedAgain) {
    const FinPIHostAnswers::Step step;
    const FinPITGFPtr frame(1, 1, 0, 0);
    FXSim_FailCall("FX_LoadEData", m_doc, CompositeStaff_TAG, 0);
    const FinPINotePtr note(0, FinPIEntryPtr(1, frame));
    EXPECT_EQ(note.GetStaffPos(nullptr), 0);
    ASSERT_NE(Pending(), nullptr);
    FinPIPendingError::Discard();
    EXPECT_EQ(note.GetStaffPos(nullptr), 0);
    EXPECT_NE(Pending(), nullptr);
}

// A beam read from one loaded frame keeps its direction with the frame's answers, whatever entries its ends
// are: asked again it is the one found afresh, and an edit of the loaded frame or a write of the step
// between two questions gives the new one.
TEST_F(FinPIEntryAnswersTest, ABeamsDirectionFollowsAnEditOrAWriteBetweenTwoQuestions) {
    const auto direction = [](const FinPITGFPtr& frame, short first, short last) {
        return FinPIBeam(FinPIEntryPtr(first, frame), FinPIEntryPtr(last, frame)).GetStemDirection(1);
    };
    // The direction of the beam over the first two entries after the first one's stem is frozen down in
    // the loaded frame of owner, asked through cursors that borrow it.
    const auto frozenDown = [&direction](const FinPITGFPtr& owner) {
        EXENTRY& entry = owner.TGF()->entries[0];
        entry.flags = (entry.flags | FX_ENTRY_STEM_FROZEN) & ~FX_ENTRY_STEM_UP;
        return direction(owner.Borrowed(), 0, 1);
    };
    const Dir low = direction(FinPITGFPtr(1, 1, 0, 0), 0, 1);
    const Dir across = direction(FinPITGFPtr(1, 1, 0, 0), 1, 2);
    const Dir frozen = frozenDown(FinPITGFPtr(1, 1, 0, 0));
    ASSERT_EQ(low, kUp);
    ASSERT_EQ(frozen, kDown);
    Dir written = FinPIUtil::STEMDIR_UNKNOWN;
    {
        const FinPIHostAnswers::Step step;
        const FinPITGFPtr owner(1, 1, 0, 0);
        const FinPITGFPtr frame = owner.Borrowed();
        EXPECT_EQ(direction(frame, 0, 1), low);
        EXPECT_EQ(direction(frame, 1, 2), across);
        EXPECT_EQ(direction(frame, 0, 1), low);
        EXPECT_EQ(frozenDown(owner), frozen);
        const FinPITGFPtr other(1, 1, 0, 0);
        const FinPITGFPtr borrowed = other.Borrowed();
        EXPECT_EQ(direction(borrowed, 0, 1), low);
        StemsDownOnStaffOne();
        written = direction(borrowed, 0, 1);
    }
    EXPECT_EQ(written, kDown);
    EXPECT_EQ(written, direction(FinPITGFPtr(1, 1, 0, 0), 0, 1));
    EXPECT_EQ(Pending(), nullptr);
}

// Frames of beam groups whose directions differ from their neighbours': each entry is answered for with its
// own group's direction, whichever entries of the frame were asked for before it.
struct GroupFrame {
    const char* name;
    std::vector<EXENTRY> entries;
};

class FinPIEntryAnswersGroupTest : public EntriesTest, public ::testing::WithParamInterface<GroupFrame> {
protected:
    void SetUp() override {
        EntriesTest::SetUp();
        SetFrame(1, 1, 0, GetParam().entries);
    }
    // The forced stem directions of the frame's entries, asked in this order of slots through cursors on
    // one handle.
    static std::vector<Dir> Ask(const FinPITGFPtr& frame, const std::vector<short>& slots) {
        std::vector<Dir> directions(GetParam().entries.size(), FinPIUtil::STEMDIR_UNKNOWN);
        for (const short slot : slots) {
            directions.at(static_cast<std::size_t>(slot)) = FinPIEntryPtr(slot, frame).StemDirection(1);
        }
        return directions;
    }
    // The first and last slots of the beam groups of the frame's entries, asked in this order of slots
    // through cursors on one handle.
    static std::vector<std::pair<short, short>> Groups(const FinPITGFPtr& frame,
                                                       const std::vector<short>& slots) {
        std::vector<std::pair<short, short>> groups(GetParam().entries.size(), {-1, -1});
        for (const short slot : slots) {
            std::pair<short, short>& group = groups.at(static_cast<std::size_t>(slot));
            FinPIEntryPtr(slot, frame).GetBeamSlots(&group.first, &group.second);
        }
        return groups;
    }
    // The groups after the third entry's beam start is set or cleared in the loaded frame of owner, asked
    // through cursors that borrow it.
    static std::vector<std::pair<short, short>> BeamStartToggled(const FinPITGFPtr& owner) {
        owner.TGF()->entries[2].flags ^= FX_ENTRY_BEAM_START;
        return Groups(owner.Borrowed(), Slots(false));
    }
    // The directions of the entries' beam groups as the groups tell them, with overrides, asked in this
    // order of slots through cursors on one handle.
    static std::vector<Dir> BeamDirections(const FinPITGFPtr& frame, const std::vector<short>& slots) {
        std::vector<Dir> directions(GetParam().entries.size(), FinPIUtil::STEMDIR_UNKNOWN);
        for (const short slot : slots) {
            directions.at(static_cast<std::size_t>(slot)) =
                FinPIEntryPtr(slot, frame).Beam().GetStemDirection(1);
        }
        return directions;
    }
    // The same after every stem is frozen down in the loaded frame of owner, through cursors that borrow it.
    static std::vector<Dir> StemsFrozenDown(const FinPITGFPtr& owner) {
        for (short slot = 0; slot < owner.EntryCount(); ++slot) {
            EXENTRY& entry = owner.TGF()->entries[slot];
            entry.flags = (entry.flags | FX_ENTRY_STEM_FROZEN) & ~FX_ENTRY_STEM_UP;
        }
        return BeamDirections(owner.Borrowed(), Slots(false));
    }
    static std::vector<short> Slots(bool reversed) {
        std::vector<short> slots;
        for (short slot = 0; slot < static_cast<short>(GetParam().entries.size()); ++slot) {
            slots.insert(reversed ? slots.begin() : slots.end(), slot);
        }
        return slots;
    }
};

TEST_P(FinPIEntryAnswersGroupTest, EachEntryHasItsOwnGroupsDirectionInAnyOrder) {
    const std::vector<Dir> fresh = Ask(FinPITGFPtr(1, 1, 0, 0), Slots(false));
    ASSERT_NE(std::ranges::count(fresh, kUp), 0);
    ASSERT_NE(std::ranges::count(fresh, kDown), 0);
    const FinPIHostAnswers::Step step;
    EXPECT_EQ(Ask(FinPITGFPtr(1, 1, 0, 0), Slots(false)), fresh);
    EXPECT_EQ(Ask(FinPITGFPtr(1, 1, 0, 0), Slots(true)), fresh);
    const FinPITGFPtr frame(1, 1, 0, 0);
    for (const short slot : Slots(false)) {
        EXPECT_EQ(Ask(frame, {slot}).at(static_cast<std::size_t>(slot)),
                  fresh.at(static_cast<std::size_t>(slot)))
            << "slot " << slot;
    }
    EXPECT_EQ(Pending(), nullptr);
}

TEST_P(FinPIEntryAnswersGroupTest, EachEntryHasItsOwnBeamGroupInAnyOrder) {
    const std::vector<std::pair<short, short>> fresh = Groups(FinPITGFPtr(1, 1, 0, 0), Slots(false));
    const FinPIHostAnswers::Step step;
    const FinPITGFPtr frame(1, 1, 0, 0);
    EXPECT_EQ(Groups(frame, Slots(true)), fresh);
    EXPECT_EQ(Groups(frame.Borrowed(), Slots(false)), fresh);
    EXPECT_EQ(Groups(FinPITGFPtr(1, 1, 0, 0), Slots(false)), fresh);
    EXPECT_EQ(Pending(), nullptr);
}

// A beam start set or cleared in the loaded frame changes the groups the cursors found before at once.
TEST_P(FinPIEntryAnswersGroupTest, ABeamStartChangedInTheLoadedFrameIsSeenAtOnce) {
    const std::vector<std::pair<short, short>> fresh = Groups(FinPITGFPtr(1, 1, 0, 0), Slots(false));
    const std::vector<std::pair<short, short>> edited = BeamStartToggled(FinPITGFPtr(1, 1, 0, 0));
    ASSERT_NE(edited, fresh);
    const FinPIHostAnswers::Step step;
    const FinPITGFPtr owner(1, 1, 0, 0);
    EXPECT_EQ(Groups(owner, Slots(true)), fresh);
    EXPECT_EQ(BeamStartToggled(owner), edited);
}

// The groups tell their own directions inside a step as outside, whatever the entries' stem directions
// kept meanwhile; a stem frozen in the loaded frame turns them at once.
TEST_P(FinPIEntryAnswersGroupTest, EachGroupTellsItsOwnDirectionInAnyOrder) {
    const std::vector<Dir> fresh = BeamDirections(FinPITGFPtr(1, 1, 0, 0), Slots(false));
    const std::vector<Dir> stems = Ask(FinPITGFPtr(1, 1, 0, 0), Slots(false));
    const std::vector<Dir> frozen = StemsFrozenDown(FinPITGFPtr(1, 1, 0, 0));
    ASSERT_NE(frozen, fresh);
    const FinPIHostAnswers::Step step;
    const FinPITGFPtr owner(1, 1, 0, 0);
    EXPECT_EQ(Ask(owner, Slots(true)), stems);
    EXPECT_EQ(BeamDirections(owner, Slots(true)), fresh);
    EXPECT_EQ(BeamDirections(FinPITGFPtr(1, 1, 0, 0), Slots(false)), fresh);
    EXPECT_EQ(StemsFrozenDown(owner), frozen);
    EXPECT_EQ(Pending(), nullptr);
}

// A group and direction found while one entry's stem direction is worked out serve each entry of the
// group: after any one entry's direction, every entry's group and direction are those found afresh, and an
// edit of the loaded frame between the two questions gives the edited groups.
TEST_P(FinPIEntryAnswersGroupTest, AGroupFoundForADirectionIsEachOfItsEntriesOwn) {
    const std::vector<std::pair<short, short>> fresh = Groups(FinPITGFPtr(1, 1, 0, 0), Slots(false));
    const std::vector<Dir> directions = Ask(FinPITGFPtr(1, 1, 0, 0), Slots(false));
    const std::vector<std::pair<short, short>> edited = BeamStartToggled(FinPITGFPtr(1, 1, 0, 0));
    ASSERT_NE(edited, fresh);
    // The directions after every stem is frozen down in the loaded frame of owner.
    const auto frozenDown = [](const FinPITGFPtr& owner) {
        for (short slot = 0; slot < owner.EntryCount(); ++slot) {
            EXENTRY& entry = owner.TGF()->entries[slot];
            entry.flags = (entry.flags | FX_ENTRY_STEM_FROZEN) & ~FX_ENTRY_STEM_UP;
        }
        return Ask(owner.Borrowed(), Slots(true));
    };
    const std::vector<Dir> frozen = frozenDown(FinPITGFPtr(1, 1, 0, 0));
    ASSERT_NE(frozen, directions);
    for (const short slot : Slots(false)) {
        const FinPIHostAnswers::Step step;
        const FinPITGFPtr owner(1, 1, 0, 0);
        Ask(owner, {slot});
        EXPECT_EQ(Ask(owner.Borrowed(), Slots(true)), directions) << "slot " << slot;
        EXPECT_EQ(Groups(owner.Borrowed(), Slots(true)), fresh) << "slot " << slot;
        const FinPITGFPtr toggled(1, 1, 0, 0);
        Ask(toggled, {slot});
        EXPECT_EQ(BeamStartToggled(toggled), edited) << "slot " << slot;
        const FinPITGFPtr frozenOwner(1, 1, 0, 0);
        Ask(frozenOwner, {slot});
        EXPECT_EQ(frozenDown(frozenOwner), frozen) << "slot " << slot;
    }
    EXPECT_EQ(Pending(), nullptr);
}

constexpr twobyte kEighth = 512;

INSTANTIATE_TEST_SUITE_P(
    Frames, FinPIEntryAnswersGroupTest,
    ::testing::Values(
        GroupFrame{
            "GroupsSplitByABeamStart",
            {EntriesTest::Note(kEighth, {kLow}), EntriesTest::Note(kEighth, {kLow}),
             EntriesTest::Note(kEighth, {kHigh}, FX_ENTRY_BEAM_START), EntriesTest::Note(kEighth, {kHigh})}},
        GroupFrame{"GraceNotesInsideAGroup",
                   {EntriesTest::Note(kEighth, {kHigh}), EntriesTest::Note(kEighth, {kHigh}, FX_ENTRY_GRACE),
                    EntriesTest::Note(kEighth, {kHigh}, FX_ENTRY_GRACE), EntriesTest::Note(kEighth, {kHigh}),
                    EntriesTest::Note(kEighth, {kHigh})}},
        GroupFrame{"RestsAndHiddenEntriesAtTheEdges",
                   {EntriesTest::Rest(kEighth), EntriesTest::Note(kEighth, {kHigh}),
                    EntriesTest::Note(kEighth, {kHigh}), EntriesTest::Rest(kEighth),
                    EntriesTest::Note(kEighth, {kLow}, FX_ENTRY_BEAM_START),
                    EntriesTest::Note(kEighth, {kLow}, FX_ENTRY_HIDDEN)}},
        GroupFrame{"GraceNotesAtTheEndOfAGroup",
                   {EntriesTest::Note(kEighth, {kLow}), EntriesTest::Note(kEighth, {kLow}),
                    EntriesTest::Note(kEighth, {kHigh}, FX_ENTRY_BEAM_START),
                    EntriesTest::Note(kEighth, {kHigh}), EntriesTest::Note(kEighth, {kHigh}, FX_ENTRY_GRACE),
                    EntriesTest::Note(kEighth, {kHigh}, FX_ENTRY_GRACE)}},
        GroupFrame{"ASecondVoiceBetweenTheEntries",
                   {EntriesTest::Note(kEighth, {kLow}, FX_ENTRY_LAUNCHES_VOICE2 | FX_ENTRY_STEM_UP),
                    EntriesTest::Note(kEighth, {kHigh}, FX_ENTRY_VOICE2), EntriesTest::Note(kEighth, {kLow}),
                    EntriesTest::Note(kEighth, {kHigh}),
                    EntriesTest::Note(kEighth, {kHigh}, FX_ENTRY_LAUNCHES_VOICE2 | FX_ENTRY_STEM_UP),
                    EntriesTest::Note(kEighth, {kLow}, FX_ENTRY_VOICE2),
                    EntriesTest::Note(kEighth, {kLow}, FX_ENTRY_VOICE2)}},
        GroupFrame{
            "ASecondVoiceNoEntryLaunched",
            {EntriesTest::Note(kEighth, {kLow}, FX_ENTRY_STEM_FROZEN | FX_ENTRY_STEM_UP),
             EntriesTest::Note(kEighth, {kLow}), EntriesTest::Note(kEighth, {kHigh}, FX_ENTRY_VOICE2),
             EntriesTest::Note(kEighth, {kHigh}, FX_ENTRY_VOICE2), EntriesTest::Note(kEighth, {kLow})}}),
    [](const ::testing::TestParamInfo<GroupFrame>& frame) { return std::string(frame.param.name); });

}  // namespace
