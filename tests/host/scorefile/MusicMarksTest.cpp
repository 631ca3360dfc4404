// The marks of the music notation for the flags and fields a line's shape does not give: each reads as
// its bit, a frame that has it is written back as the same line, and the file opens as the same document.
// Entries the notation cannot say are written in full, and a record that differs takes one line.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXRecords.h"
#include "FrameTestHelpers.h"
#include "RecordIds.h"
#include "RecordTestHelpers.h"
#include "ScoreFileHelpers.h"
#include "ScoreRoundTrip.h"

namespace {

using case_names::PrintTo;

// Saves the document to "saved.json" in the folder and returns the file's text; a failed save is
// reported but still yields whatever the file then holds, and each call overwrites the same file.
std::string SavedText(utwobyte document, const TempFolder& folder) {
    const std::string path = folder.File("saved.json");
    EXPECT_NE(FXSim_SaveScore(document, path.c_str()), 0) << FXSim_LastError();
    return ReadText(path);
}

// One mark under test. The flag fields are masks: a zero mask asks nothing of flags or note flags.
// secondFlags and posOffset are compared exactly, so leaving them at zero means the entry must
// have none.
struct MarkCase {
    const char* label;
    const char* line;   // of staff 1, measure 1 (4/4), as the writer writes it
    std::size_t entry;  // the entry that carries the marks
    FLAG_32 flags = 0;  // bits among its flags
    utwobyte secondFlags = 0;
    std::size_t note = 0;
    FLAG_32 noteFlags = 0;  // bits among the note's flags
    twobyte posOffset = 0;
    ufourbyte entryNumber = 0;  // 0: the one the line gives without a mark
};

// Each case gets its own temporary folder from the fixture, so the files it writes never meet
// another case's.
class MusicMarkTest : public EngineTestWithParam<MarkCase> {
protected:
    TempFolder folder;
};

// Writes a score of one staff and one measure whose layer 0 is the case's line, opens it, and
// checks the marked entry's bits. It then saves the score, expects the same line back without a
// full-form frame, and checks the round trip.
TEST_P(MusicMarkTest, AMarkReadsAsItsBitsAndIsWrittenBack) {
    const MarkCase& mark = GetParam();
    const std::string path = folder.File("marks.json");
    WriteText(path, std::string(R"({"format": "fxscore", "version": 2, "name": "marks",
        "base": {"staves": 1, "measures": 1}, "music": [{"staff": 1, "layer": 0, "measures": {"1": ")") +
                        mark.line + R"("}}]})");
    const utwobyte document = FXSim_OpenScore(path.c_str());
    ASSERT_NE(document, 0) << FXSim_LastError();
    const auto entries = SavedEntries(document, 1, 1, 0);
    // Guards the indexing below: a line that parses to fewer entries than the case's entry index
    // fails here rather than reading past the vector.
    ASSERT_GT(entries.size(), mark.entry);
    const EXENTRY& entry = entries[mark.entry];
    // Masked, so bits the line's shape sets on its own, such as the note bit, do not fail the
    // check.
    EXPECT_EQ(entry.flags & mark.flags, mark.flags);
    EXPECT_EQ(Unpacked(entry.secondFlags), mark.secondFlags);
    EXPECT_EQ(entry.notes[mark.note].flags & mark.noteFlags, mark.noteFlags);
    EXPECT_EQ(Unpacked(entry.posOffset), mark.posOffset);
    if (mark.entryNumber != 0) {
        EXPECT_EQ(Unpacked(entry.entryNumber), mark.entryNumber);
        // Entries after the numbered one go on in turn. For "h0 q1/entry50 q2", entry 1 is 50 and
        // three entries make the last one 50 + 3 - 1 - 1 = 51.
        EXPECT_EQ(Unpacked(entries.back().entryNumber), mark.entryNumber + entries.size() - 1 - mark.entry);
    }
    const std::string text = SavedText(document, folder);
    // The closing quote must follow at once, so nothing may be appended to the line on writing.
    EXPECT_NE(text.find(std::string(R"("1": ")") + mark.line + "\""), std::string::npos) << text;
    // No "frames" member means the notation alone held the whole frame.
    EXPECT_EQ(text.find("\"frames\""), std::string::npos) << text;
    ExpectScoreRoundTrips(document);
}

// The note index follows the chord: in "w0,2?" the mark comes after the second pitch, so note 1
// carries it. In "w0 (h1 h2/entry9)" entry 2 is h2, the second entry of voice two.
INSTANTIATE_TEST_SUITE_P(
    Marks, MusicMarkTest,
    ::testing::Values(
        MarkCase{"Floating", "wr/floating", 0, FX_ENTRY_REST_WITHOUT_NOTE},
        MarkCase{"NoteDetails", "w0/notedetails", 0, FX_ENTRY_NOTE_DETAILS},
        MarkCase{"Articulations", "w0/articulations", 0, FX_ENTRY_ARTICULATIONS},
        MarkCase{"Lyrics", "w0/lyrics", 0, FX_ENTRY_LYRICS},
        MarkCase{"Hidden", "q0 h.1/hidden", 1, FX_ENTRY_HIDDEN},
        MarkCase{"BeamExtension", "e0/beamextension [e1 h.2", 0,
                 FX_ENTRY_BEAM_EXTENSION | FX_ENTRY_BEAM_START},
        MarkCase{"TieOrDotAlterations", "h0~/tiedot h0", 0, FX_ENTRY_SPECIAL_ALTS, 0, 0, FX_NOTE_TIE_START},
        MarkCase{"BeamBreaks", "e0 e1/beambreaks h.2", 1, FX_ENTRY_BEAM_BREAKS},
        MarkCase{"FrozenStemUp", "w0/frozenstem/stemup", 0, FX_ENTRY_STEM_FROZEN | FX_ENTRY_STEM_UP},
        MarkCase{"FrozenStemDown", "w0/frozenstem", 0, FX_ENTRY_STEM_FROZEN},
        MarkCase{"StemDetails", "w0/stemdetails", 0, FX_ENTRY_STEM_DETAILS},
        MarkCase{"CrossStaff", "w0^/crossstaff", 0, FX_ENTRY_CROSS_STAFF, 0, 0, FX_NOTE_CROSS_STAFF},
        MarkCase{"StemUp", "w0/stemup", 0, FX_ENTRY_STEM_UP},
        MarkCase{"Expressions", "w0/expressions", 0, 0, FX_ENTRY2_EXPRESSIONS},
        MarkCase{"SmartShapes", "w0/smartshapes", 0, 0, FX_ENTRY2_SMART_SHAPES},
        MarkCase{"Companion", "w0/companion", 0, 0, FX_ENTRY2_JOIN_COMPANION},
        MarkCase{"FlatBeam", "e0/flatbeam e1 h.2", 0, 0, FX_ENTRY2_FLAT_BEAM},
        MarkCase{"Joined", "e0/joined e1 h.2", 0, 0, FX_ENTRY2_BEAM_JOINED},
        MarkCase{"Copy", "h.0 e1@0 e2@0", 1, 0, FX_ENTRY2_JOIN_COPY},
        MarkCase{"CopyAtAnOffset", "h.0 e1@135/entry40 e2@-40", 1, 0, FX_ENTRY2_JOIN_COPY, 0, 0, 135, 40},
        MarkCase{"HiddenUnderAJoinedBeam", "_e0 e1 h.2", 0, FX_ENTRY_HIDDEN, FX_ENTRY2_BEAM_JOINED},
        MarkCase{"HiddenUnderAJoinedBeamWithBeamMark", "q0 =_e1 e2 h3", 1, FX_ENTRY_HIDDEN,
                 FX_ENTRY2_BEAM_JOINED},
        MarkCase{"AccidentalShown", "w0#!", 0, 0, 0, 0, FX_NOTE_ACCIDENTAL_SHOWN},
        MarkCase{"AccidentalParenthesized", "w0,2?", 0, 0, 0, 1, FX_NOTE_ACCIDENTAL_PARENTHESIZED},
        MarkCase{"AccidentalFrozen", "w0*", 0, 0, 0, 0, FX_NOTE_ACCIDENTAL_FROZEN},
        MarkCase{"AccidentalForcedAtATie", "w-3b~!?*", 0, 0, 0, 0,
                 FX_NOTE_TIE_START | FX_NOTE_ACCIDENTAL_SHOWN | FX_NOTE_ACCIDENTAL_PARENTHESIZED |
                     FX_NOTE_ACCIDENTAL_FROZEN},
        MarkCase{"OffsetRight", "w0/pos135", 0, 0, 0, 0, 0, 135},
        MarkCase{"OffsetLeft", "h0 h1/pos-40", 1, 0, 0, 0, 0, -40},
        MarkCase{"OffsetLeast", "w0/pos-32768", 0, 0, 0, 0, 0, -32768},
        MarkCase{"OffsetMost", "w0/pos32767", 0, 0, 0, 0, 0, 32767},
        MarkCase{"EntryNumber", "h0 q1/entry50 q2", 1, 0, 0, 0, 0, 0, 50},
        MarkCase{"EntryNumberMost", "h0 h1/entry4294967294", 1, 0, 0, 0, 0, 0, 4294967294u},
        MarkCase{"VoiceTwoEntryNumber", "w0 (h1 h2/entry9)", 2, FX_ENTRY_VOICE2, 0, 0, 0, 0, 9},
        // A copy made after a measure's end as a plug-in joining beams over a barline makes it.
        MarkCase{"JoinedCopy", "q4 q3 e2 e1 _e3*@135/entry40/stemup e4/entry41", 4,
                 FX_ENTRY_HIDDEN | FX_ENTRY_STEM_UP, FX_ENTRY2_BEAM_JOINED | FX_ENTRY2_JOIN_COPY, 0,
                 FX_NOTE_ACCIDENTAL_FROZEN, 135, 40},
        // A note split at a system break: the note under a tuplet in the time of none, and its companion.
        MarkCase{"SplitNote",
                 "h.0 1:0{e1/beamextension/stemdetails/joined} e1/notedetails/stemdetails/companion/pos60", 2,
                 FX_ENTRY_NOTE_DETAILS | FX_ENTRY_STEM_DETAILS, FX_ENTRY2_JOIN_COMPANION, 0, 0, 60}),
    CaseLabel);

// An entry list the notation has no line for, set as a frame directly. The tuplet text, when
// given, becomes the first entry's tuplet record.
struct FullFormCase {
    const char* label;
    std::vector<EXENTRY> entries;
    const char* tuplet = nullptr;  // the first entry's tuplet record, "count duration refCount refDuration"
};

// Sets only note 0's flags, on a copy of the entry.
EXENTRY WithNoteFlags(EXENTRY entry, FLAG_32 flags) {
    entry.notes[0].flags = flags;
    return entry;
}

EXENTRY WithSecondFlags(EXENTRY entry, utwobyte flags) {
    entry.secondFlags = flags;
    return entry;
}

class FullFormTest : public EngineTestWithParam<FullFormCase> {
protected:
    TempFolder folder;
};

// Builds the frame from raw entries, so no line parser is involved, then expects the writer to
// fall back to the full form: "frames" is present and "music" is absent.
TEST_P(FullFormTest, EntriesALineCannotSayAreWrittenInFull) {
    const FullFormCase& full = GetParam();
    const utwobyte document = FXSim_NewDocument("full", 1, 1);
    ASSERT_TRUE(SetFrame(document, 1, 1, 0, full.entries));
    if (full.tuplet) {
        EDTTuplet2005 tuplet{};
        // All four numbers must parse, or the case stops before any record is saved.
        ASSERT_EQ(std::sscanf(full.tuplet, "%hd %hd %hd %hd", &tuplet.count, &tuplet.duration,
                              &tuplet.refCount, &tuplet.refDuration),
                  4);
        // The record is keyed by the number SetFrame gave the first entry, read back from the
        // saved frame.
        ASSERT_TRUE(Save(EDTTuplet2005_TAG, EntryId(SavedEntries(document, 1, 1, 0)[0].entryNumber, 0),
                         BytesOf(tuplet)));
        ASSERT_NE(FXSim_UpdateLayout(document), 0);
    }
    const std::string text = SavedText(document, folder);
    EXPECT_NE(text.find("\"frames\""), std::string::npos) << text;
    EXPECT_EQ(text.find("\"music\""), std::string::npos) << text;
    ExpectScoreRoundTrips(document);
}

// The flags of an entry that begins a tuplet.
constexpr FLAG_32 kTuplet = FX_ENTRY_NOTE | FX_ENTRY_TUPLET_START;

// With "3 512 2 512" a triplet spans 3 * 512 = 1536. Entries of 512 + 512 + 1024 = 2048 overfill
// it, and 512 + 512 = 1024 leave it short. A refCount of -1 gives the tuplet negative time.
INSTANTIATE_TEST_SUITE_P(
    FullForm, FullFormTest,
    ::testing::Values(
        FullFormCase{"TieEndWithoutATie",
                     {WithNoteFlags(MakeEntry(4096, FX_ENTRY_NOTE, 0, {0}), FX_NOTE_TIE_END)}},
        FullFormCase{"TieWithoutItsEnd",
                     {WithNoteFlags(MakeEntry(2048, FX_ENTRY_NOTE, 0, {0}), FX_NOTE_TIE_START),
                      MakeEntry(2048, FX_ENTRY_NOTE, 0, {0})}},
        FullFormCase{"FlagWithoutAMark", {MakeEntry(4096, FX_ENTRY_NOTE | 0x2, 0, {0})}},
        FullFormCase{"NoteFlagWithoutAMark", {WithNoteFlags(MakeEntry(4096, FX_ENTRY_NOTE, 0, {0}), 0x4)}},
        FullFormCase{"SecondFlagWithoutAMark",
                     {WithSecondFlags(MakeEntry(4096, FX_ENTRY_NOTE, 0, {0}), 0x0080)}},
        FullFormCase{"LowestStep", {MakeEntry(4096, FX_ENTRY_NOTE, 0, {-32768})}},
        FullFormCase{"TupletOverfilled",
                     {MakeEntry(512, kTuplet, 0, {0}), MakeEntry(512, FX_ENTRY_NOTE, 0, {1}),
                      MakeEntry(1024, FX_ENTRY_NOTE, 0, {2})},
                     "3 512 2 512"},
        FullFormCase{"TupletNotFilled",
                     {MakeEntry(512, kTuplet, 0, {0}), MakeEntry(512, FX_ENTRY_NOTE, 0, {1})},
                     "3 512 2 512"},
        FullFormCase{"TupletOfNegativeTime", {MakeEntry(512, kTuplet, 0, {0})}, "1 512 -1 512"}),
    CaseLabel);

class RecordLineTest : public EngineTest {
protected:
    TempFolder folder;
};

// A tuplet record changed from what the music makes is written as its own record line. That line
// must stay whole however long it gets.
TEST_F(RecordLineTest, ARecordThatDiffersTakesOneLineHoweverLong) {
    const utwobyte document = FXSim_NewDocument("records", 1, 1);
    ASSERT_NE(FXSim_SetMusic(document, 1, 1, 0, "3:2{e0 e1 e2} h.3"), 0) << FXSim_LastError();
    // Entry 1 is the first entry of the triplet that the line above just made in this new
    // document.
    const EDataID id = EntryId(1, 0);
    Bytes bytes = Load(EDTTuplet2005_TAG, id);
    // The stored record must have exactly the struct's size, or the memcpy below would copy a
    // short or misread buffer.
    ASSERT_EQ(bytes.size(), sizeof(EDTTuplet2005));
    EDTTuplet2005 tuplet;
    std::memcpy(&tuplet, bytes.data(), sizeof tuplet);
    tuplet.flags = 0x0801;
    // Distinct values per index make the order checkable: index 0 gives hook -14 and offset 72,
    // index 3 gives hook -17 and offset 75.
    for (twobyte index = 0; index < 4; ++index) {
        tuplet.hooks[index] = static_cast<twobyte>(-14 - index);
        tuplet.offsets[index] = static_cast<twobyte>(72 + index);
    }
    ASSERT_TRUE(Save(EDTTuplet2005_TAG, id, BytesOf(tuplet)));
    const std::string text = SavedText(document, folder);
    const std::size_t start = text.find(R"({"tag": "E\\x03TP")");
    ASSERT_NE(start, std::string::npos) << text;
    // The line runs up to the next newline. If there is none, the npos difference makes substr
    // take the rest of the text.
    const std::string line = text.substr(start, text.find('\n', start) - start);
    // Over 110 characters while ending in '}' shows that a long record was not wrapped onto
    // several lines.
    EXPECT_GT(line.size(), 110u);
    EXPECT_NE(line.find(R"("hooks": [-14, -15, -16, -17])"), std::string::npos) << text;
    EXPECT_EQ(line.back(), '}') << text;
    ExpectScoreRoundTrips(document);
}

}  // namespace
