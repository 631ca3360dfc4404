#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "CaseNames.h"
#include "EntriesTest.h"
#include "FinPIBeam.h"
#include "FinPIEntryPtr.h"
#include "FinPIMetricsCache.h"
#include "TrebleSteps.h"

namespace {

using case_names::PrintTo;

// Treble clef, C major: step s of a note lies at staff position s - 10; the middle line is -4.
class FinPIBeamTest : public EntriesTest {
protected:
    void SetUp() override {
        EntriesTest::SetUp();
        JoinBeams(1);
        FinPIMetricsCache::InitCache();
    }
    void TearDown() override {
        FinPIMetricsCache::InitCache();
        EntriesTest::TearDown();
    }
    FinPIEntryPtr At(short slot) const { return FinPIEntryPtr(slot, FinPITGFPtr(1, 1, 0, 0)); }
    // Takes the layout's answer away, so that the notes decide.
    void WithoutLayoutAnswer(std::size_t slots) const {
        for (std::size_t slot = 0; slot < slots; ++slot) {
            const EEntryMetrics unknown{};
            ASSERT_TRUE(FXSim_SetEntryMetrics(m_doc, 1, 1, EntryNumber(1, 1, 0, slot), &unknown));
        }
    }
};

TEST_F(FinPIBeamTest, TheLayoutsStemsDecideTheGroup) {
    SetFrame(1, 1, 0, {Note(512, {4}), Note(512, {5}), Note(512, {6}), Note(512, {7})});
    EXPECT_EQ(At(0).StemDirFromMetrics(), FinPIUtil::STEMDIR_UP);
    EXPECT_EQ(At(0).Beam().GetStemDirection(1), FinPIUtil::STEMDIR_UP);
    EXPECT_EQ(At(2).StemDirection(0), FinPIUtil::STEMDIR_UP);
}

struct NotesCase {
    const char* name;
    std::vector<EXENTRY> entries;
    FinPIUtil::enumSTEM_DIRECTION direction;
};

class FinPIBeamNotesTest : public FinPIBeamTest, public ::testing::WithParamInterface<NotesCase> {};

TEST_P(FinPIBeamNotesTest, WithoutTheLayoutTheExtremeNotesDecide) {
    SetFrame(1, 1, 0, GetParam().entries);
    WithoutLayoutAnswer(GetParam().entries.size());
    EXPECT_EQ(At(0).Beam().GetStemDirection(1), GetParam().direction);
}

using E = EntriesTest;

INSTANTIATE_TEST_SUITE_P(
    Groups, FinPIBeamNotesTest,
    ::testing::Values(
        NotesCase{"AllAboveTheMiddleLine", {E::Note(512, {8}), E::Note(512, {9})}, FinPIUtil::STEMDIR_DOWN},
        NotesCase{"AllBelowTheMiddleLine", {E::Note(512, {2}), E::Note(512, {3})}, FinPIUtil::STEMDIR_UP},
        NotesCase{"MirroredExtremesMajorityBelow",
                  {E::Note(512, {9}), E::Note(512, {3}), E::Note(512, {4})},
                  FinPIUtil::STEMDIR_UP},
        NotesCase{"MirroredExtremesTie", {E::Note(512, {9}), E::Note(512, {3})}, FinPIUtil::STEMDIR_DOWN},
        NotesCase{"OnlyGraceEntries",
                  {E::Note(256, {9}, FX_ENTRY_GRACE), E::Note(256, {9}, FX_ENTRY_GRACE)},
                  FinPIUtil::STEMDIR_UP}),
    CaseLabel);

TEST_F(FinPIBeamTest, AnOverridingEntryDecidesBeforeTheLayout) {
    SetFrame(1, 1, 0, {Note(512, {2}), Note(512, {3}, FX_ENTRY_STEM_FROZEN)});
    // The layout shows both stems up.
    for (std::size_t slot = 0; slot < 2; ++slot) {
        EEntryMetrics up{};
        up.entryRect = {0, -60, 24, -84};
        up.stemRect = {24, 12, 24, -72};
        ASSERT_TRUE(FXSim_SetEntryMetrics(m_doc, 1, 1, EntryNumber(1, 1, 0, slot), &up));
    }
    EXPECT_EQ(At(0).Beam().GetStemDirection(1), FinPIUtil::STEMDIR_DOWN);
    EXPECT_EQ(At(0).Beam().GetStemDirection(0), FinPIUtil::STEMDIR_UP);
}

TEST_F(FinPIBeamTest, ARestHasNoStemUnlessForced) {
    SetFrame(1, 1, 0, {Note(512, {2}), Rest(512), Note(512, {3})});
    EXPECT_EQ(At(1).StemDirection(0), FinPIUtil::STEMDIR_UNKNOWN);
    EXPECT_EQ(At(1).StemDirection(1), FinPIUtil::STEMDIR_UP);
}

TEST_F(FinPIBeamTest, ABeamWithoutAStartParksAnError) {
    const FinPIBeam beam{FinPIEntryPtr(), FinPIEntryPtr()};
    EXPECT_EQ(beam.GetStemDirection(1), FinPIUtil::STEMDIR_UNKNOWN);
    EXPECT_EQ(PendingText(), "Attempted to create a beam with null endpoints.");
}

// A walk over a group reads the entries its start's frame reads: the document's behind a start that owns
// its copy of the frame, whatever that copy holds, and the edited ones of a frame the start borrows. The
// notes raised in a frame: all of them over the middle line, which turns the stems down, or the middle one
// only, which then reaches beyond the line between the ends.
TEST_F(FinPIBeamTest, AWalkReadsTheEntriesTheStartsFrameReads) {
    SetFrame(1, 1, 0, {Note(512, {kLow}), Note(512, {kLow}), Note(512, {kLow})});
    WithoutLayoutAnswer(3);
    const auto raiseAll = [](const FinPITGFPtr& frame) {
        for (short slot = 0; slot < 3; ++slot) {
            frame.TGF()->entries[slot].notes[0].harmLevel = kHigh + 2;
        }
    };
    const auto raiseMiddle = [](const FinPITGFPtr& frame) {
        frame.TGF()->entries[1].notes[0].harmLevel = kHigh;
    };
    const auto direction = [](const FinPIBeam& beam) { return beam.GetStemDirection(1); };
    const auto continuous = [](const FinPIBeam& beam) {
        return beam.GetStemDirection(1) * 10 + beam.IsContinuous(-1);
    };
    const auto check = [](const auto& raise, const auto& question) {
        const FinPIBeam owning = FinPIEntryPtr(0, FinPITGFPtr(1, 1, 0, 0)).Beam();
        const auto fresh = question(owning);
        const FinPITGFPtr edited(1, 1, 0, 0);
        raise(edited);
        EXPECT_NE(
            question(FinPIBeam(FinPIEntryPtr(0, edited.Borrowed()), FinPIEntryPtr(2, edited.Borrowed()))),
            fresh);
        raise(owning.Start());
        EXPECT_EQ(question(owning), fresh);
    };
    check(raiseAll, direction);
    check(raiseMiddle, continuous);
}

// The end of a group may read another frame than the walk over the group: the walk then meets the end as
// its own frame holds it. Here the walk reads the document, whose last note stands above the line between
// the ends, while the end cursor borrows a frame where that note was lowered to the others' place.
TEST_F(FinPIBeamTest, TheWalkMeetsTheEndAsItsOwnFrameHoldsIt) {
    SetFrame(1, 1, 0, {Note(512, {kLow}), Note(512, {kLow}), Note(512, {kHigh})});
    WithoutLayoutAnswer(3);
    const FinPITGFPtr lowered(1, 1, 0, 0);
    lowered.TGF()->entries[2].notes[0].harmLevel = kLow;
    const FinPIBeam edited(FinPIEntryPtr(0, lowered.Borrowed()), FinPIEntryPtr(2, lowered.Borrowed()));
    ASSERT_TRUE(edited.IsContinuous(-1));
    const FinPIBeam mixed(FinPIEntryPtr(0, FinPITGFPtr(1, 1, 0, 0)), FinPIEntryPtr(2, lowered.Borrowed()));
    ASSERT_EQ(mixed.GetStemDirection(1), FinPIUtil::STEMDIR_UP);
    EXPECT_FALSE(mixed.IsContinuous(-1));
}

}  // namespace
