/*
 * Drives FinPI::ProcessEvery over simulated scores built by ScoreBuilder, through a Walker plug-in
 * whose hooks add one string per call to calls and set kMark on each entry they receive. Walk
 * fetches the document's region from the host, makes the given region the selection with
 * GetWorkRegion, then runs ProcessEvery. Each test builds a score, sets up failures, cancels or
 * hidden layers in the simulator, walks, and compares the recorded calls. Marked then reads the
 * entries the host saved back to show which frames the walk wrote. Document dumps and undo counts
 * show whether an edit was kept, undone or never made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseNames.h"
#include "FXFunctions.h"
#include "FXSim.h"
#include "FinPI.h"
#include "FinPIException.h"
#include "FinPIStaffSystem.h"
#include "FrameworkTest.h"
#include "ScoreBuilder.h"

namespace {

using case_names::PrintTo;

// The hooks set this bit on every entry they receive; Marked looks for it in saved entries to tell
// which frames were written back.
constexpr FLAG_32 kMark = 0x00000010;  // a flag the walk never reads, set by the hooks below

// A plug-in whose hooks record what the walk passes them and mark the entries they see.
class Walker : public FinPI {
public:
    Walker() : FinPI(nullptr, 21100, 0) {}

    // The plug-in has no configuration data: size 0 and a null pointer.
    twobyte ConfigDataSize() const override { return 0; }
    void* ConfigData() const override { return nullptr; }
    const eUniChar16* PlugInName() const override { return u"Walker"; }

    tbool ProcessMeasStack(short measure, utwobyte system) override {
        // Recorded as "stack measure sys system", for example "stack 3 sys 1".
        calls.push_back("stack " + std::to_string(measure) + " sys " + std::to_string(system));
        return 1;
    }
    tbool ProcessMeas(short slot, short instrument, short measure, utwobyte) override {
        // Recorded as "meas measure slot slot staff instrument", for example "meas 1 slot 2 staff
        // 2".
        calls.push_back("meas " + std::to_string(measure) + " slot " + std::to_string(slot) + " staff " +
                        std::to_string(instrument));
        return 1;
    }
    tbool ProcessTGF(const EREGION&, EXTGF2005a* frame, short* dirty, utwobyte) override {
        // Recorded as "frame measure/staff/layer".
        calls.push_back("frame " + std::to_string(frame->measure) + "/" + std::to_string(frame->staff) + "/" +
                        std::to_string(frame->layer));
        *dirty = markDirty;
        return 1;
    }
    tbool ProcessEntry(EXTGF2005a* frame, EXENTRY* entry, short* dirty, short* next, utwobyte) override {
        // The slot is the entry's index in its frame, found by pointer difference from the frame's
        // first entry.
        const auto slot = static_cast<short>(entry - frame->entries);
        calls.push_back("entry " + std::to_string(frame->measure) + "/" + std::to_string(frame->staff) + "/" +
                        std::to_string(slot));
        // This marks the entry in memory only; the mark reaches the document only if the walk
        // saves this frame.
        entry->flags |= kMark;
        *dirty = markDirty;
        // When the slot named by skipFrom is reached, skipTo is handed back as next.
        if (slot == skipFrom) {
            *next = skipTo;
        }
        // Returns 0 on the stopAfter-th entry to refuse the walk. With the default of -1 the count
        // never matches, so the walk goes on.
        return ++entriesSeen != stopAfter;
    }
    tbool ProcessNote(EXTGF2005a* frame, EXENTRY* entry, EXNOTE* note, short*, utwobyte) override {
        // Recorded as "note measure/slot/index", where the note's index is found by pointer
        // difference, as the slot is.
        calls.push_back("note " + std::to_string(frame->measure) + "/" +
                        std::to_string(entry - frame->entries) + "/" + std::to_string(note - entry->notes));
        return 1;
    }

    // A firstMeasure of -1 is passed on to ProcessEvery unchanged.
    twobyte Walk(enumPROCESS_EVERY_TYPE mode, const EREGION& region, short firstMeasure = -1) {
        EREGION document = region;
        FX_GetCurERegions(&document, &document, &document, 0x11000000);
        EREGION selection = region;
        // The copy of the given region becomes the selection, set against the document's region.
        GetWorkRegion(&selection, &document);
        return ProcessEvery(mode, 1, 1, 1, firstMeasure);
    }

    // One string per hook call, in call order; a test clears it between walks.
    std::vector<std::string> calls;
    short markDirty = 1;
    short skipFrom = -1;
    short skipTo = -1;
    // The default of -1 never stops the walk.
    int stopAfter = -1;
    int entriesSeen = 0;
};

class FinPIDocumentWalkTest : public FrameworkTest {
protected:
    static bool Marked(utwobyte document, twobyte staff, twobyte measure, std::size_t slot,
                       twobyte layer = 0) {
        // SavedEntries reads what the host holds for that frame, so only frames the walk saved
        // show the mark.
        const auto entries = SavedEntries(document, staff, measure, layer);
        // A slot past the end of the saved entries counts as unmarked.
        return slot < entries.size() && (entries[slot].flags & kMark) != 0;
    }
};

TEST_F(FinPIDocumentWalkTest, MeasureStackModeCallsOncePerMeasureWithItsSystem) {
    ScoreBuilder(2, 6).build();
    Walker walker;
    // The region spans measures 3 to 5, and stack mode calls once for each of them; measure 5 lies
    // in system 2. A complete walk returns 1.
    EXPECT_EQ(walker.Walk(FinPI::PROCESS_MEASSTACK, Region(1, 3, 2, 5)), 1);
    EXPECT_EQ(walker.calls, (std::vector<std::string>{"stack 3 sys 1", "stack 4 sys 1", "stack 5 sys 2"}));
}

// Moves measure 4 from system 1 to system 2, as a plug-in's write would.
void MoveMeasureFourToSystemTwo() {
    FinPIStaffSystem first(1);
    FinPIStaffSystem second(2);
    first.endMeasure = 4;
    second.firstMeasure = 4;
    // Both systems are committed so that a later read of either one sees the new bounds.
    EXPECT_TRUE(first.Commit());
    EXPECT_TRUE(second.Commit());
}

// The system of one measure serves the next ones it holds, until a write: here a hook moves measure 4
// from system 1 to system 2.
TEST_F(FinPIDocumentWalkTest, AStaffSystemIsReadAgainAfterAHookWrites) {
    ScoreBuilder(2, 6).build();
    struct Moving : Walker {
        tbool ProcessMeasStack(short measure, utwobyte system) override {
            Walker::ProcessMeasStack(measure, system);
            if (measure == 3) {
                // The write happens while measure 3 is walked, so measure 4 reports system 2 only
                // if the walk reads the system again after a hook writes.
                MoveMeasureFourToSystemTwo();
            }
            return 1;
        }
    } walker;
    walker.Walk(FinPI::PROCESS_MEASSTACK, Region(1, 3, 2, 5));
    // Without that fresh read, measure 4 would get system 1, the system read for measure 3.
    EXPECT_EQ(walker.calls, (std::vector<std::string>{"stack 3 sys 1", "stack 4 sys 2", "stack 5 sys 2"}));
}

// A pass of two walks over measures 3 to 5, with or without a write between them that moves measure 4 from
// system 1 to system 2: the walks of one pass share the staff system read last, and the second walk gives
// every measure the system a fresh read finds after the write.
struct PassCase {
    const char* label;
    bool moveBetweenWalks;
};

class FinPIDocumentWalkPassTest : public FinPIDocumentWalkTest,
                                  public ::testing::WithParamInterface<PassCase> {};

TEST_P(FinPIDocumentWalkPassTest, EachWalkOfAPassGetsTheStaffSystemAsItStands) {
    ScoreBuilder(2, 6).build();
    // ProcessDocument is overridden to run the document walk twice in one pass; the first result
    // is dropped and the second returned.
    struct TwoWalks : Walker {
        twobyte ProcessDocument(const EREGION& region, enumPROCESS_EVERY_TYPE mode, short showInstrument,
                                short showMeasure, short showLayer, short firstMeasure, short& go) override {
            DoProcessDocument(region, mode, showInstrument, showMeasure, showLayer, firstMeasure, go);
            if (moveBetweenWalks) {
                MoveMeasureFourToSystemTwo();
            }
            return DoProcessDocument(region, mode, showInstrument, showMeasure, showLayer, firstMeasure, go);
        }
        bool moveBetweenWalks = false;
    } walker;
    walker.moveBetweenWalks = GetParam().moveBetweenWalks;
    EXPECT_EQ(walker.Walk(FinPI::PROCESS_MEASSTACK, Region(1, 3, 2, 5)), 1);
    // The first walk runs before any write, so it puts measure 4 in system 1.
    std::vector<std::string> expected{"stack 3 sys 1", "stack 4 sys 1", "stack 5 sys 2"};
    for (twobyte measure = 3; measure <= 5; ++measure) {
        // The second walk's systems come from a fresh read after the possible write: measure 4
        // gives 2 when it was moved and 1 otherwise.
        expected.push_back("stack " + std::to_string(measure) + " sys " +
                           std::to_string(FinPIStaffSystem(measure, 0, 1).PrimaryID()));
    }
    EXPECT_EQ(walker.calls, expected);
}

INSTANTIATE_TEST_SUITE_P(Writes, FinPIDocumentWalkPassTest,
                         ::testing::Values(PassCase{"NothingWritten", false}, PassCase{"SystemMoved", true}),
                         CaseLabel);

TEST_F(FinPIDocumentWalkTest, MeasureModeCallsOncePerSlotOfEachMeasure) {
    ScoreBuilder(3, 2).build();
    Walker walker;
    walker.Walk(FinPI::PROCESS_MEAS, Region(2, 1, 3, 2));
    // Measure mode calls once per staff slot in the region, measure by measure: slots 2 and 3 for
    // measure 1, then for measure 2.
    EXPECT_EQ(walker.calls, (std::vector<std::string>{"meas 1 slot 2 staff 2", "meas 1 slot 3 staff 3",
                                                      "meas 2 slot 2 staff 2", "meas 2 slot 3 staff 3"}));
}

TEST_F(FinPIDocumentWalkTest, ARegionBeyondTheLastMeasureStopsAtTheLastMeasure) {
    ScoreBuilder(1, 3).build();
    Walker walker;
    // The region asks for measure 9 of a 3-measure score; the walk stops after measure 3 and makes
    // no further call.
    walker.Walk(FinPI::PROCESS_MEASSTACK, Region(1, 2, 1, 9));
    EXPECT_EQ(walker.calls, (std::vector<std::string>{"stack 2 sys 1", "stack 3 sys 1"}));
}

TEST_F(FinPIDocumentWalkTest, AFirstMeasureAfterTheRegionCallsNothingAndSucceeds) {
    ScoreBuilder(1, 8).frame(1, 2, 0, "q0 q1 q2 q3").build();
    Walker walker;
    // Starting at measure 5, after the region's measures 1 to 3, visits nothing and still returns
    // 1.
    EXPECT_EQ(walker.Walk(FinPI::PROCESS_ENTRY, Region(1, 1, 1, 3), 5), 1);
    EXPECT_TRUE(walker.calls.empty());
}

TEST_F(FinPIDocumentWalkTest, FrameModeVisitsEveryFrameOfTheRegion) {
    ScoreBuilder(2, 2).frame(1, 1, 0, "w0").frame(1, 1, 1, "h0 h1").frame(2, 2, 0, "w0").build();
    Walker walker;
    walker.Walk(FinPI::PROCESS_TGF, Region(1, 1, 2, 2));
    // Each layer that has a frame is visited, measure by measure and staff by staff, layers in
    // order.
    EXPECT_EQ(walker.calls, (std::vector<std::string>{"frame 1/1/0", "frame 1/1/1", "frame 2/2/0"}));
}

TEST_F(FinPIDocumentWalkTest, EntriesBeforeTheStartPositionAreSkippedOnlyInTheFirstMeasure) {
    const utwobyte document =
        ScoreBuilder(1, 3).frame(1, 1, 0, "q0 q1 q2 q3").frame(1, 2, 0, "q0 q1 q2 q3").build();
    EREGION region = Region(1, 1, 1, 2);
    // Quarters start at 0, 1024, 2048 and 3072. A start of 2048 skips slots 0 and 1 of measure 1,
    // and an end of 1023 takes only slot 0 of measure 2, the last measure.
    region.start.position = 2048;
    region.end.position = 1023;
    Walker walker;
    walker.Walk(FinPI::PROCESS_ENTRY, region);
    EXPECT_EQ(walker.calls, (std::vector<std::string>{"entry 1/1/2", "entry 1/1/3", "entry 2/1/0"}));
    // Skipped entries stay unmarked, and so does slot 1 of measure 2, which lies past the end
    // position.
    EXPECT_FALSE(Marked(document, 1, 1, 1));
    EXPECT_TRUE(Marked(document, 1, 1, 2));
    EXPECT_TRUE(Marked(document, 1, 2, 0));
    EXPECT_FALSE(Marked(document, 1, 2, 1));
}

TEST_F(FinPIDocumentWalkTest, InnerMeasuresAreWalkedWholeWhateverTheEdgePositions) {
    ScoreBuilder(1, 3)
        .frame(1, 1, 0, "q0 q1 q2 q3")
        .frame(1, 2, 0, "q0 q1 q2 q3")
        .frame(1, 3, 0, "q0 q1 q2 q3")
        .build();
    EREGION region = Region(1, 1, 1, 3);
    // A start of 3072 leaves only slot 3 of measure 1, and an end of 0 only slot 0 of measure 3;
    // measure 2 gets all four entries.
    region.start.position = 3072;
    region.end.position = 0;
    Walker walker;
    walker.Walk(FinPI::PROCESS_ENTRY, region);
    EXPECT_EQ(walker.calls, (std::vector<std::string>{"entry 1/1/3", "entry 2/1/0", "entry 2/1/1",
                                                      "entry 2/1/2", "entry 2/1/3", "entry 3/1/0"}));
}

TEST_F(FinPIDocumentWalkTest, EveryLayerOfAStaffWithItsOwnTimeIsRangedInScoreTime) {
    // Staff 1 has five quarters where the measure has four: in score time they start at 0, 819, 1638,
    // 2458 and 3277, so a region from 2048 takes its last two, in both layers, and the third and fourth
    // quarters of staff 2.
    const utwobyte document = ScoreBuilder(2, 1)
                                  .frame(1, 1, 0, "q0 q1 q2 q3 q4")
                                  .frame(1, 1, 1, "q0 q1 q2 q3 q4")
                                  .frame(2, 1, 0, "q0 q1 q2 q3")
                                  .build();
    ASSERT_TRUE(FXSim_SetStaffTimeSig(document, 1, 1, 5, 1024));
    EREGION region = Region(1, 1, 2, 1);
    region.start.position = 2048;
    Walker walker;
    walker.Walk(FinPI::PROCESS_ENTRY, region);
    // Layer 0 and then layer 1 of staff 1 give slots 3 and 4, the entries at 2458 and 3277; the
    // quarters of staff 2 at 2048 and 3072 give slots 2 and 3.
    EXPECT_EQ(walker.calls, (std::vector<std::string>{"entry 1/1/3", "entry 1/1/4", "entry 1/1/3",
                                                      "entry 1/1/4", "entry 1/2/2", "entry 1/2/3"}));
    EXPECT_TRUE(Marked(document, 1, 1, 3, 1));
    // The mark on layer 1 shows that this layer's frame was saved too.
    EXPECT_FALSE(Marked(document, 1, 1, 2, 1));
}

TEST_F(FinPIDocumentWalkTest, AnEntryHookCanSkipTheRestOfItsFrame) {
    ScoreBuilder(1, 2).frame(1, 1, 0, "q0 q1 q2 q3").frame(1, 2, 0, "h0 h1").build();
    Walker walker;
    // From slot 1 the hook hands back next = 3. Slots 2 and 3 of measure 1 are then not visited,
    // and the walk goes on with measure 2.
    walker.skipFrom = 1;
    walker.skipTo = 3;
    walker.Walk(FinPI::PROCESS_ENTRY, Region(1, 1, 1, 2));
    EXPECT_EQ(walker.calls,
              (std::vector<std::string>{"entry 1/1/0", "entry 1/1/1", "entry 2/1/0", "entry 2/1/1"}));
}

TEST_F(FinPIDocumentWalkTest, NoteModeVisitsEveryNoteOfEachEntry) {
    // "h0 h0,2,4" holds two entries, the second with three notes, so notes come as slot/index 0/0,
    // 1/0, 1/1 and 1/2.
    ScoreBuilder(1, 1).frame(1, 1, 0, "h0 h0,2,4").build();
    Walker walker;
    walker.Walk(FinPI::PROCESS_NOTE, Region(1, 1, 1, 1));
    EXPECT_EQ(walker.calls,
              (std::vector<std::string>{"note 1/0/0", "note 1/1/0", "note 1/1/1", "note 1/1/2"}));
}

TEST_F(FinPIDocumentWalkTest, WithoutDirtyMarksOnlyTheFirstFrameWithEntriesIsSaved) {
    const utwobyte document =
        ScoreBuilder(1, 3).frame(1, 1, 0, "").frame(1, 2, 0, "w0").frame(1, 3, 0, "w0").build();
    Walker walker;
    walker.markDirty = 0;
    walker.Walk(FinPI::PROCESS_ENTRY, Region(1, 1, 1, 3));
    // Measure 2's entry is saved although no hook flagged its frame dirty; measure 3's entry is
    // not saved.
    EXPECT_TRUE(Marked(document, 1, 2, 0));
    EXPECT_FALSE(Marked(document, 1, 3, 0));
}

TEST_F(FinPIDocumentWalkTest, AWalkIsOneUndoStepThatUndoRestoresExactly) {
    const utwobyte document =
        ScoreBuilder(2, 4).frame(1, 1, 0, "=e0 e1 =e2 e3 h4").frame(2, 3, 0, "w0").build();
    const std::string before = FXSim_DumpDocument(document);
    Walker walker;
    walker.Walk(FinPI::PROCESS_ENTRY, Region(1, 1, 2, 4));
    // The whole walk forms one undo step, named after the plug-in and the walked measures 1 to 4.
    ASSERT_EQ(FXSim_UndoStepCount(document), 1u);
    EXPECT_STREQ(FXSim_UndoStepName(document, 0), "Walker 1-4");
    // The dump differs from before because the marked entries were saved.
    EXPECT_NE(FXSim_DumpDocument(document), before);
    ASSERT_TRUE(FXSim_Undo(document));
    EXPECT_EQ(FXSim_DumpDocument(document), before);
}

TEST_F(FinPIDocumentWalkTest, AHookThatRefusesStopsTheWalkAndCancelsTheEdit) {
    const utwobyte document = ScoreBuilder(1, 3).frame(1, 1, 0, "h0 h1").frame(1, 2, 0, "h0 h1").build();
    const std::string before = FXSim_DumpDocument(document);
    Walker walker;
    // The third ProcessEntry call, on the first entry of measure 2, returns 0.
    walker.stopAfter = 3;
    walker.Walk(FinPI::PROCESS_ENTRY, Region(1, 1, 1, 3));
    // No hook is called after the refusal. The edit is cancelled, leaving neither a change nor an
    // undo step.
    EXPECT_EQ(walker.calls.size(), 3u);
    EXPECT_EQ(FXSim_DumpDocument(document), before);
    EXPECT_EQ(FXSim_UndoStepCount(document), 0u);
}

// The second frame fails to save, or fails to load although its holder names it: either failure is shown
// at once, stops the walk after the hooks it reached and leaves the document unchanged.
struct FrameFailureCase {
    const char* label;
    const char* call;
    const char* alert;
    std::size_t hookCalls;
};

class FinPIDocumentWalkFailureTest : public FinPIDocumentWalkTest,
                                     public ::testing::WithParamInterface<FrameFailureCase> {};

TEST_P(FinPIDocumentWalkFailureTest, AFrameThatFailsIsShownAndTheDocumentLeftUnchanged) {
    const utwobyte document = ScoreBuilder(1, 3).frame(1, 1, 0, "h0 h1").frame(1, 2, 0, "h0 h1").build();
    const std::string before = FXSim_DumpDocument(document);
    // The named host call fails for the second frame, and the answer to the alert is queued with
    // the text the walk must show.
    FXSim_FailCall(GetParam().call, 0, 0, 2);
    FXSim_QueueAlertAnswer(1, 0, GetParam().alert);
    Walker walker;
    walker.Walk(FinPI::PROCESS_ENTRY, Region(1, 1, 1, 3));
    // A failed save comes after the hooks of both frames, 4 calls; a failed load comes before the
    // second frame's hooks, so only 2.
    EXPECT_EQ(walker.calls.size(), GetParam().hookCalls);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
    EXPECT_EQ(FXSim_DumpDocument(document), before);
    EXPECT_EQ(FXSim_UndoStepCount(document), 0u);
    // No frame stays loaded after the failure.
    EXPECT_EQ(FXSim_LoadedFrameCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, FinPIDocumentWalkFailureTest,
    ::testing::Values(
        FrameFailureCase{"Save", "FX_SaveTGF", "FinPI::ProcessEvery: could not save a 'aTGF' record.", 4},
        FrameFailureCase{"Load", "FX_LoadTGF", "FinPI::ProcessEvery: could not load a 'aTGF' record.", 2}),
    CaseLabel);

// The host does not open the walk's edit, or does not close it: the failure is shown, nothing the walk
// did is kept, no edit is left open and the plug-in counts as cancelled.
struct EditFailureCase {
    const char* label;
    const char* call;
    const char* alert;
    std::size_t hookCalls;
};

class FinPIDocumentWalkEditFailureTest : public FinPIDocumentWalkTest,
                                         public ::testing::WithParamInterface<EditFailureCase> {};

TEST_P(FinPIDocumentWalkEditFailureTest, TheFailureIsShownAndTheDocumentLeftUnchanged) {
    const EditFailureCase& c = GetParam();
    const utwobyte document = ScoreBuilder(1, 3).frame(1, 1, 0, "h0 h1").frame(1, 2, 0, "h0 h1").build();
    const std::string before = FXSim_DumpDocument(document);
    FXSim_FailCall(c.call, 0, 0, 1);
    FXSim_QueueAlertAnswer(1, 0, c.alert);
    Walker walker;
    // Walk returns 0 on either failure.
    EXPECT_EQ(walker.Walk(FinPI::PROCESS_ENTRY, Region(1, 1, 1, 3)), 0);
    EXPECT_EQ(walker.calls.size(), c.hookCalls);
    EXPECT_EQ(walker.Cancelled(), 1);
    // The queued answer was used up, so the alert was shown.
    EXPECT_EQ(FXSim_PendingAlertAnswers(), 0u);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
    // No edit is left open, and nothing is logged under "changes".
    EXPECT_EQ(FXSim_OpenEditCount(document), 0u);
    EXPECT_EQ(FXSim_DumpDocument(document), before);
    EXPECT_EQ(FXSim_UndoStepCount(document), 0u);
    EXPECT_EQ(FXSim_LogCount("changes"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, FinPIDocumentWalkEditFailureTest,
    ::testing::Values(
        EditFailureCase{"Start", "FX_StartFinaleEdit_UTF16",
                        "FinPI::ProcessEvery: The host could not open an undoable edit; nothing "
                        "was changed.",
                        0},
        EditFailureCase{"End", "FX_EndFinaleEdit",
                        "FinPI::ProcessEvery: The host could not close its undoable edit; the "
                        "changes were undone.",
                        4}),
    CaseLabel);

TEST_F(FinPIDocumentWalkTest, HiddenLayersAreNotWalked) {
    ScoreBuilder(1, 1).frame(1, 1, 0, "w0").frame(1, 1, 1, "w0").build();
    // Layer 0 is hidden, so only the layer-1 frame of the same staff and measure is visited.
    FXSim_SetShowLayer(0, 0);
    Walker walker;
    walker.Walk(FinPI::PROCESS_TGF, Region(1, 1, 1, 1));
    EXPECT_EQ(walker.calls, (std::vector<std::string>{"frame 1/1/1"}));
}

// The walk asks once which layers are shown and keeps the answers for every staff and measure: each walk
// follows the display as it stands when it starts, layer by layer.
TEST_F(FinPIDocumentWalkTest, EachWalkPassesByTheLayersHiddenWhenItStarts) {
    ScoreBuilder builder(2, 2);
    for (twobyte staff = 1; staff <= 2; ++staff) {
        for (twobyte measure = 1; measure <= 2; ++measure) {
            for (twobyte layer = 0; layer < 4; ++layer) {
                builder.frame(staff, measure, layer, "w0");
            }
        }
    }
    builder.build();
    Walker walker;
    for (const std::vector<bool>& hidden : std::vector<std::vector<bool>>{
             {false, true, false, false}, {true, false, false, true}, {false, false, false, false}}) {
        std::vector<std::string> expected;
        for (twobyte measure = 1; measure <= 2; ++measure) {
            for (twobyte staff = 1; staff <= 2; ++staff) {
                for (twobyte layer = 0; layer < 4; ++layer) {
                    // The display is set while the expected list is built. Each pass sets the same
                    // value for a given layer, so before the walk the display matches hidden.
                    FXSim_SetShowLayer(layer, hidden[static_cast<std::size_t>(layer)] ? 0 : 1);
                    if (!hidden[static_cast<std::size_t>(layer)]) {
                        expected.push_back("frame " + std::to_string(measure) + "/" + std::to_string(staff) +
                                           "/" + std::to_string(layer));
                    }
                }
            }
        }
        walker.calls.clear();
        // This walk follows the layers hidden now, even though the previous walk saw a different
        // set.
        walker.Walk(FinPI::PROCESS_TGF, Region(1, 1, 2, 2));
        EXPECT_EQ(walker.calls, expected);
    }
}

TEST_F(FinPIDocumentWalkTest, AStaffWithoutAFrameHolderHasNoFramesThereAndTheWalkGoesOn) {
    const utwobyte document = ScoreBuilder(2, 3)
                                  .frame(1, 1, 0, "h0 h1")
                                  .frame(1, 2, 0, "w0")
                                  .frame(2, 2, 0, "w0")
                                  .frame(2, 3, 0, "w0")
                                  .build();
    // The frame holder is removed after building, so the simulator has no frames there.
    ASSERT_NE(FXSim_RemoveFrameHolder(document, 2, 1), 0);
    Walker walker;
    // The walk still returns 1, leaves no error and keeps one undo step, and the later frame of
    // staff 2 is saved.
    EXPECT_EQ(walker.Walk(FinPI::PROCESS_ENTRY, Region(1, 1, 2, 3)), 1);
    EXPECT_EQ(walker.calls, (std::vector<std::string>{"entry 1/1/0", "entry 1/1/1", "entry 2/1/0",
                                                      "entry 2/2/0", "entry 3/2/0"}));
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
    EXPECT_TRUE(Marked(document, 2, 3, 0));
    EXPECT_EQ(FXSim_UndoStepCount(document), 1u);
}

TEST_F(FinPIDocumentWalkTest, MeasuresNotYetLaidOutAreReachedAfterOneLayoutUpdate) {
    const utwobyte document = ScoreBuilder(1, 2).build();
    // Three measures are added after building, so they have no layout yet.
    FXSim_AddMeasures(document, 3);
    const std::size_t layoutsBefore = FXSim_LogCount("layout");
    Walker walker;
    walker.Walk(FinPI::PROCESS_MEASSTACK, Region(1, 1, 1, 5));
    // All five measures are walked after a single layout update, without any alert.
    EXPECT_EQ(walker.calls.size(), 5u);
    EXPECT_EQ(FXSim_LogCount("layout"), layoutsBefore + 1);
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(FinPIDocumentWalkTest, AnErrorLeftByAHookStopsTheWalkAtTheNextMeasureAndStaysPending) {
    ScoreBuilder(1, 4).build();
    struct Failing : Walker {
        tbool ProcessMeasStack(short measure, utwobyte system) override {
            Walker::ProcessMeasStack(measure, system);
            // The hook leaves an error pending but still returns 1; the walk stops before the next
            // measure.
            Raise(FinPIAppError("Failing::ProcessMeasStack", "kept"));
            return 1;
        }
    } walker;
    walker.Walk(FinPI::PROCESS_MEASSTACK, Region(1, 1, 1, 4));
    EXPECT_EQ(walker.calls.size(), 1u);
    ASSERT_NE(FinPIPendingError::Peek(), nullptr);
    // The walk does not clear the error: it stays pending with the hook's function name.
    EXPECT_STREQ(FinPIPendingError::Peek()->FunctionName(), "Failing::ProcessMeasStack");
}

TEST_F(FinPIDocumentWalkTest, ACancelledProgressBarStopsTheWalkAndMarksThePlugInCancelled) {
    const utwobyte document = ScoreBuilder(1, 8).frame(1, 1, 0, "w0").frame(1, 8, 0, "w0").build();
    const std::string before = FXSim_DumpDocument(document);
    // The progress bar reports a cancel; by then only measure 1's entry has been visited, and
    // measure 8 is never reached.
    FXSim_CancelProgressAt(1);
    Walker walker;
    walker.Walk(FinPI::PROCESS_ENTRY, Region(1, 1, 1, 8));
    EXPECT_EQ(walker.Cancelled(), 1);
    EXPECT_EQ(walker.calls, (std::vector<std::string>{"entry 1/1/0"}));
    // The cancel undoes what was already changed.
    EXPECT_EQ(FXSim_DumpDocument(document), before);
}

TEST_F(FinPIDocumentWalkTest, EveryOpenDocumentIsWalkedEachInItsOwnEdit) {
    const utwobyte first = ScoreBuilder(1, 2).frame(1, 1, 0, "w0").build();
    const utwobyte second = ScoreBuilder(1, 3).frame(1, 3, 0, "w0").build();
    // first is made the current document; it must be current again after the walk.
    FX_SetCurrentViriziDocument(first, 0x11000000);
    struct AllDocuments : Walker {
        twobyte WalkAll() {
            EREGION document{};
            EREGION ignored{};
            FX_GetCurERegions(&document, &ignored, &document, 0x11000000);
            // The selection is null and m_allDocuments is set, so the walk covers every open
            // document.
            GetWorkRegion(nullptr, &document);
            m_allDocuments = 1;
            return ProcessEvery(PROCESS_ENTRY, 1, 1, 1, -1);
        }
    } walker;
    walker.WalkAll();
    EXPECT_TRUE(Marked(first, 1, 1, 0));
    EXPECT_TRUE(Marked(second, 1, 3, 0));
    // Each document gets its own undo step.
    EXPECT_EQ(FXSim_UndoStepCount(first), 1u);
    EXPECT_EQ(FXSim_UndoStepCount(second), 1u);
    EXPECT_EQ(FX_GetCurrentViriziDocument(0x11000000), first);
    // The display is redrawn once for all the documents.
    EXPECT_EQ(FXSim_LogCount("redraw"), 1u);
}

TEST_F(FinPIDocumentWalkTest, ACancelWhileWalkingEveryDocumentKeepsTheDocumentsAlreadyDone) {
    const utwobyte first = ScoreBuilder(1, 3).frame(1, 1, 0, "w0").build();
    const utwobyte second = ScoreBuilder(1, 3).frame(1, 1, 0, "w0").build();
    const std::string secondBefore = FXSim_DumpDocument(second);
    FX_SetCurrentViriziDocument(first, 0x11000000);
    // The cancel comes after the first document's walk, so that document's edit is kept.
    FXSim_CancelProgressAt(2);
    struct AllDocuments : Walker {
        void WalkAll() {
            EREGION document{};
            EREGION ignored{};
            FX_GetCurERegions(&document, &ignored, &document, 0x11000000);
            GetWorkRegion(nullptr, &document);
            m_allDocuments = 1;
            ProcessEvery(PROCESS_ENTRY, 1, 1, 1, -1);
        }
    } walker;
    walker.WalkAll();
    EXPECT_TRUE(Marked(first, 1, 1, 0));
    EXPECT_EQ(FXSim_UndoStepCount(first), 1u);
    // The second document is left as it was, with no undo step.
    EXPECT_EQ(FXSim_DumpDocument(second), secondBefore);
    EXPECT_EQ(FXSim_UndoStepCount(second), 0u);
}

}  // namespace
