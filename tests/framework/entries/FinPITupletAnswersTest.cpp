// The answers a tuplet object keeps inside a step (its first entry's direction, whether it stands over the
// notes): asked again after a change that moves them, they are what a new tuplet object answers.
#include <gtest/gtest.h>

#include <ostream>

#include "CaseNames.h"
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

class FinPITupletAnswersTest : public TupletsTest, public ::testing::WithParamInterface<ChangeCase> {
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
