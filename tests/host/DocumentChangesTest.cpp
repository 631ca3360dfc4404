/*
 * Checks that once a document is marked, FXSim_DocumentChanged tells whether it now differs from
 * the mark, and FXSim_SaveDifferences writes two score files, one of the marked state and one of
 * now, each listing only the frames and records that differ. Each ChangeCase applies one change to
 * the marked fixture document. The test then compares the list counts in both files and checks
 * that the fonts are written whole in both. A second test covers the errors for a document without
 * a mark and for an id that is not open.
 */
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FrameTestHelpers.h"
#include "RecordTestHelpers.h"
#include "ScoreFileHelpers.h"

namespace {

using case_names::PrintTo;

constexpr EXTAG kPlainTag = 'zzTT';

// A change made after the mark, and what the two difference files then hold: the frames and records of
// the mark and of now that differ from the other state.
struct ChangeCase {
    const char* label;
    std::function<void(utwobyte)> change;
    // What FXSim_DocumentChanged must return, true standing for 1; the counts below are the sizes
    // of the "frames" and "records" lists in the before file and the after file.
    bool changed;
    std::size_t framesBefore;
    std::size_t framesAfter;
    std::size_t recordsBefore;
    std::size_t recordsAfter;
};

nlohmann::json ReadScore(const std::string& path) {
    return nlohmann::json::parse(ReadText(path));
}

// The elements of a list the file may leave out when it is empty.
nlohmann::json ListIn(const nlohmann::json& score, const char* name) {
    // Defaults to an empty array when the member is absent, so a file with no differences of that
    // kind counts as size 0.
    return score.value(name, nlohmann::json::array());
}

// A document of two staves and two measures with a frame on each staff of measure 1 and a record of an
// undeclared tag, marked.
class DocumentChangesTest : public EngineTestWithParam<ChangeCase> {
protected:
    // The frames and the record are made before FXSim_MarkDocument, so they belong to the marked
    // state and only what a case does afterwards can show as a difference.
    void SetUp() override {
        EngineTest::SetUp();
        document = FXSim_NewDocument("marked", 2, 2);
        ASSERT_TRUE(SetFrame(document, 1, 1, 0, {MakeEntry(2048, FX_ENTRY_NOTE, 0, {1}), MakeEntry(2048)}));
        ASSERT_TRUE(SetFrame(document, 2, 1, 0, {MakeEntry(4096, FX_ENTRY_NOTE, 0, {3})}));
        // Record 5 with bytes {1, 2} is the record that RecordChanged and
        // RecordChangedAndChangedBack rewrite.
        ASSERT_TRUE(Save(kPlainTag, OtherId(5, 0), {1, 2}));
        ASSERT_NE(FXSim_MarkDocument(document), 0);
    }

    utwobyte document = 0;
    TempFolder folder;
    // folder is declared above these two members, so it is constructed before File is called on
    // it.
    const std::string before = folder.File("before.json");
    const std::string after = folder.File("after.json");
};

TEST_P(DocumentChangesTest, TellsWhetherAndWhatChanged) {
    const ChangeCase& c = GetParam();
    c.change(document);
    EXPECT_EQ(FXSim_DocumentChanged(document), c.changed ? 1 : 0);
    ASSERT_NE(FXSim_SaveDifferences(document, before.c_str(), after.c_str()), 0) << FXSim_LastError();
    const auto was = ReadScore(before);
    const auto is = ReadScore(after);
    // Streaming the list puts its contents in the failure message when a count is wrong.
    EXPECT_EQ(ListIn(was, "frames").size(), c.framesBefore) << ListIn(was, "frames");
    EXPECT_EQ(ListIn(is, "frames").size(), c.framesAfter) << ListIn(is, "frames");
    EXPECT_EQ(ListIn(was, "records").size(), c.recordsBefore) << ListIn(was, "records");
    EXPECT_EQ(ListIn(is, "records").size(), c.recordsAfter) << ListIn(is, "records");
    // Whatever else a score file holds is whole in both.
    EXPECT_EQ(was["fonts"], is["fonts"]);
    // Without this, two empty fonts members would pass the equality above trivially.
    EXPECT_FALSE(is["fonts"].empty());
}

// Worked cases: EntriesReplaced rewrites staff 1 measure 1, so that frame appears in both files
// (1, 1). FrameAdded puts a frame on staff 2 measure 2 layer 1, which only the current state has
// (0, 1), and FrameRemoved is the reverse (1, 0). SameEntriesSavedAgain saves staff 2's own
// entries back, and that must count as no change.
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
                       // New bytes for a record that the mark already has, so the record appears
                       // in both files.
                       Save(kPlainTag, OtherId(5, 0), {1, 3});
                   },
                   true, 0, 0, 1, 1},
        ChangeCase{"RecordAdded", [](utwobyte) { Save(kPlainTag, OtherId(6, 0), {4}); }, true, 0, 0, 0, 1},
        ChangeCase{"RecordChangedAndChangedBack",
                   [](utwobyte) {
                       // Rewriting record 5 and then restoring its marked bytes leaves no
                       // difference, so a change is judged by content against the mark and not by
                       // whether a save happened.
                       Save(kPlainTag, OtherId(5, 0), {9});
                       Save(kPlainTag, OtherId(5, 0), {1, 2});
                   },
                   false, 0, 0, 0, 0},
        ChangeCase{"SelectionSet",
                   [](utwobyte document) {
                       // A new selection counts as a change even though neither file lists any
                       // frame or record for it.
                       const EREGION selection{{0, 1, 1, 0}, {0, 2, 2, 0}};
                       FXSim_SetSelection(document, &selection);
                   },
                   true, 0, 0, 0, 0}),
    CaseLabel);

using DocumentMarkTest = EngineTest;

TEST_F(DocumentMarkTest, ADocumentWithoutAMarkHasNoDifferencesToSave) {
    TempFolder folder;
    const utwobyte document = FXSim_NewDocument("unmarked", 1, 1);
    EXPECT_EQ(FXSim_DocumentChanged(document), 0);
    EXPECT_EQ(FXSim_SaveDifferences(document, folder.File("a.json").c_str(), folder.File("b.json").c_str()),
              0);
    EXPECT_STREQ(FXSim_LastError(), ("document " + std::to_string(document) + " has no mark").c_str());
    // 60000 is an id that no document has here, so marking it fails and saving its differences
    // reports it as not open.
    EXPECT_EQ(FXSim_MarkDocument(60000), 0);
    EXPECT_EQ(FXSim_SaveDifferences(60000, folder.File("a.json").c_str(), folder.File("b.json").c_str()), 0);
    EXPECT_STREQ(FXSim_LastError(), "document 60000 is not open");
}

}  // namespace
