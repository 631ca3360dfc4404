// Smart shapes and custom line definitions in score files: a shape named by its ends (entries or
// measure positions) gets the measure records, center shapes, measure flags and entry marks the host
// keeps for it; the writer lists shapes and lines in that form where their records are what the form
// makes, and leaves the rest among the records; damaged shapes are refused with their place named.
#include <algorithm>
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

namespace score_smart_shapes_test {

using case_names::PrintTo;

constexpr EXTAG kShapeTag = 'O\010Sx';
constexpr EXTAG kMarkTag = 'edEx';
constexpr EXTAG kLineTextTag = 'txss';
constexpr utwobyte kMeasureHasShapes = 0x2000;
constexpr utwobyte kEntryHasMarks = 0x0020;

// The head of a file of one staff of four measures of four quarters each (entries 1-16), followed by
// members.
std::string FileWith(const std::string& members) {
    return R"({"format": "fxscore", "version": 2, "name": "shapes", "base": {"staves": 2, "measures": 4},
        "music": [{"staff": 1, "layer": 0, "measures": {"1": "q4 q4 q4 q4", "2": "q3 q3 q3 q3",
                   "3": "q2 q2 q2 q2", "4": "q1 q1 q1 q1"}}])" +
           (members.empty() ? "" : ", " + members) + "}";
}

// The text without its line breaks and indents and without the blank after each comma, so that a listing
// is found whether the writer put it on one line or on several.
std::string Flat(const std::string& text) {
    std::string flat;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n') {
            while (at + 1 < text.size() && text[at + 1] == ' ') {
                ++at;
            }
        } else if (!(text[at] == ' ' && at > 0 && text[at - 1] == ',')) {
            flat += text[at];
        }
    }
    return flat;
}

Bytes MeasureRecord(twobyte shape, twobyte center) {
    EDTSmartShapeMeas record{};
    record.shapeNumber = shape;
    record.centerShapeNumber = center;
    return BytesOf(record);
}

Bytes MarkOf(twobyte shape) {
    EDTSmartShapeEntMark mark{};
    mark.shapeNumber = shape;
    return BytesOf(mark);
}

class ScoreSmartShapesTest : public EngineTest {
protected:
    utwobyte Open(const std::string& members) { return OpenScoreText(folder, FileWith(members)); }

    std::string Saved(utwobyte document) { return SavedScoreText(folder, document); }

    static EXENTRY EntryAt(utwobyte document, twobyte measure, std::size_t index) {
        EXENTRY entries[4] = {};
        EXPECT_EQ(FXSim_GetFrame(document, 1, measure, 0, entries, 4), 4);
        return entries[index];
    }

    static utwobyte MeasureFlags(CMPER measure) {
        return LoadRecord<EDTMeasureSpec2005>(EDTMeasureSpec2005_TAG, OtherId(measure, 0)).flags1;
    }

    TempFolder folder;
};

// A slur from the second entry of measure 1 to the first of measure 4 spans four measures: a measure
// record in each, center shapes in the two inner ones (named by the inner measure records), the measure
// flag in all four, and a mark on each end entry with the entries' flag.
TEST_F(ScoreSmartShapesTest, AnEntryShapeGetsTheMeasureRecordsCentersAndMarksTheHostKeeps) {
    const utwobyte opened =
        Open(R"("smartShapes": {"shapes": [{"number": 3, "type": "slur up", "from": {"staff": 1, "measure": 1,
             "entry": 2}, "to": {"staff": 1, "measure": 4, "entry": 1}, "settings": {"words20": [7, 0, 9]}}]})");
    ASSERT_NE(opened, 0);
    const EXENTRY left = EntryAt(opened, 1, 1);
    const EXENTRY right = EntryAt(opened, 4, 0);
    const auto shape = LoadRecord<EDTSmartShape>(kShapeTag, OtherId(3, 0));
    EXPECT_EQ(shape.shapeType, 1);
    EXPECT_EQ(shape.flags, 0x4000);
    EXPECT_EQ(shape.leftStaff, 1);
    EXPECT_EQ(shape.leftMeasure, 1);
    EXPECT_EQ(ufourbyte{shape.leftValue}, ufourbyte{left.entryNumber});
    EXPECT_EQ(shape.rightMeasure, 4);
    EXPECT_EQ(ufourbyte{shape.rightValue}, ufourbyte{right.entryNumber});
    EXPECT_EQ(Load(EDTSmartShapeMeas_TAG, OtherId(1, 0)), MeasureRecord(3, 0));
    EXPECT_EQ(Load(EDTSmartShapeMeas_TAG, OtherId(2, 0)), MeasureRecord(3, 1));
    EXPECT_EQ(Load(EDTSmartShapeMeas_TAG, OtherId(3, 0)), MeasureRecord(3, 2));
    EXPECT_EQ(Load(EDTSmartShapeMeas_TAG, OtherId(4, 0)), MeasureRecord(3, 0));
    for (const CMPER center : {1, 2}) {
        const auto middle = LoadRecord<EDTCenterShape>(EDTCenterShape_TAG, DetailId(3, center, 0));
        EXPECT_EQ(middle.shapeWords[0], 7) << center;
        EXPECT_EQ(middle.shapeWords[2], 9) << center;
    }
    EXPECT_FALSE(Exists(EDTCenterShape_TAG, DetailId(3, 3, 0)));
    for (const CMPER measure : {1, 2, 3, 4}) {
        EXPECT_EQ(MeasureFlags(measure) & kMeasureHasShapes, kMeasureHasShapes) << measure;
    }
    EXPECT_EQ(Load(kMarkTag, EntryId(left.entryNumber, 0)), MarkOf(3));
    EXPECT_EQ(Load(kMarkTag, EntryId(right.entryNumber, 0)), MarkOf(3));
    EXPECT_EQ(left.secondFlags & kEntryHasMarks, kEntryHasMarks);
    EXPECT_EQ(right.secondFlags & kEntryHasMarks, kEntryHasMarks);
    EXPECT_EQ(EntryAt(opened, 1, 0).secondFlags & kEntryHasMarks, 0);
    ExpectScoreRoundTrips(opened);
}

// A measure shape inside one measure gets one measure record without a center, appended after the
// measure's others, and no marks; a second shape in the same measures appends its own records.
TEST_F(ScoreSmartShapesTest, MeasureShapesAppendTheirRecordsAndCarryNoMarks) {
    const utwobyte opened = Open(
        R"("smartShapes": {"shapes": [
             {"number": 1, "type": 3, "from": {"staff": 1, "measure": 2, "position": 0},
              "to": {"staff": 1, "measure": 2, "position": 2048}},
             {"number": 2, "type": 5, "from": {"staff": 2, "measure": 2, "position": 512},
              "to": {"staff": 2, "measure": 3, "position": 0}, "settings": {"flags": 2}}]})");
    ASSERT_NE(opened, 0);
    EXPECT_EQ(Load(EDTSmartShapeMeas_TAG, OtherId(2, 0)), MeasureRecord(1, 0));
    EXPECT_EQ(Load(EDTSmartShapeMeas_TAG, OtherId(2, 1)), MeasureRecord(2, 0));
    EXPECT_EQ(Load(EDTSmartShapeMeas_TAG, OtherId(3, 0)), MeasureRecord(2, 0));
    EXPECT_FALSE(Exists(EDTSmartShapeMeas_TAG, OtherId(1, 0)));
    EXPECT_TRUE(ListTag(EDTCenterShape_TAG, 3).empty());
    EXPECT_TRUE(ListTag(kMarkTag, 3).empty());
    EXPECT_EQ(MeasureFlags(1) & kMeasureHasShapes, 0);
    EXPECT_EQ(MeasureFlags(2) & kMeasureHasShapes, kMeasureHasShapes);
    const auto second = LoadRecord<EDTSmartShape>(kShapeTag, OtherId(2, 0));
    EXPECT_EQ(second.flags, 2);
    EXPECT_EQ(ufourbyte{second.leftValue}, 512u);
    EXPECT_EQ(second.rightStaff, 2);
    const std::string text = Saved(opened);
    EXPECT_NE(
        Flat(text).find(Flat(R"({"number": 1, "type": 3, "from": {"staff": 1, "measure": 2, "position": 0}, )"
                             R"("to": {"staff": 1, "measure": 2, "position": 2048}})")),
        std::string::npos)
        << text;
    EXPECT_EQ(text.find("O\\\\x08Sx"), std::string::npos) << text;
    EXPECT_EQ(text.find("otMx"), std::string::npos) << text;
    ExpectScoreRoundTrips(opened);
}

// Shapes saved record by record are listed readably once their records are what the host keeps; a shape
// whose records are missing or differ, whose end entry lacks the flag, or whose bytes are of another size
// stays among the records, with its records.
TEST_F(ScoreSmartShapesTest, WhatTheShapeFormCannotSayStaysAmongTheRecords) {
    const utwobyte opened =
        Open(R"("smartShapes": {"shapes": [{"number": 1, "type": "slur", "from": {"staff": 1, "measure": 1,
             "entry": 1}, "to": {"staff": 1, "measure": 1, "entry": 4}, "line": 2}]})");
    ASSERT_NE(opened, 0);
    // Shape 2 names measure 3 but has no measure record; shape 4 is of another size.
    EDTSmartShape bare{};
    bare.shapeType = 3;
    bare.leftStaff = 1;
    bare.leftMeasure = 3;
    bare.rightStaff = 1;
    bare.rightMeasure = 3;
    ASSERT_TRUE(Save(kShapeTag, OtherId(2, 0), BytesOf(bare)));
    ASSERT_TRUE(Save(kShapeTag, OtherId(4, 0), Bytes{1, 0, 2, 0}));
    // Shape 5 runs between entries of measure 2 whose flags do not say they carry marks.
    EDTSmartShape unflagged = bare;
    unflagged.flags = 0x4000;
    unflagged.leftMeasure = 2;
    unflagged.rightMeasure = 2;
    unflagged.leftValue = EntryAt(opened, 2, 0).entryNumber;
    unflagged.rightValue = EntryAt(opened, 2, 1).entryNumber;
    ASSERT_TRUE(Save(kShapeTag, OtherId(5, 0), BytesOf(unflagged)));
    ASSERT_TRUE(Save(EDTSmartShapeMeas_TAG, OtherId(2, 0xFFFF), MeasureRecord(5, 0)));
    ASSERT_TRUE(Save(kMarkTag, EntryId(unflagged.leftValue, 0xFFFF), MarkOf(5)));
    ASSERT_TRUE(Save(kMarkTag, EntryId(unflagged.rightValue, 0xFFFF), MarkOf(5)));
    const std::string text = Saved(opened);
    EXPECT_NE(Flat(text).find(
                  Flat(R"({"number": 1, "type": "slur", "from": {"staff": 1, "measure": 1, "entry": 1}, )"
                       R"("to": {"staff": 1, "measure": 1, "entry": 4}, "line": 2})")),
              std::string::npos)
        << text;
    for (const char* whole : {R"({"tag": "O\\x08Sx", "id": {"cmper1": 2, "inci": 0})",
                              R"({"tag": "O\\x08Sx", "id": {"cmper1": 4, "inci": 0})",
                              R"({"tag": "O\\x08Sx", "id": {"cmper1": 5, "inci": 0})", R"("tag": "edEx")",
                              R"({"tag": "otMx", "id": {"cmper1": 2, "inci": 0})"}) {
        EXPECT_NE(text.find(whole), std::string::npos) << whole << "\n" << text;
    }
    // Shape 1's own records are said by the shape.
    EXPECT_EQ(text.find(R"({"tag": "otMx", "id": {"cmper1": 1)"), std::string::npos) << text;
    ExpectScoreRoundTrips(opened);
}

// Custom line definitions: each text a new raw text in its place, the other fields as settings; a
// definition whose texts are not the next new ones stays among the records.
TEST_F(ScoreSmartShapesTest, CustomLinesMakeTheirTextsAndComeBackExactly) {
    const utwobyte opened = Open(
        R"("smartShapes": {"lines": [
             {"number": 2, "texts": ["cresc.", null, "^font(Times)poco"], "settings": {"lineStyle": 2, "font": 3}},
             {"number": 5}]})");
    ASSERT_NE(opened, 0);
    const auto line = LoadRecord<EDTCustomLineDefinition2012>(EDTCustomLineDefinition2012_TAG, OtherId(2, 0));
    EXPECT_EQ(line.lineStyle, 2);
    EXPECT_EQ(line.font, 3);
    EXPECT_EQ(line.textNumbers[0], 1);
    EXPECT_EQ(line.textNumbers[1], 0);
    EXPECT_EQ(line.textNumbers[2], 2);
    EXPECT_EQ(Load(kLineTextTag, OtherId(1, 0)), TextBytes(u"cresc."));
    EXPECT_EQ(Load(kLineTextTag, OtherId(2, 0)), TextBytes(u"^font(Times)poco"));
    EXPECT_EQ(Load(EDTCustomLineDefinition2012_TAG, OtherId(5, 0)), BytesOf(EDTCustomLineDefinition2012{}));
    // A third definition naming the first text again cannot make it anew.
    EDTCustomLineDefinition2012 shared{};
    shared.textNumbers[0] = 1;
    ASSERT_TRUE(Save(EDTCustomLineDefinition2012_TAG, OtherId(7, 0), BytesOf(shared)));
    const std::string text = Saved(opened);
    EXPECT_NE(Flat(text).find(Flat(R"({"number": 2, "texts": ["cresc.", null, "^font(Times)poco"], )"
                                   R"("settings": {"lineStyle": 2, "font": 3}})")),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"({"number": 5})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"({"tag": "SOls", "id": {"cmper1": 7, "inci": 0})"), std::string::npos) << text;
    ExpectScoreRoundTrips(opened);
}

struct ShapeDamageCase {
    const char* label;
    const char* section;
    const char* error;
};

class ScoreSmartShapesDamageTest : public EngineTestWithParam<ShapeDamageCase> {};

TEST_P(ScoreSmartShapesDamageTest, ADamagedShapeIsRefusedWithItsPlaceNamed) {
    TempFolder folder;
    const std::string path = folder.File("score.json");
    WriteText(path, FileWith(std::string(R"("smartShapes": )") + GetParam().section));
    EXPECT_EQ(FXSim_OpenScore(path.c_str()), 0);
    EXPECT_EQ(std::string(FXSim_LastError()), path + ": " + GetParam().error);
}

#define FROM_TO(from, to) R"({"shapes": [{"number": 1, "type": 0, "from": )" from R"(, "to": )" to "}]}"
#define ENTRY(measure, entry) R"({"staff": 1, "measure": )" #measure R"(, "entry": )" #entry "}"
#define AT(measure, position) R"({"staff": 1, "measure": )" #measure R"(, "position": )" #position "}"

INSTANTIATE_TEST_SUITE_P(
    Damages, ScoreSmartShapesDamageTest,
    ::testing::Values(
        ShapeDamageCase{"SectionNotAnObject", "[]", "smartShapes: expected an object"},
        ShapeDamageCase{"UnknownMember", R"({"curves": []})", R"(smartShapes: unknown member "curves")"},
        ShapeDamageCase{"ShapesNotAList", R"({"shapes": 3})", "smartShapes.shapes: expected an array"},
        ShapeDamageCase{"NumberZero", R"({"shapes": [{"number": 0}]})",
                        "smartShapes.shapes[0].number: expected an integer from 1 to 32767"},
        ShapeDamageCase{"NumberAText", R"({"shapes": [{"number": "1"}]})",
                        "smartShapes.shapes[0].number: expected an integer from 1 to 32767"},
        ShapeDamageCase{"UnknownTypeName",
                        R"({"shapes": [{"number": 1, "type": "hairpin", "from": {}, "to": {}}]})",
                        R"(smartShapes.shapes[0].type: unknown shape type "hairpin")"},
        ShapeDamageCase{"TypeOutOfRange",
                        R"({"shapes": [{"number": 1, "type": 40000, "from": {}, "to": {}}]})",
                        "smartShapes.shapes[0].type: expected an integer from 0 to 32767"},
        ShapeDamageCase{"NoTo", R"({"shapes": [{"number": 1, "type": 0, "from": {}}]})",
                        "smartShapes.shapes[0].to: missing"},
        ShapeDamageCase{"EndNotAnObject", FROM_TO("[1]", "{}"),
                        "smartShapes.shapes[0].from: expected an object"},
        ShapeDamageCase{"NoSuchEntry", FROM_TO(ENTRY(1, 2), ENTRY(1, 5)),
                        "smartShapes.shapes[0].to.entry: the frame has 4 entries, not 5"},
        ShapeDamageCase{"NoFrame", FROM_TO(ENTRY(1, 2), R"({"staff": 2, "measure": 1, "entry": 1})"),
                        "smartShapes.shapes[0].to: staff 2 has no frame in measure 1, layer 0"},
        ShapeDamageCase{"NoSuchStaff", FROM_TO(AT(1, 0), R"({"staff": 3, "measure": 1, "position": 0})"),
                        "smartShapes.shapes[0].to.staff: staff 3 does not exist"},
        ShapeDamageCase{"NoSuchMeasure", FROM_TO(AT(1, 0), AT(5, 0)),
                        "smartShapes.shapes[0].to.measure: measure 5 does not exist"},
        ShapeDamageCase{"EntryBeforeTheStart", FROM_TO(ENTRY(2, 3), ENTRY(2, 1)),
                        "smartShapes.shapes[0].to: the shape ends before it starts"},
        ShapeDamageCase{"MeasureBeforeTheStart", FROM_TO(AT(3, 0), AT(2, 1024)),
                        "smartShapes.shapes[0].to: the shape ends before it starts"},
        ShapeDamageCase{"PositionBeforeTheStart", FROM_TO(AT(2, 1024), AT(2, 1023)),
                        "smartShapes.shapes[0].to: the shape ends before it starts"},
        ShapeDamageCase{"NegativePosition", FROM_TO(AT(2, -1), AT(2, 0)),
                        "smartShapes.shapes[0].from.position: expected an integer from 0 to 2147483647"},
        ShapeDamageCase{"EndsOfTwoKinds", FROM_TO(ENTRY(1, 1), AT(2, 0)),
                        R"(smartShapes.shapes[0].to: unknown member "position")"},
        ShapeDamageCase{"EndFieldInSettings",
                        R"({"shapes": [{"number": 1, "type": 0, "from": )" AT(1, 0) R"(, "to": )" AT(
                            1, 0) R"(, "settings": {"rightValue": 5}}]})",
                        R"(smartShapes.shapes[0].settings: "rightValue" is given outside the settings)"},
        ShapeDamageCase{"FlagsUndoTheEntries",
                        R"({"shapes": [{"number": 1, "type": 0, "from": )" ENTRY(1, 1) R"(, "to": )" ENTRY(
                            1, 2) R"(, "settings": {"flags": 0}}]})",
                        "smartShapes.shapes[0]: the flags make the shape measure-attached, but its "
                        "ends are entries"},
        ShapeDamageCase{
            "EntryTypeAtPositions",
            R"({"shapes": [{"number": 1, "type": 38, "from": )" AT(1, 0) R"(, "to": )" AT(1, 0) "}]}",
            "smartShapes.shapes[0]: the flags or the type make the shape "
            "entry-attached, but its ends are positions"},
        ShapeDamageCase{
            "ShapeTwice",
            R"({"shapes": [{"number": 1, "type": 0, "from": )" AT(1, 0) R"(, "to": )" AT(
                1, 0) R"(}, {"number": 1, "type": 0, "from": )" AT(1, 0) R"(, "to": )" AT(1, 0) "}]}",
            "smartShapes.shapes[1].number: shape 1 is given already"},
        ShapeDamageCase{
            "LineZero",
            R"({"shapes": [{"number": 1, "type": 29, "line": 0, "from": )" AT(1, 0) R"(, "to": )" AT(1,
                                                                                                     0) "}]}",
            "smartShapes.shapes[0].line: expected an integer from 1 to 32767"},
        ShapeDamageCase{"LinesNotAList", R"({"lines": {}})", "smartShapes.lines: expected an array"},
        ShapeDamageCase{"LineTwice", R"({"lines": [{"number": 4}, {"number": 4}]})",
                        "smartShapes.lines[1].number: custom line 4 is given already"},
        ShapeDamageCase{"SixTexts", R"({"lines": [{"number": 4, "texts": ["a", "b", "c", "d", "e", "f"]}]})",
                        "smartShapes.lines[0].texts: has 6 elements, at most 5 are allowed"},
        ShapeDamageCase{"TextANumber", R"({"lines": [{"number": 4, "texts": [3]}]})",
                        "smartShapes.lines[0].texts[0]: expected a string"},
        ShapeDamageCase{"TextNumbersInSettings",
                        R"({"lines": [{"number": 4, "settings": {"textNumbers": [1]}}]})",
                        R"(smartShapes.lines[0].settings: "textNumbers" is given outside the settings)"},
        ShapeDamageCase{
            "UnknownLineField", R"({"lines": [{"number": 4, "settings": {"colour": 1}}]})",
            R"(smartShapes.lines[0].settings: unknown field "colour" for EDTCustomLineDefinition2012)"}),
    CaseLabel);

#undef FROM_TO
#undef ENTRY
#undef AT

}  // namespace score_smart_shapes_test

namespace score_smart_shapes_test {

// The marked duet: its first two measures carry articulations, text expressions, slurs and a hairpin, the
// measures after them only notes; it opens and saves as committed.
TEST_F(ScoreSmartShapesTest, TheMarkedDuetCarriesItsMarkingsInItsFirstTwoMeasuresOnly) {
    const std::string example = std::string(FX_EXAMPLES_DIR) + "/marked-duet.json";
    const utwobyte opened = FXSim_OpenScore(example.c_str());
    ASSERT_NE(opened, 0) << FXSim_LastError();
    const auto measuresOf = [](EXTAG tag) {
        std::vector<std::uint16_t> measures;
        for (const auto& [key, first] : ListTag(tag, 2)) {
            measures.push_back(key[0]);
        }
        return measures;
    };
    EXPECT_EQ(measuresOf(EDTScoreExpression2009_TAG), (std::vector<std::uint16_t>{1, 1, 2}));
    EXPECT_EQ(measuresOf(EDTSmartShapeMeas_TAG), (std::vector<std::uint16_t>{1, 2, 2}));
    EXPECT_EQ(ListTag(kShapeTag, 1).size(), 3u);
    // Every entry with an articulation or a shape's mark lies in measures 1 and 2.
    const auto entryMeasures = [opened](EXTAG tag) {
        std::vector<twobyte> measures;
        for (const auto& [key, first] : ListTag(tag, 2)) {
            const ufourbyte entry = key[0] | (ufourbyte{key[1]} << 16);
            for (twobyte staff = 1; staff <= 2; ++staff) {
                for (twobyte measure = 1; measure <= 8; ++measure) {
                    EXENTRY entries[8] = {};
                    const fourbyte count = FXSim_GetFrame(opened, staff, measure, 0, entries, 8);
                    for (fourbyte index = 0; index < count; ++index) {
                        if (ufourbyte{entries[index].entryNumber} == entry) {
                            measures.push_back(measure);
                        }
                    }
                }
            }
        }
        std::sort(measures.begin(), measures.end());
        return measures;
    };
    EXPECT_EQ(entryMeasures(EDTArticulation_TAG), (std::vector<twobyte>{1, 1, 1, 1, 2}));
    EXPECT_EQ(entryMeasures(kMarkTag), (std::vector<twobyte>{1, 1, 2, 2}));
    ExpectFileRoundTrips(example);
}

}  // namespace score_smart_shapes_test
