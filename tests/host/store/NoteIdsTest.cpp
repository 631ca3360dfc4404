/*
 * Checks how saving a frame assigns note IDs within an entry. A note keeps its own positive ID. A
 * note holding 0, a negative value or an ID already used earlier in the entry gets the next number
 * above every ID in the entry, counting IDs that appear later in the entry. The second test adds a
 * note to a frame loaded with LoadedFrame and saves it with FX_SaveTGF. It shows that the new ID
 * is written both to the store and back into the caller's frame.
 */
#include <ostream>
#include <vector>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FrameTestHelpers.h"

namespace {

using case_names::PrintTo;

struct NoteIdCase {
    const char* label;
    std::vector<twobyte> given;
    std::vector<twobyte> saved;
};

using NoteIdsTest = EngineTestWithParam<NoteIdCase>;

TEST_P(NoteIdsTest, NotesWithoutAnIDOfTheirOwnGetTheNextOfTheirEntry) {
    const NoteIdCase& c = GetParam();
    const utwobyte document = FXSim_NewDocument("ids", 1, 1);
    EXENTRY entry = MakeEntry(1024);
    for (const twobyte id : c.given) {
        // Each note gets its own harmLevel (0, 1, 2, ...), so notes differ by more than their IDs.
        entry.notes[entry.noteCount].harmLevel = entry.noteCount;
        entry.notes[entry.noteCount++].noteID = id;
    }
    ASSERT_TRUE(SetFrame(document, 1, 1, 0, {entry}));
    const auto saved = SavedEntries(document, 1, 1, 0);
    ASSERT_EQ(saved.size(), 1u);
    std::vector<twobyte> ids;
    for (twobyte n = 0; n < saved[0].noteCount; ++n) {
        ids.push_back(saved[0].notes[n].noteID);
    }
    EXPECT_EQ(ids, c.saved);
}

INSTANTIATE_TEST_SUITE_P(Chords, NoteIdsTest,
                         ::testing::Values(NoteIdCase{"OwnIDsKept", {4, 2, 9}, {4, 2, 9}},
                                           NoteIdCase{"NoneGiven", {0, 0, 0}, {1, 2, 3}},
                                           NoteIdCase{"AfterTheHighest", {0, 5, 0}, {6, 5, 7}},
                                           NoteIdCase{"RepeatedID", {3, 3}, {3, 4}},
                                           NoteIdCase{"Negative", {-2, 1}, {2, 1}},
                                           NoteIdCase{"LoneNoteWithoutID", {0}, {1}},
                                           NoteIdCase{"LoneNoteNegative", {-3}, {1}},
                                           NoteIdCase{"LoneNoteOwnID", {7}, {7}}),
                         CaseLabel);

class NoteIdSaveTest : public EngineTest {};

TEST_F(NoteIdSaveTest, ANoteAddedToALoadedFrameGetsItsIDWhenTheFrameIsSaved) {
    const utwobyte document = FXSim_NewDocument("ids", 1, 1);
    ASSERT_TRUE(SetFrame(document, 1, 1, 0, {MakeEntry(1024, FX_ENTRY_NOTE, 0, {0, 4})}));
    LoadedFrame frame(0, 1, 1, 0);
    ASSERT_NE(frame.get(), nullptr);
    // notes[2] lies past the two saved notes; raising noteCount to 3 adds it with whatever ID it
    // holds.
    EXNOTE& added = frame.entry(0).notes[2];
    added.harmLevel = 7;
    frame.entry(0).noteCount = 3;
    ASSERT_NE(FX_SaveTGF(frame.get(), kFrameVersion), 0);
    // FX_SaveTGF writes the new ID 3 into the loaded frame as well as into the store.
    EXPECT_EQ(frame.entry(0).notes[2].noteID, 3);
    EXPECT_EQ(SavedEntries(document, 1, 1, 0)[0].notes[2].noteID, 3);
    EXPECT_EQ(SavedEntries(document, 1, 1, 0)[0].notes[0].noteID, 1);
}

}  // namespace
