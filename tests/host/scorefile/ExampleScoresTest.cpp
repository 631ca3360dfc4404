// The example scores: built here from lines of the music notation of score files, committed under
// examples/, and checked to open, re-save identically and hold consistent entries. FX_WRITE_EXAMPLES=1
// writes the built scores into examples/ instead of comparing them.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXRecords.h"
#include "FrameTestHelpers.h"
#include "RecordTestHelpers.h"
#include "ScoreFileHelpers.h"
#include "ScoreRoundTrip.h"

#ifndef FX_EXAMPLES_DIR
#error "FX_EXAMPLES_DIR names the folder of the example scores"
#endif

namespace {

using case_names::PrintTo;

// One layer of a measure as a line of the music notation of score files.
struct LayerMusic {
    twobyte staff;
    twobyte measure;
    twobyte layer;
    const char* music;
};

template <class Record>
Record LoadExampleRecord(EXTAG tag, EDataID id) {
    Record record{};
    ufourbyte size = sizeof record;
    EXPECT_NE(FX_LoadEData(tag, &id, &record, &size, kVersion), 0);
    return record;
}

template <class Record>
void SaveRecord(EXTAG tag, EDataID id, const Record& record) {
    EXPECT_NE(FX_SaveEData(tag, &id, &record, sizeof record, kVersion), 0);
}

// A tuplet placed under the notes: the one that starts at the slot (0-based) of a staff's first layer.
struct TupletBelow {
    twobyte staff;
    twobyte measure;
    std::size_t slot;
};

constexpr std::uint16_t kTupletUnderNotes = 0x0800;
// Number and bracket placed by the host: the bits that tuplet positioning works on.
constexpr std::uint16_t kTupletPlacement = 0x0001;

// A staff's clef from a measure on: the frame holders of that measure and of every later one name it.
struct ClefFrom {
    twobyte staff;
    twobyte measure;
    twobyte clef;
};

struct ExampleText {
    const char* label;
    const char* file;
    const char* name;
    twobyte beats;
    twobyte key;
    std::vector<std::uint8_t> clefs;  // the first clef by staff, as the staff is made with it
    twobyte measures;
    std::vector<LayerMusic> layers;     // in the order of staff, measure and layer
    std::vector<std::u16string> names;  // full staff names by staff; an empty name: none
    std::vector<TupletBelow> below;
    std::uint16_t tupletFlags = 0;  // the flag word of new tuplets, from the tuplet preference
    std::vector<ClefFrom> clefChanges = {};
};

// A new staff name: a raw text 'txbl' and the text block that shows it. The block's number.
CMPER CreateStaffName(const std::u16string& name) {
    EDataID text{};
    text.other.cmper1 = 0xFFFF;
    EXPECT_NE(FX_CreateEData('txbl', &text, name.c_str(), (name.size() + 1) * sizeof(char16_t), kVersion), 0);
    EDTTextBlock2004 block{};
    block.textNumber = static_cast<twobyte>(text.other.cmper1);
    block.textKind = 'bl';
    EDataID id = OtherId(0xFFFF, 0);
    EXPECT_NE(FX_CreateEData(EDTTextBlock2004_TAG, &id, &block, sizeof block, kVersion), 0);
    return id.other.cmper1;
}

utwobyte Build(const ExampleText& example) {
    const auto staves = static_cast<twobyte>(example.clefs.size());
    const utwobyte document = FXSim_NewDocument(example.name, staves, example.measures);
    for (twobyte measure = 1; measure <= example.measures; ++measure) {
        auto spec = LoadExampleRecord<EDTMeasureSpec2005>(EDTMeasureSpec2005_TAG, OtherId(measure, 0));
        spec.beats = static_cast<utwobyte>(example.beats);
        SaveRecord(EDTMeasureSpec2005_TAG, OtherId(measure, 0), spec);
        EXPECT_NE(FXSim_SetKeySig(document, measure, example.key), 0);
    }
    for (twobyte staff = 1; staff <= staves; ++staff) {
        auto spec = LoadExampleRecord<EDTStaffSpec2012>(EDTStaffSpec2012_TAG, OtherId(staff, 0));
        spec.firstClef = example.clefs[static_cast<std::size_t>(staff - 1)];
        const std::size_t index = static_cast<std::size_t>(staff - 1);
        if (index < example.names.size() && !example.names[index].empty()) {
            spec.fullNameText = static_cast<twobyte>(CreateStaffName(example.names[index]));
        }
        SaveRecord(EDTStaffSpec2012_TAG, OtherId(staff, 0), spec);
    }
    std::vector<ClefFrom> clefs;
    for (std::size_t index = 0; index < example.clefs.size(); ++index) {
        clefs.push_back({static_cast<twobyte>(index + 1), 1, example.clefs[index]});
    }
    clefs.insert(clefs.end(), example.clefChanges.begin(), example.clefChanges.end());
    if (example.tupletFlags != 0) {
        auto preference = LoadExampleRecord<EDTTupletPrefs2005>(EDTTupletPrefs2005_TAG, OtherId(0, 0));
        preference.words10[4] = example.tupletFlags;  // +18, the flag word of a tuplet
        SaveRecord(EDTTupletPrefs2005_TAG, OtherId(0, 0), preference);
    }
    for (const ClefFrom& change : clefs) {
        for (twobyte measure = change.measure; measure <= example.measures; ++measure) {
            auto holder =
                LoadExampleRecord<EDTGfhold2004>(EDTGfhold2004_TAG, DetailId(change.staff, measure, 0));
            holder.clefIndex = change.clef;
            SaveRecord(EDTGfhold2004_TAG, DetailId(change.staff, measure, 0), holder);
        }
    }
    for (const LayerMusic& layer : example.layers) {
        EXPECT_NE(FXSim_SetMusic(document, layer.staff, layer.measure, layer.layer, layer.music), 0)
            << FXSim_LastError();
    }
    for (const TupletBelow& tuplet : example.below) {
        const ufourbyte entry =
            SavedEntries(document, tuplet.staff, tuplet.measure, 0).at(tuplet.slot).entryNumber;
        EDataID id{};
        id.entryDetail.entryNumber = entry;
        auto record = LoadExampleRecord<EDTTuplet2005>(EDTTuplet2005_TAG, id);
        record.flags |= kTupletUnderNotes;
        SaveRecord(EDTTuplet2005_TAG, id, record);
    }
    EXPECT_NE(FXSim_UpdateLayout(document), 0);
    return document;
}

// A minuet in G major for piano: right hand in treble clef with a second layer in measures 4 and 8, left
// hand in bass clef with second voices in measures 3 and 7.
const ExampleText kPianoMinuet{"PianoMinuet",
                               "piano-minuet.json",
                               "Piano Minuet",
                               3,
                               1,
                               {0, 1},
                               8,
                               {
                                   {1, 1, 0, "q4 e0 e1 e2 e3"},
                                   {1, 2, 0, "q4 q0 q0"},
                                   {1, 3, 0, "q5 e3 e4 e5 e6"},
                                   {1, 4, 0, "q7 q0 q0"},
                                   {1, 4, 1, "h.2"},
                                   {1, 5, 0, "q3 e4 e3 e2 e1"},
                                   {1, 6, 0, "q2 e3 e2 e1 e0"},
                                   {1, 7, 0, "q-1 e0 e1 e2 e0"},
                                   {1, 8, 0, "h.1"},
                                   {1, 8, 1, "q-1 h-3"},
                                   {2, 1, 0, "h.-7,-5"},
                                   {2, 2, 0, "h.-6"},
                                   {2, 3, 0, "h.-5 (q-12 q-10 q-9)"},
                                   {2, 4, 0, "h.-6"},
                                   {2, 5, 0, "h.-9"},
                                   {2, 6, 0, "h.-10"},
                                   {2, 7, 0, "q-11 (h.-14) e-8 e-9 q-10"},
                                   {2, 8, 0, "h.-14,-7"},
                               },
                               {u"Piano", u""},
                               {}};

// The first page of a string quartet in D major: two violins, viola in alto clef and cello, with runs of
// eighths and sixteenths and some rests.
const ExampleText kStringQuartet{"StringQuartet",
                                 "string-quartet.json",
                                 "String Quartet",
                                 4,
                                 2,
                                 {0, 0, 2, 1},
                                 4,
                                 {
                                     {1, 1, 0, "e4 e5 e6 e7 s8 s7 s6 s5 s4 s3 s2 s1"},
                                     {1, 2, 0, "q7 qr s6 s5 s4 s3 e2 e1"},
                                     {1, 3, 0, "s0 s1 s2 s3 s4 s5 s6 s7 h7"},
                                     {1, 4, 0, "h.7 qr"},
                                     {2, 1, 0, "h2 h4"},
                                     {2, 2, 0, "e2 e4 e2 e4 e2 e4 e2 e4"},
                                     {2, 3, 0, "e0 e2 e4 e2 s0 s1 s2 s3 s4 s3 s2 s1"},
                                     {2, 4, 0, "h.4 qr"},
                                     {3, 1, 0, "q0 qr q0 qr"},
                                     {3, 2, 0, "e-3 e0 e-3 e0 h-1"},
                                     {3, 3, 0, "s-3 s-2 s-1 s0 s-1 s-2 s-3 s-4 q-3 q-3"},
                                     {3, 4, 0, "h.0 qr"},
                                     {4, 1, 0, "q-7 q-10 q-11 q-14"},
                                     {4, 2, 0, "wr"},
                                     {4, 3, 0, "e-7 e-7 e-10 e-10 e-11 e-11 e-14 e-14"},
                                     {4, 4, 0, "h.-14,-7 qr"},
                                 },
                                 {u"Violin I", u"Violin II", u"Viola", u"Cello"},
                                 {}};

// Triplets for flute and cello in C major: beamed eighths and unbeamed quarters, above the notes in the
// flute and below them in the cello, some with a rest at an end.
const ExampleText kTuplets{"Tuplets",
                           "tuplets.json",
                           "Tuplets",
                           4,
                           0,
                           {0, 1},
                           4,
                           {
                               {1, 1, 0, "3:2{e0 e1 e2} 3:2{e3 e4 e5} q6 q7"},
                               {1, 2, 0, "3:2{q4 q3 q2} h1"},
                               {1, 3, 0, "3:2{e2 e3 er} 3:2{er e5 e6} h7"},
                               {1, 4, 0, "3:2{e5 e4 e3} q2 h1"},
                               {2, 1, 0, "h-7 3:2{q-5 q-4 q-3}"},
                               {2, 2, 0, "3:2{e-3 e-2 e-1} 3:2{e0 e-1 e-2} h-3"},
                               {2, 3, 0, "w-7"},
                               {2, 4, 0, "3:2{q-3 q-4 qr} h-7"},
                           },
                           {u"Flute", u"Cello"},
                           {{1, 3, 3}, {2, 1, 1}, {2, 2, 0}, {2, 2, 3}, {2, 4, 0}},
                           kTupletPlacement};

// Beam groups that end at barlines and begin again after them, for oboe (treble clef) and bassoon (bass
// clef, tenor clef from measure 3) in C major: pairs of eighths and runs of sixteenths at barlines inside
// the two systems of four measures, and at the system break between measures 4 and 5 an eighth alone on
// one side of the barline. Its staves let beams cross barlines, as every new staff does.
const ExampleText kBarlineBeams{"BarlineBeams",
                                "barline-beams.json",
                                "Beams Across Barlines",
                                4,
                                0,
                                {0, 1},
                                8,
                                {
                                    {1, 1, 0, "q4 q3 q2 e1 e2"},
                                    {1, 2, 0, "e3 e4 q5 q4 q3"},
                                    {1, 3, 0, "q2 q3 q4 s5 s6 s7 s8"},
                                    {1, 4, 0, "s7 s6 s5 s4 q3 q.2 e1"},
                                    {1, 5, 0, "e2 e3 e4 e5 h6"},
                                    {1, 6, 0, "q5 q4 q3 e2 e1"},
                                    {1, 7, 0, "e0 e1 h2 q3"},
                                    {1, 8, 0, "w1"},
                                    {2, 1, 0, "h-7 q-8 q-9"},
                                    {2, 2, 0, "q-10 q-9 q-8 e-7 e-6"},
                                    {2, 3, 0, "e1 e2 q3 h4"},
                                    {2, 4, 0, "q3 q2 q1 e0 e1"},
                                    {2, 5, 0, "e0 q.-1 q-2 s-1 s0 s1 s2"},
                                    {2, 6, 0, "s3 s2 s1 s0 q-1 h-2"},
                                    {2, 7, 0, "w-3"},
                                    {2, 8, 0, "w-4"},
                                },
                                {u"Oboe", u"Bassoon"},
                                {},
                                0,
                                {{2, 3, 3}}};

void PrintTo(const ExampleText& example, std::ostream* os) {
    *os << example.file;
}

class ExampleScoresTest : public EngineTestWithParam<ExampleText> {
protected:
    // Appended in place: GCC 12 at -O2 reports a false array-bounds warning for the chain of operator+.
    std::string Committed() const {
        std::string path = FX_EXAMPLES_DIR;
        path.append("/").append(GetParam().file);
        return path;
    }
    TempFolder folder;
};

TEST_P(ExampleScoresTest, CommittedScoreIsTheBuiltOne) {
    const utwobyte document = Build(GetParam());
    if (const char* write = std::getenv("FX_WRITE_EXAMPLES"); write && std::strcmp(write, "1") == 0) {
        ASSERT_NE(FXSim_SaveScore(document, Committed().c_str()), 0) << FXSim_LastError();
    }
    const std::string built = folder.File("built.json");
    ASSERT_NE(FXSim_SaveScore(document, built.c_str()), 0) << FXSim_LastError();
    EXPECT_EQ(ReadText(built), ReadText(Committed()));
}

TEST_P(ExampleScoresTest, BuiltScoreOpensAsItself) {
    ExpectScoreRoundTrips(Build(GetParam()));
}

TEST_P(ExampleScoresTest, OpensAndSavesIdentically) {
    const utwobyte document = FXSim_OpenScore(Committed().c_str());
    ASSERT_NE(document, 0) << FXSim_LastError();
    const std::string saved = folder.File("saved.json");
    ASSERT_NE(FXSim_SaveScore(document, saved.c_str()), 0) << FXSim_LastError();
    EXPECT_EQ(ReadText(saved), ReadText(Committed()));
}

// Packed entry fields are copied before use. Each voice runs from the measure's start to its end without
// gaps, entry numbers are unique, and notes fill exactly the entries' note counts.
TEST_P(ExampleScoresTest, EntriesAreConsistent) {
    const utwobyte document = FXSim_OpenScore(Committed().c_str());
    ASSERT_NE(document, 0) << FXSim_LastError();
    std::set<ufourbyte> numbers;
    std::size_t frames = 0;
    const auto staves = static_cast<twobyte>(GetParam().clefs.size());
    for (twobyte staff = 1; staff <= staves; ++staff) {
        for (twobyte measure = 1; measure <= GetParam().measures; ++measure) {
            const TimeEdu32 duration = FX_GetMeasureDuration(staff, measure, kVersion);
            ASSERT_EQ(duration, GetParam().beats * 1024);
            for (twobyte layer = 0; layer < 4; ++layer) {
                const std::vector<EXENTRY> entries = SavedEntries(document, staff, measure, layer);
                frames += entries.empty() ? 0 : 1;
                TimeEdu32 voice1 = 0;
                TimeEdu32 voice2 = 0;
                int tupletLeft = 0;
                for (const EXENTRY& entry : entries) {
                    const bool second = (entry.flags & FX_ENTRY_VOICE2) != 0;
                    if (entry.flags & FX_ENTRY_LAUNCHES_VOICE2) {
                        voice2 = TimeEdu32{entry.elapsed};
                    }
                    TimeEdu32& position = second ? voice2 : voice1;
                    EXPECT_EQ(TimeEdu32{entry.elapsed}, position) << staff << " " << measure << " " << layer;
                    if (entry.flags & FX_ENTRY_TUPLET_START) {
                        EDataID id{};
                        id.entryDetail.entryNumber = entry.entryNumber;
                        const auto tuplet = LoadExampleRecord<EDTTuplet2005>(EDTTuplet2005_TAG, id);
                        tupletLeft = tuplet.count * tuplet.duration;
                    }
                    if (tupletLeft > 0) {
                        tupletLeft -= entry.duration;  // inside a tuplet, actual durations are scaled
                    } else {
                        EXPECT_EQ(TimeEdu32{entry.actualDuration}, entry.duration);
                    }
                    position += TimeEdu32{entry.actualDuration};
                    EXPECT_TRUE(numbers.insert(ufourbyte{entry.entryNumber}).second);
                    EXPECT_EQ(entry.noteCount > 0, (entry.flags & FX_ENTRY_NOTE) != 0);
                    for (int note = 0; note < 12; ++note) {
                        const bool used = note < entry.noteCount;
                        EXPECT_EQ(used, entry.notes[note].noteID != 0) << note;
                    }
                }
                if (!entries.empty()) {
                    EXPECT_EQ(voice1, duration) << staff << " " << measure << " " << layer;
                    EXPECT_TRUE(voice2 == 0 || voice2 == duration) << staff << " " << measure << " " << layer;
                }
            }
        }
    }
    EXPECT_EQ(frames, GetParam().layers.size());
    EXPECT_EQ(FX_GetKeySig(1, 1, 0, 0), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleScoresTest,
                         ::testing::Values(kPianoMinuet, kStringQuartet, kTuplets, kBarlineBeams), CaseLabel);

// What the join across barlines needs of the score: the default layout breaks the system between measures
// 4 and 5, both staves let beams cross barlines, and the bassoon's clef changes at the barline 2|3.
TEST_F(EngineTest, BarlineBeamsBreaksTheSystemAfterMeasureFourWithStavesThatLetBeamsCross) {
    const std::string file = std::string(FX_EXAMPLES_DIR) + "/" + kBarlineBeams.file;
    ASSERT_NE(FXSim_OpenScore(file.c_str()), 0) << FXSim_LastError();
    const auto first = LoadExampleRecord<EDTStaffSystemSpec2005>(EDTStaffSystemSpec2005_TAG, OtherId(1, 0));
    const auto second = LoadExampleRecord<EDTStaffSystemSpec2005>(EDTStaffSystemSpec2005_TAG, OtherId(2, 0));
    EXPECT_EQ(first.firstMeasure, 1);
    EXPECT_EQ(first.endMeasure, 5);
    EXPECT_EQ(second.firstMeasure, 5);
    EXPECT_EQ(second.endMeasure, 9);
    for (CMPER staff : {1, 2}) {
        const auto spec = LoadExampleRecord<EDTStaffSpec2012>(EDTStaffSpec2012_TAG, OtherId(staff, 0));
        EXPECT_EQ(spec.flags3 & FX_STAFF3_BEAMS_ACROSS_BARLINES, FX_STAFF3_BEAMS_ACROSS_BARLINES) << staff;
    }
    std::vector<twobyte> clefs;
    for (twobyte measure = 1; measure <= 4; ++measure) {
        clefs.push_back(
            LoadExampleRecord<EDTGfhold2004>(EDTGfhold2004_TAG, DetailId(2, measure, 0)).clefIndex);
    }
    EXPECT_EQ(clefs, (std::vector<twobyte>{1, 1, 3, 3}));
}

}  // namespace
