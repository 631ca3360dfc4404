// Articulation definitions, articulations and note-attached expressions in score files: listed readably
// where they exist, by their forms and by the entries they are on, read back to the same records; what
// the short forms cannot say stays among the records; damaged entries are refused with their place named.
#include <cstring>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXFrames.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "RecordTestHelpers.h"
#include "ScoreFileHelpers.h"
#include "ScoreRoundTrip.h"

namespace {

using case_names::PrintTo;

// Builds a zeroed definition record with only the main character, shape and font set. Flag bit
// 0x0002 goes on exactly when mainShape is true, and the saved text turns that into a "shape" main
// form (definition 2 below) instead of a "character" one.
Bytes ArticulationDefinitionBytes(bool mainShape, ufourbyte character, twobyte shape, twobyte font) {
    EDTArticulationDefinition2012 d{};
    d.flags = mainShape ? 0x0002 : 0;
    d.mainCharacter = character;
    d.mainShape = shape;
    d.mainFont = font;
    return BytesOf(d);
}

// Builds an articulation record that names a definition. word2 goes into words2[0]; a nonzero
// value there shows in the saved text as "settings": {"words2": [...]}, while 0 leaves no settings
// member.
Bytes ArticulationRecordBytes(twobyte definition, twobyte word2 = 0) {
    EDTArticulation a{};
    a.definition = definition;
    a.words2[0] = word2;
    return BytesOf(a);
}

// Builds a note-attached expression record from its definition number, two offsets and flags, with
// every other field zero. A hand-written "shape" with no offsets reads back as
// NoteExpressionBytes(shape, 0, 0, 0).
Bytes NoteExpressionBytes(twobyte definition, twobyte x, twobyte y, utwobyte flags) {
    EDTStaffExpression e{};
    e.definition = definition;
    e.xOffset = x;
    e.yOffset = y;
    e.flags = flags;
    return BytesOf(e);
}

// One staff, two measures of four quarters: entries 1-4 and 5-8. Entries 6 and 8 say they have
// articulations, entry 8 expressions too.
class ScoreArticulationsTest : public EngineTest {
protected:
    // Each test starts from a fresh one-staff, two-measure document. The music numbers the entries
    // 1 to 8 in measure order, so entry number 6 is the second entry of measure 2 and entry 8 is
    // its fourth.
    void SetUp() override {
        EngineTest::SetUp();
        document = FXSim_NewDocument("articulations", 1, 2);
        ASSERT_NE(document, 0);
        ASSERT_NE(FXSim_SetMusic(document, 1, 1, 0, "q4 q4 q4 q4"), 0) << FXSim_LastError();
        // The /articulations and /expressions suffixes set the entry flags the sections look for.
        // An articulation on an entry without the flag stays among the records, as entry 5 shows
        // below.
        ASSERT_NE(FXSim_SetMusic(document, 1, 2, 0, "q4 q3/articulations q2 q1/articulations/expressions"), 0)
            << FXSim_LastError();
    }

    // Writes the document to score.json in the temporary folder and returns the file's text for
    // searching.
    std::string Saved() { return SavedScoreText(folder, document, "score.json"); }

    utwobyte document = 0;
    TempFolder folder;
};

TEST_F(ScoreArticulationsTest, DefinitionsAreListedByTheirFormsAndComeBackExactly) {
    // A plain character form with no shape flag, so it is listed with its character and font only.
    ASSERT_TRUE(Save(EDTArticulationDefinition2012_TAG, OtherId(1, 0),
                     ArticulationDefinitionBytes(false, 58530, 0, 1)));
    // A shape form, with a character left beside it that only the settings can say.
    ASSERT_TRUE(
        Save(EDTArticulationDefinition2012_TAG, OtherId(2, 0), ArticulationDefinitionBytes(true, 46, 3, 0)));
    // Definition 3 also gets an alternate form and a stray word. By the expected text, offset 12
    // holds the alternate character (63) and offset 16 its font (2).
    Bytes alternate = ArticulationDefinitionBytes(false, 62, 0, 2);
    SetField<ufourbyte>(alternate, 12, 63);
    SetField<twobyte>(alternate, 16, 2);
    // Offset 48 falls in the words38 array: (48 - 38) / 2 = 5, so -7 appears as its sixth word,
    // after five zeros, under settings.
    SetField<twobyte>(alternate, 48, -7);
    ASSERT_TRUE(Save(EDTArticulationDefinition2012_TAG, OtherId(3, 0), alternate));
    // What the section cannot say: another instance, another size, a negative shape number.
    ASSERT_TRUE(
        Save(EDTArticulationDefinition2012_TAG, OtherId(4, 1), ArticulationDefinitionBytes(false, 1, 0, 0)));
    // Three bytes, fewer than a definition record has, so this record can only be kept whole.
    ASSERT_TRUE(Save(EDTArticulationDefinition2012_TAG, OtherId(5, 0), Bytes{1, 2, 3}));
    // The shape flag is set but the shape is -2, and a negative shape number is not a main form
    // the section writes.
    ASSERT_TRUE(
        Save(EDTArticulationDefinition2012_TAG, OtherId(6, 0), ArticulationDefinitionBytes(true, 0, -2, 0)));
    const std::string text = Saved();
    // The section lists definitions 1 to 3 in number order; definitions 4, 5 and 6 are absent from
    // it.
    EXPECT_NE(text.find("\"articulationDefinitions\": [\n"
                        R"(    {"definition": 1, "main": {"character": 58530, "font": 1}},)"
                        "\n"
                        R"(    {"definition": 2, "main": {"shape": 3}, "settings": {"mainCharacter": 46}},)"
                        "\n"
                        "    {\n"
                        "      \"definition\": 3,\n"
                        R"(      "main": {"character": 62, "font": 2},)"
                        "\n"
                        R"(      "alternate": {"character": 63, "font": 2},)"
                        "\n"
                        R"(      "settings": {"words38": [0, 0, 0, 0, 0, -7]})"
                        "\n    }"
                        "\n  ]"),
              std::string::npos)
        << text;
    // Definitions 4 (instance 1) and 6 stay in the records section, named by their tag and id.
    EXPECT_NE(text.find(R"({"tag": "O\\x04IX", "id": {"cmper1": 4, "inci": 1})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"({"tag": "O\\x04IX", "id": {"cmper1": 6, "inci": 0})"), std::string::npos) << text;
    // Opening the saved text again must give back the same records, both the listed ones and the
    // kept ones.
    ExpectScoreRoundTrips(document);
}

TEST_F(ScoreArticulationsTest, ArticulationsAreListedByTheirEntriesAndComeBackExactly) {
    // Two on the fourth entry of measure 2, one with a setting; one on its second entry.
    ASSERT_TRUE(Save(EDTArticulation_TAG, EntryId(8, 0), ArticulationRecordBytes(1)));
    // Instance 1 of entry 8 carries a nonzero words2 word, so it is listed with settings.
    ASSERT_TRUE(Save(EDTArticulation_TAG, EntryId(8, 1), ArticulationRecordBytes(2, 5)));
    // This is saved after entry 8's records yet listed first, because the section is ordered by
    // staff, measure and entry rather than by save order.
    ASSERT_TRUE(Save(EDTArticulation_TAG, EntryId(6, 0), ArticulationRecordBytes(1)));
    // What the section cannot say: an entry without the flag, an instance after a gap, another size, an
    // entry in no frame.
    ASSERT_TRUE(Save(EDTArticulation_TAG, EntryId(5, 0), ArticulationRecordBytes(1)));
    // Instance 2 of entry 6 has no instance 1 before it; listing it would renumber it, so it stays
    // a record.
    ASSERT_TRUE(Save(EDTArticulation_TAG, EntryId(6, 2), ArticulationRecordBytes(3)));
    // Two bytes, not the size of an articulation record.
    ASSERT_TRUE(Save(EDTArticulation_TAG, EntryId(8, 2), Bytes{9, 9}));
    // Entry number 40 is in no frame of this document, whose entries run from 1 to 8.
    ASSERT_TRUE(Save(EDTArticulation_TAG, EntryId(40, 0), ArticulationRecordBytes(1)));
    // Entry 8 also has the expressions flag. The record with flags 0x8000 is expected as a "text"
    // listing with no settings; the one with 0x0800 is expected as a "shape" listing that keeps
    // 2048 under settings.
    ASSERT_TRUE(Save(EDTStaffExpression_TAG, EntryId(8, 0), NoteExpressionBytes(3, 0, 36, 0x8000)));
    ASSERT_TRUE(Save(EDTStaffExpression_TAG, EntryId(8, 1), NoteExpressionBytes(4, -12, 0, 0x0800)));
    const std::string text = Saved();
    // Entry number 6 is the second entry of measure 2 and entry 8 its fourth, hence "entry": 2 and
    // "entry": 4. Entry 8's two instances follow in instance order.
    EXPECT_NE(
        text.find(
            "\"articulations\": [\n"
            R"(    {"staff": 1, "measure": 2, "entry": 2, "definition": 1},)"
            "\n"
            R"(    {"staff": 1, "measure": 2, "entry": 4, "definition": 1},)"
            "\n"
            R"(    {"staff": 1, "measure": 2, "entry": 4, "definition": 2, "settings": {"words2": [5]}})"
            "\n  ]"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("\"noteExpressions\": [\n"
                        R"(    {"staff": 1, "measure": 2, "entry": 4, "text": 3, "offsets": [0, 36]},)"
                        "\n"
                        R"(    {"staff": 1, "measure": 2, "entry": 4, "shape": 4, "offsets": [-12, 0], )"
                        R"("settings": {"flags": 2048}})"
                        "\n  ]"),
              std::string::npos)
        << text;
    // Entries 5 and 40 hold byte-identical records, expected as one records listing with their
    // fields given once and both ids. The two stray instances are expected by entry number and
    // instance.
    for (const char* id : {R"("fields": {"definition": 1}, "ids": [5, 40]})",
                           R"("entryNumber": 6, "inci": 2)", R"("entryNumber": 8, "inci": 2)"}) {
        EXPECT_NE(text.find(id), std::string::npos) << id << "\n" << text;
    }
    ExpectScoreRoundTrips(document);
}

// A file written by hand: the articulations land on the entries named, in order, and the entries get the
// flags that say they have them.
TEST_F(ScoreArticulationsTest, AHandWrittenFileAppendsToTheEntriesAndSetsTheirFlags) {
    // This file is written by hand: the fourth entry of measure 2 gets two articulations although
    // its music sets no flags for them.
    const std::string path = folder.File("hand.json");
    WriteText(path,
              R"({"format": "fxscore", "version": 2, "name": "hand", "base": {"staves": 1, "measures": 2},
        "music": [{"staff": 1, "layer": 0, "measures": {"1": "q4 q4 q4 q4", "2": "q4 q3 q2 q1"}}],
        "articulationDefinitions": [{"definition": 1, "main": {"character": 46}}],
        "articulations": [{"staff": 1, "measure": 2, "entry": 4, "definition": 1},
                          {"staff": 1, "measure": 2, "entry": 4, "definition": 1, "settings": {"words2": [2]}}],
        "noteExpressions": [{"staff": 1, "measure": 1, "entry": 1, "shape": 2}]})");
    const utwobyte opened = FXSim_OpenScore(path.c_str());
    ASSERT_NE(opened, 0) << FXSim_LastError();
    EXENTRY second[4] = {};
    // Both frames must read back with all four entries, so that indexes 0 to 3 are valid below.
    ASSERT_EQ(FXSim_GetFrame(opened, 1, 2, 0, second, 4), 4);
    EXENTRY first[4] = {};
    ASSERT_EQ(FXSim_GetFrame(opened, 1, 1, 0, first, 4), 4);
    // Only the named entry gains the articulations flag; its neighbour, the q2, stays without it.
    EXPECT_EQ(second[3].flags & FX_ENTRY_ARTICULATIONS, FX_ENTRY_ARTICULATIONS);
    EXPECT_EQ(second[2].flags & FX_ENTRY_ARTICULATIONS, 0u);
    // A note expression sets the expressions flag in secondFlags and leaves the articulations flag
    // alone.
    EXPECT_EQ(first[0].secondFlags & FX_ENTRY2_EXPRESSIONS, FX_ENTRY2_EXPRESSIONS);
    EXPECT_EQ(first[0].flags & FX_ENTRY_ARTICULATIONS, 0u);
    // Articulations on the same entry take instances 0 and 1 in file order, and the second one's
    // words2 setting lands in words2[0].
    EXPECT_EQ(Load(EDTArticulation_TAG, EntryId(second[3].entryNumber, 0)), ArticulationRecordBytes(1));
    EXPECT_EQ(Load(EDTArticulation_TAG, EntryId(second[3].entryNumber, 1)), ArticulationRecordBytes(1, 2));
    // A shape with no offsets or settings becomes a record with zero offsets and flags 0.
    EXPECT_EQ(Load(EDTStaffExpression_TAG, EntryId(first[0].entryNumber, 0)),
              NoteExpressionBytes(2, 0, 0, 0));
    // A character main form with no font gives font 0 and no shape flag.
    EXPECT_EQ(Load(EDTArticulationDefinition2012_TAG, OtherId(1, 0)),
              ArticulationDefinitionBytes(false, 46, 0, 0));
    // The document opened from the hand-written file, not the fixture's, must also survive a save
    // and reopen.
    ExpectScoreRoundTrips(opened);
}

// Describes one damaged file. The label names the generated test, members is spliced into the
// file's top-level object, and error is the message expected after the path.
struct ArticulationDamageCase {
    const char* label;
    const char* members;
    const char* error;
};

class ScoreArticulationsDamageTest : public EngineTestWithParam<ArticulationDamageCase> {};

TEST_P(ScoreArticulationsDamageTest, ADamagedEntryIsRefusedWithItsPlaceNamed) {
    TempFolder folder;
    const std::string path = folder.File("score.json");
    // The file has music only in measure 1. That is why an articulation in measure 2 finds no
    // frame and entry 5 lies past the four entries.
    WriteText(path, std::string(R"({"format": "fxscore", "version": 2, "name": "x", "base": )"
                                R"({"staves": 1, "measures": 2}, "music": [{"staff": 1, "layer": 0, )"
                                R"("measures": {"1": "q4 q4 q4 q4"}}], )") +
                        GetParam().members + "}");
    // Opening fails with document 0, and the last error is the path, a colon, a space and the
    // message naming the member.
    EXPECT_EQ(FXSim_OpenScore(path.c_str()), 0);
    EXPECT_EQ(std::string(FXSim_LastError()), path + ": " + GetParam().error);
}

// CharacterTooLarge uses 4294967296, one more than the largest value four unsigned bytes hold and
// the upper end of the range in its message.
INSTANTIATE_TEST_SUITE_P(
    Damages, ScoreArticulationsDamageTest,
    ::testing::Values(
        ArticulationDamageCase{"DefinitionsNotAList", R"("articulationDefinitions": {})",
                               "articulationDefinitions: expected an array"},
        ArticulationDamageCase{"DefinitionZero",
                               R"("articulationDefinitions": [{"definition": 0, "main": {"character": 1}}])",
                               "articulationDefinitions[0].definition: expected an integer from 1 to 65533"},
        ArticulationDamageCase{"DefinitionTwice",
                               R"("articulationDefinitions": [{"definition": 2, "main": {"character": 1}}, )"
                               R"({"definition": 2, "main": {"shape": 1}}])",
                               "articulationDefinitions[1].definition: definition 2 is given already"},
        ArticulationDamageCase{"NoMain", R"("articulationDefinitions": [{"definition": 2}])",
                               "articulationDefinitions[0].main: missing"},
        ArticulationDamageCase{
            "BothForms",
            R"("articulationDefinitions": [{"definition": 2, "main": {"character": 1, "shape": 2}}])",
            R"(articulationDefinitions[0].main: expected either "character" or "shape")"},
        ArticulationDamageCase{
            "CharacterTooLarge",
            R"("articulationDefinitions": [{"definition": 2, "main": {"character": 4294967296}}])",
            "articulationDefinitions[0].main.character: expected an integer from 0 to 4294967295"},
        ArticulationDamageCase{
            "UnknownSetting",
            R"("articulationDefinitions": [{"definition": 2, "main": {"character": 1}, )"
            R"("settings": {"colour": 1}}])",
            R"(articulationDefinitions[0].settings: unknown field "colour" for EDTArticulationDefinition2012)"},
        ArticulationDamageCase{
            "StaffZero", R"("articulations": [{"staff": 0, "measure": 1, "entry": 1, "definition": 1}])",
            "articulations[0].staff: expected an integer from 1 to 32767"},
        ArticulationDamageCase{
            "NoFrame", R"("articulations": [{"staff": 1, "measure": 2, "entry": 1, "definition": 1}])",
            "articulations[0]: staff 1 has no frame in measure 2, layer 0"},
        ArticulationDamageCase{
            "PastTheLastEntry",
            R"("articulations": [{"staff": 1, "measure": 1, "entry": 5, "definition": 1}])",
            "articulations[0].entry: the frame has 4 entries, not 5"},
        ArticulationDamageCase{
            "EntryZero", R"("articulations": [{"staff": 1, "measure": 1, "entry": 0, "definition": 1}])",
            "articulations[0].entry: expected an integer from 1 to 32767"},
        ArticulationDamageCase{"NoDefinition", R"("articulations": [{"staff": 1, "measure": 1, "entry": 1}])",
                               "articulations[0].definition: missing"},
        ArticulationDamageCase{
            "UnknownMember",
            R"("articulations": [{"staff": 1, "measure": 1, "entry": 1, "definition": 1, "x": 1}])",
            R"(articulations[0]: unknown member "x")"},
        ArticulationDamageCase{
            "TextAndShape",
            R"("noteExpressions": [{"staff": 1, "measure": 1, "entry": 1, "text": 1, "shape": 1}])",
            R"(noteExpressions[0]: expected either "text" or "shape")"},
        ArticulationDamageCase{
            "OneOffset",
            R"("noteExpressions": [{"staff": 1, "measure": 1, "entry": 1, "text": 1, "offsets": [3]}])",
            "noteExpressions[0].offsets: expected [horizontal, vertical]"},
        ArticulationDamageCase{
            "OffsetTooLarge",
            R"("noteExpressions": [{"staff": 1, "measure": 1, "entry": 1, "text": 1, "offsets": [0, 40000]}])",
            "noteExpressions[0].offsets[1]: expected an integer from -32768 to 32767"}),
    CaseLabel);

}  // namespace

// Entries are found by their numbers however far apart the numbers lie; a number two frames give belongs
// to neither entry, and its articulation stays among the records.
struct NumberedEntryCase {
    const char* label;
    ufourbyte entryNumber;  // of the first entry of measure 1, which carries the articulation
    bool listed;            // in the articulations section, else among the records
};

class ScoreArticulationsNumbersTest : public EngineTestWithParam<NumberedEntryCase> {};

// Sets the frame from the line, its entries numbered from first on.
void SetNumberedMusic(utwobyte document, twobyte measure, const char* line, ufourbyte first) {
    // The frame is first filled from the music so that it has four entries; it is then read,
    // renumbered and written back.
    ASSERT_NE(FXSim_SetMusic(document, 1, measure, 0, line), 0) << FXSim_LastError();
    EXENTRY entries[4] = {};
    ASSERT_EQ(FXSim_GetFrame(document, 1, measure, 0, entries, 4), 4);
    // The entries get first, first + 1, first + 2 and first + 3. With 4000000000 the last is
    // 4000000003, still below the ufourbyte maximum of 4294967295.
    for (ufourbyte index = 0; index < 4; ++index) {
        entries[index].entryNumber = first + index;
    }
    ASSERT_NE(FXSim_SetFrame(document, 1, measure, 0, entries, 4), 0) << FXSim_LastError();
}

TEST_P(ScoreArticulationsNumbersTest, AnArticulationIsListedOnlyOnAnEntryItsNumberNamesAlone) {
    const NumberedEntryCase& given = GetParam();
    const utwobyte document = FXSim_NewDocument("numbers", 1, 2);
    ASSERT_NE(document, 0);
    SetNumberedMusic(document, 1, "q4/articulations q4 q4 q4", given.entryNumber);
    // Measure 2 is numbered 20 to 23, so its second entry is number 21. The SharedWithAnotherFrame
    // case also numbers measure 1 from 21, which gives 21 to two frames.
    SetNumberedMusic(document, 2, "q4 q3/articulations q2 q1", 20);
    // When given.entryNumber is 21, both saves hit the same record id, so the second save
    // overwrites the first with definition 2.
    ASSERT_TRUE(Save(EDTArticulation_TAG, EntryId(given.entryNumber, 0), ArticulationRecordBytes(1)));
    ASSERT_TRUE(Save(EDTArticulation_TAG, EntryId(21, 0), ArticulationRecordBytes(2)));
    const TempFolder folder;
    const std::string text = SavedScoreText(folder, document, "score.json");
    const std::string own = R"({"staff": 1, "measure": 1, "entry": 1, "definition": 1})";
    const std::string second = R"({"staff": 1, "measure": 2, "entry": 2, "definition": 2})";
    // The first entry's listing appears only when its number belongs to no other frame.
    EXPECT_EQ(text.find(own) != std::string::npos, given.listed) << text;
    // Measure 2's listing disappears only in the shared case, where 21 names an entry in both
    // measures.
    EXPECT_EQ(text.find(second) != std::string::npos, given.entryNumber != 21) << text;
    // The reader takes each entry number once: only a document of distinct numbers comes back.
    if (given.listed) {
        ExpectScoreRoundTrips(document);
    }
}

INSTANTIATE_TEST_SUITE_P(Numbers, ScoreArticulationsNumbersTest,
                         ::testing::Values(NumberedEntryCase{"Consecutive", 1, true},
                                           NumberedEntryCase{"FarApart", 4000000000u, true},
                                           NumberedEntryCase{"SharedWithAnotherFrame", 21, false}),
                         CaseLabel);
