#include <algorithm>
#include <cstring>
#include <ostream>
#include <vector>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXRecords.h"
#include "FrameTestHelpers.h"
#include "RecordTestHelpers.h"

namespace {

using case_names::PrintTo;

// A tuplet record on the entry at `entry`: count notes of duration in the time of referenceCount of
// referenceDuration.
struct TupletSpec {
    int entry;
    std::uint16_t count, duration, referenceCount, referenceDuration;
};

struct TimingCase {
    const char* name;
    std::vector<EXENTRY> entries;
    std::vector<TupletSpec> tuplets;
    std::vector<TimeEdu32> elapsed;
    std::vector<TimeEdu32> actual;
};

EXENTRY Note(twobyte duration, FLAG_32 flags = 0) {
    return MakeEntry(duration, FX_ENTRY_NOTE | flags);
}
EXENTRY Grace(twobyte duration) {
    return MakeEntry(duration, FX_ENTRY_NOTE | FX_ENTRY_GRACE);
}

class FrameTimingTest : public EngineTestWithParam<TimingCase> {};

// The entries are saved through a loaded copy whose timing fields hold nonsense, so every value seen
// afterwards was worked out by the save.
TEST_P(FrameTimingTest, SaveWorksOutElapsedPositionsAndActualDurations) {
    const TimingCase& c = GetParam();
    const utwobyte document = FXSim_NewDocument("timing", 1, 1);
    std::vector<EXENTRY> numbered = c.entries;
    for (std::size_t i = 0; i < numbered.size(); ++i) {
        numbered[i].entryNumber = static_cast<ufourbyte>(100 + i);
        numbered[i].elapsed = 9999;
        numbered[i].actualDuration = 9999;
    }
    for (const TupletSpec& t : c.tuplets) {
        numbered[static_cast<std::size_t>(t.entry)].flags |= FX_ENTRY_TUPLET_START;
    }
    ASSERT_TRUE(SetFrame(document, 1, 1, 0, {}));
    for (const TupletSpec& t : c.tuplets) {
        Bytes record(30);
        const std::uint16_t words[] = {t.count, t.duration, t.referenceCount, t.referenceDuration};
        std::memcpy(record.data(), words, sizeof words);
        ASSERT_TRUE(Save(EDTTuplet2005_TAG, EntryId(static_cast<ufourbyte>(100 + t.entry), 0), record));
    }
    {
        LoadedFrame frame(0, 1, 1, 0);
        ASSERT_NE(FX_InsertEXENTRY(frame.get(), 0, static_cast<twobyte>(numbered.size()), kFrameVersion), 0);
        std::copy(numbered.begin(), numbered.end(), frame->entries);
        ASSERT_NE(FX_SaveTGF(frame.get(), kFrameVersion), 0);
    }
    std::vector<TimeEdu32> elapsed;
    std::vector<TimeEdu32> actual;
    for (const EXENTRY& entry : SavedEntries(document, 1, 1, 0)) {
        elapsed.push_back(Unpacked(entry.elapsed));
        actual.push_back(Unpacked(entry.actualDuration));
    }
    EXPECT_EQ(elapsed, Unpacked(c.elapsed));
    EXPECT_EQ(actual, c.actual);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameTimingTest,
    ::testing::Values(
        TimingCase{"VoiceOneRunsFromZero",
                   {Note(1024), Note(1024), Note(2048)},
                   {},
                   {0, 1024, 2048},
                   {1024, 1024, 2048}},
        TimingCase{"RestsTakeTheirTime", {MakeEntry(2048, 0), Note(2048)}, {}, {0, 2048}, {2048, 2048}},
        TimingCase{"GraceEntriesSitAtTheNextEntry",
                   {Note(1024), Grace(256), Grace(256), Note(1024)},
                   {},
                   {0, 1024, 1024, 1024},
                   {1024, 0, 0, 1024}},
        TimingCase{"TrailingGraceSitsAtTheEnd", {Note(1024), Grace(128)}, {}, {0, 1024}, {1024, 0}},
        TimingCase{"VoiceTwoStartsAtItsLauncher",
                   {Note(1024), Note(1024, FX_ENTRY_LAUNCHES_VOICE2), Note(512, FX_ENTRY_VOICE2),
                    Note(512, FX_ENTRY_VOICE2), Note(1024)},
                   {},
                   {0, 1024, 1024, 1536, 2048},
                   {1024, 1024, 512, 512, 1024}},
        TimingCase{"TripletOfEighths",
                   {Note(512), Note(512), Note(512), Note(1024)},
                   {{0, 3, 512, 2, 512}},
                   {0, 341, 682, 1024},
                   {341, 341, 342, 1024}},
        TimingCase{"GraceInsideATriplet",
                   {Note(512), Grace(256), Note(512), Note(512)},
                   {{0, 3, 512, 2, 512}},
                   {0, 341, 341, 682},
                   {341, 0, 341, 342}},
        TimingCase{"QuintupletAfterAQuarter",
                   {Note(1024), Note(256), Note(256), Note(256), Note(256), Note(256)},
                   {{1, 5, 256, 4, 256}},
                   {0, 1024, 1024 + 204, 1024 + 409, 1024 + 614, 1024 + 819},
                   {1024, 204, 205, 205, 205, 205}},
        TimingCase{"TupletInVoiceTwoLeavesVoiceOneAlone",
                   {Note(2048, FX_ENTRY_LAUNCHES_VOICE2), Note(512, FX_ENTRY_VOICE2),
                    Note(512, FX_ENTRY_VOICE2), Note(512, FX_ENTRY_VOICE2), Note(1024)},
                   {{1, 3, 512, 2, 512}},
                   {0, 0, 341, 682, 2048},
                   {2048, 341, 341, 342, 1024}},
        TimingCase{"NoteInTheTimeOfNoneTakesNoTime",
                   {Note(2048), Note(2048), Note(2048)},
                   {{0, 1, 2048, 0, 2048}},
                   {0, 0, 2048},
                   {0, 2048, 2048}},
        TimingCase{"NotesInTheTimeOfNoneAllStartWithTheFirst",
                   {Note(1024), Note(256), Note(256), Note(512), Note(1024)},
                   {{1, 4, 256, 0, 256}},
                   {0, 1024, 1024, 1024, 1024},
                   {1024, 0, 0, 0, 1024}},
        TimingCase{"TupletOfNoNotatedTimeIsIgnored",
                   {Note(1024), Note(1024)},
                   {{0, 0, 1024, 0, 1024}},
                   {0, 1024},
                   {1024, 1024}}),
    CaseLabel);

using FrameTimingFixtureTest = EngineTest;

TEST_F(FrameTimingFixtureTest, FixtureFramesGetTheirTimingAsASaveWould) {
    const utwobyte document = FXSim_NewDocument("fixture", 1, 1);
    EXENTRY wrong = Note(1024);
    wrong.elapsed = 77;
    ASSERT_TRUE(SetFrame(document, 1, 1, 0, {Grace(256), wrong, Note(1024)}));
    const auto saved = SavedEntries(document, 1, 1, 0);
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(Unpacked(saved[0].elapsed), 0);
    EXPECT_EQ(Unpacked(saved[1].elapsed), 0);
    EXPECT_EQ(Unpacked(saved[2].elapsed), 1024);
    EXPECT_EQ(Unpacked(saved[2].actualDuration), 1024);
}

}  // namespace
