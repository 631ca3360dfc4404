// Version-2 score files: what the writer writes, files written by hand, version-1 files, and the two
// promises on scores of many shapes: a saved document opens as itself, and an opened file saves as itself.
#include <cstdint>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXRecords.h"
#include "FrameTestHelpers.h"
#include "RecordTestHelpers.h"
#include "ScoreFileHelpers.h"
#include "ScoreRoundTrip.h"

#ifndef FX_TEST_DATA_DIR
#error "FX_TEST_DATA_DIR names the folder of the test scores"
#endif

namespace {

using case_names::PrintTo;

template <class Record>
Record LoadAs(EXTAG tag, EDataID id) {
    Record record{};
    const Bytes bytes = Load(tag, id);
    std::memcpy(&record, bytes.data(), std::min(bytes.size(), sizeof record));
    return record;
}

void SetMusic(utwobyte document, twobyte staff, twobyte measure, twobyte layer, const char* line) {
    EXPECT_NE(FXSim_SetMusic(document, staff, measure, layer, line), 0) << FXSim_LastError();
}

// Full 4/4 measures of many kinds: chords, rests, ties (some over the bar line), grace notes, voice 2,
// tuplets of both voices, beam marks; and an empty frame.
constexpr const char* kMeasureLines[] = {
    "q4 e0 e1 e2 e3 h4",
    "w0",
    "h0~ h0",
    "3:2{e0 e1 e2} q3 h4",
    "h.-5 (q-12 q-10 q-9) q0",
    "e0 [e1 =e2 e3 h4",
    "q0,2b,4# qr h7~",
    "ge1 w2",
    "s0 s1 s2 s3 q4 h5",
    "w0 (3:2{h1 h2 h3})",
    "",
    "5:4{s0 s1 s2 s3 s4} h.5",
};

// A score of staves x measures with one or two layers in every staff and measure, set measure by measure
// or staff by staff (which numbers frames and entries in another order than files read them).
utwobyte Generated(twobyte staves, twobyte measures, bool measureByMeasure, unsigned seed) {
    std::mt19937 random(seed);
    const utwobyte document = FXSim_NewDocument("generated", staves, measures);
    const int outer = measureByMeasure ? measures : staves;
    const int inner = measureByMeasure ? staves : measures;
    for (int first = 1; first <= outer; ++first) {
        for (int second = 1; second <= inner; ++second) {
            const auto staff = static_cast<twobyte>(measureByMeasure ? second : first);
            const auto measure = static_cast<twobyte>(measureByMeasure ? first : second);
            SetMusic(document, staff, measure, 0, kMeasureLines[random() % std::size(kMeasureLines)]);
            if (random() % 3 == 0) {
                SetMusic(document, staff, measure, 1, kMeasureLines[random() % std::size(kMeasureLines)]);
            }
        }
    }
    return document;
}

utwobyte WithTuplets() {
    const utwobyte document = FXSim_NewDocument("tuplets", 1, 3);
    SetMusic(document, 1, 1, 0, "3:2{e0 e1 e2} 3:2{q3 q4 q5} e6 e7");
    SetMusic(document, 1, 2, 0, "w0 (3:2{h1 h2 h3})");
    // A tuplet whose record is not what a line makes: 5 in the time of 4, in another unit.
    EXENTRY first = MakeEntry(256, FX_ENTRY_NOTE | FX_ENTRY_TUPLET_START, 0, {1});
    EXPECT_TRUE(SetFrame(
        document, 1, 3, 0,
        {first, MakeEntry(256, FX_ENTRY_NOTE, 0, {2}), MakeEntry(256, FX_ENTRY_NOTE, 0, {3}),
         MakeEntry(256, FX_ENTRY_NOTE, 0, {4}), MakeEntry(256, FX_ENTRY_NOTE, 0, {5}), MakeEntry(3072, 0)}));
    EDTTuplet2005 tuplet{};
    tuplet.count = 5;
    tuplet.duration = 256;
    tuplet.refCount = 1;
    tuplet.refDuration = 1024;
    EXPECT_TRUE(
        Save(EDTTuplet2005_TAG, EntryId(SavedEntries(document, 1, 3, 0)[0].entryNumber, 0), BytesOf(tuplet)));
    EXPECT_NE(FXSim_UpdateLayout(document), 0);
    return document;
}

// A tuplet of one half note in the time of none: the half takes no time and the next one starts with it.
utwobyte WithZeroTimeTuplet() {
    const utwobyte document = FXSim_NewDocument("zero-time tuplet", 1, 1);
    EXPECT_TRUE(SetFrame(document, 1, 1, 0,
                         {MakeEntry(2048, FX_ENTRY_NOTE | FX_ENTRY_TUPLET_START, 0, {1}),
                          MakeEntry(2048, FX_ENTRY_NOTE, 0, {1}), MakeEntry(2048, FX_ENTRY_NOTE, 0, {2})}));
    EDTTuplet2005 tuplet{};
    tuplet.count = 1;
    tuplet.duration = 2048;
    tuplet.refCount = 0;
    tuplet.refDuration = 2048;
    EXPECT_TRUE(
        Save(EDTTuplet2005_TAG, EntryId(SavedEntries(document, 1, 1, 0)[0].entryNumber, 0), BytesOf(tuplet)));
    {
        LoadedFrame frame(0, 1, 1, 0);
        EXPECT_NE(FX_SaveTGF(frame.get(), kFrameVersion), 0);
    }
    std::vector<TimeEdu32> elapsed;
    std::vector<TimeEdu32> actual;
    for (const EXENTRY& entry : SavedEntries(document, 1, 1, 0)) {
        elapsed.push_back(Unpacked(entry.elapsed));
        actual.push_back(Unpacked(entry.actualDuration));
    }
    EXPECT_EQ(elapsed, (std::vector<TimeEdu32>{0, 0, 2048}));
    EXPECT_EQ(actual, (std::vector<TimeEdu32>{0, 2048, 2048}));
    return document;
}

// Entries a line cannot carry, each in a frame of its own.
utwobyte WithOddEntries() {
    const utwobyte document = FXSim_NewDocument("odd", 2, 4);
    EXENTRY hidden = MakeEntry(
        4096, FX_ENTRY_NOTE | FX_ENTRY_HIDDEN | FX_ENTRY_STEM_FROZEN | FX_ENTRY_STEM_UP | 0x2, 0, {-4});
    hidden.notes[0].flags = FX_NOTE_CROSS_STAFF;
    EXENTRY moved = MakeEntry(2048, FX_ENTRY_NOTE, 0, {1, 3});
    moved.posOffset = 12;
    moved.secondFlags = FX_ENTRY2_BIT7;
    moved.notes[0].noteID = 2;
    moved.notes[1].noteID = 1;
    EXENTRY leftover = MakeEntry(2048, 0);
    leftover.notes[3].harmLevel = 5;
    EXPECT_TRUE(SetFrame(document, 1, 1, 0, {hidden}));
    EXPECT_TRUE(SetFrame(document, 1, 2, 0, {moved, leftover}));
    EXPECT_TRUE(SetFrame(
        document, 1, 3, 0,
        {MakeEntry(1000, FX_ENTRY_NOTE, 0, {0}), MakeEntry(0, 0), MakeEntry(-512, FX_ENTRY_NOTE, 0, {2})}));
    // Voice 2 without an entry that launches it, and entries numbered out of order (which a line marks).
    EXPECT_TRUE(SetFrame(
        document, 2, 1, 0,
        {MakeEntry(4096, FX_ENTRY_NOTE | FX_ENTRY_VOICE2, 0, {0}), MakeEntry(4096, FX_ENTRY_NOTE, 0, {0})}));
    EXPECT_TRUE(
        SetFrame(document, 2, 2, 0, {MakeEntry(2048, FX_ENTRY_NOTE, 900, {0}), MakeEntry(2048, 0, 40)}));
    SetMusic(document, 2, 3, 0, "w0");
    return document;
}

// The duration of the one entry of each measure's frame, and its line; nullptr where no letter and dots give
// the duration and the frame is written in full.
struct WrittenDuration {
    twobyte duration;
    const char* music;
};
constexpr WrittenDuration kWrittenDurations[] = {{64, "x0"},
                                                 {96, "x.0"},
                                                 {127, "x......0"},
                                                 {1792, "q..0"},
                                                 {4096, "w0"},
                                                 {6144, "w.0"},
                                                 {4095, "h...........0"},
                                                 {8191, "w............0"},
                                                 {63, nullptr},
                                                 {8192, nullptr},
                                                 {2560, nullptr},
                                                 {1000, nullptr},
                                                 {3000, nullptr},
                                                 {12288, nullptr},
                                                 {1, nullptr}};

utwobyte WithDurations() {
    const utwobyte document =
        FXSim_NewDocument("durations", 1, static_cast<twobyte>(std::size(kWrittenDurations)));
    twobyte measure = 1;
    for (const WrittenDuration& entry : kWrittenDurations) {
        EXPECT_TRUE(SetFrame(document, 1, measure++, 0, {MakeEntry(entry.duration, FX_ENTRY_NOTE, 0, {0})}));
    }
    return document;
}

// Records changed, added and deleted through the host's record calls, and measure facts.
utwobyte WithEditedRecords() {
    const utwobyte document = FXSim_NewDocument("edited", 3, 8);
    auto spec = LoadAs<EDTMeasureSpec2005>(EDTMeasureSpec2005_TAG, OtherId(2, 0));
    spec.flags1 = 0x0800;
    spec.beats = 3;
    EXPECT_TRUE(Save(EDTMeasureSpec2005_TAG, OtherId(2, 0), BytesOf(spec)));
    auto staff = LoadAs<EDTStaffSpec2012>(EDTStaffSpec2012_TAG, OtherId(3, 0));
    staff.firstClef = 2;
    staff.transposition = 7;
    EXPECT_TRUE(Save(EDTStaffSpec2012_TAG, OtherId(3, 0), BytesOf(staff)));
    EXPECT_TRUE(Save(EDTStaffSpec2012_TAG, OtherId(2, 0), Bytes(10, 0x01)));  // shorter than its struct
    EXPECT_TRUE(Save('zzTT', OtherId(5, 0), {}));
    EXPECT_TRUE(Save(0x7A7A01FF, OtherId(4, 2), {0xDE, 0xAD}));
    EXPECT_TRUE(Save('txbl', OtherId(40, 0), TextBytes(std::u16string(1, char16_t{0xD800}))));
    EXPECT_TRUE(Save(EDTArticulation_TAG, EntryId(70000, 1), Bytes(10, 0xAB)));
    EDataID preference = PrefsId(3);
    EXPECT_NE(FX_DeleteEData(EDTLayerPrefs_TAG, &preference, kVersion), 0);
    EXPECT_NE(FXSim_RemoveFrameHolder(document, 2, 5), 0);
    EXPECT_NE(FXSim_SetKeySig(document, 2, 0x01FD), 0);
    EXPECT_NE(FXSim_SetKeySig(document, 6, 3), 0);
    EXPECT_NE(FXSim_SetKeySig(document, 11, 3), 0);
    EXPECT_NE(FXSim_SetKeySig(document, 12, 3), 0);
    EXPECT_NE(FXSim_SetStaffTimeSig(document, 1, 4, 6, 512), 0);
    SetMusic(document, 1, 4, 0, "e0 e1 e2 e3 e4 e5");
    EXPECT_NE(FXSim_SetPageView(document, 0), 0);
    const EREGION selection{{0, 2, 1, 512}, {0, 1, 3, 0x7FFFFFFF}};
    EXPECT_NE(FXSim_SetSelection(document, &selection), 0);
    return document;
}

// Records of one tag with the same change, of every id form: tie alterations at many entries (more than a
// line lists) and one at an instance other than 0, detail records, raw texts, staff specs changed alike and
// preferences deleted; a tie alteration of its own; staff list rows given the same bytes over different
// ones, and the same change over different ones.
utwobyte WithSharedRecords() {
    const utwobyte document = FXSim_NewDocument("shared", 3, 2);
    EDTTieMods tie{};
    tie.noteID = 1;
    tie.localBits = 341;
    tie.direction = 0x801;
    for (ufourbyte entry = 1; entry <= 230; ++entry) {
        EXPECT_TRUE(Save('E\003Ts', EntryId(entry * 3, 0), BytesOf(tie)));
    }
    EXPECT_TRUE(Save('E\003Ts', EntryId(7, 2), BytesOf(tie)));
    tie.localBits = 340;
    EXPECT_TRUE(Save('E\003Ts', EntryId(8, 0), BytesOf(tie)));
    EXPECT_TRUE(Save('D\025HI', DetailId(1, 2, 0), {1, 2}));
    EXPECT_TRUE(Save('D\025HI', DetailId(3, 4, 5), {1, 2}));
    EXPECT_TRUE(Save('txbl', OtherId(40, 0), TextBytes(u"same")));
    EXPECT_TRUE(Save('txbl', OtherId(41, 0), TextBytes(u"same")));
    for (const twobyte staffNumber : {1, 2}) {
        auto staff = LoadAs<EDTStaffSpec2012>(EDTStaffSpec2012_TAG, OtherId(staffNumber, 0));
        staff.transposition = 7;
        EXPECT_TRUE(Save(EDTStaffSpec2012_TAG, OtherId(staffNumber, 0), BytesOf(staff)));
    }
    // The same bytes over rows that differed: two changes.
    auto row = LoadAs<EDTInstrumentUsed>(EDTInstrumentUsed_TAG, OtherId(0, 0));
    row.word18 = 5;
    EXPECT_TRUE(Save(EDTInstrumentUsed_TAG, OtherId(0, 0), BytesOf(row)));
    EXPECT_TRUE(Save(EDTInstrumentUsed_TAG, OtherId(0, 1), BytesOf(row)));
    // The same change over rows that differ: one line, read over each row.
    auto third = LoadAs<EDTInstrumentUsed>(EDTInstrumentUsed_TAG, OtherId(0, 2));
    third.word18 = 5;
    EXPECT_TRUE(Save(EDTInstrumentUsed_TAG, OtherId(0, 2), BytesOf(third)));
    for (const CMPER number : {1, 2}) {
        EDataID preference = PrefsId(number);
        EXPECT_NE(FX_DeleteEData(EDTLayerPrefs_TAG, &preference, kVersion), 0);
    }
    return document;
}

// Staff names: the first made as a reader makes it, the second out of that order.
utwobyte WithStaffNames() {
    const utwobyte document = FXSim_NewDocument("names", 3, 1);
    const auto name = [](twobyte staffNumber, const std::u16string& text, CMPER textNumber,
                         CMPER blockNumber) {
        EXPECT_TRUE(Save('txbl', OtherId(textNumber, 0), TextBytes(text)));
        EDTTextBlock2004 block{};
        block.textNumber = static_cast<twobyte>(textNumber);
        block.textKind = 'bl';
        EXPECT_TRUE(Save(EDTTextBlock2004_TAG, OtherId(blockNumber, 0), BytesOf(block)));
        auto staff = LoadAs<EDTStaffSpec2012>(EDTStaffSpec2012_TAG, OtherId(staffNumber, 0));
        staff.fullNameText = static_cast<twobyte>(blockNumber);
        EXPECT_TRUE(Save(EDTStaffSpec2012_TAG, OtherId(staffNumber, 0), BytesOf(staff)));
    };
    name(1, u"Violin I", 1, 1);
    name(3, u"Cello", 3, 2);
    return document;
}

// The timing a frame holds is not the one its records give any more: its tuplet record changed after.
utwobyte WithStaleTiming() {
    const utwobyte document = FXSim_NewDocument("stale", 1, 1);
    SetMusic(document, 1, 1, 0, "3:2{e0 e1 e2} h.3");
    auto tuplet = LoadAs<EDTTuplet2005>(EDTTuplet2005_TAG, EntryId(1, 0));
    tuplet.refCount = 1;
    EXPECT_TRUE(Save(EDTTuplet2005_TAG, EntryId(1, 0), BytesOf(tuplet)));
    return document;
}

utwobyte WithFramesRemovedAndSetAgain() {
    const utwobyte document = FXSim_NewDocument("again", 2, 3);
    SetMusic(document, 1, 1, 0, "w0");
    SetMusic(document, 1, 2, 0, "w1");
    EXPECT_NE(FXSim_RemoveFrame(document, 1, 1, 0), 0);
    SetMusic(document, 1, 1, 0, "h0 h2");
    SetMusic(document, 2, 3, 1, "");
    EXPECT_NE(FXSim_AddMeasures(document, 2), 0);
    EXPECT_NE(FXSim_UpdateLayout(document), 0);
    return document;
}

// Settings that a new document depends on differ from the defaults files are read with.
utwobyte WithOtherSettings() {
    FXSim_SetMaxLayers(2);
    FXSimLayoutParams params;
    FXSim_GetLayoutParams(&params);
    params.measuresPerSystem = 2;
    EXPECT_NE(FXSim_SetLayoutParams(&params), 0);
    const utwobyte document = FXSim_NewDocument("settings", 2, 9);
    SetMusic(document, 2, 9, 1, "w0");
    return document;
}

// Measures of times the shorthand gives no measure (no beats, beats of no length) among measures of other
// times, and a staff's own time on a staff that only the records give.
utwobyte WithTimesOutsideTheShorthand() {
    const utwobyte document = FXSim_NewDocument("times", 2, 5);
    const auto setTime = [](twobyte measure, utwobyte beats, utwobyte beatLength) {
        auto spec = LoadAs<EDTMeasureSpec2005>(EDTMeasureSpec2005_TAG, OtherId(measure, 0));
        spec.beats = beats;
        spec.beatLength = beatLength;
        EXPECT_TRUE(Save(EDTMeasureSpec2005_TAG, OtherId(measure, 0), BytesOf(spec)));
    };
    setTime(2, 0, 1024);
    setTime(3, 3, 0);
    setTime(4, 3, 1024);
    setTime(5, 0, 0);
    const auto staff = LoadAs<EDTStaffSpec2012>(EDTStaffSpec2012_TAG, OtherId(2, 0));
    EXPECT_TRUE(Save(EDTStaffSpec2012_TAG, OtherId(7, 0), BytesOf(staff)));
    EXPECT_NE(FXSim_SetStaffTimeSig(document, 7, 4, 5, 512), 0);
    return document;
}

struct ShapeCase {
    const char* label;
    std::function<utwobyte()> build;
};

class ScoreShapesTest : public EngineTestWithParam<ShapeCase> {};

TEST_P(ScoreShapesTest, SavedScoreOpensAsItselfAndSavesAsItself) {
    ExpectScoreRoundTrips(GetParam().build());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ScoreShapesTest,
    ::testing::Values(ShapeCase{"NewDocument", [] { return FXSim_NewDocument("new", 3, 5); }},
                      ShapeCase{"NoStavesNoMeasures", [] { return FXSim_NewDocument("nothing", 0, 0); }},
                      ShapeCase{"StaffByStaff", [] { return Generated(4, 12, false, 1); }},
                      ShapeCase{"MeasureByMeasure", [] { return Generated(4, 12, true, 2); }},
                      ShapeCase{"OneLongStaff", [] { return Generated(1, 200, false, 3); }},
                      ShapeCase{"Tuplets", WithTuplets}, ShapeCase{"ZeroTimeTuplet", WithZeroTimeTuplet},
                      ShapeCase{"OddEntries", WithOddEntries}, ShapeCase{"EditedRecords", WithEditedRecords},
                      ShapeCase{"StaffNames", WithStaffNames}, ShapeCase{"StaleTiming", WithStaleTiming},
                      ShapeCase{"SharedRecords", WithSharedRecords},
                      ShapeCase{"FramesRemovedAndSetAgain", WithFramesRemovedAndSetAgain},
                      ShapeCase{"OtherSettings", WithOtherSettings},
                      ShapeCase{"TimesOutsideTheShorthand", WithTimesOutsideTheShorthand},
                      ShapeCase{"Durations", WithDurations}),
    CaseLabel);

// A file as the engine writes it: an object or array that fits on a line stays on one, whether it is the
// whole file, a voice's lines, a frame or a list of them; longer ones get a member or element per line.
struct WrittenCase {
    const char* label;
    const char* text;
};

class WrittenScoreTest : public EngineTestWithParam<WrittenCase> {
protected:
    TempFolder folder;
};

TEST_P(WrittenScoreTest, OpensAndSavesAsTheSameText) {
    const std::string path = folder.File("score.json");
    const std::string saved = folder.File("saved.json");
    WriteText(path, GetParam().text);
    const utwobyte document = FXSim_OpenScore(path.c_str());
    ASSERT_NE(document, 0) << FXSim_LastError();
    ASSERT_NE(FXSim_SaveScore(document, saved.c_str()), 0) << FXSim_LastError();
    EXPECT_EQ(ReadText(saved), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WrittenScoreTest,
    ::testing::Values(
        WrittenCase{"OnOneLine",
                    R"({"format": "fxscore", "version": 2, "name": "x", "base": {"staves": 0, "measures": 0}}
)"},
        WrittenCase{"LinesAndFramesOnOneLineEach", R"({
  "format": "fxscore",
  "version": 2,
  "name": "Mixed",
  "base": {"staves": 2, "measures": 3},
  "music": [
    {"staff": 1, "layer": 0, "measures": {"1": "q0 q1 q2 q3", "3": {"frame": 9, "music": "w0"}}},
    {"staff": 2, "layer": 0, "measures": {"1": "h0 h1", "2": "w-2", "3": "e0 e1 e2 e3 e4 e5 e6 e7"}}
  ],
  "frames": [
    {
      "staff": 1,
      "measure": 2,
      "layer": 0,
      "number": 5,
      "entries": [{"duration": 4096, "flags": ["note", "hidden"], "noteCount": 1, "notes": [{"noteID": 2}]}]
    }
  ]
}
)"},
        WrittenCase{"AMeasurePerLine", R"({
  "format": "fxscore",
  "version": 2,
  "name": "Long",
  "base": {"staves": 1, "measures": 6},
  "music": [
    {
      "staff": 1,
      "layer": 0,
      "measures": {
        "1": "q0 q1 q2 q3",
        "2": "e0 e1 e2 e3 e4 e5 e6 e7",
        "3": "w0",
        "4": "h0 h1",
        "5": "q0 q1 q2 q3",
        "6": "w1"
      }
    },
    {"staff": 1, "layer": 1, "measures": {"2": "w-4"}}
  ]
}
)"}),
    CaseLabel);

class ScoreFileFormatTest : public EngineTest {
protected:
    std::string Saved(utwobyte document) { return SavedScoreText(folder, document); }

    TempFolder folder;
};

TEST_F(ScoreFileFormatTest, ANewDocumentIsItsBase) {
    const auto file = nlohmann::ordered_json::parse(Saved(FXSim_NewDocument("new", 3, 5)));
    EXPECT_EQ(file, (nlohmann::ordered_json{{"format", "fxscore"},
                                            {"version", 2},
                                            {"name", "new"},
                                            {"base", {{"staves", 3}, {"measures", 5}}}}));
}

// A line's tuplet is timed by the tuplet record the document ends up with, which the file's records may
// change after the line gave it; the other lines keep the timing they give.
TEST_F(ScoreFileFormatTest, ALinesTupletIsTimedByTheRecordsTheFileGives) {
    const std::string path = folder.File("score.json");
    WriteText(path, R"({
  "format": "fxscore",
  "version": 2,
  "name": "Tuplet",
  "base": {"staves": 1, "measures": 2},
  "music": [{"staff": 1, "layer": 0, "measures": {"1": "3:2{e0 e1 e2} h3", "2": "q0 q1 h2"}}],
  "records": [{"tag": "E\\x03TP", "id": {"entryNumber": 1, "inci": 0}, "deleted": true}]
}
)");
    const utwobyte document = FXSim_OpenScore(path.c_str());
    ASSERT_NE(document, 0) << FXSim_LastError();
    const auto Elapsed = [&](twobyte measure) {
        std::vector<TimeEdu32> elapsed;
        for (const EXENTRY& entry : SavedEntries(document, 1, measure, 0)) {
            elapsed.push_back(TimeEdu32{entry.elapsed});
        }
        return elapsed;
    };
    // Without its record the tuplet takes its notated time.
    EXPECT_EQ(Elapsed(1), (std::vector<TimeEdu32>{0, 512, 1024, 1536}));
    EXPECT_EQ(Elapsed(2), (std::vector<TimeEdu32>{0, 1024, 2048}));
}

// What the file's records do to a line's tuplet "3:2{e0 e1 e2} h3" of entries 1 to 4: its timing stays
// the line's while entry 1's first tuplet record keeps the line's ratio, and is the records' otherwise.
struct LineTupletCase {
    const char* label;
    const char* records;
    std::vector<TimeEdu32> elapsed;
    std::vector<TimeEdu32> actual;
    // The elapsed positions of measure 2, "q0 3:2{q1 q2 q3}" of entries 5 to 8.
    std::vector<TimeEdu32> otherElapsed = {0, 1024, 1706, 2389};
};

class LineTupletTimingTest : public EngineTestWithParam<LineTupletCase> {
protected:
    TempFolder folder;
};

TEST_P(LineTupletTimingTest, TheTupletIsTimedByTheRecordItEndsWith) {
    const std::string path = folder.File("score.json");
    WriteText(path, std::string(R"({
  "format": "fxscore",
  "version": 2,
  "name": "Tuplet",
  "base": {"staves": 1, "measures": 2},
  "music": [{"staff": 1, "layer": 0, "measures": {"1": "3:2{e0 e1 e2} h3", "2": "q0 3:2{q1 q2 q3}"}}],
  "records": )") + GetParam().records +
                        "\n}\n");
    const utwobyte document = FXSim_OpenScore(path.c_str());
    ASSERT_NE(document, 0) << FXSim_LastError();
    std::vector<TimeEdu32> elapsed;
    std::vector<TimeEdu32> actual;
    for (const EXENTRY& entry : SavedEntries(document, 1, 1, 0)) {
        elapsed.push_back(TimeEdu32{entry.elapsed});
        actual.push_back(TimeEdu32{entry.actualDuration});
    }
    EXPECT_EQ(elapsed, GetParam().elapsed);
    EXPECT_EQ(actual, GetParam().actual);
    std::vector<TimeEdu32> other;
    for (const EXENTRY& entry : SavedEntries(document, 1, 2, 0)) {
        other.push_back(TimeEdu32{entry.elapsed});
    }
    EXPECT_EQ(other, GetParam().otherElapsed);
}

INSTANTIATE_TEST_SUITE_P(
    Records, LineTupletTimingTest,
    ::testing::Values(
        LineTupletCase{"None", "[]", {0, 341, 682, 1024}, {341, 341, 342, 2048}},
        LineTupletCase{"FlagsChanged",
                       R"([{"tag": "E\\x03TP", "struct": "EDTTuplet2005", "fields": {"flags": 1},
                            "id": {"entryNumber": 1, "inci": 0}}])",
                       {0, 341, 682, 1024},
                       {341, 341, 342, 2048}},
        LineTupletCase{"ASecondRecordAdded",
                       R"([{"tag": "E\\x03TP", "struct": "EDTTuplet2005",
                            "fields": {"count": 5, "duration": 512, "refCount": 1, "refDuration": 512},
                            "id": {"entryNumber": 1, "inci": 1}}])",
                       {0, 341, 682, 1024},
                       {341, 341, 342, 2048}},
        LineTupletCase{"RatioChanged",
                       R"([{"tag": "E\\x03TP", "struct": "EDTTuplet2005", "fields": {"refCount": 1},
                            "id": {"entryNumber": 1, "inci": 0}}])",
                       {0, 170, 341, 512},
                       {170, 171, 171, 2048}},
        LineTupletCase{"Deleted",
                       R"([{"tag": "E\\x03TP", "id": {"entryNumber": 1, "inci": 0}, "deleted": true}])",
                       {0, 512, 1024, 1536},
                       {512, 512, 512, 2048}},
        LineTupletCase{"AnotherLinesRecordChanged",
                       R"([{"tag": "E\\x03TP", "struct": "EDTTuplet2005", "fields": {"refCount": 1},
                            "id": {"entryNumber": 6, "inci": 0}}])",
                       {0, 341, 682, 1024},
                       {341, 341, 342, 2048},
                       {0, 1024, 1365, 1706}}),
    CaseLabel);

// A change listed for many records is read over each record's own bytes: records of five ratios, listed
// out of order and one ratio again after the others, each keep their ratio and take the change.
TEST_F(ScoreFileFormatTest, AChangeOfManyRecordsIsReadOverEachOnesBytes) {
    const std::string path = folder.File("score.json");
    WriteText(path, R"({
  "format": "fxscore",
  "version": 2,
  "name": "Tuplets",
  "base": {"staves": 1, "measures": 1},
  "music": [{"staff": 1, "layer": 0,
             "measures": {"1": "3:2{s0 s1 s2} 5:4{x0 x1 x2 x3 x4} 2:3{s0 s1} 3:2{x0 x1 x2} 4:3{e0 e1 e2 e3} 3:2{s0 s1 s2}"}}],
  "records": [{"tag": "E\\x03TP", "struct": "EDTTuplet2005", "fields": {"flags": 5},
               "ids": [1, 4, 18, 9, 11, 14]}]
}
)");
    ASSERT_NE(FXSim_OpenScore(path.c_str()), 0) << FXSim_LastError();
    struct Expected {
        ufourbyte entry;
        twobyte count;
        twobyte duration;
        twobyte refCount;
    };
    for (const Expected& expected :
         {Expected{1, 3, 256, 2}, Expected{4, 5, 64, 4}, Expected{9, 2, 256, 3}, Expected{11, 3, 64, 2},
          Expected{14, 4, 512, 3}, Expected{18, 3, 256, 2}}) {
        const auto tuplet = LoadAs<EDTTuplet2005>(EDTTuplet2005_TAG, EntryId(expected.entry, 0));
        EXPECT_EQ(tuplet.count, expected.count) << expected.entry;
        EXPECT_EQ(tuplet.duration, expected.duration) << expected.entry;
        EXPECT_EQ(tuplet.refCount, expected.refCount) << expected.entry;
        EXPECT_EQ(tuplet.refDuration, expected.duration) << expected.entry;
        EXPECT_EQ(tuplet.flags, 5) << expected.entry;
    }
}

TEST_F(ScoreFileFormatTest, FramesALineCannotCarryAreWrittenInFullWithNamedFlags) {
    const std::string text = Saved(WithOddEntries());
    EXPECT_NE(text.find(R"("measures": {"2": "h0/entry900 hr/entry40", "3": "w0/entry901"})"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("flags": ["note", "hidden", "frozen stem", "0x00000002", "stem up"])"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("notes": [{"harmLevel": -4, "noteID": 1, "flags": ["cross staff"]}])"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("\"elapsed\""), std::string::npos) << text;
}

TEST_F(ScoreFileFormatTest, AFrameIsALineWhereLetterAndDotsGiveItsDurations) {
    const std::string text = Saved(WithDurations());
    for (const WrittenDuration& entry : kWrittenDurations) {
        if (entry.music) {
            // After the beam mark where the default rule would start a beam the entry does not start.
            const std::string line = std::string(entry.music) + '"';
            EXPECT_TRUE(text.find('"' + line) != std::string::npos ||
                        text.find("\"=" + line) != std::string::npos)
                << entry.duration << text;
        } else {
            EXPECT_NE(text.find("\"duration\": " + std::to_string(entry.duration) + ","), std::string::npos)
                << entry.duration << text;
        }
    }
}

TEST_F(ScoreFileFormatTest, FlagsHaveTheNamesFilesGiveThem) {
    EXPECT_STREQ(FXSim_EntryFlagName(FX_ENTRY_BEAM_START), "beam start");
    EXPECT_STREQ(FXSim_EntryFlagName(FX_ENTRY_LAUNCHES_VOICE2), "launches voice 2");
    EXPECT_EQ(FXSim_EntryFlagName(0x2), nullptr);
    EXPECT_EQ(FXSim_EntryFlagName(FX_ENTRY_NOTE | FX_ENTRY_HIDDEN), nullptr);
}

TEST_F(ScoreFileFormatTest, LinesNameTheNumbersTheReaderWouldNotGive) {
    const utwobyte document = FXSim_NewDocument("numbers", 2, 1);
    SetMusic(document, 2, 1, 0, "w0");
    SetMusic(document, 1, 1, 0, "h0 h1");
    const std::string text = Saved(document);
    EXPECT_NE(text.find(R"("1": {"frame": 2, "music": "h0/entry2 h1"})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("1": {"frame": 1, "music": "w0/entry1"})"), std::string::npos) << text;
}

// Each staff's lines are listed layer by layer, whatever layer its first measures use, each layer's in the
// order of its measures.
TEST_F(ScoreFileFormatTest, AStaffsLinesAreListedByLayer) {
    const utwobyte document = FXSim_NewDocument("layers", 2, 3);
    SetMusic(document, 1, 1, 2, "w0");
    SetMusic(document, 1, 2, 0, "w1");
    SetMusic(document, 1, 3, 2, "w2");
    SetMusic(document, 1, 3, 1, "w3");
    SetMusic(document, 2, 1, 3, "w4");
    SetMusic(document, 2, 2, 1, "w5");
    SetMusic(document, 2, 3, 3, "w6");
    const auto file = nlohmann::ordered_json::parse(Saved(document));
    std::vector<std::string> lines;
    for (const auto& item : file.at("music")) {
        std::string line = std::to_string(item.at("staff").get<int>()) + "/" +
                           std::to_string(item.at("layer").get<int>()) + ":";
        for (const auto& measure : item.at("measures").items()) {
            line += " " + measure.key();
        }
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"1/0: 2", "1/1: 3", "1/2: 1 3", "2/1: 2", "2/3: 1 3"}));
}

TEST_F(ScoreFileFormatTest, RecordsOfATagChangedAlikeShareLines) {
    const std::string text = Saved(WithSharedRecords());
    std::string ties =
        R"({"tag": "E\\x03Ts", "struct": "EDTTieMods", "fields": {"noteID": 1, "localBits": 341, "direction": 2049}, "ids": [3, 6, [7, 2], 9, 12, )";
    EXPECT_NE(text.find(ties), std::string::npos) << text;
    EXPECT_NE(text.find(R"(, 294, 297]},)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("ids": [300, 303, )"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("ids": [600, 603, )"), std::string::npos) << text;
    EXPECT_NE(text.find(R"({"tag": "E\\x03Ts", "id": {"entryNumber": 8, "inci": 0}, "struct": "EDTTieMods")"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"({"tag": "D\\x15HI", "hex": "0102", "ids": [[1, 2], [3, 4, 5]]})"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"({"tag": "txbl", "text": "same", "ids": [40, 41]})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"({"tag": "pfLA", "deleted": true, "ids": [1, 2]})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("fields": {"transposition": 7}, "ids": [1, 2]})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("fields": {"word18": 5}, "ids": [0, [0, 2]]})"), std::string::npos) << text;
}

TEST_F(ScoreFileFormatTest, StaleTimingIsWrittenWhereItDiffers) {
    const std::string text = Saved(WithStaleTiming());
    EXPECT_NE(text.find("\"elapsed\": 341"), std::string::npos) << text;
    EXPECT_EQ(text.find("\"music\""), std::string::npos) << text;
}

TEST_F(ScoreFileFormatTest, StaffNamesAreShorthandsWhereTheReaderMakesTheSameRecords) {
    const std::string text = Saved(WithStaffNames());
    EXPECT_NE(text.find(R"("staves": [{"staff": 1, "name": "Violin I"}])"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("text": "Cello")"), std::string::npos) << text;
}

// The score of examples/README.md: its first JSON block.
std::string HandWrittenScore() {
    const std::string readme = ReadText(FX_EXAMPLES_DIR "/README.md");
    const auto start = readme.find("```json\n");
    const auto end = readme.find("```", start + 8);
    EXPECT_NE(end, std::string::npos);
    return end == std::string::npos ? std::string() : readme.substr(start + 8, end - start - 8);
}

TEST_F(ScoreFileFormatTest, AHandWrittenScoreOpens) {
    const std::string path = folder.File("waltz.json");
    WriteText(path, HandWrittenScore());
    const utwobyte document = FXSim_OpenScore(path.c_str());
    ASSERT_NE(document, 0) << FXSim_LastError();
    EXPECT_EQ(FX_GetMeasureDuration(1, 2, kVersion), 3072);
    EXPECT_EQ(FX_GetKeySig(1, 2, 0, 0), 0x00FF);
    const auto cello = LoadAs<EDTStaffSpec2012>(EDTStaffSpec2012_TAG, OtherId(2, 0));
    EXPECT_EQ(cello.firstClef, 1);
    const auto block = LoadAs<EDTTextBlock2004>(EDTTextBlock2004_TAG, OtherId(cello.fullNameText, 0));
    EXPECT_EQ(Load('txbl', OtherId(block.textNumber, 0)), TextBytes(u"Cello"));
    const auto flute = SavedEntries(document, 1, 1, 0);
    ASSERT_EQ(flute.size(), 6u);
    EXPECT_EQ(Unpacked(flute[3].flags), FX_ENTRY_NOTE | FX_ENTRY_TUPLET_START | FX_ENTRY_BEAM_START);
    EXPECT_EQ(Unpacked(flute[5].elapsed), 2730);
    EXPECT_EQ(Unpacked(SavedEntries(document, 1, 2, 0)[0].notes[0].flags), FX_NOTE_TIE_START);
    const auto cellos = SavedEntries(document, 2, 2, 0);
    ASSERT_EQ(cellos.size(), 4u);
    EXPECT_EQ(Unpacked(cellos[2].elapsed), 2048);
    EXPECT_EQ(Unpacked(cellos[3].elapsed), 1024);
}

// The version-1 file holds every record whole and opens as it did: the minuet of the examples on the staves
// new documents had when it was written, without lines or beaming and with every holder naming clef 0.
TEST_F(ScoreFileFormatTest, TheVersionOneMinuetIsTheMinuetOnTheStavesItWasWrittenWith) {
    const utwobyte version1 = FXSim_OpenScore(FX_TEST_DATA_DIR "/version1-piano-minuet.json");
    ASSERT_NE(version1, 0) << FXSim_LastError();
    const utwobyte version2 = FXSim_OpenScore(FX_EXAMPLES_DIR "/piano-minuet.json");
    ASSERT_NE(version2, 0) << FXSim_LastError();
    for (const CMPER staff : {1, 2}) {
        auto spec = LoadAs<EDTStaffSpec2012>(EDTStaffSpec2012_TAG, OtherId(staff, 0));
        spec.lineCount = 0;
        spec.middleLine = 0;
        spec.flags3 = 0;
        std::memset(spec.restPositions, 0, sizeof spec.restPositions);
        EXPECT_TRUE(Save(EDTStaffSpec2012_TAG, OtherId(staff, 0), BytesOf(spec)));
        for (CMPER measure = 1; measure <= 8; ++measure) {
            Bytes holder = Load(EDTGfhold2004_TAG, DetailId(staff, measure, 0));
            SetField<twobyte>(holder, 0, 0);
            EXPECT_TRUE(Save(EDTGfhold2004_TAG, DetailId(staff, measure, 0), holder));
        }
    }
    EXPECT_EQ(std::string(FXSim_DumpDocument(version1)), std::string(FXSim_DumpDocument(version2)));
}

TEST_F(ScoreFileFormatTest, TheWholeTextOpensAsTheDocument) {
    // With frames and records, and without frames (a new document): a list without elements is left out.
    const std::pair<utwobyte, bool> documents[] = {{WithEditedRecords(), true},
                                                   {FXSim_NewDocument("empty", 2, 2), false}};
    for (const auto& [document, hasFrames] : documents) {
        const std::string text = FXSim_WholeScoreText(document);
        EXPECT_EQ(text.find("\"base\""), std::string::npos);
        EXPECT_EQ(text.find("\"music\""), std::string::npos);
        const auto parsed = nlohmann::json::parse(text);
        EXPECT_EQ(parsed.contains("frames"), hasFrames);
        EXPECT_FALSE(parsed["records"].empty());
        const std::string path = folder.File("whole.json");
        WriteText(path, text);
        const utwobyte opened = FXSim_OpenScore(path.c_str());
        ASSERT_NE(opened, 0) << FXSim_LastError();
        EXPECT_EQ(std::string(FXSim_DumpDocument(opened)), std::string(FXSim_DumpDocument(document)));
    }
}

}  // namespace
