// A frame saved again and again: each save holds exactly the entries saved, whether the saved frame's room is
// written over or made anew, and the edits before it are undone to exactly what they saved.
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FrameTestHelpers.h"
#include "RecordTestHelpers.h"

namespace {

struct ResaveCase {
    std::string name;
    std::vector<EXENTRY> first;   // the frame as the test starts
    std::vector<EXENTRY> second;  // saved over it through a loaded copy, twice
};

using case_names::PrintTo;

class FrameResaveTest : public EngineTest, public ::testing::WithParamInterface<ResaveCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        document = FXSim_NewDocument("resave", 1, 1);
        ASSERT_TRUE(SetFrame(document, 1, 1, 0, GetParam().first));
    }

    // Saves entries as the whole frame through a loaded copy; what the save gave back to the copy.
    static std::vector<EXENTRY> SaveThroughCopy(const std::vector<EXENTRY>& entries) {
        LoadedFrame frame(0, 1, 1, 0);
        if (!frame.get()) {
            return {};
        }
        while (frame->entryCount < static_cast<twobyte>(entries.size())) {
            if (FX_InsertEXENTRY(frame.get(), frame->entryCount, 1, kFrameVersion) == 0) {
                return {};
            }
        }
        if (frame->entryCount > static_cast<twobyte>(entries.size()) &&
            FX_DeleteEXENTRY(frame.get(), static_cast<twobyte>(entries.size()),
                             static_cast<twobyte>(frame->entryCount - entries.size()), kFrameVersion) == 0) {
            return {};
        }
        // Entries given without a number keep the copy's.
        for (std::size_t index = 0; index < entries.size(); ++index) {
            EXENTRY& entry = frame.entry(static_cast<twobyte>(index));
            const ufourbyte number = entry.entryNumber;
            entry = entries[index];
            if (entry.entryNumber == 0) {
                entry.entryNumber = number;
            }
        }
        if (FX_SaveTGF(frame.get(), kFrameVersion) == 0) {
            return {};
        }
        return {frame->entries, frame->entries + frame->entryCount};
    }

    std::string Dump() const { return FXSim_DumpDocument(document); }

    utwobyte document = 0;
};

TEST_P(FrameResaveTest, EachSaveHoldsWhatWasSavedAndIsUndoneExactly) {
    const std::vector<EXENTRY> first = SavedEntries(document, 1, 1, 0);
    const std::string before = Dump();

    // Two edits: the first saves the new entries, the second saves them over themselves and back.
    ASSERT_NE(FX_StartFinaleEdit("Change", kVersion), 0);
    const std::vector<EXENTRY> changed = SaveThroughCopy(GetParam().second);
    ASSERT_FALSE(changed.empty());
    EXPECT_TRUE(SameEntries(SavedEntries(document, 1, 1, 0), changed));
    EXPECT_TRUE(SameEntries(SaveThroughCopy(changed), changed));
    EXPECT_TRUE(SameEntries(SavedEntries(document, 1, 1, 0), changed));
    ASSERT_NE(FX_EndFinaleEdit(kVersion), 0);
    const std::string afterChange = Dump();

    ASSERT_NE(FX_StartFinaleEdit("Back", kVersion), 0);
    EXPECT_TRUE(SameEntries(SaveThroughCopy(changed), changed));
    EXPECT_TRUE(SameEntries(SaveThroughCopy(first), first));
    EXPECT_TRUE(SameEntries(SavedEntries(document, 1, 1, 0), first));
    ASSERT_NE(FX_EndFinaleEdit(kVersion), 0);

    ASSERT_NE(FXSim_Undo(document), 0);
    EXPECT_EQ(Dump(), afterChange);
    EXPECT_TRUE(SameEntries(SavedEntries(document, 1, 1, 0), changed));
    ASSERT_NE(FXSim_Undo(document), 0);
    EXPECT_EQ(Dump(), before);
    EXPECT_TRUE(SameEntries(SavedEntries(document, 1, 1, 0), first));
}

EXENTRY WithNoteFlags(EXENTRY entry, std::size_t note, FLAG_32 flags) {
    entry.notes[note].flags = flags;
    return entry;
}

// Entries of ten bytes' notes: one, two or three notes fill the same room after the entries.
INSTANTIATE_TEST_SUITE_P(
    Shapes, FrameResaveTest,
    ::testing::Values(
        ResaveCase{"DurationChanged",
                   {MakeEntry(1024, FX_ENTRY_NOTE, 0, {2}), MakeEntry(1024)},
                   {MakeEntry(512, FX_ENTRY_NOTE, 0, {2}), MakeEntry(2048)}},
        ResaveCase{"NoteMovedToAnotherEntry",
                   {MakeEntry(1024, FX_ENTRY_NOTE, 0, {2, 4}), MakeEntry(1024, FX_ENTRY_NOTE, 0, {1})},
                   {MakeEntry(1024, FX_ENTRY_NOTE, 0, {2}), MakeEntry(1024, FX_ENTRY_NOTE, 0, {1, 5})}},
        ResaveCase{"NotesAddedInTheSameRoom",
                   {MakeEntry(1024, FX_ENTRY_NOTE, 0, {2}), MakeEntry(1024)},
                   {MakeEntry(1024, FX_ENTRY_NOTE, 0, {2, 3, 7}), MakeEntry(1024)}},
        ResaveCase{"NotesRemoved",
                   {MakeEntry(1024, FX_ENTRY_NOTE, 0, {2, 3, 7}), MakeEntry(1024, FX_ENTRY_NOTE, 0, {4})},
                   {MakeEntry(1024), MakeEntry(1024, FX_ENTRY_NOTE, 0, {4})}},
        ResaveCase{
            "NotesAddedBeyondTheRoom",
            {MakeEntry(1024, FX_ENTRY_NOTE, 0, {2}), MakeEntry(1024)},
            {MakeEntry(1024, FX_ENTRY_NOTE, 0, {2, 3, 7, 9}), MakeEntry(1024, FX_ENTRY_NOTE, 0, {1, 8})}},
        ResaveCase{"NoteFlagsChanged",
                   {MakeEntry(1024, FX_ENTRY_NOTE, 0, {2}), MakeEntry(1024, FX_ENTRY_NOTE, 0, {3})},
                   {WithNoteFlags(MakeEntry(1024, FX_ENTRY_NOTE, 0, {2}), 0, FX_NOTE_TIE_START),
                    WithNoteFlags(MakeEntry(1024, FX_ENTRY_NOTE, 0, {3}), 0, FX_NOTE_TIE_END)}},
        ResaveCase{"EntryAdded",
                   {MakeEntry(1024, FX_ENTRY_NOTE, 0, {2}), MakeEntry(1024)},
                   {MakeEntry(1024, FX_ENTRY_NOTE, 0, {2}), MakeEntry(1024), MakeEntry(512)}},
        ResaveCase{"EntryRemoved",
                   {MakeEntry(1024, FX_ENTRY_NOTE, 0, {2}), MakeEntry(1024), MakeEntry(512)},
                   {MakeEntry(1024, FX_ENTRY_NOTE, 0, {2}), MakeEntry(1024)}}),
    CaseLabel);

}  // namespace
