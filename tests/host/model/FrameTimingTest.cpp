/*
 * Tests how a save of a frame (FX_SaveTGF) works out each entry's elapsed position and actual
 * duration. Each case writes its entries with nonsense timing into staff 1, measure 1, through a
 * LoadedFrame, together with tuplet records keyed by entry number. SavedTimingOf then reads the
 * stored frame back. The cases cover rests, grace entries, voice two and tuplets, including ratios
 * with a zero count. Further tests cover a second save, whose reuse of earlier timing depends on
 * what changed, and frames written directly with SetFrame.
 */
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
    // The four words are copied in this order to the start of a 30-byte tuplet record.
    std::uint16_t count, duration, referenceCount, referenceDuration;
};

// elapsed and actual give the expected values entry by entry. Grace entries expect a duration of 0
// and the position of the next entry, or the end of the measure if none follows. Voice-two entries
// expect to start at their launcher's elapsed position.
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

// The elapsed positions and actual durations of the stored frame of staff 1, measure 1, entry by entry.
struct SavedTiming {
    std::vector<TimeEdu32> elapsed;
    std::vector<TimeEdu32> actual;
};

// Every entry's timing is read back from the stored copy, not from the copy that was saved, so the
// values checked are the ones the save kept.
SavedTiming SavedTimingOf(utwobyte document) {
    SavedTiming timing;
    for (const EXENTRY& entry : SavedEntries(document, 1, 1, 0)) {
        timing.elapsed.push_back(Unpacked(entry.elapsed));
        timing.actual.push_back(Unpacked(entry.actualDuration));
    }
    return timing;
}

class FrameTimingTest : public EngineTestWithParam<TimingCase> {};

// The entries are saved through a loaded copy whose timing fields hold nonsense, so every value seen
// afterwards was worked out by the save.
TEST_P(FrameTimingTest, SaveWorksOutElapsedPositionsAndActualDurations) {
    const TimingCase& c = GetParam();
    const utwobyte document = FXSim_NewDocument("timing", 1, 1);
    // Entries are numbered 100, 101, ... in order, and TupletSpec.entry is an index into that run.
    // Tuplet record i is therefore saved under entry number 100 + i.
    std::vector<EXENTRY> numbered = c.entries;
    for (std::size_t i = 0; i < numbered.size(); ++i) {
        numbered[i].entryNumber = static_cast<ufourbyte>(100 + i);
        numbered[i].elapsed = 9999;
        numbered[i].actualDuration = 9999;
    }
    // Each entry that carries a tuplet record is flagged as a tuplet start, because the
    // ATupletRecordCounts test shows a record counts only once its entry has that flag.
    for (const TupletSpec& t : c.tuplets) {
        numbered[static_cast<std::size_t>(t.entry)].flags |= FX_ENTRY_TUPLET_START;
    }
    // An empty frame is created first so that LoadedFrame has something to load. The tuplet
    // records are saved before the frame's save, so the timing pass can see them.
    ASSERT_TRUE(SetFrame(document, 1, 1, 0, {}));
    for (const TupletSpec& t : c.tuplets) {
        Bytes record(30);
        const std::uint16_t words[] = {t.count, t.duration, t.referenceCount, t.referenceDuration};
        std::memcpy(record.data(), words, sizeof words);
        ASSERT_TRUE(Save(EDTTuplet2005_TAG, EntryId(static_cast<ufourbyte>(100 + t.entry), 0), record));
    }
    {
        LoadedFrame frame(0, 1, 1, 0);
        // FX_InsertEXENTRY makes room for every entry at index 0, and the copy then fills those
        // slots.
        ASSERT_NE(FX_InsertEXENTRY(frame.get(), 0, static_cast<twobyte>(numbered.size()), kFrameVersion), 0);
        std::copy(numbered.begin(), numbered.end(), frame->entries);
        ASSERT_NE(FX_SaveTGF(frame.get(), kFrameVersion), 0);
    }
    const SavedTiming saved = SavedTimingOf(document);
    EXPECT_EQ(saved.elapsed, Unpacked(c.elapsed));
    EXPECT_EQ(saved.actual, c.actual);
}

// A tuplet of count notes spread over referenceCount × referenceDuration puts entry k at floor(k ×
// total / count), and each duration is the gap to the next position. For the triplet {3, 512, 2,
// 512}, total 1024 gives positions 0, 341, 682 and durations 341, 341, 342. The quintuplet spreads
// 4 × 256 over five notes: 204, 409, 614, 819 after the quarter, giving durations 204, 205, 205,
// 205, 205. A reference count of 0 gives the tuplet's notes no time, and a count of 0 makes the
// record ignored.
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

// A frame saved again is timed as if for the first time: the timing kept from its last save serves only
// while its entries' numbers, durations and the flags timing reads, and the tuplet records, are as they were.
// Each case changes one of them (or nothing) between two saves of a triplet of eighths and a quarter; the
// second save goes through a copy whose timing fields hold nonsense.
struct SaveAgainCase {
    // change runs on the reloaded copy after its timing has been set to 9999 and before the second
    // save. An ASSERT inside change ends only the lambda.
    const char* name;
    void (*change)(EXTGF2005a& frame);
    std::vector<TimeEdu32> elapsed;
    std::vector<TimeEdu32> actual;
};

// SaveTuplet writes a record for the given entry number with eighth-note durations of 512 on both
// sides, so only the counts vary. (3, 2) makes the triplet and (3, 3) leaves plain eighths.
bool SaveTuplet(ufourbyte entry, std::uint16_t count, std::uint16_t referenceCount) {
    Bytes record(30);
    const std::uint16_t words[] = {count, 512, referenceCount, 512};
    std::memcpy(record.data(), words, sizeof words);
    return Save(EDTTuplet2005_TAG, EntryId(entry, 0), record);
}

class FrameSavedAgainTest : public EngineTestWithParam<SaveAgainCase> {};

TEST_P(FrameSavedAgainTest, TimingFollowsWhatChangedSinceTheLastSave) {
    const SaveAgainCase& c = GetParam();
    const utwobyte document = FXSim_NewDocument("again", 1, 1);
    ASSERT_TRUE(SetFrame(document, 1, 1, 0, {}));
    // The record for entry 100 is saved before any entries exist; the first entry carries the
    // tuplet-start flag.
    ASSERT_TRUE(SaveTuplet(100, 3, 2));
    std::vector<EXENTRY> entries = {Note(512, FX_ENTRY_TUPLET_START), Note(512), Note(512), Note(1024)};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].entryNumber = static_cast<ufourbyte>(100 + i);
    }
    {
        LoadedFrame frame(0, 1, 1, 0);
        ASSERT_NE(FX_InsertEXENTRY(frame.get(), 0, static_cast<twobyte>(entries.size()), kFrameVersion), 0);
        std::copy(entries.begin(), entries.end(), frame->entries);
        ASSERT_NE(FX_SaveTGF(frame.get(), kFrameVersion), 0);
        // The copy that was saved holds the first save's timing, checked here at entry 1.
        ASSERT_EQ(Unpacked(frame.entry(1).elapsed), 341);  // the first save's triplet
    }
    // This second copy is loaded fresh from the stored frame, so its timing fields reflect the
    // first save until they are overwritten with 9999.
    LoadedFrame frame(0, 1, 1, 0);
    ASSERT_EQ(frame->entryCount, 4);
    for (int i = 0; i < frame->entryCount; ++i) {
        frame.entry(i).elapsed = 9999;
        frame.entry(i).actualDuration = 9999;
    }
    c.change(*frame.get());
    ASSERT_NE(FX_SaveTGF(frame.get(), kFrameVersion), 0);
    const SavedTiming saved = SavedTimingOf(document);
    EXPECT_EQ(saved.elapsed, c.elapsed);
    EXPECT_EQ(saved.actual, c.actual);
    // The saved copy receives the timing too.
    for (int i = 0; i < frame->entryCount; ++i) {
        EXPECT_EQ(Unpacked(frame.entry(i).elapsed), c.elapsed[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(Unpacked(frame.entry(i).actualDuration), c.actual[static_cast<std::size_t>(i)]) << i;
    }
}

// Rewriting record 100 as 3 in 3, clearing the flag, or renumbering entry 0 to 110 (which no
// record names) all give plain eighths at 0, 512, 1024, 1536. A record for entry 300, which no
// entry has, changes nothing. A voice-two flag with no launcher puts the quarter at 0; once entry
// 2 launches voice two, the quarter starts at 682.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameSavedAgainTest,
    ::testing::Values(
        SaveAgainCase{"NothingChanged", [](EXTGF2005a&) {}, {0, 341, 682, 1024}, {341, 341, 342, 1024}},
        SaveAgainCase{"TupletRecordRewritten",
                      [](EXTGF2005a&) { ASSERT_TRUE(SaveTuplet(100, 3, 3)); },
                      {0, 512, 1024, 1536},
                      {512, 512, 512, 1024}},
        SaveAgainCase{"TupletRecordOfAnotherEntryWritten",
                      [](EXTGF2005a&) { ASSERT_TRUE(SaveTuplet(300, 3, 3)); },
                      {0, 341, 682, 1024},
                      {341, 341, 342, 1024}},
        SaveAgainCase{"DurationChanged",
                      [](EXTGF2005a& frame) { frame.entries[3].duration = 2048; },
                      {0, 341, 682, 1024},
                      {341, 341, 342, 2048}},
        SaveAgainCase{"TupletFlagCleared",
                      [](EXTGF2005a& frame) { frame.entries[0].flags &= ~FLAG_32{FX_ENTRY_TUPLET_START}; },
                      {0, 512, 1024, 1536},
                      {512, 512, 512, 1024}},
        SaveAgainCase{"EntryNumberChanged",
                      [](EXTGF2005a& frame) { frame.entries[0].entryNumber = 110; },
                      {0, 512, 1024, 1536},
                      {512, 512, 512, 1024}},
        SaveAgainCase{
            "FlagsTimingDoesNotReadChanged",
            [](EXTGF2005a& frame) { frame.entries[1].flags |= FX_ENTRY_STEM_FROZEN | FX_ENTRY_HIDDEN; },
            {0, 341, 682, 1024},
            {341, 341, 342, 1024}},
        SaveAgainCase{"GraceFlagSet",
                      [](EXTGF2005a& frame) { frame.entries[3].flags |= FX_ENTRY_GRACE; },
                      {0, 341, 682, 1024},
                      {341, 341, 342, 0}},
        SaveAgainCase{"VoiceTwoFlagSet",
                      [](EXTGF2005a& frame) { frame.entries[3].flags |= FX_ENTRY_VOICE2; },
                      {0, 341, 682, 0},
                      {341, 341, 342, 1024}},
        SaveAgainCase{"VoiceTwoLaunched",
                      [](EXTGF2005a& frame) {
                          frame.entries[2].flags |= FX_ENTRY_LAUNCHES_VOICE2;
                          frame.entries[3].flags |= FX_ENTRY_VOICE2;
                      },
                      {0, 341, 682, 682},
                      {341, 341, 342, 1024}}),
    CaseLabel);

using FrameTimingFixtureTest = EngineTest;

// SetFrame times its entries as a save would. The leading grace sits at 0, the 77 planted in the
// second entry's elapsed field is replaced by 0, and the last quarter starts at 1024.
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

// Entries none of which starts a tuplet are timed alike whatever the tuplet records say; once one starts a
// tuplet, the record on it counts.
TEST_F(FrameTimingFixtureTest, ATupletRecordCountsOnceItsEntryStartsATuplet) {
    const utwobyte document = FXSim_NewDocument("flagged", 1, 1);
    ASSERT_TRUE(SetFrame(document, 1, 1, 0, {}));
    {
        LoadedFrame frame(0, 1, 1, 0);
        ASSERT_NE(FX_InsertEXENTRY(frame.get(), 0, 3, kFrameVersion), 0);
        for (int i = 0; i < 3; ++i) {
            frame.entry(i) = Note(512);
            frame.entry(i).entryNumber = static_cast<ufourbyte>(100 + i);
        }
        ASSERT_NE(FX_SaveTGF(frame.get(), kFrameVersion), 0);
    }
    // The lambda reloads the stored frame on each call, so each check sees the latest save.
    const auto elapsed = [&] {
        std::vector<TimeEdu32> at;
        for (const EXENTRY& entry : SavedEntries(document, 1, 1, 0)) {
            at.push_back(Unpacked(entry.elapsed));
        }
        return at;
    };
    // The record is saved while no entry is flagged, so saving again still gives plain eighths.
    ASSERT_TRUE(SaveTuplet(100, 3, 2));
    LoadedFrame frame(0, 1, 1, 0);
    ASSERT_NE(FX_SaveTGF(frame.get(), kFrameVersion), 0);
    EXPECT_EQ(elapsed(), (std::vector<TimeEdu32>{0, 512, 1024}));
    // Flagging entry 0 on the same loaded copy and saving makes record 100 apply: 0, 341, 682.
    frame.entry(0).flags |= FX_ENTRY_TUPLET_START;
    ASSERT_NE(FX_SaveTGF(frame.get(), kFrameVersion), 0);
    EXPECT_EQ(elapsed(), (std::vector<TimeEdu32>{0, 341, 682}));
    // Written again with its ratio changed, the tuplet is timed anew.
    ASSERT_TRUE(SaveTuplet(100, 3, 3));
    ASSERT_NE(FX_SaveTGF(frame.get(), kFrameVersion), 0);
    EXPECT_EQ(elapsed(), (std::vector<TimeEdu32>{0, 512, 1024}));
}

}  // namespace
