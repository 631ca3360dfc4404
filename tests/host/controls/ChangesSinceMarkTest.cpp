#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "EngineTest.h"
#include "FXRecords.h"
#include "FXSimChanges.h"
#include "FrameTestHelpers.h"
#include "RecordIds.h"
#include "RecordTestHelpers.h"

namespace {

std::vector<EXENTRY> EntriesOf(const FXSimFrameSide& side) {
    return {side.entries, side.entries + side.entryCount};
}

std::vector<unsigned char> OwnTimingOf(const FXSimFrameSide& side) {
    return {side.ownTiming, side.ownTiming + side.entryCount};
}

Bytes SideBytes(const FXSimRecordSide& side) {
    return {side.bytes, side.bytes + side.size};
}

// The names of a record's id words, joined by blanks.
std::string IdNames(const FXSimRecordChange& record) {
    std::string names;
    for (std::size_t word = 0; word < record.idWords; ++word) {
        names += word == 0 ? "" : " ";
        names += record.idNames[word];
    }
    return names;
}

// A document of two staves and 64 measures, a whole note in each measure of staff 1, marked: two blocks of
// frames, which the mark shares with the document.
class ChangesSinceMarkTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        document = FXSim_NewDocument("marked", 2, 64);
        for (twobyte measure = 1; measure <= 64; ++measure) {
            ASSERT_TRUE(SetFrame(document, 1, measure, 0, {MakeEntry(4096, FX_ENTRY_NOTE, 0, {measure})}));
        }
        ASSERT_NE(FXSim_MarkDocument(document), 0);
    }

    const FXSimChanges& Changes() const {
        const FXSimChanges* changes = FXSim_ChangesSinceMark(document);
        EXPECT_NE(changes, nullptr) << FXSim_LastError();
        static const FXSimChanges kNone{};
        return changes ? *changes : kNone;
    }

    // Measure 5 of staff 1 made a half rest and a half note: its entries before and after.
    std::pair<std::vector<EXENTRY>, std::vector<EXENTRY>> ChangeMeasureFive() const {
        std::vector<EXENTRY> was = SavedEntries(document, 1, 5, 0);
        EXPECT_TRUE(SetFrame(document, 1, 5, 0, {MakeEntry(2048), MakeEntry(2048, FX_ENTRY_NOTE, 0, {2})}));
        return {std::move(was), SavedEntries(document, 1, 5, 0)};
    }

    // The frame change at index of the list with its entries, which the list itself leaves out.
    static const FXSimFrameChange& Expanded(const FXSimChanges& changes, std::size_t index) {
        const FXSimFrameChange* frame = FXSim_ChangedFrame(&changes, index);
        EXPECT_NE(frame, nullptr) << FXSim_LastError();
        static const FXSimFrameChange kNone{};
        return frame ? *frame : kNone;
    }

    utwobyte document = 0;
};

TEST_F(ChangesSinceMarkTest, NothingDiffersRightAfterTheMark) {
    const FXSimChanges& changes = Changes();
    EXPECT_EQ(changes.frameCount, 0U);
    EXPECT_EQ(changes.recordCount, 0U);
}

TEST_F(ChangesSinceMarkTest, AChangedFrameComesWithItsKeyNumberAndBothEntryArrays) {
    const auto [was, is] = ChangeMeasureFive();
    const FXSimChanges& changes = Changes();
    ASSERT_EQ(changes.frameCount, 1U);
    const FXSimFrameChange& frame = changes.frames[0];
    EXPECT_EQ(frame.staff, 1);
    EXPECT_EQ(frame.measure, 5);
    EXPECT_EQ(frame.layer, 0);
    ASSERT_TRUE(frame.before.present);
    ASSERT_TRUE(frame.after.present);
    EXPECT_EQ(frame.before.number, frame.after.number);
    EXPECT_NE(frame.after.number, 0);
    EXPECT_EQ(frame.before.entryCount, was.size());
    EXPECT_EQ(frame.after.entryCount, is.size());
    const FXSimFrameChange& expanded = Expanded(changes, 0);
    EXPECT_EQ(expanded.staff, 1);
    EXPECT_EQ(expanded.measure, 5);
    EXPECT_EQ(expanded.after.number, frame.after.number);
    const auto before = EntriesOf(expanded.before);
    const auto after = EntriesOf(expanded.after);
    ASSERT_EQ(before.size(), was.size());
    ASSERT_EQ(after.size(), is.size());
    EXPECT_EQ(std::memcmp(before.data(), was.data(), was.size() * sizeof(EXENTRY)), 0);
    EXPECT_EQ(std::memcmp(after.data(), is.data(), is.size() * sizeof(EXENTRY)), 0);
    // Timing the durations give is no entry's own.
    EXPECT_EQ(OwnTimingOf(expanded.after), (std::vector<unsigned char>{0, 0}));
    EXPECT_EQ(std::string(changes.entryLayout->name), "EXENTRY");
}

// Changing one frame copies its block of frames (measures 1 to 31) from the mark's: the other frames of the
// copied block are the same, and so is a frame saved again with the same entries.
TEST_F(ChangesSinceMarkTest, OnlyFramesThatDifferAreListedWhetherTheirBlockIsSharedOrNot) {
    ASSERT_TRUE(SetFrame(document, 1, 5, 0, {MakeEntry(4096, FX_ENTRY_NOTE, 0, {9})}));
    ASSERT_TRUE(SetFrame(document, 1, 6, 0, SavedEntries(document, 1, 6, 0)));
    ASSERT_TRUE(SetFrame(document, 1, 40, 0, SavedEntries(document, 1, 40, 0)));
    const FXSimChanges& changes = Changes();
    ASSERT_EQ(changes.frameCount, 1U);
    EXPECT_EQ(changes.frames[0].measure, 5);
}

// The list names each frame change and its entry counts; a frame's entries come only when it is asked
// for, in any order and as often as asked.
TEST_F(ChangesSinceMarkTest, FramesAskedForInAnyOrderOrTwiceGiveTheirOwnEntries) {
    const std::vector<twobyte> measures{3, 40, 64};
    std::vector<std::vector<EXENTRY>> was;
    std::vector<std::vector<EXENTRY>> is;
    for (const twobyte measure : measures) {
        was.push_back(SavedEntries(document, 1, measure, 0));
        ASSERT_TRUE(SetFrame(document, 1, measure, 0,
                             {MakeEntry(1024, FX_ENTRY_NOTE, 0, {measure}), MakeEntry(3072)}));
        is.push_back(SavedEntries(document, 1, measure, 0));
    }
    const FXSimChanges& changes = Changes();
    ASSERT_EQ(changes.frameCount, measures.size());
    for (std::size_t index = 0; index < changes.frameCount; ++index) {
        EXPECT_EQ(changes.frames[index].before.entries, nullptr);
        EXPECT_EQ(changes.frames[index].after.entries, nullptr);
        EXPECT_EQ(changes.frames[index].after.entryCount, 2U);
    }
    for (const std::size_t index : {2U, 0U, 1U, 0U, 2U}) {
        const FXSimFrameChange& frame = Expanded(changes, index);
        EXPECT_EQ(frame.measure, measures[index]);
        EXPECT_TRUE(SameEntries(EntriesOf(frame.before), was[index])) << "frame " << index;
        EXPECT_TRUE(SameEntries(EntriesOf(frame.after), is[index])) << "frame " << index;
        EXPECT_EQ(OwnTimingOf(frame.after), (std::vector<unsigned char>{0, 0}));
    }
}

// A list is what differed when it was made: the frames it names keep their entries through later edits,
// and through closing the document.
TEST_F(ChangesSinceMarkTest, AListKeepsItsFramesAsTheyWereWhenItWasMade) {
    const auto [was, is] = ChangeMeasureFive();
    const FXSimChanges& changes = Changes();
    ASSERT_EQ(changes.frameCount, 1U);
    ASSERT_TRUE(SetFrame(document, 1, 5, 0, {MakeEntry(1024), MakeEntry(1024), MakeEntry(2048)}));
    ASSERT_TRUE(SetFrame(document, 1, 6, 0, {MakeEntry(4096, FX_ENTRY_NOTE, 0, {7})}));
    EXPECT_TRUE(SameEntries(EntriesOf(Expanded(changes, 0).after), is));
    ASSERT_NE(FXSim_CloseDocument(document), 0);
    const FXSimFrameChange& frame = Expanded(changes, 0);
    EXPECT_TRUE(SameEntries(EntriesOf(frame.before), was));
    EXPECT_TRUE(SameEntries(EntriesOf(frame.after), is));
    EXPECT_EQ(changes.frameCount, 1U);
}

// Only the list last made is read, and only at its own frame changes.
TEST_F(ChangesSinceMarkTest, FramesPastTheListOrOfAnotherListAreRefused) {
    ASSERT_TRUE(SetFrame(document, 1, 5, 0, {MakeEntry(2048), MakeEntry(2048)}));
    const FXSimChanges& changes = Changes();
    ASSERT_EQ(changes.frameCount, 1U);
    EXPECT_EQ(FXSim_ChangedFrame(&changes, 1), nullptr);
    EXPECT_NE(std::string(FXSim_LastError()), "");
    const FXSimChanges other{};
    EXPECT_EQ(FXSim_ChangedFrame(&other, 0), nullptr);
    EXPECT_EQ(FXSim_ChangedFrame(nullptr, 0), nullptr);
    // A failed request drops the list it replaced: the old list's address is refused, not read.
    const FXSimChanges* dropped = &changes;
    EXPECT_EQ(FXSim_ChangesSinceMark(60000), nullptr);
    EXPECT_EQ(FXSim_ChangedFrame(dropped, 0), nullptr);
}

// A list released once read is freed: neither it nor another list is released or read again, and the next
// list is made afresh.
TEST_F(ChangesSinceMarkTest, AReleasedListIsNotReadAgain) {
    ASSERT_TRUE(SetFrame(document, 1, 5, 0, {MakeEntry(2048), MakeEntry(2048)}));
    const FXSimChanges* released = &Changes();
    const FXSimChanges other{};
    EXPECT_EQ(FXSim_ReleaseChanges(&other), 0);
    EXPECT_NE(std::string(FXSim_LastError()), "");
    EXPECT_EQ(FXSim_ReleaseChanges(nullptr), 0);
    ASSERT_NE(FXSim_ReleaseChanges(released), 0) << FXSim_LastError();
    EXPECT_EQ(FXSim_ChangedFrame(released, 0), nullptr);
    EXPECT_NE(std::string(FXSim_LastError()), "");
    EXPECT_EQ(FXSim_ReleaseChanges(released), 0);
    const FXSimChanges& again = Changes();
    ASSERT_EQ(again.frameCount, 1U);
    EXPECT_EQ(Expanded(again, 0).after.entryCount, 2U);
}

TEST_F(ChangesSinceMarkTest, AddedAndRemovedFramesHaveOneSideInTheOrderOfStaffMeasureAndLayer) {
    ASSERT_TRUE(SetFrame(document, 2, 1, 1, {MakeEntry(4096)}));
    ASSERT_NE(FXSim_RemoveFrame(document, 1, 60, 0), 0);
    const FXSimChanges& changes = Changes();
    ASSERT_EQ(changes.frameCount, 2U);
    EXPECT_EQ(changes.frames[0].staff, 1);
    EXPECT_EQ(changes.frames[0].measure, 60);
    EXPECT_TRUE(changes.frames[0].before.present);
    EXPECT_FALSE(changes.frames[0].after.present);
    EXPECT_EQ(changes.frames[1].staff, 2);
    EXPECT_EQ(changes.frames[1].layer, 1);
    EXPECT_FALSE(changes.frames[1].before.present);
    ASSERT_TRUE(changes.frames[1].after.present);
    EXPECT_EQ(changes.frames[1].after.entryCount, 1U);
}

TEST_F(ChangesSinceMarkTest, AFrameChangedAndChangedBackDiffersInNothing) {
    const std::vector<EXENTRY> was = SavedEntries(document, 1, 33, 0);
    ASSERT_TRUE(SetFrame(document, 1, 33, 0, {MakeEntry(1024), MakeEntry(3072)}));
    ASSERT_TRUE(SetFrame(document, 1, 33, 0, was));
    EXPECT_EQ(Changes().frameCount, 0U);
    EXPECT_EQ(FXSim_DocumentChanged(document), 0);
}

TEST_F(ChangesSinceMarkTest, ARecordComesWithItsTagIdStructAndBothByteStrings) {
    ASSERT_NE(FXSim_SetMusic(document, 2, 2, 0, "3:2{e0 e1 e2} h.3"), 0) << FXSim_LastError();
    const ufourbyte first = SavedEntries(document, 2, 2, 0)[0].entryNumber;
    ASSERT_NE(FXSim_MarkDocument(document), 0);
    const Bytes was = Load(EDTTuplet2005_TAG, EntryId(first, 0));
    Bytes is = was;
    SetField<twobyte>(is, offsetof(EDTTuplet2005, slope), 8);
    ASSERT_TRUE(Save(EDTTuplet2005_TAG, EntryId(first, 0), is));
    const FXSimChanges& changes = Changes();
    ASSERT_EQ(changes.recordCount, 1U);
    const FXSimRecordChange& record = changes.records[0];
    EXPECT_EQ(record.tag, EDTTuplet2005_TAG);
    EXPECT_STREQ(record.tagText, "E\\x03TP");
    EXPECT_EQ(IdNames(record), "entryNumber inci");
    EXPECT_EQ(record.idValues[0], first);
    EXPECT_EQ(record.idValues[1], 0U);
    ASSERT_TRUE(record.before.present && record.after.present);
    EXPECT_EQ(SideBytes(record.before), was);
    EXPECT_EQ(SideBytes(record.after), is);
    ASSERT_NE(record.after.layout, nullptr);
    EXPECT_STREQ(record.after.layout->name, "EDTTuplet2005");
    EXPECT_EQ(record.after.layout->size, sizeof(EDTTuplet2005));
    EXPECT_EQ(record.after.text, nullptr);
}

TEST_F(ChangesSinceMarkTest, RecordsWithoutAStructOrThatAreTextsSaySo) {
    ASSERT_TRUE(Save(kPlainTag, OtherId(5, 0), {1, 2, 3}));
    const std::u16string text = u"Fl\u00fbte";
    Bytes raw(reinterpret_cast<const std::uint8_t*>(text.c_str()),
              reinterpret_cast<const std::uint8_t*>(text.c_str() + text.size() + 1));
    ASSERT_TRUE(Save('txTT', OtherId(7, 0), raw));
    const FXSimChanges& changes = Changes();
    ASSERT_EQ(changes.recordCount, 2U);
    // Tags in ascending order: 'txTT' before 'zzTT'.
    const FXSimRecordChange& texts = changes.records[0];
    EXPECT_FALSE(texts.before.present);
    ASSERT_TRUE(texts.after.present);
    ASSERT_NE(texts.after.text, nullptr);
    EXPECT_STREQ(texts.after.text, "Fl\xc3\xbbte");
    EXPECT_EQ(IdNames(texts), "number");
    const FXSimRecordChange& plain = changes.records[1];
    EXPECT_EQ(IdNames(plain), "cmper1 inci");
    ASSERT_TRUE(plain.after.present);
    EXPECT_EQ(plain.after.layout, nullptr);
    EXPECT_EQ(plain.after.text, nullptr);
    EXPECT_EQ(SideBytes(plain.after), (Bytes{1, 2, 3}));
}

TEST_F(ChangesSinceMarkTest, RemovedAndChangedBackRecords) {
    ASSERT_TRUE(Save(kPlainTag, OtherId(5, 0), {1, 2}));
    ASSERT_TRUE(Save(kPlainTag, OtherId(6, 0), {3}));
    ASSERT_NE(FXSim_MarkDocument(document), 0);
    EDataID removed = OtherId(5, 0);
    ASSERT_NE(FX_DeleteEData(kPlainTag, &removed, kVersion), 0);
    ASSERT_TRUE(Save(kPlainTag, OtherId(6, 0), {4}));
    ASSERT_TRUE(Save(kPlainTag, OtherId(6, 0), {3}));
    const FXSimChanges& changes = Changes();
    ASSERT_EQ(changes.recordCount, 1U);
    EXPECT_EQ(changes.records[0].idValues[0], 5U);
    EXPECT_EQ(SideBytes(changes.records[0].before), (Bytes{1, 2}));
    EXPECT_FALSE(changes.records[0].after.present);
}

// A list points at the bytes of both states as they were when it was made: they stay through the record
// being written again (over bytes of the same size) or removed, a new mark, and closing the document.
TEST_F(ChangesSinceMarkTest, AListKeepsItsRecordsAsTheyWereWhenItWasMade) {
    ASSERT_TRUE(Save(kPlainTag, OtherId(5, 0), {1, 2}));
    ASSERT_TRUE(Save(kPlainTag, OtherId(6, 0), {3}));
    ASSERT_NE(FXSim_MarkDocument(document), 0);
    ASSERT_TRUE(Save(kPlainTag, OtherId(5, 0), {7, 8}));
    ASSERT_TRUE(Save(kPlainTag, OtherId(6, 0), {9}));
    const FXSimChanges& changes = Changes();
    ASSERT_EQ(changes.recordCount, 2U);
    ASSERT_TRUE(Save(kPlainTag, OtherId(5, 0), {0, 0}));
    EDataID removed = OtherId(6, 0);
    ASSERT_NE(FX_DeleteEData(kPlainTag, &removed, kVersion), 0);
    ASSERT_NE(FXSim_MarkDocument(document), 0);
    ASSERT_NE(FXSim_CloseDocument(document), 0);
    EXPECT_EQ(SideBytes(changes.records[0].before), (Bytes{1, 2}));
    EXPECT_EQ(SideBytes(changes.records[0].after), (Bytes{7, 8}));
    EXPECT_EQ(SideBytes(changes.records[1].before), (Bytes{3}));
    EXPECT_EQ(SideBytes(changes.records[1].after), (Bytes{9}));
}

// Timing is an entry's own where its frame's durations and the tuplets that differ between the two states
// do not give it, as a score file of only what differs writes it: a triplet the same on both sides gives
// none, a triplet that changed gives its own.
TEST_F(ChangesSinceMarkTest, TimingTheDurationsAndTheDifferingTupletsDoNotGiveIsTheEntriesOwn) {
    ASSERT_NE(FXSim_SetMusic(document, 2, 2, 0, "3:2{e0 e1 e2} h.3"), 0) << FXSim_LastError();
    const ufourbyte first = SavedEntries(document, 2, 2, 0)[0].entryNumber;
    ASSERT_NE(FXSim_MarkDocument(document), 0);
    ASSERT_NE(FXSim_RemoveFrame(document, 2, 2, 0), 0);
    const FXSimChanges& unchanged = Changes();
    ASSERT_EQ(unchanged.frameCount, 1U);
    const auto own = OwnTimingOf(Expanded(unchanged, 0).before);
    ASSERT_EQ(own.size(), 4U);
    // The first starts where it would without the triplet but lasts less; the last lasts as long but starts
    // earlier.
    EXPECT_EQ(own.front(), FXSIM_OWN_DURATION);
    EXPECT_EQ(own.back(), FXSIM_OWN_ELAPSED);
    Bytes tuplet = Load(EDTTuplet2005_TAG, EntryId(first, 0));
    SetField<twobyte>(tuplet, offsetof(EDTTuplet2005, slope), 8);
    ASSERT_TRUE(Save(EDTTuplet2005_TAG, EntryId(first, 0), tuplet));
    EXPECT_EQ(OwnTimingOf(Expanded(Changes(), 0).before), (std::vector<unsigned char>{0, 0, 0, 0}));
}

TEST_F(ChangesSinceMarkTest, TheRestOfBothStatesIsWhole) {
    const EREGION selection{{0, 1, 1, 0}, {0, 2, 2, 0}};
    ASSERT_NE(FXSim_SetSelection(document, &selection), 0);
    for (twobyte measure = 3; measure <= 5; ++measure) {
        ASSERT_NE(FXSim_SetKeySig(document, measure, 2), 0);
    }
    ASSERT_NE(FXSim_SetStaffTimeSig(document, 2, 4, 3, 1024), 0);
    const FXSimChanges& changes = Changes();
    EXPECT_FALSE(changes.before.hasSelection);
    ASSERT_TRUE(changes.after.hasSelection);
    EXPECT_EQ(changes.after.selection.end.measure, 2);
    EXPECT_EQ(changes.before.keyCount, 0U);
    // Keys are written as changes up to the last measure that has one.
    ASSERT_EQ(changes.after.keyCount, 2U);
    EXPECT_EQ(changes.after.keys[0].measure, 3);
    EXPECT_EQ(changes.after.keys[0].key, 2);
    EXPECT_EQ(changes.after.keys[1].measure, 5);
    ASSERT_EQ(changes.after.staffTimeCount, 1U);
    EXPECT_EQ(changes.after.staffTimes[0].staff, 2);
    EXPECT_EQ(changes.after.staffTimes[0].beats, 3);
    EXPECT_EQ(changes.before.fontCount, changes.after.fontCount);
    EXPECT_FALSE(changes.after.windowChanged);
}

TEST_F(ChangesSinceMarkTest, KeysAreTheChangesFromCMajorUpToTheLastMeasureThatHasOne) {
    struct KeyCase {
        const char* label;
        std::vector<std::pair<twobyte, twobyte>> set;  // measure, key
        std::vector<std::pair<twobyte, twobyte>> listed;
    };
    const std::vector<KeyCase> cases = {
        {"one measure", {{1, 1}}, {{1, 1}}},
        {"a key held over measures is repeated at the last", {{2, 3}, {3, 3}, {4, 3}}, {{2, 3}, {4, 3}}},
        // 0x00FF: one flat, major.
        {"measures between keys are C major", {{3, 2}, {4, 2}, {7, 0x00FF}}, {{3, 2}, {5, 0}, {7, 0x00FF}}},
        {"the same key after C major comes again",
         {{1, 2}, {4, 2}, {5, 2}},
         {{1, 2}, {2, 0}, {4, 2}, {5, 2}}},
        {"a minor key is another key than its major", {{2, 0x0102}, {3, 2}}, {{2, 0x0102}, {3, 2}}},
    };
    for (const KeyCase& keyCase : cases) {
        SCOPED_TRACE(keyCase.label);
        // Every measure back to C major, then marked: the keys set below are all that changed.
        for (twobyte measure = 1; measure <= 8; ++measure) {
            ASSERT_NE(FXSim_SetKeySig(document, measure, 0), 0) << FXSim_LastError();
        }
        ASSERT_NE(FXSim_MarkDocument(document), 0);
        for (const auto& [measure, key] : keyCase.set) {
            ASSERT_NE(FXSim_SetKeySig(document, measure, key), 0) << FXSim_LastError();
        }
        const FXSimChanges& changes = Changes();
        std::vector<std::pair<twobyte, twobyte>> listed;
        for (std::size_t index = 0; index < changes.after.keyCount; ++index) {
            listed.emplace_back(changes.after.keys[index].measure, changes.after.keys[index].key);
        }
        EXPECT_EQ(listed, keyCase.listed);
        EXPECT_EQ(changes.before.keyCount, 0U);
    }
}

}  // namespace
