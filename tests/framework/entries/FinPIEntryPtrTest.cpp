/*
 * Exercises FinPIEntryPtr as a cursor over the entries of a frame. A cursor is built from a slot
 * plus a loaded frame or frame handle, from a host entry, or from an entry number, and the tests
 * check what a null cursor answers. FXSim_LoadedFrameCount is checked after cursors go out of
 * scope or move, to show which frames a cursor owns and releases. Other tests cover converting a
 * staff's own time into global time, flag masks, note slots and equivalent note IDs, and stepping
 * to neighbouring entries across barlines and between voices. Stepping in place is compared with
 * building new cursors, and the create, load, save and delete calls for entry detail records are
 * covered, including writes refused while another document is current.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "CaseNames.h"
#include "EntriesTest.h"
#include "FinPIEntryPtr.h"
#include "FinPIViriziCache.h"

namespace {

using case_names::PrintTo;

class FinPIEntryPtrTest : public EntriesTest {};

// A default-built cursor has no frame; it reports slot -1, the current document as its ID, zero
// time values and null neighbours instead of failing.
TEST_F(FinPIEntryPtrTest, ANullCursorAnswersNeutralValuesWithoutAFrame) {
    const FinPIEntryPtr entry;
    EXPECT_TRUE(entry.IsNull());
    EXPECT_EQ(entry.ID(), m_doc);
    EXPECT_EQ(entry.Slot(), -1);
    EXPECT_EQ(entry.Entry(), nullptr);
    EXPECT_EQ(entry.GlobalPos(), 0);
    EXPECT_EQ(entry.GlobalDur(), 0);
    EXPECT_FALSE(entry.HasFlag(0, 0, 0));
    EXPECT_EQ(entry.TopNoteSlot(), 0);
    EXPECT_EQ(entry.BottomNoteSlot(), 0);
    EXPECT_TRUE(entry.NextEntry(0).IsNull());
    EXPECT_TRUE(entry.PrevEntry(0).IsNull());
    EXPECT_TRUE(entry.NextMetricEntry(0).IsNull());
    // Without an entry there is nothing to attach a record to, so even a load fails.
    EXPECT_FALSE(entry.LoadEntryDetail(UnbeamedStem_TAG, 0, nullptr, 0, 0x11000000));
}

TEST_F(FinPIEntryPtrTest, ACursorOnALoadedFrameTakesItOverWhenAsked) {
    SetFrame(1, 1, 0, {Note(1024), Note(2048)});
    {
        // The third argument asks the cursor to take over the loaded frame, so the test never
        // frees it.
        const FinPIEntryPtr entry(1, FXBinding::LoadTGF(0, 1, 1, 0, 1), 1);
        ASSERT_FALSE(entry.IsNull());
        EXPECT_EQ(entry.Slot(), 1);
        // Slot 1 starts after slot 0's 1024 and lasts its own 2048.
        EXPECT_EQ(entry.GlobalPos(), 1024);
        EXPECT_EQ(entry.GlobalDur(), 2048);
        EXPECT_EQ(entry.EntryNumber(), EntryNumber(1, 1, 0, 1));
    }
    // Zero loaded frames once the cursor is gone shows that it released the frame it took over.
    EXPECT_EQ(FXSim_LoadedFrameCount(), 0u);
}

struct SlotCase {
    const char* name;
    // The slot to build a cursor at; every case lies outside the two-entry frame.
    short slot;
};

class FinPIEntryPtrSlotTest : public EntriesTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(FinPIEntryPtrSlotTest, ASlotOutsideTheFrameGivesANullCursor) {
    SetFrame(1, 1, 0, {Note(1024), Note(1024)});
    // The test frees this frame itself at the end, because the cursor built with 0 does not take
    // it over.
    EXTGF2005a* loaded = FXBinding::LoadTGF(0, 1, 1, 0, 1);
    // 2 equals the entry count, one past the last slot, while -1 and 40 lie on either side.
    const FinPIEntryPtr borrowing(GetParam().slot, loaded, 0);
    EXPECT_TRUE(borrowing.IsNull());
    EXPECT_EQ(borrowing.Slot(), -1);
    const FinPIEntryPtr onHandle(GetParam().slot, FinPITGFPtr(1, 1, 0, 0));
    EXPECT_TRUE(onHandle.IsNull());
    EXPECT_EQ(onHandle.Entry(), nullptr);
    FXBinding::FreeTGF(loaded);
    // Neither null cursor left a frame loaded behind.
    EXPECT_EQ(FXSim_LoadedFrameCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Slots, FinPIEntryPtrSlotTest,
                         ::testing::Values(SlotCase{"Negative", -1}, SlotCase{"EntryCount", 2},
                                           SlotCase{"FarBeyond", 40}),
                         CaseLabel);

TEST_F(FinPIEntryPtrTest, AHostEntryIsFoundInItsFrameByNumber) {
    SetFrame(1, 1, 0, {Note(1024), Note(1024)});
    EXTGF2005a* loaded = FXBinding::LoadTGF(0, 1, 1, 0, 1);
    // Built from a pointer to a host entry, the cursor finds its slot by entry number in the frame
    // and borrows the frame rather than owning it.
    const FinPIEntryPtr entry(&loaded->entries[1], loaded);
    EXPECT_EQ(entry.Slot(), 1);
    EXPECT_FALSE(entry.OwnsTGF());

    EXENTRY stranger = Note(1024);
    stranger.entryNumber = 9999;
    // An entry whose number is not in the frame gives a null cursor, even though the frame is
    // valid.
    EXPECT_TRUE(FinPIEntryPtr(&stranger, loaded).IsNull());
    FXBinding::FreeTGF(loaded);
}

TEST_F(FinPIEntryPtrTest, GlobalValuesConvertTheStaffsOwnTime) {
    // The staff's own time signature, set here to 2 beats of 1024, is the time the entries are
    // stored in.
    ASSERT_TRUE(FXSim_SetStaffTimeSig(m_doc, 1, 1, 2, 1024));
    EDTMeasureSpec2005 measure{};
    EDataID id{};
    id.other.cmper1 = 1;
    ufourbyte size = sizeof measure;
    // Loaded first so that saving it back changes only the beat count.
    ASSERT_TRUE(
        FXBinding::LoadEData(EDTMeasureSpec2005_TAG, &id, &measure, &size, EDTMeasureSpec2005_VERSION));
    measure.beats = 3;
    ASSERT_TRUE(FXBinding::SaveEData(EDTMeasureSpec2005_TAG, &id, &measure, sizeof measure,
                                     EDTMeasureSpec2005_VERSION));
    SetFrame(1, 1, 0, {Note(1024), Note(512)});
    const FinPIEntryPtr entry(1, FinPITGFPtr(1, 1, 0, 0));
    EXPECT_EQ(+entry.Entry()->elapsed, 1024);
    // Stored values are converted, here scaled by 3/2: elapsed 1024 becomes 1536, and duration 512
    // becomes 768.
    EXPECT_EQ(entry.GlobalPos(), 1536);
    EXPECT_EQ(entry.GlobalDur(), 768);
}

TEST_F(FinPIEntryPtrTest, EntryNumbersAreFoundLayerByLayer) {
    SetFrame(1, 2, 0, {Note(1024)});
    SetFrame(1, 2, 3, {Note(1024), Note(1024)});
    const ufourbyte number = EntryNumber(1, 2, 3, 1);
    // The number belongs to layer 3 while the cursor is asked for layer 0; it finds the entry by
    // searching layer by layer and loads that layer's frame.
    const FinPIEntryPtr entry(static_cast<long>(number), 1, 2, 0);
    EXPECT_EQ(entry.Layer(), 3);
    EXPECT_EQ(entry.Slot(), 1);
    EXPECT_TRUE(entry.OwnsTGF());
    // One frame stays loaded, the one the cursor owns.
    EXPECT_EQ(FXSim_LoadedFrameCount(), 1u);
    // A number that no layer holds gives a null cursor.
    EXPECT_TRUE(FinPIEntryPtr(12345L, 1, 2, 0).IsNull());
}

struct EntryFlagCase {
    const char* name;
    // With mask 0 the cases ask whether the value's bit is set; with a mask, the masked bits must
    // equal the value.
    unsigned long value, mask;
    // 1 selects the entry's second flags word.
    short secondWord;
    bool expected;
};

class FinPIEntryPtrFlagTest : public EntriesTest, public ::testing::WithParamInterface<EntryFlagCase> {};

TEST_P(FinPIEntryPtrFlagTest, ComparesTheMaskedWordWithTheValue) {
    // Beam start and stem frozen are set and stem up is not; the second word holds the 0x0020 bit
    // the SecondWord case tests, but not 0x0040.
    EXENTRY note = Note(1024, FX_ENTRY_BEAM_START | FX_ENTRY_STEM_FROZEN);
    note.secondFlags = 0x0021;
    SetFrame(1, 1, 0, {note});
    const FinPIEntryPtr entry(0, FinPITGFPtr(1, 1, 0, 0));
    const auto& c = GetParam();
    // For FrozenDown, masking with frozen and up leaves only frozen, which equals the value, so
    // the answer is true; FrozenUp asks for up as well and gets false.
    EXPECT_EQ(entry.HasFlag(c.value, c.mask, c.secondWord) != 0, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Flags, FinPIEntryPtrFlagTest,
                         ::testing::Values(EntryFlagCase{"SetBit", FX_ENTRY_BEAM_START, 0, 0, true},
                                           EntryFlagCase{"ClearBit", FX_ENTRY_HIDDEN, 0, 0, false},
                                           EntryFlagCase{"FrozenDown", FX_ENTRY_STEM_FROZEN,
                                                         FX_ENTRY_STEM_FROZEN | FX_ENTRY_STEM_UP, 0, true},
                                           EntryFlagCase{"FrozenUp", FX_ENTRY_STEM_FROZEN | FX_ENTRY_STEM_UP,
                                                         FX_ENTRY_STEM_FROZEN | FX_ENTRY_STEM_UP, 0, false},
                                           EntryFlagCase{"SecondWord", 0x0020, 0, 1, true},
                                           EntryFlagCase{"SecondWordClear", 0x0040, 0, 1, false},
                                           EntryFlagCase{"NoteFlag", FX_ENTRY_NOTE, 0, 0, true}),
                         CaseLabel);

struct NoteSlotCase {
    const char* name;
    // One entry for the frame, with its expected top and bottom note slots.
    EXENTRY entry;
    short top, bottom;
};

class FinPIEntryPtrNoteSlotTest : public EntriesTest, public ::testing::WithParamInterface<NoteSlotCase> {};

TEST_P(FinPIEntryPtrNoteSlotTest, TopAndBottomNoteSlots) {
    SetFrame(1, 1, 0, {GetParam().entry});
    const FinPIEntryPtr entry(0, FinPITGFPtr(1, 1, 0, 0));
    EXPECT_EQ(entry.TopNoteSlot(), GetParam().top);
    // A three-note chord gives 2 and 0, so the top is the last slot and the bottom the first; a
    // rest gives -1 for both.
    EXPECT_EQ(entry.BottomNoteSlot(), GetParam().bottom);
}

// Built by hand with no flags set but one stored note, so its slots come out as 0 and 0 even
// though no flag marks it as a note.
EXENTRY RestWithStoredNote() {
    EXENTRY rest{};
    rest.duration = 1024;
    rest.noteCount = 1;
    rest.notes[0].noteID = 1;
    return rest;
}

INSTANTIATE_TEST_SUITE_P(Entries, FinPIEntryPtrNoteSlotTest,
                         ::testing::Values(NoteSlotCase{"Chord", EntriesTest::Note(1024, {0, 2, 4}), 2, 0},
                                           NoteSlotCase{"SingleNote", EntriesTest::Note(1024), 0, 0},
                                           NoteSlotCase{"Rest", EntriesTest::Rest(1024), -1, -1},
                                           NoteSlotCase{"RestWithAStoredNote", RestWithStoredNote(), 0, 0}),
                         CaseLabel);

TEST_F(FinPIEntryPtrTest, NoteSlotFindsANoteByItsID) {
    SetFrame(1, 1, 0, {Note(1024, {0, 2, 4})});
    const FinPIEntryPtr entry(0, FinPITGFPtr(1, 1, 0, 0));
    // The note with ID 3 sits in slot 2; an ID that no note carries gives -1.
    EXPECT_EQ(entry.NoteSlot(3), 2);
    EXPECT_EQ(entry.NoteSlot(7), -1);
}

TEST_F(FinPIEntryPtrTest, EquivalentNoteIDMapsToTheSameSlotOrTheTopNote) {
    SetFrame(1, 1, 0, {Note(1024, {0, 2, 4, 6}), Note(1024, {0, 4}), Rest(1024)});
    const FinPITGFPtr frame(1, 1, 0, 0);
    const FinPIEntryPtr four(0, frame);
    const FinPIEntryPtr two(1, frame);
    const FinPIEntryPtr rest(2, frame);
    // ID 4 is slot 3 of the four-note chord; the two-note chord has no slot 3, so its top note, ID
    // 2, answers. ID 1 is slot 0 in both chords.
    EXPECT_EQ(two.EquivalentNoteID(four, 4), 2);
    EXPECT_EQ(two.EquivalentNoteID(four, 1), 1);
    // ID 2 is slot 1 of the two-note chord, and slot 1 of the four-note chord carries ID 2 as
    // well.
    EXPECT_EQ(four.EquivalentNoteID(two, 2), 2);
    // An unknown ID and a rest with no notes both answer 0.
    EXPECT_EQ(two.EquivalentNoteID(four, 9), 0);
    EXPECT_EQ(rest.EquivalentNoteID(four, 1), 0);
}

TEST_F(FinPIEntryPtrTest, PreviousEntryCrossesOneBarlineButNotTheFirst) {
    SetFrame(1, 1, 0, {Note(4096)});
    // Measures 2 and 3 are never set, and measure 6 is set empty.
    SetFrame(1, 4, 0, {Note(2048), Note(2048)});
    SetFrame(1, 5, 0, {Note(4096)});
    SetFrame(1, 6, 0, {});
    SetFrame(1, 7, 0, {Note(4096)});
    // Measure 1 has nothing before it.
    EXPECT_TRUE(FinPIEntryPtr(0, FinPITGFPtr(1, 1, 0, 0)).PrevEntry(0).IsNull());
    const FinPIEntryPtr previous = FinPIEntryPtr(0, FinPITGFPtr(1, 5, 0, 0)).PrevEntry(0);
    // From measure 5 the step crosses back into measure 4 and lands on its last slot.
    EXPECT_EQ(previous.Meas(), 4);
    EXPECT_EQ(previous.Slot(), 1);
    // An argument of 1 keeps the step inside the cursor's own frame.
    EXPECT_TRUE(FinPIEntryPtr(0, FinPITGFPtr(1, 5, 0, 0)).PrevEntry(1).IsNull());
    // Measure 6 is empty, so the step back from measure 7 stops there rather than reaching measure
    // 5.
    EXPECT_TRUE(FinPIEntryPtr(0, FinPITGFPtr(1, 7, 0, 0)).PrevEntry(0).IsNull());
}

TEST_F(FinPIEntryPtrTest, NextEntryStaysInTheFrameWhenAskedAndStopsAtAnEmptyMeasure) {
    SetFrame(1, 1, 0, {Note(2048), Note(2048)});
    SetFrame(1, 2, 0, {Note(4096)});
    SetFrame(1, 3, 0, {});
    SetFrame(1, 4, 0, {Note(4096)});
    const FinPIEntryPtr last(1, FinPITGFPtr(1, 1, 0, 0));
    EXPECT_TRUE(last.NextEntry(1).IsNull());
    const FinPIEntryPtr next = last.NextEntry(0);
    EXPECT_EQ(next.Meas(), 2);
    EXPECT_EQ(next.Slot(), 0);
    // Measure 3 is empty, so the step from measure 2 stops instead of reaching measure 4.
    EXPECT_TRUE(next.NextEntry(0).IsNull());
    // Inside the frame the step is allowed and lands on slot 1.
    EXPECT_EQ(FinPIEntryPtr(0, FinPITGFPtr(1, 1, 0, 0)).NextEntry(1).Slot(), 1);
}

TEST_F(FinPIEntryPtrTest, NeighboursOfAnOwningCursorOwnFramesOfTheirOwn) {
    SetFrame(1, 1, 0, {Note(2048), Note(2048)});
    const FinPIEntryPtr first(0, FinPITGFPtr(1, 1, 0, 0));
    const FinPIEntryPtr second = first.NextEntry(1);
    EXPECT_TRUE(second.OwnsTGF());
    // The neighbour loads its own copy of measure 1 rather than sharing the first cursor's, so two
    // frames are loaded.
    EXPECT_NE(second.TGF(), first.TGF());
    EXPECT_EQ(FXSim_LoadedFrameCount(), 2u);
}

// Slots: 0 launches voice 2, 1-3 voice 2, 4 voice 1.
class FinPIEntryPtrVoiceTest : public EntriesTest {
protected:
    void SetUp() override {
        EntriesTest::SetUp();
        SetFrame(1, 1, 0,
                 {Note(2048, FX_ENTRY_LAUNCHES_VOICE2), Note(1024, FX_ENTRY_VOICE2),
                  Note(1024, FX_ENTRY_VOICE2), Note(1024, FX_ENTRY_VOICE2), Note(2048)});
        // Gives voice 1 a measure to move on to after slot 4.
        SetFrame(1, 2, 0, {Note(4096)});
    }
    FinPIEntryPtr At(short slot) const { return FinPIEntryPtr(slot, FinPITGFPtr(1, 1, 0, 0)); }
};

TEST_F(FinPIEntryPtrVoiceTest, VoiceOneStepsOverTheVoiceTwoEntriesItLaunches) {
    // Slot 0 launches voice 2, so voice 1 steps over slots 1 to 3.
    EXPECT_EQ(At(0).NextSameVEntry(0).Slot(), 4);
    EXPECT_EQ(At(4).PrevSameVEntry(0).Slot(), 0);
    EXPECT_EQ(At(4).NextSameVEntry(0).Meas(), 2);
}

TEST_F(FinPIEntryPtrVoiceTest, VoiceTwoNeverLeavesItsGroup) {
    EXPECT_EQ(At(1).NextSameVEntry(0).Slot(), 2);
    // Slot 3 is the last voice-2 entry, and voice 2 does not step on into voice 1 or the next
    // measure.
    EXPECT_TRUE(At(3).NextSameVEntry(0).IsNull());
    EXPECT_TRUE(At(1).PrevSameVEntry(0).IsNull());
    EXPECT_EQ(At(3).PrevSameVEntry(0).Slot(), 2);
}

// Where a step leads: the measure and slot, or a null cursor.
struct Place {
    bool null;
    short meas;
    short slot;
};

// Reads the place out so it can be compared after the cursor has moved or gone.
Place PlaceOf(const FinPIEntryPtr& entry) {
    return {entry.IsNull() != 0, entry.Meas(), entry.Slot()};
}

void ExpectSamePlace(const Place& stepped, const FinPIEntryPtr& made) {
    EXPECT_EQ(stepped.null, made.IsNull() != 0);
    EXPECT_EQ(stepped.meas, made.Meas());
    EXPECT_EQ(stepped.slot, made.Slot());
}

// Covers every slot, both limits, and both a borrowed and an owning handle: stepping in place must
// land where the matching new-cursor call lands, null included.
TEST_F(FinPIEntryPtrVoiceTest, SteppingInPlaceReachesTheEntriesNewCursorsReach) {
    const FinPITGFPtr frame(1, 1, 0, 0);
    for (short slot = 0; slot < 5; ++slot) {
        for (short thisFrameOnly : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "slot " << slot << ", this frame only " << thisFrameOnly);
            // The borrowed handle comes first, then the owning handle itself.
            for (const FinPITGFPtr& handle : {frame.Borrowed(), frame}) {
                const FinPIEntryPtr start(slot, handle);
                FinPIEntryPtr forward = start;
                forward.ToNextSameVEntry(thisFrameOnly);
                ExpectSamePlace(PlaceOf(forward), start.NextSameVEntry(thisFrameOnly));
                FinPIEntryPtr backward = start;
                backward.ToPrevSameVEntry(thisFrameOnly);
                ExpectSamePlace(PlaceOf(backward), start.PrevSameVEntry(thisFrameOnly));
            }
        }
    }
}

TEST_F(FinPIEntryPtrVoiceTest, AStepInPlaceKeepsTheFrameAndComesOutAsANewCursor) {
    FinPIEntryPtr entry = At(0);
    const EXTGF2005a* owned = entry.TGF();
    // A cache attached to the cursor, so the test can show that the step drops it.
    FinPIViriziCache cache(m_doc);
    entry.SetCache(&cache);
    // An unsaved change in the cursor's own frame: a cursor made anew would load the frame without it.
    entry.TGF()->entries[4].actualDuration = 1536;
    entry.ToNextSameVEntry(1);
    EXPECT_EQ(entry.Slot(), 4);
    // The same frame pointer, and 1536 rather than 2048, show that the step stayed on the edited
    // frame instead of loading one.
    EXPECT_EQ(entry.TGF(), owned);
    EXPECT_TRUE(entry.OwnsTGF());
    EXPECT_EQ(entry.GlobalDur(), 1536);
    // The cache and the last inci are reset, as in a newly built cursor.
    EXPECT_EQ(entry.Cache(), nullptr);
    EXPECT_EQ(entry.LastInci(), 0);
    // Past the frame the cursor takes the next measure's frame, and the old one is let go.
    entry.ToNextSameVEntry(0);
    EXPECT_EQ(entry.Meas(), 2);
    EXPECT_TRUE(entry.OwnsTGF());
    // Only measure 2's frame is loaded; measure 1's was released.
    EXPECT_EQ(FXSim_LoadedFrameCount(), 1u);
    entry.ToNextSameVEntry(0);
    EXPECT_TRUE(entry.IsNull());
    // There is no measure 3 frame, so the cursor goes null and releases measure 2's frame, leaving
    // none loaded.
    EXPECT_EQ(FXSim_LoadedFrameCount(), 0u);
}

struct MetricCase {
    const char* name;
    twobyte voice2Duration;
    // -1 means NextMetricEntry gives a null cursor.
    short expectedSlot;
};

class FinPIEntryPtrMetricTest : public EntriesTest, public ::testing::WithParamInterface<MetricCase> {};

// A voice-1 half launches one voice-2 entry; the voice-1 half after it starts at 2048.
TEST_P(FinPIEntryPtrMetricTest, VoiceTwoIsFollowedInTimeOnlyWhereVoiceOneGoesOn) {
    SetFrame(
        1, 1, 0,
        {Note(2048, FX_ENTRY_LAUNCHES_VOICE2), Note(GetParam().voice2Duration, FX_ENTRY_VOICE2), Note(2048)});
    const FinPITGFPtr frame(1, 1, 0, 0);
    // The voice-2 entry is followed to slot 2 only when its duration of 2048 ends where slot 2
    // starts; with 1536 it ends earlier and there is no next entry.
    EXPECT_EQ(FinPIEntryPtr(1, frame).NextMetricEntry(1).Slot(), GetParam().expectedSlot);
    // From voice 1's own half, the next entry in time is slot 2 in both cases.
    EXPECT_EQ(FinPIEntryPtr(0, frame).NextMetricEntry(1).Slot(), 2);
}

INSTANTIATE_TEST_SUITE_P(Durations, FinPIEntryPtrMetricTest,
                         ::testing::Values(MetricCase{"EndsBeforeVoiceOne", 1536, -1},
                                           MetricCase{"EndsWhereVoiceOneGoesOn", 2048, 2}),
                         CaseLabel);

TEST_F(FinPIEntryPtrTest, AttachedRecordsAreCreatedLoadedSavedAndDeleted) {
    SetFrame(1, 1, 0, {Note(1024)});
    FinPIEntryPtr entry(0, FinPITGFPtr(1, 1, 0, 0));
    STHG offsets{};
    offsets.upOffset = 12;
    // Each create adds a new inci, and LastInci reports the one just made: 0, then 1.
    ASSERT_TRUE(entry.CreateEntryDetail(UnbeamedStem_TAG, &offsets, sizeof offsets, 0x09000000));
    EXPECT_EQ(entry.LastInci(), 0);
    ASSERT_TRUE(entry.CreateEntryDetail(UnbeamedStem_TAG, &offsets, sizeof offsets, 0x09000000));
    EXPECT_EQ(entry.LastInci(), 1);

    offsets.upOffset = 30;
    ASSERT_TRUE(entry.SaveEntryDetail(UnbeamedStem_TAG, 0, &offsets, sizeof offsets, 0x09000000));
    STHG loaded{};
    // A load also sets LastInci to the inci it read.
    ASSERT_TRUE(entry.LoadEntryDetail(UnbeamedStem_TAG, 0, &loaded, sizeof loaded, 0x09000000));
    EXPECT_EQ(loaded.upOffset, 30);
    EXPECT_EQ(entry.LastInci(), 0);
    // A null buffer with size 0 only checks that inci 1 exists.
    EXPECT_TRUE(entry.LoadEntryDetail(UnbeamedStem_TAG, 1, nullptr, 0, 0x09000000));

    ASSERT_TRUE(entry.DeleteEntryDetail(UnbeamedStem_TAG, 1, 0x09000000));
    EXPECT_FALSE(entry.LoadEntryDetail(UnbeamedStem_TAG, 1, nullptr, 0, 0x09000000));
    // Deleting an inci that does not exist fails without leaving a pending error.
    EXPECT_FALSE(entry.DeleteEntryDetail(UnbeamedStem_TAG, 5, 0x09000000));
    EXPECT_EQ(Pending(), nullptr);
}

TEST_F(FinPIEntryPtrTest, LoadingAttachedRecordsSwitchesToTheCursorsDocument) {
    SetFrame(1, 1, 0, {Note(1024)});
    const FinPIEntryPtr entry(0, FinPITGFPtr(1, 1, 0, 0));
    STHG offsets{};
    EDataID id = EntryDetailID(entry.EntryNumber(), 0);
    // Written straight through FXBinding into the cursor's document before another document
    // becomes current.
    ASSERT_TRUE(FXBinding::SaveEData(UnbeamedStem_TAG, &id, &offsets, sizeof offsets, 0x09000000));
    const utwobyte other = NewDocument();
    // The load finds the record even though another document is current, so it reads the cursor's
    // document; afterwards the new document is current again.
    EXPECT_TRUE(entry.LoadEntryDetail(UnbeamedStem_TAG, 0, nullptr, 0, 0x09000000));
    EXPECT_EQ(FXBinding::GetCurrentViriziDocument(), other);
}

using Writer = tbool (*)(FinPIEntryPtr&);

struct WriteCase {
    const char* name;
    // The function name the pending error must give.
    const char* function;
    Writer write;
};

class FinPIEntryPtrWriteTest : public EntriesTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(FinPIEntryPtrWriteTest, WritesIntoADocumentThatIsNotCurrentAreRefused) {
    SetFrame(1, 1, 0, {Note(1024)});
    FinPIEntryPtr entry(0, FinPITGFPtr(1, 1, 0, 0));
    STHG offsets{};
    EDataID id = EntryDetailID(entry.EntryNumber(), 0);
    // A record at inci 0 gives Save and Delete something to act on, so a refusal can only come
    // from the document check.
    ASSERT_TRUE(FXBinding::SaveEData(UnbeamedStem_TAG, &id, &offsets, sizeof offsets, 0x09000000));
    // The dump is taken while the cursor's document is current, to prove later that nothing in it
    // changed.
    const std::string before = FXSim_DumpDocument(m_doc);
    // Makes another document current; the cursor still belongs to m_doc.
    NewDocument();
    EXPECT_FALSE(GetParam().write(entry));
    EXPECT_EQ(PendingFunction(), GetParam().function);
    EXPECT_EQ(PendingText(), "Attempted to update a non-current document");
    // The refused write left the cursor's document exactly as it was.
    EXPECT_EQ(FXSim_DumpDocument(m_doc), before);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, FinPIEntryPtrWriteTest,
    ::testing::Values(WriteCase{"Create", "FinPIEntryPtr::CreateEntryDetail",
                                [](FinPIEntryPtr& e) {
                                    STHG r{};
                                    r.upOffset = 1;
                                    return e.CreateEntryDetail(UnbeamedStem_TAG, &r, sizeof r, 0x09000000);
                                }},
                      WriteCase{"Save", "FinPIEntryPtr::SaveEntryDetail",
                                [](FinPIEntryPtr& e) {
                                    STHG r{};
                                    r.upOffset = 1;
                                    return e.SaveEntryDetail(UnbeamedStem_TAG, 0, &r, sizeof r, 0x09000000);
                                }},
                      WriteCase{"Delete", "FinPIEntryPtr::DeleteEntryDetail",
                                [](FinPIEntryPtr& e) {
                                    return e.DeleteEntryDetail(UnbeamedStem_TAG, 0, 0x09000000);
                                }}),
    CaseLabel);

}  // namespace
