/*
 * Tests how FinPINotePtr turns a note's stored step and alteration into pitches: steps counted
 * from C in a given key, written versus concert steps on transposed staves, the alteration that is
 * shown, and MIDI note numbers. The fixture builds a one-note frame on staff 1 of measure 1, sets
 * that staff's transposition word, and can switch the document's pitch display to concert.
 * Parameterized suites pair a label with inputs and expected outputs, and CaseLabel names each
 * instance from its label. The last tests cover invalid notes, measures that fail to load, and
 * which document stays current around MidiNote.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "CaseNames.h"
#include "EntriesTest.h"
#include "FinPINotePtr.h"

namespace {

using case_names::PrintTo;

// Key words as the cases below use them: the low byte acts as a signed count of sharps, so 0x00FF
// gives one flat and 0x0000 none, and a high byte of 0x01 gives a minor key.
constexpr twobyte kFMajor = 0x00FF;
constexpr twobyte kCMajor = 0x0000;

// Helpers that build the single note under test and flip the pitch display, both writing through
// EntriesTest's document helpers.
class FinPINotePtrPitchTest : public EntriesTest {
protected:
    // A note on staff 1 in measure 1 with a stored step and alteration; staff 1 transposed by word.
    FinPINotePtr NoteAt(twobyte step, twobyte storedAlter, utwobyte transposition = 0) const {
        // Note builds the entry with the step stored in its only note; harmAlter is then set
        // directly and serves as the stored alteration.
        EXENTRY entry = Note(1024, {step});
        entry.notes[0].harmAlter = storedAlter;
        SetFrame(1, 1, 0, {entry});
        // The word replaces the staff's transposition; the default 0 leaves the staff
        // untransposed, as the NotTransposed cases expect.
        EditStaff(1, [transposition](EDTStaffSpec2012& spec) { spec.transposition = transposition; });
        // Addresses note 0 of entry 0 in the same staff 1, measure 1 frame that SetFrame just
        // filled.
        return FinPINotePtr(0, FinPIEntryPtr(0, FinPITGFPtr(1, 1, 0, 0)));
    }
    static void ShowConcertPitch(bool concert) {
        EDataID id{};
        // pitchDisplay 0 shows concert pitch and 1 transposed pitch; the tests below use it to
        // switch TCDNormal and EffectiveAlteration from written to concert results.
        id.other.cmper1 = 0xFFFE;
        EditRecord<EDTPrefPGRecord>(EDTPrefPGRecord_TAG, id, EDTPrefPGRecord_VERSION,
                                    [concert](EDTPrefPGRecord& pg) { pg.pitchDisplay = concert ? 0 : 1; });
    }
};

// step and storedAlter are the note's stored values, key is the key word passed to GetTCDNormal,
// and fromC and alter are the expected step from C and alteration.
struct KeyCase {
    const char* label;
    twobyte step, storedAlter;
    utwobyte key;
    short fromC, alter;
};

class FinPINotePtrKeyTest : public FinPINotePtrPitchTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(FinPINotePtrKeyTest, StepsAndAlterationsCountFromC) {
    const auto& c = GetParam();
    const FinPINotePtr note = NoteAt(c.step, c.storedAlter);
    // 99 is no real alteration, so the next check proves GetTCDNormal wrote it.
    short alter = 99;
    EXPECT_EQ(note.GetTCDNormal(c.key, &alter), c.fromC);
    EXPECT_EQ(alter, c.alter);
    // A null alteration pointer is accepted and does not change the returned step.
    EXPECT_EQ(note.GetTCDNormal(c.key, nullptr), c.fromC);
}

// Steps count from the key's tonic: in G major (0x0001) step 6 lands 4 + 6 = 10 steps above C, on
// F sharp with alteration 1. A stored alteration adds to the key's, so a stored -1 brings that
// sharp back to 0. With 0x0100 step 0 is A, 5 steps above C.
INSTANTIATE_TEST_SUITE_P(Keys, FinPINotePtrKeyTest,
                         ::testing::Values(KeyCase{"CMajorKeepsTheStep", 3, 1, 0x0000, 3, 1},
                                           KeyCase{"OctaveBelow", -7, 0, 0x0000, -7, 0},
                                           KeyCase{"GMajorSeventhDegreeIsSharp", 6, 0, 0x0001, 10, 1},
                                           KeyCase{"StoredFlatCancelsTheKeysSharp", 6, -1, 0x0001, 10, 0},
                                           KeyCase{"FMajorFourthDegreeIsFlat", 3, 0, 0x00FF, 6, -1},
                                           KeyCase{"BFlatMajorTonicIsFlat", 0, 0, 0x00FE, 6, -1},
                                           KeyCase{"CSharpMajorSharpensEveryStep", 3, 0, 0x0007, 3, 1},
                                           KeyCase{"CFlatMajorFlattensEveryStep", 4, 0, 0x00F9, 4, -1},
                                           KeyCase{"AMinorTonicIsA", 0, 0, 0x0100, 5, 0},
                                           KeyCase{"AMinorRaisedSeventh", 6, 1, 0x0100, 11, 1},
                                           KeyCase{"EMinorSecondDegreeIsSharp", 1, 0, 0x0101, 3, 1},
                                           KeyCase{"FSharpMinorTonicIsSharp", 0, 0, 0x0103, 3, 1},
                                           KeyCase{"DMinorSixthDegreeIsFlat", 5, 0, 0x01FF, 6, -1},
                                           KeyCase{"CMinorThirdIsFlat", 2, 0, 0x01FD, 2, -1}),
                         CaseLabel);

TEST(FinPINotePtrFifthsTest, StepsLieOnTheCircleOfFifths) {
    const short fifths[] = {0, 2, 4, -1, 1, 3, 5};
    // Adding 14 keeps the index non-negative, so steps -7, 0 and 7 all map to C's 0; the table
    // places C, D, E, F, G, A, B at 0, 2, 4, -1, 1, 3, 5 fifths from C.
    for (short step = -7; step < 14; ++step) {
        EXPECT_EQ(FinPINotePtr::AcciOffsetForTCDKey(step, 0), fifths[(step + 14) % 7]) << step;
    }
    // KeyOfTCD moves a key word by a step and keeps its high byte: step 3 from 0x0000 gives
    // 0x00FF, the F major word, and step 4 from 0x0102 gives 0x0103.
    EXPECT_EQ(FinPINotePtr::KeyOfTCD(4, 0x0102), 0x0103);
    EXPECT_EQ(FinPINotePtr::KeyOfTCD(3, 0x0000), 0x00FF);
}

// A note of concert key `key` on a staff transposed by `word`: as written, and at concert pitch.
struct TranspositionCase {
    const char* label;
    utwobyte word;
    twobyte key;
    twobyte step, storedAlter;
    short written, writtenAlter;
    short concert, concertAlter;
};

class FinPINotePtrTranspositionTest : public FinPINotePtrPitchTest,
                                      public ::testing::WithParamInterface<TranspositionCase> {};

TEST_P(FinPINotePtrTranspositionTest, WrittenStepFollowsTheStaffsTransposition) {
    const auto& c = GetParam();
    // This sets the concert key of measure 1; the staff's transposition word derives the written
    // key from it.
    ASSERT_TRUE(FXSim_SetKeySig(m_doc, 1, c.key));
    const FinPINotePtr note = NoteAt(c.step, c.storedAlter, c.word);
    short alter = 99;
    // While the display shows transposed pitch, TCDNormal gives the written step and alteration,
    // and TCDNormalConcert gives the concert ones.
    EXPECT_EQ(note.TCDNormal(&alter), c.written);
    EXPECT_EQ(alter, c.writtenAlter);
    EXPECT_EQ(note.TCDNormal(nullptr), c.written);
    EXPECT_EQ(note.TCDNormalConcert(&alter), c.concert);
    EXPECT_EQ(alter, c.concertAlter);
    // Once the display shows concert pitch, TCDNormal must return the concert values, and nothing
    // may be left pending.
    ShowConcertPitch(true);
    EXPECT_EQ(note.TCDNormal(&alter), c.concert);
    EXPECT_EQ(alter, c.concertAlter);
    EXPECT_EQ(Pending(), nullptr);
}

// In ClarinetWritesEAsFSharp, concert F major step 6 is E, 9 steps above C; written in G major,
// step 6 becomes F sharp, 4 + 6 = 10 with alteration 1.
INSTANTIATE_TEST_SUITE_P(
    Staves, FinPINotePtrTranspositionTest,
    ::testing::Values(
        TranspositionCase{"NotTransposed", 0x0000, kFMajor, 6, 0, 9, 0, 9, 0},
        // Clarinet in B flat, written a major second up: concert F major reads as G major.
        TranspositionCase{"ClarinetWritesEAsFSharp", 0x2001, kFMajor, 6, 0, 10, 1, 9, 0},
        TranspositionCase{"ClarinetWritesAAsB", 0x2001, kFMajor, 2, 0, 6, 0, 5, 0},
        TranspositionCase{"ClarinetWritesBFlatAsC", 0x2001, kFMajor, 3, 0, 7, 0, 6, -1},
        TranspositionCase{"ClarinetKeepsAStoredSharp", 0x2001, kFMajor, 0, 1, 4, 1, 3, 1},
        // Horn in F, written a fifth up.
        TranspositionCase{"HornWritesBAsFSharp", 0x2004, kCMajor, 6, 0, 10, 1, 6, 0},
        // Alto saxophone, written a major sixth up: concert E flat major reads as C major.
        TranspositionCase{"SaxophoneWritesBFlatAsG", 0x2005, 0x00FD, 4, 0, 11, 0, 6, -1},
        TranspositionCase{"ChromaticAdjustmentRaisesTheNote", 0x2100, kCMajor, 0, 0, 0, 1, 0, 0},
        TranspositionCase{"DownASecondMovesTheStepDown", 0x20FF, kCMajor, 3, 0, 2, 0, 3, 0},
        // Transposition by interval: the key stays; whole twelves of the chromatic value add steps,
        // counted toward zero.
        TranspositionCase{"IntervalUpASecond", 0x0042, kCMajor, 0, 0, 1, 0, 0, 0},
        TranspositionCase{"IntervalChromaticTwelveAddsAStep", 0x004D, kCMajor, 0, 0, 2, 0, 0, 0},
        TranspositionCase{"IntervalNegativeChromaticTruncates", 0x0FF5, kCMajor, 0, 0, -1, 0, 0, 0},
        TranspositionCase{"IntervalNegativeChromaticTwelve", 0x0FF3, kCMajor, 0, -1, -2, -1, 0, -1}),
    CaseLabel);

// step and storedAlter are the note's stored values; displayed is the alteration expected while
// the display shows transposed pitch.
struct DisplayedCase {
    const char* label;
    utwobyte word;
    twobyte step, storedAlter;
    short displayed;
};

class FinPINotePtrDisplayedTest : public FinPINotePtrPitchTest,
                                  public ::testing::WithParamInterface<DisplayedCase> {};

TEST_P(FinPINotePtrDisplayedTest, KeySignatureTranspositionChangesTheShownAlteration) {
    const auto& c = GetParam();
    const FinPINotePtr note = NoteAt(c.step, c.storedAlter, c.word);
    // With a key-signature transposition the shown alteration follows the written key; the
    // interval case shows the stored alteration unchanged.
    EXPECT_EQ(note.EffectiveAlteration(), c.displayed);
    ShowConcertPitch(true);
    // At concert pitch the stored alteration is shown as is, whatever the staff's word.
    EXPECT_EQ(note.EffectiveAlteration(), c.storedAlter);
}

// UpASecondSharpensE shows step 2 with alteration 1 after transposing, while DownASecondFlattensF
// shows step 3 with -1.
INSTANTIATE_TEST_SUITE_P(Staves, FinPINotePtrDisplayedTest,
                         ::testing::Values(DisplayedCase{"NotTransposed", 0x0000, 2, 1, 1},
                                           DisplayedCase{"IntervalTranspositionShowsTheStored", 0x0042, 2, -1,
                                                         -1},
                                           DisplayedCase{"UpASecondSharpensE", 0x2001, 2, 0, 1},
                                           DisplayedCase{"UpASecondLeavesA", 0x2001, 5, 0, 0},
                                           DisplayedCase{"DownASecondFlattensF", 0x20FF, 3, 0, -1},
                                           DisplayedCase{"DownASecondLeavesE", 0x20FF, 2, 0, 0},
                                           DisplayedCase{"DownAFourthSharpensB", 0x20FD, 6, 0, 1},
                                           DisplayedCase{"ChromaticAdjustmentAdds", 0x2100, 0, 0, 1}),
                         CaseLabel);

// key is set on measure 1 before the note is built, and midi is the expected MIDI note number.
struct MidiCase {
    const char* label;
    twobyte key;
    utwobyte word;
    twobyte step, storedAlter;
    short midi;
};

class FinPINotePtrMidiTest : public FinPINotePtrPitchTest, public ::testing::WithParamInterface<MidiCase> {};

TEST_P(FinPINotePtrMidiTest, TheHostReadsTheNoteInTheStaffsKey) {
    const auto& c = GetParam();
    ASSERT_TRUE(FXSim_SetKeySig(m_doc, 1, c.key));
    EXPECT_EQ(NoteAt(c.step, c.storedAlter, c.word).MidiNote(), c.midi);
}

// Step 0 in C major gives 60, so a stored sharp on step 3 gives 65 + 1 = 66, and G major's step 6
// is F sharp at 78, one octave above 66.
INSTANTIATE_TEST_SUITE_P(Notes, FinPINotePtrMidiTest,
                         ::testing::Values(MidiCase{"MiddleC", kCMajor, 0, 0, 0, 60},
                                           MidiCase{"StoredSharp", kCMajor, 0, 3, 1, 66},
                                           MidiCase{"GMajorSeventh", 0x0001, 0, 6, 0, 78},
                                           MidiCase{"EMinorSecond", 0x0101, 0, 1, 0, 66},
                                           MidiCase{"FMajorTonic", kFMajor, 0, 0, 0, 65},
                                           // Written a major second up: step 0 of D major.
                                           MidiCase{"ClarinetReadsTheWrittenKey", kCMajor, 0x2001, 0, 0, 62}),
                         CaseLabel);

TEST_F(FinPINotePtrPitchTest, MidiNoteIsAskedInTheCursorsDocument) {
    const FinPINotePtr note = NoteAt(0, 0);
    // The key changes after the pointer is built, so MidiNote reads it when called: step 0 of G
    // major gives 67.
    ASSERT_TRUE(FXSim_SetKeySig(m_doc, 1, 0x0001));
    const utwobyte other = NewDocument();
    // MidiNote must read the note's own document while another one is current, and leave that
    // other document current afterward.
    ASSERT_TRUE(FXBinding::SetCurrentViriziDocument(other));
    EXPECT_EQ(note.MidiNote(), 67);
    EXPECT_EQ(FXBinding::GetCurrentViriziDocument(), other);
}

TEST_F(FinPINotePtrPitchTest, MidiNoteOfAMeasureThatDoesNotLoadIsMinusOne) {
    const FinPINotePtr note = NoteAt(0, 0);
    EDataID id{};
    id.other.cmper1 = 1;
    // Deleting measure 1's spec makes the measure fail to load; MidiNote then reports -1, keeps
    // the other document current and leaves nothing pending.
    ASSERT_TRUE(FXBinding::DeleteEData(EDTMeasureSpec2005_TAG, &id, EDTMeasureSpec2005_VERSION));
    const utwobyte other = NewDocument();
    ASSERT_TRUE(FXBinding::SetCurrentViriziDocument(other));
    EXPECT_EQ(note.MidiNote(), -1);
    EXPECT_EQ(FXBinding::GetCurrentViriziDocument(), other);
    EXPECT_EQ(Pending(), nullptr);
}

TEST_F(FinPINotePtrPitchTest, AnInvalidNoteHasNeutralPitches) {
    SetFrame(1, 1, 0, {Note(1024, {6})});
    // Index 1 lies past the entry's single note.
    const FinPINotePtr beyond(1, FinPIEntryPtr(0, FinPITGFPtr(1, 1, 0, 0)));
    short alter = 99;
    EXPECT_EQ(beyond.GetTCDNormal(0x0001, &alter), 0);
    // An invalid note returns step 0 and leaves the alteration untouched.
    EXPECT_EQ(alter, 99);
    EXPECT_EQ(beyond.MidiNote(), -1);
    EXPECT_EQ(beyond.EffectiveAlteration(), 0);
    // A default-constructed pointer gives the same neutral values.
    EXPECT_EQ(FinPINotePtr().MidiNote(), -1);
    EXPECT_EQ(FinPINotePtr().TCDNormal(nullptr), 0);
}

TEST_F(FinPINotePtrPitchTest, EachMeasureReadsItsOwnKey) {
    // Only measure 2 gets G major, so step 0 reads C (0) in measure 1 and G (4) in measure 2.
    ASSERT_TRUE(FXSim_SetKeySig(m_doc, 2, 0x0001));
    SetFrame(1, 1, 0, {Note(1024, {0})});
    SetFrame(1, 2, 0, {Note(1024, {0})});
    EXPECT_EQ(FinPINotePtr(0, FinPIEntryPtr(0, FinPITGFPtr(1, 1, 0, 0))).TCDNormal(nullptr), 0);
    EXPECT_EQ(FinPINotePtr(0, FinPIEntryPtr(0, FinPITGFPtr(1, 2, 0, 0))).TCDNormal(nullptr), 4);
}

}  // namespace
