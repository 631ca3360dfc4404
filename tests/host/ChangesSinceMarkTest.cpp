/*
 * Checks the raw changes the simulator reports between a document and its mark. Frames (the
 * entries of one staff, measure and layer) and records (tagged data with id words) each come with
 * a before and an after side, and a missing side means added or removed; the rest of both states,
 * such as selection, keys and staff time signatures, comes whole. Each test edits the document
 * marked in SetUp and reads FXSim_ChangesSinceMark. Only what differs counts: an edit undone, or
 * data saved again unchanged, lists nothing.
 */
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "FXRecords.h"
#include "FXSimChanges.h"
#include "FrameTestHelpers.h"
#include "RecordIds.h"
#include "RecordTestHelpers.h"

namespace {

constexpr EXTAG kPlainTag = 'zzTT';

// Copies a side's entries into a vector so they can be compared; the side's array holds entryCount
// entries.
std::vector<EXENTRY> EntriesOf(const FXSimFrameSide& side) {
    return {side.entries, side.entries + side.entryCount};
}

// One flag per entry, marking the timing that the frame's durations and the differing tuplets do
// not give.
std::vector<unsigned char> OwnTimingOf(const FXSimFrameSide& side) {
    return {side.ownTiming, side.ownTiming + side.entryCount};
}

Bytes BytesOf(const FXSimRecordSide& side) {
    return {side.bytes, side.bytes + side.size};
}

// The names of a record's id words, joined by blanks.
std::string IdNames(const FXSimRecordChange& record) {
    std::string names;
    for (std::size_t word = 0; word < record.idWords; ++word) {
        names += (word == 0 ? "" : " ") + std::string(record.idNames[word]);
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
        // Marking after the music is set makes the whole setup the before state of every test.
        ASSERT_NE(FXSim_MarkDocument(document), 0);
    }

    const FXSimChanges& Changes() const {
        const FXSimChanges* changes = FXSim_ChangesSinceMark(document);
        EXPECT_NE(changes, nullptr) << FXSim_LastError();
        // If the call fails, the EXPECT records it and an empty set of changes is returned, so
        // later checks fail on counts instead of dereferencing null.
        static const FXSimChanges kNone{};
        return changes ? *changes : kNone;
    }

    utwobyte document = 0;
};

TEST_F(ChangesSinceMarkTest, NothingDiffersRightAfterTheMark) {
    const FXSimChanges& changes = Changes();
    EXPECT_EQ(changes.frameCount, 0U);
    EXPECT_EQ(changes.recordCount, 0U);
}

TEST_F(ChangesSinceMarkTest, AChangedFrameComesWithItsKeyNumberAndBothEntryArrays) {
    const std::vector<EXENTRY> was = SavedEntries(document, 1, 5, 0);
    ASSERT_TRUE(SetFrame(document, 1, 5, 0, {MakeEntry(2048), MakeEntry(2048, FX_ENTRY_NOTE, 0, {2})}));
    const std::vector<EXENTRY> is = SavedEntries(document, 1, 5, 0);
    const FXSimChanges& changes = Changes();
    ASSERT_EQ(changes.frameCount, 1U);
    const FXSimFrameChange& frame = changes.frames[0];
    EXPECT_EQ(frame.staff, 1);
    EXPECT_EQ(frame.measure, 5);
    EXPECT_EQ(frame.layer, 0);
    ASSERT_TRUE(frame.before.present);
    ASSERT_TRUE(frame.after.present);
    // A changed frame keeps its frame number, so both sides carry the same non-zero number.
    EXPECT_EQ(frame.before.number, frame.after.number);
    EXPECT_NE(frame.after.number, 0);
    const auto before = EntriesOf(frame.before);
    const auto after = EntriesOf(frame.after);
    ASSERT_EQ(before.size(), was.size());
    ASSERT_EQ(after.size(), is.size());
    EXPECT_EQ(std::memcmp(before.data(), was.data(), was.size() * sizeof(EXENTRY)), 0);
    EXPECT_EQ(std::memcmp(after.data(), is.data(), is.size() * sizeof(EXENTRY)), 0);
    // Timing the durations give is no entry's own.
    EXPECT_EQ(OwnTimingOf(frame.after), (std::vector<unsigned char>{0, 0}));
    EXPECT_EQ(std::string(changes.entryLayout->name), "EXENTRY");
}

// Changing one frame copies its block of frames (measures 1 to 31) from the mark's: the other frames of the
// copied block are the same, and so is a frame saved again with the same entries.
TEST_F(ChangesSinceMarkTest, OnlyFramesThatDifferAreListedWhetherTheirBlockIsSharedOrNot) {
    ASSERT_TRUE(SetFrame(document, 1, 5, 0, {MakeEntry(4096, FX_ENTRY_NOTE, 0, {9})}));
    // Measure 6 lies in the block copied by measure 5's change and measure 40 in the block still
    // shared; saving either with its own entries must not list it.
    ASSERT_TRUE(SetFrame(document, 1, 6, 0, SavedEntries(document, 1, 6, 0)));
    ASSERT_TRUE(SetFrame(document, 1, 40, 0, SavedEntries(document, 1, 40, 0)));
    const FXSimChanges& changes = Changes();
    ASSERT_EQ(changes.frameCount, 1U);
    EXPECT_EQ(changes.frames[0].measure, 5);
}

TEST_F(ChangesSinceMarkTest, AddedAndRemovedFramesHaveOneSideInTheOrderOfStaffMeasureAndLayer) {
    ASSERT_TRUE(SetFrame(document, 2, 1, 1, {MakeEntry(4096)}));
    // Staff orders first, so the removed frame at staff 1, measure 60 (before side only) comes
    // ahead of the frame added at staff 2, measure 1 (after side only).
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
    // The document as a whole also reports no change once the frame is back to its marked entries.
    EXPECT_EQ(FXSim_DocumentChanged(document), 0);
}

TEST_F(ChangesSinceMarkTest, ARecordComesWithItsTagIdStructAndBothByteStrings) {
    // A triplet of three eighths and then a dotted half; setting the music also saves a tuplet
    // record on the first entry, which the next mark takes in.
    ASSERT_NE(FXSim_SetMusic(document, 2, 2, 0, "3:2{e0 e1 e2} h.3"), 0) << FXSim_LastError();
    const ufourbyte first = SavedEntries(document, 2, 2, 0)[0].entryNumber;
    ASSERT_NE(FXSim_MarkDocument(document), 0);
    const Bytes was = Load(EDTTuplet2005_TAG, EntryId(first, 0));
    Bytes is = was;
    // Only the slope field changes, to 8, so before and after differ in that field alone.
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
    EXPECT_EQ(BytesOf(record.before), was);
    EXPECT_EQ(BytesOf(record.after), is);
    ASSERT_NE(record.after.layout, nullptr);
    EXPECT_STREQ(record.after.layout->name, "EDTTuplet2005");
    EXPECT_EQ(record.after.layout->size, sizeof(EDTTuplet2005));
    EXPECT_EQ(record.after.text, nullptr);
}

TEST_F(ChangesSinceMarkTest, RecordsWithoutAStructOrThatAreTextsSaySo) {
    ASSERT_TRUE(Save(kPlainTag, OtherId(5, 0), {1, 2, 3}));
    const std::u16string text = u"Fl\u00fbte";
    // The record's bytes are the UTF-16 text with its terminating zero, so the size is (length +
    // 1) × 2 bytes.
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
    // A text record is also given as UTF-8, where the û takes two bytes.
    EXPECT_STREQ(texts.after.text, "Fl\xc3\xbbte");
    EXPECT_EQ(IdNames(texts), "number");
    const FXSimRecordChange& plain = changes.records[1];
    // A tag with no struct gets the cmper1 and inci id names and neither a layout nor a text, only
    // its bytes.
    EXPECT_EQ(IdNames(plain), "cmper1 inci");
    ASSERT_TRUE(plain.after.present);
    EXPECT_EQ(plain.after.layout, nullptr);
    EXPECT_EQ(plain.after.text, nullptr);
    EXPECT_EQ(BytesOf(plain.after), (Bytes{1, 2, 3}));
}

TEST_F(ChangesSinceMarkTest, RemovedAndChangedBackRecords) {
    ASSERT_TRUE(Save(kPlainTag, OtherId(5, 0), {1, 2}));
    ASSERT_TRUE(Save(kPlainTag, OtherId(6, 0), {3}));
    ASSERT_NE(FXSim_MarkDocument(document), 0);
    EDataID removed = OtherId(5, 0);
    // Record 5 is deleted, while record 6 is changed and then saved back to its marked byte, so
    // only record 5 is listed, with no after side.
    ASSERT_NE(FX_DeleteEData(kPlainTag, &removed, kVersion), 0);
    ASSERT_TRUE(Save(kPlainTag, OtherId(6, 0), {4}));
    ASSERT_TRUE(Save(kPlainTag, OtherId(6, 0), {3}));
    const FXSimChanges& changes = Changes();
    ASSERT_EQ(changes.recordCount, 1U);
    EXPECT_EQ(changes.records[0].idValues[0], 5U);
    EXPECT_EQ(BytesOf(changes.records[0].before), (Bytes{1, 2}));
    EXPECT_FALSE(changes.records[0].after.present);
}

// Timing is an entry's own where its frame's durations and the tuplets that differ between the two states
// do not give it, as a score file of only what differs writes it: a triplet the same on both sides gives
// none, a triplet that changed gives its own.
TEST_F(ChangesSinceMarkTest, TimingTheDurationsAndTheDifferingTupletsDoNotGiveIsTheEntriesOwn) {
    ASSERT_NE(FXSim_SetMusic(document, 2, 2, 0, "3:2{e0 e1 e2} h.3"), 0) << FXSim_LastError();
    const ufourbyte first = SavedEntries(document, 2, 2, 0)[0].entryNumber;
    ASSERT_NE(FXSim_MarkDocument(document), 0);
    // Removing the frame leaves only its before side, whose entries still carry their own-timing
    // flags while the tuplet is the same on both sides.
    ASSERT_NE(FXSim_RemoveFrame(document, 2, 2, 0), 0);
    const FXSimChanges& unchanged = Changes();
    ASSERT_EQ(unchanged.frameCount, 1U);
    const auto own = OwnTimingOf(unchanged.frames[0].before);
    // Four entries: the three triplet eighths and the dotted half.
    ASSERT_EQ(own.size(), 4U);
    // The first starts where it would without the triplet but lasts less; the last lasts as long but starts
    // earlier.
    EXPECT_EQ(own.front(), FXSIM_OWN_DURATION);
    EXPECT_EQ(own.back(), FXSIM_OWN_ELAPSED);
    Bytes tuplet = Load(EDTTuplet2005_TAG, EntryId(first, 0));
    SetField<twobyte>(tuplet, offsetof(EDTTuplet2005, slope), 8);
    ASSERT_TRUE(Save(EDTTuplet2005_TAG, EntryId(first, 0), tuplet));
    // Once the tuplet record differs from the mark it is listed itself, so it gives the entries'
    // timing and none of them needs its own.
    EXPECT_EQ(OwnTimingOf(Changes().frames[0].before), (std::vector<unsigned char>{0, 0, 0, 0}));
}

TEST_F(ChangesSinceMarkTest, TheRestOfBothStatesIsWhole) {
    const EREGION selection{{0, 1, 1, 0}, {0, 2, 2, 0}};
    // The selection of measures 1 to 2 is made after the mark, so only the after state has one.
    ASSERT_NE(FXSim_SetSelection(document, &selection), 0);
    for (twobyte measure = 3; measure <= 5; ++measure) {
        ASSERT_NE(FXSim_SetKeySig(document, measure, 2), 0);
    }
    // Staff 2 gets a time signature of 3 beats; the before state has no staff time signatures.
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
    // Only the selection changed, not the window, so windowChanged stays false.
    EXPECT_FALSE(changes.after.windowChanged);
}

}  // namespace
