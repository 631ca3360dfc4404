/*
 * Tests key lookups. FX_GetKeySig returns the key of a measure on a staff, either concert or moved
 * by the staff's transposition word. FX_NoteToMidi turns a note's step and alteration, read in a
 * key, into a MIDI number. The fixture makes a two-staff, two-measure document and changes staff
 * 1's transposition through EditStaff. The cases list concert and written key words, and MIDI
 * results clamped to 0..127. A null note gives -1, and with no document open every key reads as 0.
 */
#include <ostream>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXRecords.h"
#include "RecordTestHelpers.h"
#include "StaffStyle.h"

namespace {

using case_names::PrintTo;

// FX_GetKeySig calls pass 0 as their version, unlike the kVersion passed to FX_NoteToMidi.
constexpr fourbyte kKeyCallVersion = 0;

class KeysTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        document = FXSim_NewDocument("keys", 2, 2);
    }
    // Only the transposition word of the staff's spec is rewritten; every other field is kept.
    static void SetTransposition(twobyte staff, utwobyte word) {
        EditStaff(staff, [word](EDTStaffSpec2012& spec) { spec.transposition = word; });
    }
    utwobyte document = 0;
};

struct WrittenKeyCase {
    const char* label;
    utwobyte transposition;
    twobyte concert, written;
};

class WrittenKeyTest : public KeysTest, public ::testing::WithParamInterface<WrittenKeyCase> {};

TEST_P(WrittenKeyTest, KeySignatureTranspositionMovesTheKeyByItsInterval) {
    const auto& c = GetParam();
    // The key is set on measure 2, and all three lookups below read that measure.
    ASSERT_NE(FXSim_SetKeySig(document, 2, c.concert), 0);
    SetTransposition(1, c.transposition);
    // With a third argument of 1, staff 1 gives the transposed key. With 0, it gives the concert
    // key. Staff 2 has no transposition, so it gives the concert key even when the written key is
    // asked for.
    EXPECT_EQ(FX_GetKeySig(2, 1, 1, kKeyCallVersion), c.written);
    EXPECT_EQ(FX_GetKeySig(2, 1, 0, kKeyCallVersion), c.concert);
    EXPECT_EQ(FX_GetKeySig(2, 2, 1, kKeyCallVersion), c.concert);
}

// Only the untransposed case and the one with word 0x0042 expect the written key to equal the
// concert key.
INSTANTIATE_TEST_SUITE_P(
    Staves, WrittenKeyTest,
    ::testing::Values(WrittenKeyCase{"NotTransposed", 0x0000, 0x00FF, 0x00FF},
                      WrittenKeyCase{"UpASecondFromFMajorIsGMajor", 0x2001, 0x00FF, 0x0001},
                      WrittenKeyCase{"UpASixthFromEFlatMajorIsCMajor", 0x2005, 0x00FD, 0x0000},
                      WrittenKeyCase{"UpAFourthFromAMinorIsDMinor", 0x2003, 0x0100, 0x01FF},
                      WrittenKeyCase{"DownASecondReadsTheStepsOnTheCircle", 0x20FF, 0x0000, 0x0005},
                      WrittenKeyCase{"ChromaticAdjustmentIsSevenFifths", 0x2100, 0x0000, 0x0007},
                      WrittenKeyCase{"IntervalTranspositionKeepsTheKey", 0x0042, 0x0002, 0x0002}),
    CaseLabel);

struct MidiCase {
    const char* label;
    twobyte key;
    twobyte step, alteration;
    twobyte midi;
};

class NoteToMidiTest : public EngineTestWithParam<MidiCase> {};

TEST_P(NoteToMidiTest, StepAndAlterationReadInTheKey) {
    const auto& c = GetParam();
    EXNOTE note{};
    // The step goes in harmLevel and the alteration in harmAlter; the key word is passed
    // separately.
    note.harmLevel = c.step;
    note.harmAlter = c.alteration;
    EXPECT_EQ(FX_NoteToMidi(&note, c.key, kVersion), c.midi);
}

// In key 0, step 0 is 60 and step -7 is 48, one octave lower. Results are clamped rather than
// wrapped, so step 100 gives 127 and step -100 gives 0.
INSTANTIATE_TEST_SUITE_P(Notes, NoteToMidiTest,
                         ::testing::Values(MidiCase{"MiddleC", 0x0000, 0, 0, 60},
                                           MidiCase{"OctaveBelow", 0x0000, -7, 0, 48},
                                           MidiCase{"StoredFlat", 0x0000, 6, -1, 70},
                                           MidiCase{"GMajorSeventhIsFSharp", 0x0001, 6, 0, 78},
                                           MidiCase{"BFlatMajorTonic", 0x00FE, 0, 0, 70},
                                           MidiCase{"EMinorSecondIsFSharp", 0x0101, 1, 0, 66},
                                           MidiCase{"DMinorSixthIsBFlat", 0x01FF, 5, 0, 70},
                                           MidiCase{"CSharpMajorTonic", 0x0007, 0, 0, 61},
                                           MidiCase{"FarAboveStopsAt127", 0x0000, 100, 0, 127},
                                           MidiCase{"FarBelowStopsAt0", 0x0000, -100, 0, 0}),
                         CaseLabel);

TEST_F(KeysTest, NoNoteHasNoMidiNumber) {
    EXPECT_EQ(FX_NoteToMidi(nullptr, 0, kVersion), -1);
}

TEST_F(KeysTest, WithoutADocumentEveryKeyIsCMajor) {
    // A key of 3 is set on measure 1 before the document is closed, so the 0 that comes back
    // cannot be that measure's stored key.
    ASSERT_NE(FXSim_SetKeySig(document, 1, 3), 0);
    ASSERT_NE(FXSim_CloseDocument(document), 0);
    EXPECT_EQ(FX_GetKeySig(1, 1, 1, kKeyCallVersion), 0);
}

}  // namespace
