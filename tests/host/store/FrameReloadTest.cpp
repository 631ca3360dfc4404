// A frame loaded again holds what is stored then, whatever was written or scribbled since the load before
// it: each case acts between two loads of a frame, and the second copy is checked byte for byte against
// the stored entries, read apart from any load.
#include <cstring>
#include <ostream>
#include <vector>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FrameTestHelpers.h"
#include "RecordTestHelpers.h"

namespace {

using case_names::PrintTo;

struct ReloadCase {
    const char* name;
    void (*act)(utwobyte document);
};

// Loads the frame, changes its first entry and adds a note to it, saves it when asked, then scribbles over
// the copy before freeing it.
void ChangeThroughCopy(bool save) {
    LoadedFrame copy(0, 1, 1, 0);
    ASSERT_NE(copy.get(), nullptr);
    copy.entry(0).duration = 512;
    copy.entry(0).noteCount = 2;
    copy.entry(0).notes[1].harmLevel = 5;
    if (save) {
        ASSERT_NE(FX_SaveTGF(copy.get(), kFrameVersion), 0);
    }
    std::memset(copy->entries, 0x5A, static_cast<std::size_t>(copy->entryCount) * sizeof(EXENTRY));
}

class FrameReloadTest : public EngineTestWithParam<ReloadCase> {
protected:
    void SetUp() override {
        EngineTestWithParam::SetUp();
        document = FXSim_NewDocument("reload", 1, 2);
        ASSERT_TRUE(SetFrame(document, 1, 1, 0, {MakeEntry(1024, FX_ENTRY_NOTE, 0, {2}), MakeEntry(2048)}));
        ASSERT_TRUE(SetFrame(document, 1, 2, 0, {MakeEntry(4096)}));
    }

    utwobyte document = 0;
};

TEST_P(FrameReloadTest, ASecondLoadHoldsWhatIsStoredThen) {
    {
        LoadedFrame first(0, 1, 1, 0);
        ASSERT_NE(first.get(), nullptr);
    }
    GetParam().act(document);
    LoadedFrame second(0, 1, 1, 0);
    ASSERT_NE(second.get(), nullptr);
    const std::vector<EXENTRY> stored = SavedEntries(document, 1, 1, 0);
    EXPECT_TRUE(SameEntries({second->entries, second->entries + second->entryCount}, stored));
}

INSTANTIATE_TEST_SUITE_P(
    Writes, FrameReloadTest,
    ::testing::Values(
        ReloadCase{"NothingWritten", [](utwobyte) {}},
        ReloadCase{"AnotherFrameLoadedAndSaved",
                   [](utwobyte) {
                       LoadedFrame other(0, 1, 2, 0);
                       ASSERT_NE(other.get(), nullptr);
                       ASSERT_NE(FX_SaveTGF(other.get(), kFrameVersion), 0);
                   }},
        ReloadCase{"ChangedInACopyNotSaved", [](utwobyte) { ChangeThroughCopy(false); }},
        ReloadCase{"SavedThroughACopyScribbledAfter", [](utwobyte) { ChangeThroughCopy(true); }},
        ReloadCase{"SetAsAFixture",
                   [](utwobyte document) { ASSERT_TRUE(SetFrame(document, 1, 1, 0, {MakeEntry(4096)})); }},
        ReloadCase{"SaveUndone",
                   [](utwobyte document) {
                       ASSERT_NE(FX_StartFinaleEdit("Change", kVersion), 0);
                       ChangeThroughCopy(true);
                       ASSERT_NE(FX_EndFinaleEdit(kVersion), 0);
                       ASSERT_NE(FXSim_Undo(document), 0);
                   }},
        ReloadCase{"RemovedAndMadeAgain",
                   [](utwobyte document) {
                       ASSERT_NE(FXSim_RemoveFrame(document, 1, 1, 0), 0);
                       ASSERT_TRUE(SetFrame(document, 1, 1, 0, {MakeEntry(2048), MakeEntry(2048)}));
                   }}),
    CaseLabel);

}  // namespace
