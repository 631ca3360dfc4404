/*
 * Tests following ties forward with TiedToNote and backward with TiedFromNote, across entries,
 * barlines, chords, key changes, voice 2, grace notes and layers, in staff 1. Tied builds one-note
 * entries carrying given tie flags, At makes a cursor from measure, entry slot, note slot and
 * layer, and ExpectAt or ExpectNone check where the returned cursor stands. Forward a tie needs a
 * start flag on the note and an end flag on a note of the same concert pitch in the entry the walk
 * reaches; the walk reaches only the next entry, or past grace notes or a voice-2 launch.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "EntriesTest.h"
#include "FinPINotePtr.h"

namespace {

class FinPINotePtrTiesTest : public EntriesTest {
protected:
    // A one-note entry whose note carries noteFlags.
    static EXENTRY Tied(twobyte step, FLAG_32 noteFlags, FLAG_32 entryFlags = 0, twobyte duration = 1024) {
        EXENTRY entry = Note(duration, {step}, entryFlags);
        entry.notes[0].flags = noteFlags;
        return entry;
    }
    // Unlike the other tests' helper, the measure comes first, so ties can be followed between
    // measures and layers.
    static FinPINotePtr At(twobyte measure, short entrySlot, short noteSlot = 0, twobyte layer = 0) {
        return FinPINotePtr(noteSlot, FinPIEntryPtr(entrySlot, FinPITGFPtr(1, measure, layer, 0)));
    }
    // The note a cursor stands on, as (measure, entry slot, note slot, layer).
    static void ExpectAt(const FinPINotePtr& note, twobyte measure, short entrySlot, short noteSlot,
                         twobyte layer = 0) {
        // An assertion inside a helper returns only from the helper: a null cursor skips the
        // remaining checks and the test goes on.
        ASSERT_FALSE(note.IsNull());
        EXPECT_EQ(note.Meas(), measure);
        EXPECT_EQ(note.Slot(), entrySlot);
        EXPECT_EQ(note.NoteSlotIndex(), noteSlot);
        EXPECT_EQ(note.Layer(), layer);
    }
    static void ExpectNone(const FinPINotePtr& note) {
        EXPECT_TRUE(note.IsNull());
        EXPECT_EQ(note.NoteSlotIndex(), -1);
    }
};

// Measure 1 holds two halves, the second tied over the barline to the first entry of measure 2.
TEST_F(FinPINotePtrTiesTest, ATieAcrossTheBarlineJoinsTheNextMeasuresFirstEntry) {
    SetFrame(1, 1, 0, {Note(2048, {0}), Tied(0, FX_NOTE_TIE_START, 0, 2048)});
    SetFrame(1, 2, 0, {Tied(0, FX_NOTE_TIE_END), Note(1024, {0})});
    ExpectAt(At(1, 1).TiedToNote(), 2, 0, 0);
    ExpectAt(At(2, 0).TiedFromNote(), 1, 1, 0);
}

// Only note slot 1 (step 4 in both chords) carries the flags; slot 0 has steps 0 and 2 and no
// flags, so it joins nothing either way.
TEST_F(FinPINotePtrTiesTest, ChordsJoinTheNotesOfTheSamePitch) {
    EXENTRY from = Note(1024, {0, 4});
    from.notes[1].flags = FX_NOTE_TIE_START;
    EXENTRY to = Note(1024, {2, 4});
    to.notes[1].flags = FX_NOTE_TIE_END;
    SetFrame(1, 1, 0, {from, to});
    ExpectAt(At(1, 0, 1).TiedToNote(), 1, 1, 1);
    ExpectAt(At(1, 1, 1).TiedFromNote(), 1, 0, 1);
    ExpectNone(At(1, 0, 0).TiedToNote());
    ExpectNone(At(1, 1, 0).TiedFromNote());
}

TEST_F(FinPINotePtrTiesTest, PitchesCompareAtConcertPitchAcrossAKeyChange) {
    // Middle C: step 0 of C major, step -4 of G major.
    ASSERT_TRUE(FXSim_SetKeySig(m_doc, 2, 0x0001));
    SetFrame(1, 1, 0, {Tied(0, FX_NOTE_TIE_START, 0, 4096)});
    SetFrame(1, 2, 0, {Tied(-4, FX_NOTE_TIE_END, 0, 4096)});
    ExpectAt(At(1, 0).TiedToNote(), 2, 0, 0);
    ExpectAt(At(2, 0).TiedFromNote(), 1, 0, 0);
}

// The step-1 entry between start and end stops the walk, even though the entry after it ends a tie
// on the same step.
TEST_F(FinPINotePtrTiesTest, FromANoteOnlyTheNextEntryIsExamined) {
    SetFrame(1, 1, 0, {Tied(0, FX_NOTE_TIE_START), Note(1024, {1}), Tied(0, FX_NOTE_TIE_END)});
    ExpectNone(At(1, 0).TiedToNote());
}

// The second entry has a start but no end flag, so the first cannot join it; in measure 5 an end
// flag with no start before it joins nothing.
TEST_F(FinPINotePtrTiesTest, OnlyNotesWithTheTieFlagsAreJoined) {
    SetFrame(1, 1, 0, {Tied(0, FX_NOTE_TIE_START), Tied(0, FX_NOTE_TIE_START), Note(1024, {0})});
    ExpectNone(At(1, 0).TiedToNote());
    ExpectNone(At(1, 1).TiedToNote());
    SetFrame(1, 5, 0, {Note(1024, {0}), Tied(0, FX_NOTE_TIE_END)});
    ExpectNone(At(5, 1).TiedFromNote());
}

// With the launch flag the voice-2 entry after the launching entry ends the tie; without it the
// same voice-2 entry is not reached.
TEST_F(FinPINotePtrTiesTest, AnEntryLaunchingVoiceTwoLetsTheEntryAfterItEndTheTie) {
    SetFrame(1, 1, 0,
             {Tied(0, FX_NOTE_TIE_START), Note(1024, {1}, FX_ENTRY_LAUNCHES_VOICE2),
              Tied(0, FX_NOTE_TIE_END, FX_ENTRY_VOICE2)});
    ExpectAt(At(1, 0).TiedToNote(), 1, 2, 0);
    SetFrame(1, 2, 0,
             {Tied(0, FX_NOTE_TIE_START), Note(1024, {1}), Tied(0, FX_NOTE_TIE_END, FX_ENTRY_VOICE2)});
    ExpectNone(At(2, 0).TiedToNote());
}

TEST_F(FinPINotePtrTiesTest, FromAGraceNoteTheWalkGoesThroughTheGraceNotesToTheFirstOtherEntry) {
    SetFrame(1, 1, 0,
             {Tied(0, FX_NOTE_TIE_START, FX_ENTRY_GRACE, 256), Note(256, {1}, FX_ENTRY_GRACE),
              Tied(0, FX_NOTE_TIE_END)});
    ExpectAt(At(1, 0).TiedToNote(), 1, 2, 0);
    // The first entry that is not a grace note ends the walk.
    SetFrame(1, 2, 0,
             {Tied(0, FX_NOTE_TIE_START, FX_ENTRY_GRACE, 256), Note(1024, {1}), Tied(0, FX_NOTE_TIE_END)});
    ExpectNone(At(2, 0).TiedToNote());
    // From a note that is not a grace note, a grace note next ends the walk.
    SetFrame(1, 3, 0, {Tied(0, FX_NOTE_TIE_START), Note(256, {1}, FX_ENTRY_GRACE), Tied(0, FX_NOTE_TIE_END)});
    ExpectNone(At(3, 0).TiedToNote());
}

// Backward the walk skips entries: the end in measure 3, slot 1, passes its own measure's step-1
// note and finds measure 2, slot 0. A start two measures back, in measure 1, is not found.
TEST_F(FinPINotePtrTiesTest, BackwardTheWalkSearchesTheMeasureAndTheOneBefore) {
    SetFrame(1, 1, 0, {Tied(0, FX_NOTE_TIE_START, 0, 4096)});
    SetFrame(1, 2, 0, {Note(2048, {1}), Note(2048, {2})});
    SetFrame(1, 3, 0, {Note(1024, {1}), Tied(0, FX_NOTE_TIE_END, 0, 3072)});
    ExpectNone(At(3, 1).TiedFromNote());
    ExpectNone(At(3, 0).TiedFromNote());
    SetFrame(1, 2, 0, {Tied(0, FX_NOTE_TIE_START, 0, 2048), Note(2048, {2})});
    ExpectAt(At(3, 1).TiedFromNote(), 2, 0, 0);
}

// The middle note carries both flags, so each call moves one link and the chain's last note ties
// forward to nothing.
TEST_F(FinPINotePtrTiesTest, TieChainsAcrossMeasuresAreFollowedBothWays) {
    SetFrame(1, 1, 0, {Tied(2, FX_NOTE_TIE_START, 0, 4096)});
    SetFrame(1, 2, 0, {Tied(2, FX_NOTE_TIE_START | FX_NOTE_TIE_END, 0, 4096)});
    SetFrame(1, 3, 0, {Tied(2, FX_NOTE_TIE_END, 0, 4096)});
    ExpectAt(At(1, 0).TiedToNote().TiedToNote(), 3, 0, 0);
    ExpectAt(At(3, 0).TiedFromNote().TiedFromNote(), 1, 0, 0);
    ExpectNone(At(3, 0).TiedToNote());
}

// Layer 0 of measure 2 ends a tie that only layer 1 of measure 1 starts, so it finds nothing,
// while layer 1 joins its own.
TEST_F(FinPINotePtrTiesTest, TiesStayInTheirLayer) {
    SetFrame(1, 1, 0, {Note(4096, {0})});
    SetFrame(1, 2, 0, {Tied(0, FX_NOTE_TIE_END, 0, 4096)});
    SetFrame(1, 1, 1, {Tied(0, FX_NOTE_TIE_START, 0, 4096)});
    SetFrame(1, 2, 1, {Tied(0, FX_NOTE_TIE_END, 0, 4096)});
    ExpectAt(At(1, 0, 0, 1).TiedToNote(), 2, 0, 0, 1);
    ExpectAt(At(2, 0, 0, 1).TiedFromNote(), 1, 0, 0, 1);
    ExpectNone(At(2, 0, 0, 0).TiedFromNote());
}

// An empty measure 2 ends the music, note slot 1 does not exist in a one-note entry, and a default
// cursor has no entry: each answers a null cursor.
TEST_F(FinPINotePtrTiesTest, AnInvalidNoteOrTheEndOfTheMusicTiesToNothing) {
    SetFrame(1, 1, 0, {Tied(0, FX_NOTE_TIE_START, 0, 4096)});
    SetFrame(1, 2, 0, {});
    ExpectNone(At(1, 0).TiedToNote());
    ExpectNone(At(1, 0, 1).TiedToNote());
    ExpectNone(At(1, 0, 1).TiedFromNote());
    ExpectNone(FinPINotePtr().TiedToNote());
    ExpectNone(FinPINotePtr().TiedFromNote());
}

}  // namespace
