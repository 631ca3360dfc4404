// The answers kept about a tuplet inside a step (its first entry's direction, whether it stands over the
// notes): asked again after a change that moves them, they are what a new tuplet object answers, on the
// held frame or on a frame loaded anew, and what is worked out once every kept answer has gone.
#include <gtest/gtest.h>

#include <ostream>

#include "CaseNames.h"
#include "FinPIEntryAnswers.h"
#include "FinPIHostAnswers.h"
#include "FinPIStaff.h"
#include "FinPITuplet.h"
#include "RecordIds.h"
#include "StemDirections.h"
#include "TupletsTest.h"

namespace {

using case_names::PrintTo;

enum class Change {
    kMovedBelowTheNotes,         // the tuplet's own vertical offset
    kManualWithBracketDown,      // its flags and its bracket's offset
    kLaunchedFromTheBottomNote,  // one flag alone
    kStemsFrozenDownInTheLoadedFrame,
    kEndNoteRaisedInTheLoadedFrame,
    kStemsDownWrittenForTheStaff,
};

struct ChangeCase {
    const char* label;
    Change change;
};

class TupletAnswersTest : public TupletsTest {
protected:
    struct Answers {
        bool over;
        bool stemSide;
        short staffVPos;
        bool operator==(const Answers&) const = default;
    };
    friend std::ostream& operator<<(std::ostream& out, const Answers& a) {
        return out << "over " << a.over << ", stem side " << a.stemSide << ", at " << a.staffVPos;
    }

    // Whether the tuplet stands over the notes and on the stem side, and where, in the first entry's own
    // direction.
    static Answers Ask(const FinPITuplet& tuplet) {
        return {tuplet.IsOver() != 0, tuplet.IsStemSide(kOwn) != 0, tuplet.StaffVPos(kOwn)};
    }
    // A new tuplet object on the same entry with the same fields, which has kept nothing.
    FinPITuplet Fresh(const FinPITuplet& tuplet) const {
        FinPITuplet fresh = Tuplet();
        static_cast<EDTTuplet2005&>(fresh) = static_cast<const EDTTuplet2005&>(tuplet);
        return fresh;
    }
};

class FinPITupletAnswersTest : public TupletAnswersTest, public ::testing::WithParamInterface<ChangeCase> {
protected:
    void Apply(Change change, FinPITuplet& tuplet) {
        EXTGF2005a& frame = *m_frame.TGF();
        switch (change) {
            case Change::kMovedBelowTheNotes:
                tuplet.offsets[FinPITuplet::kTupletV] = -400;
                break;
            case Change::kManualWithBracketDown:
                tuplet.flags |= FinPITuplet::kManualPlacement;
                tuplet.offsets[FinPITuplet::kBracketV] = -400;
                break;
            case Change::kLaunchedFromTheBottomNote:
                tuplet.flags |= FinPITuplet::kUnderNotes;
                break;
            case Change::kStemsFrozenDownInTheLoadedFrame:
                for (short slot = 0; slot < frame.entryCount; ++slot) {
                    EXENTRY& entry = frame.entries[slot];
                    entry.flags = (entry.flags | FX_ENTRY_STEM_FROZEN) & ~FX_ENTRY_STEM_UP;
                }
                break;
            case Change::kEndNoteRaisedInTheLoadedFrame:
                frame.entries[2].notes[0].harmLevel = 30;
                break;
            case Change::kStemsDownWrittenForTheStaff:
                StemsDownOnStaffOne();
                break;
        }
    }
};

TEST_P(FinPITupletAnswersTest, AChangeIsSeenByTheNextQuestion) {
    Music(kStemsUp);
    const FinPIHostAnswers::Step step;
    FinPITuplet tuplet = Tuplet();
    const Answers before = Ask(tuplet);
    EXPECT_EQ(Ask(tuplet), before);
    EXPECT_TRUE(before.over);
    Apply(GetParam().change, tuplet);
    const Answers after = Ask(tuplet);
    EXPECT_EQ(after, Ask(Fresh(tuplet)));
    EXPECT_NE(after, before) << "the change moves the tuplet's answers";
    EXPECT_EQ(Pending(), nullptr);
}

// Inside one question's round the frames are compared once; a write made in the round all the same is seen
// by the questions after it, which give what a step of its own works out.
TEST_F(TupletAnswersTest, AWriteInsideARoundIsSeenByTheNextQuestion) {
    Music(kStemsUp);
    const FinPIHostAnswers::Step step;
    const FinPIEntryAnswers::Round round;
    const FinPITuplet tuplet = Tuplet();
    const Answers before = Ask(tuplet);
    EXPECT_EQ(Ask(tuplet), before);
    StemsDownOnStaffOne();
    const Answers after = Ask(tuplet);
    Answers worked{};
    {
        // A step of its own drops every answer kept.
        const FinPIHostAnswers::Step inner;
        worked = Ask(Fresh(tuplet));
    }
    EXPECT_EQ(after, worked);
    EXPECT_NE(after, before) << "the write moves the tuplet's answers";
    EXPECT_EQ(Pending(), nullptr);
}

// The same tuplet asked about through a frame loaded anew and a tuplet object loaded on it, as a second
// pass over the staff asks, after a change written to the document.
enum class Written {
    kNothing,
    kMovedBelowTheNotes,
    kLaunchedFromTheBottomNote,
    kEndNoteRaisedAndSaved,
    kStemsDownWrittenForTheStaff,
};

struct WrittenCase {
    const char* label;
    Written change;
    bool moves;  // whether the change moves the answers
};

class FinPITupletAnswersOnANewFrameTest : public TupletAnswersTest {
protected:
    static Answers AskAnew() {
        const FinPITGFPtr frame(1, 1, 0, 0);
        FinPITuplet tuplet(FinPIEntryPtr(0, frame.Borrowed()), 0);
        EXPECT_TRUE(tuplet.Load());
        return Ask(tuplet);
    }
    void Write(Written change) {
        switch (change) {
            case Written::kNothing:
                break;
            case Written::kMovedBelowTheNotes:
                EditTuplet(0, [](EDTTuplet2005& t) { t.offsets[FinPITuplet::kTupletV] = -400; });
                break;
            case Written::kLaunchedFromTheBottomNote:
                EditTuplet(0, [](EDTTuplet2005& t) { t.flags |= FinPITuplet::kUnderNotes; });
                break;
            case Written::kEndNoteRaisedAndSaved:
                m_frame.TGF()->entries[2].notes[0].harmLevel = 30;
                ASSERT_TRUE(m_frame.SaveTGF());
                break;
            case Written::kStemsDownWrittenForTheStaff:
                StemsDownOnStaffOne();
                break;
        }
    }
};

class FinPITupletWrittenTest : public FinPITupletAnswersOnANewFrameTest,
                               public ::testing::WithParamInterface<WrittenCase> {};

TEST_P(FinPITupletWrittenTest, ATupletObjectOnAFrameLoadedAnewSeesTheWrite) {
    Music(kStemsUp);
    const FinPIHostAnswers::Step step;
    const Answers before = Ask(Tuplet());
    EXPECT_TRUE(before.over);
    EXPECT_EQ(AskAnew(), before);
    Write(GetParam().change);
    const Answers after = AskAnew();
    Answers worked{};
    {
        // A step of its own drops every answer kept.
        const FinPIHostAnswers::Step inner;
        worked = AskAnew();
    }
    EXPECT_EQ(after, worked);
    EXPECT_EQ(after != before, GetParam().moves);
    EXPECT_EQ(Pending(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, FinPITupletWrittenTest,
    ::testing::Values(WrittenCase{"Nothing", Written::kNothing, false},
                      WrittenCase{"MovedBelowTheNotes", Written::kMovedBelowTheNotes, true},
                      WrittenCase{"LaunchedFromTheBottomNote", Written::kLaunchedFromTheBottomNote, true},
                      WrittenCase{"EndNoteRaisedAndSaved", Written::kEndNoteRaisedAndSaved, true},
                      WrittenCase{"StemsDownWrittenForTheStaff", Written::kStemsDownWrittenForTheStaff,
                                  true}),
    CaseLabel);

// Two tuplets on one entry, one over the notes and one under them, keep their answers apart.
TEST_F(FinPITupletAnswersOnANewFrameTest, TwoTupletsOnOneEntryKeepTheirOwnAnswers) {
    Music(kStemsUp);
    EDTTuplet2005 second = Stored();
    second.offsets[FinPITuplet::kTupletV] = -400;
    Attach(0, EDTTuplet2005_TAG, second, EDTTuplet2005_VERSION);
    const FinPIHostAnswers::Step step;
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(Tuplet(0, 0).IsOver());
        EXPECT_FALSE(Tuplet(0, 1).IsOver());
    }
    EXPECT_EQ(Pending(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FinPITupletAnswersTest,
    ::testing::Values(ChangeCase{"MovedBelowTheNotes", Change::kMovedBelowTheNotes},
                      ChangeCase{"ManualWithBracketDown", Change::kManualWithBracketDown},
                      ChangeCase{"LaunchedFromTheBottomNote", Change::kLaunchedFromTheBottomNote},
                      ChangeCase{"StemsFrozenDownInTheLoadedFrame", Change::kStemsFrozenDownInTheLoadedFrame},
                      ChangeCase{"EndNoteRaisedInTheLoadedFrame", Change::kEndNoteRaisedInTheLoadedFrame},
                      ChangeCase{"StemsDownWrittenForTheStaff", Change::kStemsDownWrittenForTheStaff}),
    CaseLabel);

}  // namespace
