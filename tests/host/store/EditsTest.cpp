/*
 * Checks edits, the engine's unit of undo. FX_StartFinaleEdit opens an edit on the current
 * document, and FX_EndFinaleEdit either keeps the changes made since as one named undo step or
 * adds nothing when there is no net change; FX_CancelFinaleEdit rolls those changes back. Steps
 * can then be undone and redone. Tests compare whole-document dumps, so a cancel or an undo must
 * restore every record and the window state too. Edits nest, belong to the document current when
 * they start, and block undo and redo while open; the frame tests repeat these checks on frames
 * spread over a 200-measure document.
 */
#include <string>
#include <utility>
#include <vector>

#include "EngineTest.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "FrameTestHelpers.h"
#include "RecordTestHelpers.h"

namespace {

class EditsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        document = FXSim_NewDocument("edits", 2, 2);
    }

    std::string Dump() const { return FXSim_DumpDocument(document); }

    // An ASSERT inside a void helper returns only from the helper, so a failed start is reported
    // but the calling test carries on.
    static void Start(const char16_t* name) { ASSERT_NE(FX_StartFinaleEdit_UTF16(name, kVersion), 0); }

    // Saves, creates, deletes and changes the window, so that every kind of change is covered.
    static void ChangeEverything() {
        ASSERT_TRUE(Save(EDTMeasureSpec2005_TAG, OtherId(1, 0), Bytes(26, 1)));
        ASSERT_TRUE(Save(kPlainTag, OtherId(4, 0), {4}));
        EDataID id = OtherId(0xFFFF, 0);
        const std::uint8_t byte = 9;
        ASSERT_NE(FX_CreateEData(kPlainTag, &id, &byte, 1, kVersion), 0);
        id = OtherId(2, 0);
        // Staff 2 exists because the fixture builds two staves, so this delete removes a real
        // record.
        ASSERT_NE(FX_DeleteEData(EDTStaffSpec2012_TAG, &id, kVersion), 0);
        // Changing the part in view changes the dump's window line, which cancel and undo must
        // also restore.
        FX_SetCurrentPartInView(1, kVersion);
    }

    std::vector<std::string> Log(const char* kind) const {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < FXSim_LogCount(kind); ++i) {
            lines.emplace_back(FXSim_LogLine(kind, i));
        }
        return lines;
    }

    utwobyte document = 0;
};

TEST_F(EditsTest, CancelRestoresTheDocumentExactly) {
    const std::string before = Dump();
    Start(u"Transpose");
    ChangeEverything();
    ASSERT_NE(Dump(), before);
    // The cancel must reverse the save, the create, the delete and the window change, leave no
    // undo step and close the edit. The log names the document and the edit on both lines.
    FX_CancelFinaleEdit(kVersion);
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(FXSim_UndoStepCount(document), 0u);
    EXPECT_EQ(FXSim_OpenEditCount(document), 0u);
    const std::string id = std::to_string(document);
    EXPECT_EQ(Log("edit"),
              (std::vector<std::string>{"start " + id + " Transpose", "cancel " + id + " Transpose"}));
}

TEST_F(EditsTest, EndAddsOneNamedUndoStep) {
    Start(u"Respell \u266F");
    ChangeEverything();
    ASSERT_NE(FX_EndFinaleEdit(kVersion), 0);
    ASSERT_EQ(FXSim_UndoStepCount(document), 1u);
    // The UTF-16 name comes back as UTF-8: U+266F becomes the three bytes E2 99 AF.
    EXPECT_STREQ(FXSim_UndoStepName(document, 0), "Respell \xE2\x99\xAF");
    EXPECT_EQ(FXSim_UndoStepName(document, 1), nullptr);
    EXPECT_EQ(Log("edit").back(), "end " + std::to_string(document) + " Respell \xE2\x99\xAF");
}

TEST_F(EditsTest, EightBitStartNamesTheStepToo) {
    ASSERT_NE(FX_StartFinaleEdit("Beams", kVersion), 0);
    ASSERT_TRUE(Save(kPlainTag, OtherId(1, 0), {1}));
    ASSERT_NE(FX_EndFinaleEdit(kVersion), 0);
    ASSERT_EQ(FXSim_UndoStepCount(document), 1u);
    EXPECT_STREQ(FXSim_UndoStepName(document, 0), "Beams");
}

TEST_F(EditsTest, EditThatChangesNothingAddsNoStep) {
    Start(u"Nothing");
    // Saving the bytes already stored, and creating a record then deleting it, leave the document
    // unchanged, so ending the edit adds no step.
    ASSERT_TRUE(Save(EDTMeasureSpec2005_TAG, OtherId(1, 0), Load(EDTMeasureSpec2005_TAG, OtherId(1, 0))));
    EDataID id = OtherId(0xFFFF, 0);
    const std::uint8_t byte = 1;
    ASSERT_NE(FX_CreateEData(kPlainTag, &id, &byte, 1, kVersion), 0);
    ASSERT_NE(FX_DeleteEData(kPlainTag, &id, kVersion), 0);
    ASSERT_NE(FX_EndFinaleEdit(kVersion), 0);
    EXPECT_EQ(FXSim_UndoStepCount(document), 0u);
}

TEST_F(EditsTest, UndoRestoresTheStateBeforeEachStepAndRedoTheStateAfter) {
    const std::string original = Dump();
    Start(u"First");
    ASSERT_TRUE(Save(kPlainTag, OtherId(1, 0), {1}));
    FX_EndFinaleEdit(kVersion);
    const std::string afterFirst = Dump();
    Start(u"Second");
    ChangeEverything();
    FX_EndFinaleEdit(kVersion);
    ASSERT_EQ(FXSim_UndoStepCount(document), 2u);
    EXPECT_STREQ(FXSim_UndoStepName(document, 1), "Second");
    const std::string afterSecond = Dump();

    // Each undo steps back one edit: first to the state after "First", then to the original. A
    // third undo finds nothing and returns 0.
    ASSERT_TRUE(FXSim_Undo(document));
    EXPECT_EQ(Dump(), afterFirst);
    ASSERT_TRUE(FXSim_Undo(document));
    EXPECT_EQ(Dump(), original);
    EXPECT_EQ(FXSim_UndoStepCount(document), 0u);
    EXPECT_EQ(FXSim_Undo(document), 0);

    // Redo puts back each undone step in turn, which can be undone again.
    ASSERT_TRUE(FXSim_Redo(document));
    EXPECT_EQ(Dump(), afterFirst);
    ASSERT_EQ(FXSim_UndoStepCount(document), 1u);
    EXPECT_STREQ(FXSim_UndoStepName(document, 0), "First");
    ASSERT_TRUE(FXSim_Redo(document));
    EXPECT_EQ(Dump(), afterSecond);
    EXPECT_EQ(FXSim_UndoStepCount(document), 2u);
    // Once both steps are redone there is nothing left to redo.
    EXPECT_EQ(FXSim_Redo(document), 0);
    ASSERT_TRUE(FXSim_Undo(document));
    EXPECT_EQ(Dump(), afterFirst);
    const std::string id = std::to_string(document);
    const std::vector<std::string> edits = Log("edit");
    ASSERT_GE(edits.size(), 2u);
    // The log's last two lines are the redo of "Second" and the undo right after it.
    EXPECT_EQ(edits[edits.size() - 2], "redo " + id + " Second");
    EXPECT_EQ(edits.back(), "undo " + id + " Second");
}

// After an undo, a change made in an edit or outside one leaves nothing to redo: the state the undone
// step would come back to is gone.
TEST_F(EditsTest, AChangeAfterAnUndoLeavesNothingToRedo) {
    // Both passes run on the same document. Each pass adds a step, undoes it, then makes a change,
    // inside an edit on the first pass and outside one on the second.
    for (const bool inEdit : {true, false}) {
        Start(u"Step");
        ASSERT_TRUE(Save(kPlainTag, OtherId(1, 0), {1}));
        FX_EndFinaleEdit(kVersion);
        ASSERT_TRUE(FXSim_Undo(document));
        if (inEdit) {
            Start(u"Other");
        }
        ASSERT_TRUE(Save(kPlainTag, OtherId(2, 0), {2}));
        if (inEdit) {
            FX_EndFinaleEdit(kVersion);
        }
        const std::string changed = Dump();
        // The change made after the undo dropped the redo, so redo returns 0 and leaves the dump
        // as it is.
        EXPECT_EQ(FXSim_Redo(document), 0) << inEdit;
        EXPECT_EQ(Dump(), changed) << inEdit;
    }
}

// An edit cancelled after an undo leaves the document as the undo left it, so the step can still be redone.
TEST_F(EditsTest, RedoWaitsForTheOpenEdit) {
    Start(u"First");
    ASSERT_TRUE(Save(kPlainTag, OtherId(1, 0), {1}));
    FX_EndFinaleEdit(kVersion);
    ASSERT_TRUE(FXSim_Undo(document));
    Start(u"Open");
    ASSERT_TRUE(Save(kPlainTag, OtherId(2, 0), {2}));
    // Redo is refused while an edit is open. Once that edit is cancelled, the document is back
    // where the undo left it and redo goes through.
    EXPECT_EQ(FXSim_Redo(document), 0);
    FX_CancelFinaleEdit(kVersion);
    EXPECT_EQ(FXSim_UndoStepCount(document), 0u);
    EXPECT_TRUE(FXSim_Redo(document));
}

TEST_F(EditsTest, UndoWaitsForTheOpenEdit) {
    Start(u"First");
    ASSERT_TRUE(Save(kPlainTag, OtherId(1, 0), {1}));
    FX_EndFinaleEdit(kVersion);
    Start(u"Open");
    // Undo is refused while an edit is open, and the step stays in place. The cancel closes the
    // edit so the test ends with none open.
    EXPECT_EQ(FXSim_Undo(document), 0);
    EXPECT_EQ(FXSim_UndoStepCount(document), 1u);
    FX_CancelFinaleEdit(kVersion);
}

TEST_F(EditsTest, InnerEndMergesIntoTheEnclosingEdit) {
    const std::string original = Dump();
    Start(u"Outer");
    ASSERT_TRUE(Save(kPlainTag, OtherId(1, 0), {1}));
    Start(u"Inner");
    // A second start while one edit is open nests, giving two open edits on the document.
    EXPECT_EQ(FXSim_OpenEditCount(document), 2u);
    ASSERT_TRUE(Save(kPlainTag, OtherId(2, 0), {2}));
    ASSERT_NE(FX_EndFinaleEdit(kVersion), 0);
    // Ending the inner edit folds its changes into the outer one instead of adding a step.
    EXPECT_EQ(FXSim_UndoStepCount(document), 0u);
    ASSERT_NE(FX_EndFinaleEdit(kVersion), 0);
    ASSERT_EQ(FXSim_UndoStepCount(document), 1u);
    EXPECT_STREQ(FXSim_UndoStepName(document, 0), "Outer");
    EXPECT_EQ(FXSim_LogCount("protocol"), 1u);
    ASSERT_TRUE(FXSim_Undo(document));
    EXPECT_EQ(Dump(), original);
}

TEST_F(EditsTest, InnerCancelRestoresTheInnerStart) {
    const std::string original = Dump();
    Start(u"Outer");
    ASSERT_TRUE(Save(kPlainTag, OtherId(1, 0), {1}));
    const std::string atInnerStart = Dump();
    Start(u"Inner");
    ChangeEverything();
    FX_CancelFinaleEdit(kVersion);
    // Cancelling the inner edit rolls back only to the inner start. The outer edit's save
    // survives, and ending the outer edit yields one step that undoes to the original.
    EXPECT_EQ(Dump(), atInnerStart);
    ASSERT_NE(FX_EndFinaleEdit(kVersion), 0);
    EXPECT_EQ(FXSim_UndoStepCount(document), 1u);
    ASSERT_TRUE(FXSim_Undo(document));
    EXPECT_EQ(Dump(), original);
}

TEST_F(EditsTest, EndOrCancelWithNoEditOpenIsReportedAndIgnored) {
    failures.expect();
    const std::string before = Dump();
    // With no edit open, end returns 0 and cancel changes nothing. Each files one report naming
    // its call, and neither writes to the "edit" log.
    EXPECT_EQ(FX_EndFinaleEdit(kVersion), 0);
    FX_CancelFinaleEdit(kVersion);
    ASSERT_EQ(failures.reports().size(), 2u);
    EXPECT_NE(failures.reports()[0].find("FX_EndFinaleEdit"), std::string::npos);
    EXPECT_NE(failures.reports()[1].find("FX_CancelFinaleEdit"), std::string::npos);
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(FXSim_LogCount("edit"), 0u);
}

TEST_F(EditsTest, EditBelongsToTheDocumentCurrentAtItsStart) {
    const utwobyte other = FXSim_NewDocument("other", 1, 1);
    // Building other made it current, so the fixture's document is made current again before the
    // edit starts.
    FX_SetCurrentViriziDocument(document, kVersion);
    const std::string original = Dump();
    Start(u"Mine");
    ASSERT_TRUE(Save(kPlainTag, OtherId(1, 0), {1}));
    FX_SetCurrentViriziDocument(other, kVersion);
    EXPECT_EQ(FXSim_OpenEditCount(other), 0u);
    // This save goes to other, outside any edit, so the cancel below keeps it and rolls back only
    // the save made to document.
    ASSERT_TRUE(Save(kPlainTag, OtherId(1, 0), {2}));
    FX_CancelFinaleEdit(kVersion);
    EXPECT_EQ(Dump(), original);
    EXPECT_EQ(Load(kPlainTag, OtherId(1, 0)), Bytes{2});
    // The "changes" log lists only the save made outside an edit; the save inside the edit is not
    // listed.
    EXPECT_EQ(Log("changes"), (std::vector<std::string>{std::to_string(other) + " save 'zzTT' 1 0"}));
}

TEST_F(EditsTest, EndClosesTheEditWhateverDocumentIsCurrent) {
    Start(u"Mine");
    ASSERT_TRUE(Save(kPlainTag, OtherId(1, 0), {1}));
    const utwobyte other = FXSim_NewDocument("other", 1, 1);
    // Building other made it current, yet the end still closes the edit on document and adds the
    // step there.
    ASSERT_NE(FX_EndFinaleEdit(kVersion), 0);
    EXPECT_EQ(FXSim_UndoStepCount(document), 1u);
    EXPECT_EQ(FXSim_UndoStepCount(other), 0u);
}

TEST_F(EditsTest, ChangesOutsideEditsAreAppliedAndLogged) {
    ASSERT_TRUE(Save(kPlainTag, OtherId(3, 1), {1}));
    EDataID id = OtherId(3, 1);
    ASSERT_NE(FX_DeleteEData(kPlainTag, &id, kVersion), 0);
    Start(u"Inside");
    ASSERT_TRUE(Save(kPlainTag, OtherId(3, 0), {1}));
    FX_EndFinaleEdit(kVersion);
    const std::string id1 = std::to_string(document);
    // Only the save and the delete made outside the edit are logged, each with document id, tag
    // and keys. The save inside the edit becomes the single undo step.
    EXPECT_EQ(Log("changes"),
              (std::vector<std::string>{id1 + " save 'zzTT' 3 1", id1 + " delete 'zzTT' 3 1"}));
    EXPECT_EQ(FXSim_UndoStepCount(document), 1u);
}

TEST_F(EditsTest, StartWithoutDocumentFails) {
    FXSim_Reset();
    // After the reset there is no document to start an edit on, so the start returns 0.
    EXPECT_EQ(FX_StartFinaleEdit("Nothing", kVersion), 0);
}

TEST_F(EditsTest, ClosingADocumentDropsItsOpenEdits) {
    Start(u"Lost");
    // Closing a document with an edit open discards the edit, and exactly one line is expected in
    // the "protocol" log.
    ASSERT_TRUE(FXSim_CloseDocument(document));
    EXPECT_EQ(FXSim_OpenEditCount(document), 0u);
    EXPECT_EQ(FXSim_LogCount("protocol"), 1u);
}

// Frames far apart and on two staves, so that edits change frames kept apart in the document.
class FrameEditsTest : public EditsTest {
protected:
    static constexpr twobyte kMeasures = 200;

    void SetUp() override {
        // This calls EngineTest::SetUp directly, skipping EditsTest::SetUp, so only the
        // 200-measure document is built.
        EngineTest::SetUp();
        document = FXSim_NewDocument("frame edits", 2, kMeasures);
        for (const auto& [staff, measure] : kPlaces) {
            // Each place gets a layer-0 frame of two entries, 1024 and 2048, so Change(..., 1024)
            // later saves a frame unchanged.
            ASSERT_TRUE(SetFrame(document, staff, measure, 0, {MakeEntry(1024), MakeEntry(2048)}));
        }
    }

    // Loads the frame of staff 1 (or 2) in list 0, gives its first entry the duration and saves it.
    static void Change(twobyte staff, twobyte measure, twobyte duration) {
        LoadedFrame frame(0, staff, measure, 0);
        ASSERT_NE(frame.get(), nullptr);
        frame.entry(0).duration = duration;
        ASSERT_NE(FX_SaveTGF(frame.get(), kFrameVersion), 0);
    }

    static constexpr std::pair<twobyte, twobyte> kPlaces[] = {{1, 1}, {1, kMeasures}, {2, 1}, {2, 100}};
};

TEST_F(FrameEditsTest, UndoAndCancelRestoreFramesChangedAgainLater) {
    const std::string original = Dump();
    Start(u"First");
    // Frame (1, 1) changes in both kept steps, and frame (1, 200) changes in the second step and
    // again in the cancelled edit. Each restore therefore has to find the right earlier state.
    Change(1, 1, 512);
    FX_EndFinaleEdit(kVersion);
    const std::string afterFirst = Dump();
    Start(u"Second");
    Change(1, 1, 256);
    Change(1, kMeasures, 512);
    Change(2, 100, 512);
    FX_EndFinaleEdit(kVersion);
    const std::string afterSecond = Dump();
    Start(u"Cancelled");
    Change(2, 1, 512);
    Change(1, kMeasures, 256);
    ASSERT_NE(Dump(), afterSecond);
    FX_CancelFinaleEdit(kVersion);
    EXPECT_EQ(Dump(), afterSecond);
    // The cancel brings back the state after "Second", including the 256 that step gave frame (1,
    // 1).
    EXPECT_EQ(SavedEntries(document, 1, 1, 0)[0].duration, 256);

    ASSERT_EQ(FXSim_UndoStepCount(document), 2u);
    ASSERT_TRUE(FXSim_Undo(document));
    EXPECT_EQ(Dump(), afterFirst);
    // Undoing "Second" puts frame (1, 200) back to its fixture duration, 1024.
    EXPECT_EQ(SavedEntries(document, 1, kMeasures, 0)[0].duration, 1024);
    ASSERT_TRUE(FXSim_Undo(document));
    EXPECT_EQ(Dump(), original);
}

TEST_F(FrameEditsTest, FramesSavedUnchangedOrAddedAndRemovedAgainAddNoStep) {
    Start(u"Nothing");
    for (const auto& [staff, measure] : kPlaces) {
        Change(staff, measure, 1024);
    }
    ASSERT_TRUE(SetFrame(document, 2, 150, 1, {MakeEntry(1024)}));
    ASSERT_TRUE(SetFrame(document, 1, 2, 3, {}));
    // The two frames added and then removed in the same edit, one of them with no entries, leave
    // no net change.
    ASSERT_TRUE(FXSim_RemoveFrame(document, 2, 150, 1));
    ASSERT_TRUE(FXSim_RemoveFrame(document, 1, 2, 3));
    ASSERT_NE(FX_EndFinaleEdit(kVersion), 0);
    EXPECT_EQ(FXSim_UndoStepCount(document), 0u);
}

}  // namespace
