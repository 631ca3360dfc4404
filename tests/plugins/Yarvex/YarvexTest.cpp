// Yarvex run through its bundle, as the host runs it, on small scores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BundleTest.h"
#include "FXSim.h"
#include "ScoreBuilder.h"
#include "ScoreRoundTrip.h"

namespace {

// Each test builds its own small score with ScoreBuilder and runs item 0 over a selection on it.
class YarvexTest : public BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        m_bundle = Start("Yarvex");
        ASSERT_NE(m_bundle, nullptr);
    }

    // Selects measures of staves (positions in EDU; end 0x7FFFFFFF = the measure's end) and runs the item.
    fourbyte Run(utwobyte document, twobyte firstStaff, twobyte firstMeasure, TimeEdu32 start,
                 twobyte lastStaff, twobyte lastMeasure, TimeEdu32 end) {
        EREGION selection{};
        selection.start = {0, firstStaff, firstMeasure, start};
        selection.end = {0, lastStaff, lastMeasure, end};
        FXSim_SetSelection(document, &selection);
        // Run expects the item enabled whenever a selection is set. After invoking, it checks that
        // the edited document survives a score file.
        EXPECT_TRUE(m_bundle->IsEnabled(0));
        const fourbyte result = m_bundle->Invoke(0, 0);
        ExpectScoreRoundTrips(document);
        return result;
    }

    // The slots of a frame's entries that start a beam.
    static std::vector<int> BeamStarts(utwobyte document, twobyte staff, twobyte measure, twobyte layer = 0) {
        // A slot is listed when its saved entry has FX_ENTRY_BEAM_START set. An empty result means
        // no entry in that frame begins a beam, so any beam there carries over from earlier.
        std::vector<int> starts;
        const auto entries = SavedEntries(document, staff, measure, layer);
        for (std::size_t slot = 0; slot < entries.size(); ++slot) {
            if (entries[slot].flags & FX_ENTRY_BEAM_START) {
                starts.push_back(static_cast<int>(slot));
            }
        }
        return starts;
    }

    std::unique_ptr<LoadedBundle> m_bundle;
};

// As a selection end, this value stands for the end of the measure.
constexpr TimeEdu32 kEnd = 0x7FFFFFFF;

// A single start at slot 0 means all eight entries of the measure end up in one beam. The return
// of 1 marks a run that edited the score.
TEST_F(YarvexTest, BeamsTheShortEntriesOfTheSelectionTogether) {
    const utwobyte document = ScoreBuilder(1, 1).frame(1, 1, 0, "e0 e1 e2 e3 e4 e0 e1 e2").build();
    EXPECT_EQ(Run(document, 1, 1, 0, 1, 1, kEnd), 1);
    EXPECT_EQ(BeamStarts(document, 1, 1), (std::vector<int>{0}));
}

// The selection starts at 1024 EDU, inside the measure. Slot 2 begins a new beam at that point,
// and slot 0 still starts the beam of the entries before the selection.
TEST_F(YarvexTest, TheBeamIsCutAtTheSelectionStart) {
    const utwobyte document = ScoreBuilder(1, 1).frame(1, 1, 0, "e0 e1 =e2 e3 =e4 e0 =e1 e2").build();
    Run(document, 1, 1, 1024, 1, 1, kEnd);
    EXPECT_EQ(BeamStarts(document, 1, 1), (std::vector<int>{0, 2}));
}

// The entry at slot 2 keeps its own beam start, and the beam from slot 0 does not run past it.
TEST_F(YarvexTest, AQuarterInsideIsLeftAloneAndNeitherArmsNorDisarms) {
    const utwobyte document = ScoreBuilder(1, 1).frame(1, 1, 0, "=e0 e1 [q2 e3 e4 h0").build();
    Run(document, 1, 1, 0, 1, 1, kEnd);
    EXPECT_EQ(BeamStarts(document, 1, 1), (std::vector<int>{0, 2}));
}

TEST_F(YarvexTest, ShortRestsTakePartLikeNotes) {
    const utwobyte document = ScoreBuilder(1, 1).frame(1, 1, 0, "=e0 [er =e2 e3 h4").build();
    Run(document, 1, 1, 0, 1, 1, kEnd);
    EXPECT_EQ(BeamStarts(document, 1, 1), (std::vector<int>{0}));
}

// The selection ends at 1023 EDU. The entries up to the end are beamed from slot 0, and slot 2
// begins a beam of its own.
TEST_F(YarvexTest, TheEntryAfterTheSelectionEndStartsABeamOfItsOwn) {
    const utwobyte document = ScoreBuilder(1, 1).frame(1, 1, 0, "=e0 e1 =e2 e3 =e4 e0 =e1 e2").build();
    Run(document, 1, 1, 0, 1, 1, 1023);
    EXPECT_EQ(BeamStarts(document, 1, 1), (std::vector<int>{0, 2}));
}

// Only slot 0 starts a beam. None of the later entries' beam flags are left set.
TEST_F(YarvexTest, ALongEntryAfterTheSelectionEndAndAnythingLaterIsLeftAlone) {
    const utwobyte document = ScoreBuilder(1, 1).frame(1, 1, 0, "=e0 e1 q2 =e3 e4").build();
    Run(document, 1, 1, 0, 1, 1, 1023);
    EXPECT_EQ(BeamStarts(document, 1, 1), (std::vector<int>{0}));
}

// Only measure 1 is selected. Measure 2 is expected to show no beam start.
TEST_F(YarvexTest, TheFirstEntryOfTheNextMeasureIsNotTouched) {
    const utwobyte document =
        ScoreBuilder(1, 2).frame(1, 1, 0, "h0 =e1 e2 =e3 e4").frame(1, 2, 0, "=e0 e1 h2").build();
    Run(document, 1, 1, 0, 1, 1, kEnd);
    EXPECT_EQ(BeamStarts(document, 1, 1), (std::vector<int>{1}));
    EXPECT_TRUE(BeamStarts(document, 1, 2).empty());
}

// Here both measures are selected. The beam that starts at slot 1 of measure 1 continues into
// measure 2, so measure 2 shows no start.
TEST_F(YarvexTest, OnOneStaffTheBeamCarriesOverTheBarline) {
    const utwobyte document =
        ScoreBuilder(1, 2).frame(1, 1, 0, "h0 =e1 e2 =e3 e4").frame(1, 2, 0, "e0 e1 h2").build();
    Run(document, 1, 1, 0, 1, 2, kEnd);
    EXPECT_EQ(BeamStarts(document, 1, 1), (std::vector<int>{1}));
    EXPECT_TRUE(BeamStarts(document, 1, 2).empty());
}

// The selection covers 2 staves by 2 measures, and each of the four frames is expected to start
// its own beam at slot 0.
TEST_F(YarvexTest, EachFrameOfSeveralStavesStartsItsOwnBeam) {
    const utwobyte document = ScoreBuilder(2, 2)
                                  .frame(1, 1, 0, "=e0 e1 =e2 e3 h4")
                                  .frame(1, 2, 0, "=e0 e1 =e2 e3 h4")
                                  .frame(2, 1, 0, "=e0 e1 =e2 e3 h4")
                                  .frame(2, 2, 0, "=e0 e1 =e2 e3 h4")
                                  .build();
    Run(document, 1, 1, 0, 2, 2, kEnd);
    for (twobyte staff = 1; staff <= 2; ++staff) {
        for (twobyte measure = 1; measure <= 2; ++measure) {
            EXPECT_EQ(BeamStarts(document, staff, measure), (std::vector<int>{0})) << staff << "/" << measure;
        }
    }
}

// Staff 2 has no frame holder in measure 1; its beam starts in measure 2 and carries over into measure 3.
TEST_F(YarvexTest, AStaffWithoutAFrameHolderInOneMeasureLeavesTheRestBeamed) {
    const utwobyte document = ScoreBuilder(2, 3)
                                  .frame(1, 1, 0, "=e0 e1 =e2 e3 h4")
                                  .frame(2, 2, 0, "=e0 e1 =e2 e3 h4")
                                  .frame(2, 3, 0, "e0 e1 e2 e3 h4")
                                  .build();
    // With no frame holder for staff 2 in measure 1, the run must still return 1 and record a
    // single undo step.
    ASSERT_NE(FXSim_RemoveFrameHolder(document, 2, 1), 0);
    EXPECT_EQ(Run(document, 1, 1, 0, 2, 3, kEnd), 1);
    EXPECT_EQ(BeamStarts(document, 1, 1), (std::vector<int>{0}));
    EXPECT_EQ(BeamStarts(document, 2, 2), (std::vector<int>{0}));
    EXPECT_TRUE(BeamStarts(document, 2, 3).empty());
    EXPECT_EQ(FXSim_UndoStepCount(document), 1u);
}

// The run that begins at slot 2 starts its own beam at slot 2, while the beam from slot 0 carries
// on after it.
TEST_F(YarvexTest, AVoiceTwoRunStartsItsOwnBeamAndVoiceOneGoesOn) {
    const utwobyte document = ScoreBuilder(1, 1).frame(1, 1, 0, "=e0 e1 (=e2 =e3) =e4 e0 h1").build();
    Run(document, 1, 1, 0, 1, 1, kEnd);
    EXPECT_EQ(BeamStarts(document, 1, 1), (std::vector<int>{0, 2}));
}

// A zero and a negative duration are written into the saved frame before the run. The entries are
// still beamed together with the rest from slot 0.
TEST_F(YarvexTest, EntriesWithoutDurationCountAsShort) {
    const utwobyte document = ScoreBuilder(1, 1).frame(1, 1, 0, "=e0 e1 =e2 e3 h4").build();
    auto entries = SavedEntries(document, 1, 1, 0);
    entries[1].duration = 0;
    entries[2].duration = -512;
    FXSim_SetFrame(document, 1, 1, 0, entries.data(), static_cast<twobyte>(entries.size()));
    Run(document, 1, 1, 0, 1, 1, kEnd);
    EXPECT_EQ(BeamStarts(document, 1, 1), (std::vector<int>{0}));
}

// The undo step is named " 1-2", matching the selected measures 1 to 2. Undoing it must restore
// the dump taken before the run.
TEST_F(YarvexTest, OneUndoStepRestoresTheScore) {
    const utwobyte document =
        ScoreBuilder(1, 2).frame(1, 1, 0, "e0 [e1 e2 [e3 h4").frame(1, 2, 0, "e0 [e1 h2").build();
    const std::string before = FXSim_DumpDocument(document);
    Run(document, 1, 1, 0, 1, 2, kEnd);
    EXPECT_NE(FXSim_DumpDocument(document), before);
    ASSERT_EQ(FXSim_UndoStepCount(document), 1u);
    EXPECT_STREQ(FXSim_UndoStepName(document, 0), " 1-2");
    ASSERT_TRUE(FXSim_Undo(document));
    EXPECT_EQ(FXSim_DumpDocument(document), before);
}

// No selection is set here, so the item reports disabled and Invoke returns 0. No edit is logged,
// and the document stays as it was.
TEST_F(YarvexTest, WithNothingSelectedNothingChanges) {
    const utwobyte document = ScoreBuilder(1, 1).frame(1, 1, 0, "e0 [e1 e2 [e3 h4").build();
    const std::string before = FXSim_DumpDocument(document);
    EXPECT_FALSE(m_bundle->IsEnabled(0));
    EXPECT_EQ(m_bundle->Invoke(0, 0), 0);
    EXPECT_EQ(FXSim_DumpDocument(document), before);
    EXPECT_EQ(FXSim_LogCount("edit"), 0u);
}

}  // namespace
