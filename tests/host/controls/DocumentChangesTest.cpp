/*
 * Checks that each kind of edit made after a mark is reported the same way by
 * FXSim_DocumentChanged and FXSim_ChangesSinceMark. Each ChangeCase runs its edit on the marked
 * document. The test then counts how many frame changes and record changes have a before side and
 * an after side, and checks that fonts match across both states. A separate test covers a document
 * with no mark and an id that is not open: both report no changes and set a specific
 * FXSim_LastError text.
 */
#include <functional>
#include <ostream>
#include <string>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXSimChanges.h"
#include "FrameTestHelpers.h"
#include "RecordIds.h"
#include "RecordTestHelpers.h"

namespace {

using case_names::PrintTo;

// A change made after the mark, and what then differs: the frames and records of the mark and of now
// that differ from the other state.
struct ChangeCase {
    const char* label;
    std::function<void(utwobyte)> change;
    // Expected FXSim_DocumentChanged result. The state is compared, not the edit history, so an
    // edit that restores the marked content counts as false.
    bool changed;
    // Number of frame changes whose before side is present. A replaced frame counts on both sides
    // (1, 1), a removed frame only here (1, 0), and an added frame only in framesAfter (0, 1).
    std::size_t framesBefore;
    std::size_t framesAfter;
    std::size_t recordsBefore;
    std::size_t recordsAfter;
};

// Works for frame and record changes alike, since both expose before.present and after.present.
// For example, one removed and one added frame give 1 for before and 1 for after.
template <class Change>
std::size_t Present(const Change* changes, std::size_t count, bool before) {
    std::size_t present = 0;
    for (std::size_t index = 0; index < count; ++index) {
        present += (before ? changes[index].before.present : changes[index].after.present) ? 1 : 0;
    }
    return present;
}

// A document of two staves and two measures with a frame on each staff of measure 1 and a record of an
// undeclared tag, marked.
class DocumentChangesTest : public EngineTestWithParam<ChangeCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        document = FXSim_NewDocument("marked", 2, 2);
        ASSERT_TRUE(SetFrame(document, 1, 1, 0, {MakeEntry(2048, FX_ENTRY_NOTE, 0, {1}), MakeEntry(2048)}));
        ASSERT_TRUE(SetFrame(document, 2, 1, 0, {MakeEntry(4096, FX_ENTRY_NOTE, 0, {3})}));
        ASSERT_TRUE(Save(kPlainTag, OtherId(5, 0), {1, 2}));
        // The mark is taken last, so the two frames and the record written above are the baseline
        // every case is compared against.
        ASSERT_NE(FXSim_MarkDocument(document), 0);
    }

    utwobyte document = 0;
};

TEST_P(DocumentChangesTest, TellsWhetherAndWhatChanged) {
    const ChangeCase& c = GetParam();
    c.change(document);
    // Checked before FXSim_ChangesSinceMark, so the answer does not depend on a change list having
    // been made.
    EXPECT_EQ(FXSim_DocumentChanged(document), c.changed ? 1 : 0);
    const FXSimChanges* changes = FXSim_ChangesSinceMark(document);
    ASSERT_NE(changes, nullptr) << FXSim_LastError();
    EXPECT_EQ(Present(changes->frames, changes->frameCount, true), c.framesBefore);
    EXPECT_EQ(Present(changes->frames, changes->frameCount, false), c.framesAfter);
    EXPECT_EQ(Present(changes->records, changes->recordCount, true), c.recordsBefore);
    EXPECT_EQ(Present(changes->records, changes->recordCount, false), c.recordsAfter);
    // Whatever else a score file holds is whole in both.
    ASSERT_EQ(changes->before.fontCount, changes->after.fontCount);
    EXPECT_GT(changes->after.fontCount, 0U);
    for (std::size_t index = 0; index < changes->after.fontCount; ++index) {
        EXPECT_STREQ(changes->before.fonts[index].name, changes->after.fonts[index].name);
    }
}

// A selection is kept outside frames and records: SelectionSet makes the document changed while
// every frame and record count stays zero.
INSTANTIATE_TEST_SUITE_P(
    Changes, DocumentChangesTest,
    ::testing::Values(
        ChangeCase{"NothingDone", [](utwobyte) {}, false, 0, 0, 0, 0},
        ChangeCase{"EntriesReplaced",
                   [](utwobyte document) { SetFrame(document, 1, 1, 0, {MakeEntry(4096)}); }, true, 1, 1, 0,
                   0},
        ChangeCase{"SameEntriesSavedAgain",
                   [](utwobyte document) { SetFrame(document, 2, 1, 0, SavedEntries(document, 2, 1, 0)); },
                   false, 0, 0, 0, 0},
        ChangeCase{"FrameAdded", [](utwobyte document) { SetFrame(document, 2, 2, 1, {MakeEntry(4096)}); },
                   true, 0, 1, 0, 0},
        ChangeCase{"FrameRemoved", [](utwobyte document) { FXSim_RemoveFrame(document, 1, 1, 0); }, true, 1,
                   0, 0, 0},
        ChangeCase{"RecordChanged",
                   [](utwobyte) {
                       Save(kPlainTag, OtherId(5, 0), {1, 3});
                   },
                   true, 0, 0, 1, 1},
        ChangeCase{"RecordAdded", [](utwobyte) { Save(kPlainTag, OtherId(6, 0), {4}); }, true, 0, 0, 0, 1},
        ChangeCase{"RecordChangedAndChangedBack",
                   [](utwobyte) {
                       Save(kPlainTag, OtherId(5, 0), {9});
                       // This writes back the seeded bytes {1, 2}, so the record matches the mark
                       // and nothing is listed.
                       Save(kPlainTag, OtherId(5, 0), {1, 2});
                   },
                   false, 0, 0, 0, 0},
        ChangeCase{"SelectionSet",
                   [](utwobyte document) {
                       const EREGION selection{{0, 1, 1, 0}, {0, 2, 2, 0}};
                       FXSim_SetSelection(document, &selection);
                   },
                   true, 0, 0, 0, 0}),
    CaseLabel);

using DocumentMarkTest = EngineTest;

TEST_F(DocumentMarkTest, ADocumentWithoutAMarkHasNoChangesToTell) {
    const utwobyte document = FXSim_NewDocument("unmarked", 1, 1);
    EXPECT_EQ(FXSim_DocumentChanged(document), 0);
    EXPECT_EQ(FXSim_ChangesSinceMark(document), nullptr);
    EXPECT_STREQ(FXSim_LastError(), ("document " + std::to_string(document) + " has no mark").c_str());
    // No open document has id 60000, so both the mark and the change request fail, and the second
    // failure's message is the one read back.
    EXPECT_EQ(FXSim_MarkDocument(60000), 0);
    EXPECT_EQ(FXSim_ChangesSinceMark(60000), nullptr);
    EXPECT_STREQ(FXSim_LastError(), "document 60000 is not open");
}

}  // namespace
