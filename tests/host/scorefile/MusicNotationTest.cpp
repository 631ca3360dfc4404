// The music notation of score files as FXSim_SetMusic reads it: entries, notes, voices, tuplets, ties and
// the default beams, and the errors of lines that do not follow it.
#include <cstdint>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXRecords.h"
#include "FrameTestHelpers.h"
#include "RecordTestHelpers.h"

namespace {

using case_names::PrintTo;

// A document of 4/4 measures whose staff 1 has its own 6/8 in measure 3 (two beats of 1536).
class MusicNotationTest : public EngineTest {
protected:
    // The assertion stops the test if the staff time signature cannot be set, so every test that
    // reaches its body can rely on measure 3 of staff 1 being the 6/8 measure, with beats of 1536
    // EDU, that the beam cases use.
    void SetUp() override {
        EngineTest::SetUp();
        document = FXSim_NewDocument("music", 2, 3);
        ASSERT_NE(FXSim_SetStaffTimeSig(document, 1, 3, 2, 1536), 0);
    }

    // Writes the line into layer 0 and reads back what was saved. The check is EXPECT, not ASSERT,
    // so a refused line fails the test with the engine's last error and still returns the frame's
    // saved entries for later checks.
    std::vector<EXENTRY> Set(const std::string& line, twobyte measure = 1, twobyte staff = 1) {
        EXPECT_NE(FXSim_SetMusic(document, staff, measure, 0, line.c_str()), 0) << FXSim_LastError();
        return SavedEntries(document, staff, measure, 0);
    }

    // Zero until SetUp stores the handle from FXSim_NewDocument; every FXSim call in these tests
    // goes through it.
    utwobyte document = 0;
};

// One single-entry line and the duration in EDU that both its notated and its actual duration must
// come to. The label names the instantiated case through CaseLabel.
struct NotatedDurationCase {
    const char* label;
    const char* line;
    twobyte duration;
};

class MusicDurationTest : public MusicNotationTest,
                          public ::testing::WithParamInterface<NotatedDurationCase> {};

// Outside a tuplet no time is scaled, so the actual duration must equal the notated one.
TEST_P(MusicDurationTest, LetterAndDotsGiveTheDuration) {
    const auto entries = Set(GetParam().line);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].duration, GetParam().duration);
    EXPECT_EQ(Unpacked(entries[0].actualDuration), GetParam().duration);
}

// Each dot adds half of the previous value. For example q.. is 1024 + 512 + 256 = 1792, and
// x...... is 64 + 32 + 16 + 8 + 4 + 2 + 1 = 127. Seven dots are refused, as the error cases show.
// A rest ("hr") takes its duration from its letter just as a note does.
INSTANTIATE_TEST_SUITE_P(Durations, MusicDurationTest,
                         ::testing::Values(NotatedDurationCase{"Whole", "w0", 4096},
                                           NotatedDurationCase{"Half", "h0", 2048},
                                           NotatedDurationCase{"Quarter", "q0", 1024},
                                           NotatedDurationCase{"Eighth", "e0", 512},
                                           NotatedDurationCase{"Sixteenth", "s0", 256},
                                           NotatedDurationCase{"ThirtySecond", "t0", 128},
                                           NotatedDurationCase{"SixtyFourth", "x0", 64},
                                           NotatedDurationCase{"DottedHalf", "h.0", 3072},
                                           NotatedDurationCase{"DoubleDottedQuarter", "q..0", 1792},
                                           NotatedDurationCase{"SixDots", "x......0", 127},
                                           NotatedDurationCase{"Rest", "hr", 2048}),
                         CaseLabel);

// Commas join notes into one chord. "b" lowers the step by one, "#" raises it by one and "##"
// raises it by two. "~" marks only that note as a tie start. Note IDs run 1 to 4 in written order.
// The rest that follows holds no notes and has no flags.
TEST_F(MusicNotationTest, NotesAreStepsWithAccidentalsTiesAndIdsInOrder) {
    const auto entries = Set("q0,2b,-4#~,7## hr");
    ASSERT_EQ(entries.size(), 2u);
    const EXENTRY& chord = entries[0];
    EXPECT_EQ(Unpacked(chord.flags), FX_ENTRY_NOTE);
    ASSERT_EQ(chord.noteCount, 4);
    const twobyte steps[] = {0, 2, -4, 7};
    const twobyte alters[] = {0, -1, 1, 2};
    for (int note = 0; note < 4; ++note) {
        EXPECT_EQ(chord.notes[note].harmLevel, steps[note]);
        EXPECT_EQ(chord.notes[note].harmAlter, alters[note]);
        EXPECT_EQ(chord.notes[note].noteID, note + 1);
        EXPECT_EQ(Unpacked(chord.notes[note].flags), note == 2 ? FX_NOTE_TIE_START : 0u);
    }
    EXPECT_EQ(Unpacked(entries[1].flags), 0u);
    EXPECT_EQ(entries[1].noteCount, 0);
}

// Both grace notes get zero actual duration, so the second grace note has the same elapsed value,
// 2048, as the h3 it precedes. In other words, a run of grace notes takes the position of the next
// real entry.
TEST_F(MusicNotationTest, GraceNotesTakeNoTimeAndSitAtTheirNextEntry) {
    const auto entries = Set("h0 ge1 ge2 h3");
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(Unpacked(entries[1].flags), FX_ENTRY_NOTE | FX_ENTRY_GRACE);
    EXPECT_EQ(Unpacked(entries[1].actualDuration), 0);
    EXPECT_EQ(Unpacked(entries[2].elapsed), 2048);
    EXPECT_EQ(Unpacked(entries[3].elapsed), 2048);
}

// A parenthesized group after an entry becomes voice 2 and is timed from that entry's start: 0,
// 1024 and 2048. Voice 1 is not moved by the group, so q0 comes at 3072, right after the dotted
// half. The trailing space is accepted.
TEST_F(MusicNotationTest, AVoiceTwoGroupFollowsTheEntryThatLaunchesIt) {
    const auto entries = Set("h.-5 (q-12 q-10 q-9) q0 () ");
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(Unpacked(entries[0].flags), FX_ENTRY_NOTE | FX_ENTRY_LAUNCHES_VOICE2);
    for (int index = 1; index <= 3; ++index) {
        EXPECT_EQ(Unpacked(entries[index].flags), FX_ENTRY_NOTE | FX_ENTRY_VOICE2) << index;
        EXPECT_EQ(Unpacked(entries[index].elapsed), (index - 1) * 1024) << index;
    }
    // An empty group: the entry launches a voice 2 that has no entries.
    EXPECT_EQ(Unpacked(entries[4].flags), FX_ENTRY_NOTE | FX_ENTRY_LAUNCHES_VOICE2);
    EXPECT_EQ(Unpacked(entries[4].elapsed), 3072);
}

// The preference is saved before the line is set, so the new tuplet record copies its
// endSlotOrFlags and flags. For timing, 3:2 of eighths fits three entries into 2 x 512 = 1024 EDU.
// 1024 / 3 gives 341 each, and the remainder goes to the last entry (342), so that h3 starts
// exactly at 1024. The record is keyed by the first entry's number.
TEST_F(MusicNotationTest, ATupletGetsTheRecordOfANewTupletAndItsTiming) {
    // New tuplets take their placement and flags from the tuplet preference (+8 on).
    EDTTupletPrefs2005 preference{};
    preference.endSlotOrFlags = 0x0002;
    preference.words10[4] = 0x4000;
    ASSERT_TRUE(Save(EDTTupletPrefs2005_TAG, PrefsId(0),
                     Bytes(reinterpret_cast<const std::uint8_t*>(&preference),
                           reinterpret_cast<const std::uint8_t*>(&preference) + sizeof preference)));
    const auto entries = Set("3:2{e0 e1 e2} h3");
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(Unpacked(entries[0].flags) & FX_ENTRY_TUPLET_START, FX_ENTRY_TUPLET_START);
    const TimeEdu32 elapsed[] = {0, 341, 682, 1024};
    const TimeEdu32 actual[] = {341, 341, 342, 2048};
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(Unpacked(entries[index].elapsed), elapsed[index]) << index;
        EXPECT_EQ(Unpacked(entries[index].actualDuration), actual[index]) << index;
    }
    const Bytes record = Load(EDTTuplet2005_TAG, EntryId(entries[0].entryNumber, 0));
    ASSERT_EQ(record.size(), sizeof(EDTTuplet2005));
    EDTTuplet2005 tuplet;
    std::memcpy(&tuplet, record.data(), sizeof tuplet);
    EXPECT_EQ(tuplet.count, 3);
    EXPECT_EQ(tuplet.duration, 512);
    EXPECT_EQ(tuplet.refCount, 2);
    EXPECT_EQ(tuplet.refDuration, 512);
    EXPECT_EQ(tuplet.endSlotOrFlags, 0x0002);
    EXPECT_EQ(tuplet.flags, 0x4000);
}

// A ratio of 1:0 gives the tuplet a reference count of zero, so its half note takes no time and
// h.2 starts at 1024, right after q0.
TEST_F(MusicNotationTest, ATupletInTheTimeOfNoneTakesNoTime) {
    const auto entries = Set("q0 1:0{h1} h.2");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(Unpacked(entries[1].actualDuration), 0);
    EXPECT_EQ(Unpacked(entries[2].elapsed), 1024);
    const Bytes record = Load(EDTTuplet2005_TAG, EntryId(entries[1].entryNumber, 0));
    ASSERT_EQ(record.size(), sizeof(EDTTuplet2005));
    EXPECT_EQ(FieldOf<twobyte>(record, offsetof(EDTTuplet2005, count)), 1);
    EXPECT_EQ(FieldOf<twobyte>(record, offsetof(EDTTuplet2005, refCount)), 0);
}

// Entries 2 to 4 form the tuplet inside the voice-2 group, which is timed from the w0 start. q5
// lands at 1024 for q1 plus 2048 for the 3:2 of quarters, that is 3072.
TEST_F(MusicNotationTest, ATupletOfVoiceTwoSitsInItsGroup) {
    const auto entries = Set("w0 (q1 3:2{q2 q3 q4} q5)");
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(Unpacked(entries[2].flags) & FX_ENTRY_TUPLET_START, FX_ENTRY_TUPLET_START);
    EXPECT_EQ(Unpacked(entries[5].elapsed), 3072);
}

// For each count, the line holds count tuplets and then q3. The tuplet starting at index 3 x t
// sits at 128 x t. Its three 64ths add up to exactly 128 EDU even though 128 / 3 is not whole. The
// quarter that closes the line starts at 128 x count.
TEST_F(MusicNotationTest, EveryTupletOfALineTimesItsOwnEntries) {
    // Lines of few and of many tuplets: each 3:2 of 64ths takes 128 EDU, and the entry after them starts
    // where they end.
    for (const int count : {1, 16, 17, 40}) {
        std::string line;
        for (int tuplet = 0; tuplet < count; ++tuplet) {
            line += "3:2{x0 x1 x2} ";
        }
        line += "q3";
        const auto entries = Set(line);
        ASSERT_EQ(entries.size(), static_cast<std::size_t>(3 * count + 1)) << count;
        for (int tuplet = 0; tuplet < count; ++tuplet) {
            const EXENTRY& first = entries[static_cast<std::size_t>(3 * tuplet)];
            EXPECT_EQ(Unpacked(first.flags) & FX_ENTRY_TUPLET_START, FX_ENTRY_TUPLET_START) << count;
            EXPECT_EQ(Unpacked(first.elapsed), 128 * tuplet) << count << " " << tuplet;
            TimeEdu32 taken = 0;
            for (int index = 0; index < 3; ++index) {
                taken += Unpacked(entries[static_cast<std::size_t>(3 * tuplet + index)].actualDuration);
            }
            EXPECT_EQ(taken, 128) << count << " " << tuplet;
        }
        EXPECT_EQ(Unpacked(entries.back().elapsed), 128 * count) << count;
        EXPECT_EQ(Unpacked(entries.back().actualDuration), 1024) << count;
    }
}

// The tie on step 2 of the first entry skips the voice-2 group and ends on the note at step 2 of
// the next voice-1 entry. Here that is notes[1] of q1,2, not notes[0]. The tie ends once, so the
// later q2 gets no tie end. The voice-2 tie on q5 ends on the next voice-2 q5.
TEST_F(MusicNotationTest, ATieEndsAtTheSameStepOfTheNextEntryOfItsVoice) {
    const auto entries = Set("h0,2~ (q5~ q5 q6) q1,2 q2");
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(Unpacked(entries[4].notes[1].flags), FX_NOTE_TIE_END);  // step 2 of the next voice-1 entry
    EXPECT_EQ(Unpacked(entries[4].notes[0].flags), 0u);
    EXPECT_EQ(Unpacked(entries[2].notes[0].flags), FX_NOTE_TIE_END);  // voice 2 ties within voice 2
    EXPECT_EQ(Unpacked(entries[5].notes[0].flags), 0u);
}

// The tie starts on step 4 of the last entry in measure 1. Setting measure 2 afterwards gives the
// tie end to the first entry there with that step, and not to the second one.
TEST_F(MusicNotationTest, ATieOnTheLastEntryEndsInTheNextMeasure) {
    Set("h0 h4~,6", 1);
    const auto entries = Set("h4 h4", 2);
    EXPECT_EQ(Unpacked(entries[0].notes[0].flags), FX_NOTE_TIE_END);
    EXPECT_EQ(Unpacked(entries[1].notes[0].flags), 0u);
}

// Entry numbers keep counting across frames: measure 2's first entry takes the number right after
// measure 1's last.
TEST_F(MusicNotationTest, EntriesGetFreshNumbersAcrossFrames) {
    const auto first = Set("h0 h1", 1);
    const auto second = Set("w0", 2);
    EXPECT_EQ(Unpacked(first[1].entryNumber) + 1, Unpacked(second[0].entryNumber));
}

// The starts field lists, in ascending order, the slots of the saved entries that must carry the
// beam-start flag. All other slots must not carry it.
struct BeamCase {
    const char* label;
    const char* line;
    twobyte measure;  // measure 3 of staff 1 is in 6/8
    std::vector<int> starts;
};

class DefaultBeamsTest : public MusicNotationTest, public ::testing::WithParamInterface<BeamCase> {};

// Collects every slot whose flags include the beam start and compares the list as a whole, so both
// missing and extra starts fail.
TEST_P(DefaultBeamsTest, ShortNotesStartBeamsOnBeatsAndAfterOtherEntries) {
    const auto entries = Set(GetParam().line, GetParam().measure);
    std::vector<int> starts;
    for (std::size_t slot = 0; slot < entries.size(); ++slot) {
        if (entries[slot].flags & FX_ENTRY_BEAM_START) {
            starts.push_back(static_cast<int>(slot));
        }
    }
    EXPECT_EQ(starts, GetParam().starts);
}

// Worked cases. In 4/4, eighths start a beam at each quarter beat (slots 0, 2, 4, 6). In the 6/8
// measure a beat of 1536 holds three eighths (slots 0, 3). In "q0 e1 e2 er e3 e4 q5", e1 starts
// after the quarter, e3 starts after the rest, and e4 starts because it falls on the beat at 3072.
// In the marks case, "[" forces a start even off the beat or on a rest, and "=" suppresses the one
// e2 would get at 1024.
INSTANTIATE_TEST_SUITE_P(
    Beams, DefaultBeamsTest,
    ::testing::Values(BeamCase{"EighthsByTheQuarter", "e0 e1 e2 e3 e4 e5 e6 e7", 1, {0, 2, 4, 6}},
                      BeamCase{"EighthsInSixEight", "e0 e1 e2 e3 e4 e5", 3, {0, 3}},
                      BeamCase{"SixteenthsByTheQuarter", "s0 s1 s2 s3 s4 s5 h.0", 1, {0, 4}},
                      BeamCase{"AfterAQuarterAndARest", "q0 e1 e2 er e3 e4 q5", 1, {1, 4, 5}},
                      BeamCase{"GraceNotesNeitherStartNorBreak", "e0 ge1 e2 e3 h4", 1, {0, 3}},
                      BeamCase{"VoiceTwoByItself", "h0 (e1 e2 e3 e4) h5", 1, {1, 3}},
                      BeamCase{"MarksSetAndClear", "e0 [e1 =e2 e3 [q4 [er h5", 1, {0, 1, 4, 5}},
                      BeamCase{"InsideATuplet", "3:2{e0 e1 e2} 3:2{e3 e4 e5} h0", 1, {0, 3}}),
    CaseLabel);

// The line is a std::string, so cases can be built by Repeat at run time.
struct ErrorCase {
    const char* label;
    std::string line;
    const char* error;  // after "staff 1 measure 1 layer 0: "
};

class MusicErrorsTest : public MusicNotationTest, public ::testing::WithParamInterface<ErrorCase> {};

// A valid w0 is saved first. After the refusal, the frame must still hold that same entry, with
// the same count and entry number, so a refused line changes nothing. Each message is prefixed
// with the frame's staff, measure and layer.
TEST_P(MusicErrorsTest, ALineOffTheNotationIsRefusedWithItsColumn) {
    ASSERT_NE(FXSim_SetMusic(document, 1, 1, 0, "w0"), 0);
    const auto before = SavedEntries(document, 1, 1, 0);
    EXPECT_EQ(FXSim_SetMusic(document, 1, 1, 0, GetParam().line.c_str()), 0);
    EXPECT_EQ(std::string(FXSim_LastError()), std::string("staff 1 measure 1 layer 0: ") + GetParam().error);
    const auto after = SavedEntries(document, 1, 1, 0);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(Unpacked(after[0].entryNumber), Unpacked(before[0].entryNumber));
}

// Concatenates text count times. It returns an empty string for a count of zero or less.
std::string Repeat(const std::string& text, int count) {
    std::string repeated;
    for (int index = 0; index < count; ++index) {
        repeated += text;
    }
    return repeated;
}

// Columns are 1-based and point at the offending character. Errors at the end of the line point
// one past the last character, as in "[" at column 2. For TooManyEntries, 32768 copies of "x0 "
// are 98304 characters. The 32768th entry begins at 3 x 32767 + 1 = 98302. In ThirteenNotes,
// column 28 is where the thirteenth note, "12", begins.
INSTANTIATE_TEST_SUITE_P(
    Errors, MusicErrorsTest,
    ::testing::Values(
        ErrorCase{"UnknownDuration", "q0 z1", "unknown duration 'z' at column 4"},
        ErrorCase{"NoDurationAfterMark", "[", "expected a duration, found the end of the line at column 2"},
        ErrorCase{"NoNote", "q0 e", "expected 'r' or a staff step, found the end of the line at column 5"},
        ErrorCase{"ControlByte", "q\x01", "expected 'r' or a staff step, found '\\x01' at column 2"},
        ErrorCase{"TooManyDots", "x.......0", "too many dots at column 8"},
        ErrorCase{"StepTooHigh", "q99999", "a staff step above 32767 at column 2"},
        ErrorCase{"SomethingAfterTheNotes", "q0x", "unexpected 'x' at column 3"},
        ErrorCase{"ThirteenNotes", "q0,1,2,3,4,5,6,7,8,9,10,11,12", "more than 12 notes at column 28"},
        ErrorCase{"GroupNotClosed", "q0 (e1", "'(' is not closed at column 4"},
        ErrorCase{"GroupClosedTwice", "q0 (e1))", "unexpected ')' at column 8"},
        ErrorCase{"GroupWithoutEntry", "(q0)",
                  "a voice-2 group follows the voice-1 entry that launches it at column 1"},
        ErrorCase{"GroupInAGroup", "q0 (e1 (e2))", "voice-2 groups do not nest at column 8"},
        ErrorCase{"TupletInATuplet", "3:2{e0 3:2{e1 e2 e3} e4}", "tuplets do not nest at column 8"},
        ErrorCase{"EmptyTuplet", "3:2{}", "a tuplet holds at least one entry at column 1"},
        ErrorCase{"TupletNotFull", "3:2{e0 e1}",
                  "the tuplet's entries take 1024 EDU, not 3 x 512 at column 1"},
        ErrorCase{"TupletOfAGraceNote", "3:2{ge0 e1 e2 e3}",
                  "a tuplet starts with an entry that is not a grace note at column 1"},
        ErrorCase{"TupletCountZero", "0:2{e0}", "a tuplet's count is at least 1 at column 1"},
        ErrorCase{"TupletWithoutRatio", "3-2{e0}",
                  "expected ':' after the tuplet count, found '-' at column 2"},
        ErrorCase{"TupletWithoutBrace", "3:2 e0",
                  "expected '{' after the tuplet ratio, found ' ' at column 4"},
        ErrorCase{"TupletNotClosed", "3:2{e0 e1 e2", "'{' is not closed at column 4"},
        ErrorCase{"TooManyEntries", Repeat("x0 ", 32768), "more than 32767 entries at column 98302"},
        ErrorCase{"UnknownEntryMark", "q0 q1/hiden", "unknown mark '/hiden' at column 6"},
        ErrorCase{"EntryMarkWithoutWord", "q0/ q1", "unknown mark '/' at column 3"},
        ErrorCase{"EntryMarkTwice", "q0/hidden/stemup/hidden", "'/hidden' given twice at column 17"},
        ErrorCase{"SecondFlagMarkTwice", "q0/copy/copy", "'/copy' given twice at column 8"},
        ErrorCase{"OffsetTwice", "q0/pos0/pos0", "'/pos' given twice at column 8"},
        ErrorCase{"OffsetWithoutNumber", "q0/pos",
                  "expected a position offset, found the end of the line at column 7"},
        ErrorCase{"OffsetTooHigh", "q0/pos32768", "a position offset above 32767 at column 7"},
        ErrorCase{"OffsetTooLow", "q0/pos-32769", "a position offset below -32768 at column 8"},
        ErrorCase{"EntryNumberZero", "q0 q1/entry0", "entry numbers start at 1 at column 6"},
        ErrorCase{"EntryNumberTooHigh", "q0/entry4294967295", "an entry number above 4294967294 at column 9"},
        ErrorCase{"EntryNumberTwice", "q0/entry7/entry8", "'/entry' given twice at column 10"},
        ErrorCase{"NoteMarkTwice", "q0,2!?!", "'!' given twice at column 7"},
        ErrorCase{"NoteMarkBeforeTie", "q0!~", "unexpected '~' at column 4"},
        ErrorCase{"EntryMarkInsideChord", "q0/hidden,2", "unexpected ',' at column 10"},
        ErrorCase{"HiddenJoinedTwice", "__q0", "unknown duration '_' at column 2"},
        ErrorCase{"HiddenJoinedAfterGrace", "g_e0 h.1", "unknown duration '_' at column 2"},
        ErrorCase{"HiddenJoinedBeforeBeamMark", "q0 _[e1 e2", "unknown duration '[' at column 5"},
        ErrorCase{"HiddenJoinedAndHidden", "_q0/hidden", "'/hidden' given twice at column 4"},
        ErrorCase{"HiddenJoinedAndJoined", "_q0/joined", "'/joined' given twice at column 4"},
        ErrorCase{"CopyWithoutOffset", "q0@",
                  "expected a position offset, found the end of the line at column 4"},
        ErrorCase{"CopyWithoutDigits", "q0@-/entry3", "expected a position offset, found '/' at column 5"},
        ErrorCase{"CopyOffsetTooHigh", "q0@32768", "a position offset above 32767 at column 4"},
        ErrorCase{"CopyOffsetTooLow", "q0@-32769", "a position offset below -32768 at column 5"},
        // Numbers too long for any offset are refused with the offset's own bounds.
        ErrorCase{"CopyOffsetOfTwelveDigits", "q0@123456789012", "a position offset above 32767 at column 4"},
        ErrorCase{"CopyOffsetOfTwelveDigitsBelow", "q0@-123456789012",
                  "a position offset below -32768 at column 5"},
        ErrorCase{"OffsetOfTwelveDigits", "q0/pos999999999999", "a position offset above 32767 at column 7"},
        ErrorCase{"CopyTwice", "q0@1@2", "unexpected '@' at column 5"},
        ErrorCase{"CopyAndCopyMark", "q0@1/copy", "'/copy' given twice at column 5"},
        ErrorCase{"CopyAndOffset", "q0@1/pos2", "'/pos' given twice at column 5"},
        ErrorCase{"CopyAfterMarks", "q0/hidden@1", "unexpected '@' at column 10"},
        ErrorCase{"CopyInsideChord", "q0@1,2", "unexpected ',' at column 5"},
        ErrorCase{"CopyBeforeTheNotes", "q@1", "expected 'r' or a staff step, found '@' at column 2"}),
    CaseLabel);

// Staff 9 is refused with the document's own number in the message. Layer 4 is refused too, and
// FXSim_GetFrame returning -1 afterwards shows that the refusal created no frame.
TEST_F(MusicNotationTest, ANonexistentPlaceIsRefusedByName) {
    EXPECT_EQ(FXSim_SetMusic(document, 9, 1, 0, "w0"), 0);
    EXPECT_EQ(std::string(FXSim_LastError()), "document " + std::to_string(document) +
                                                  " has no place for a frame at staff 9 measure 1 layer 0");
    EXPECT_EQ(FXSim_SetMusic(document, 1, 1, 4, "w0"), 0);
    EXPECT_EQ(FXSim_GetFrame(document, 1, 1, 4, nullptr, 0), -1);
}

// Lines of random bytes drawn mostly from the notation's own characters: each is read or refused with a
// column inside it or just past its end, never anything else.
TEST_F(MusicNotationTest, AnyBytesAreReadOrRefusedWithAColumn) {
    // Subtracting one from sizeof keeps the terminating NUL out of the draws. Random bytes run
    // from 1 to 255, so no line has an embedded NUL that would cut c_str short. The fixed seed
    // makes every run try the same 3000 lines, each 0 to 39 characters long. Lines that are
    // accepted are skipped. For a refusal, the text after the last " at column " (11 characters)
    // must be a column between 1 and one past the line's end.
    static constexpr char kAlphabet[] = "whqestxg.r0123456789-,#b~()[]={}: :!?*^/pos/entry/hidden/copy_@";
    std::mt19937 random(20240613);
    for (int trial = 0; trial < 3000; ++trial) {
        std::string line(random() % 40, ' ');
        for (char& c : line) {
            c = random() % 8 == 0 ? static_cast<char>(1 + random() % 255)
                                  : kAlphabet[random() % (sizeof kAlphabet - 1)];
        }
        if (FXSim_SetMusic(document, 1, 2, 0, line.c_str()) != 0) {
            continue;
        }
        const std::string error = FXSim_LastError();
        const auto at = error.rfind(" at column ");
        ASSERT_NE(at, std::string::npos) << error;
        const std::size_t column = std::stoul(error.substr(at + 11));
        EXPECT_GE(column, 1u) << line;
        EXPECT_LE(column, line.size() + 1) << line;
    }
}

}  // namespace
