/*
 * Checks that FXSim_OpenScore refuses a damaged score file with an error that starts with the
 * file's path and ": " and names the place of the damage. It also checks that a refused open
 * leaves the count of open documents as it was. SetUp saves a valid score of one staff and one
 * measure with a frame, key, staff time and selection. Each DamageCase turns that text into a
 * damaged one, either by Replace on a piece of it or by swapping in a whole text. The expected
 * error need only appear somewhere inside the message.
 */
#include <functional>
#include <ostream>
#include <string>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FrameTestHelpers.h"
#include "ScoreFileHelpers.h"

namespace {

// A damaged score: the text of a valid one changed by hand, and what the error names.
struct DamageCase {
    // Printed by PrintTo to name the case in test output.
    const char* name;
    // Takes the base score's text and returns the text that is written to the score path.
    std::function<std::string(const std::string&)> damage;
    const char* error;  // what follows "<path>: "
};

// gtest finds this through argument-dependent lookup, because it shares DamageCase's namespace.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

// The text with its first `from` replaced; unchanged (and the test fails) when there is none.
std::function<std::string(const std::string&)> Replace(std::string from, std::string to) {
    // from and to are captured by value, so the returned function keeps its own copies after
    // Replace returns.
    return [from, to](const std::string& text) {
        const auto at = text.find(from);
        // A pattern that misses fails here, because an unchanged valid score would not test the
        // intended damage.
        EXPECT_NE(at, std::string::npos) << from;
        // Example: for Replace(R"("version": 1)", R"("version": 2)") this keeps the text before
        // and after the first match and puts "version": 2 between them.
        return at == std::string::npos ? text : text.substr(0, at) + to + text.substr(at + from.size());
    };
}

std::function<std::string(const std::string&)> WholeText(std::string replacement) {
    // The base text is ignored.
    return [replacement](const std::string&) { return replacement; };
}

// A whole score whose records are the given ones.
std::function<std::string(const std::string&)> ScoreWithRecords(const std::string& records) {
    // The score holds nothing but these records and an empty frames list, so an error's path
    // counts from records[0] of the given records.
    return WholeText(R"({"format": "fxscore", "version": 1, "name": "x", "records": [)" + records +
                     R"(], "frames": []})");
}

// An empty string when count is zero or less.
std::string Repeated(const std::string& item, int count) {
    std::string text;
    for (int index = 0; index < count; ++index) {
        text += item;
    }
    return text;
}

// Ends in ", " so that copies placed right after "notes": [ sit before the base note; TooManyNotes
// adds 12 copies, giving 13 elements.
const std::string kNote = R"({"harmLevel": 1, "harmAlter": 0, "noteID": 1, "flags": 0}, )";

class ScoreFileErrorsTest : public EngineTestWithParam<DamageCase> {
protected:
    // Every Replace pattern in the table is looked for in the score saved here, so changing what
    // SetUp builds can make a pattern miss and its case fail.
    void SetUp() override {
        EngineTest::SetUp();
        const utwobyte document = FXSim_NewDocument("base", 1, 1);
        ASSERT_TRUE(SetFrame(document, 1, 1, 0, {MakeEntry(4096, FX_ENTRY_NOTE, 0, {1})}));
        ASSERT_NE(FXSim_SetKeySig(document, 1, 2), 0);
        ASSERT_NE(FXSim_SetStaffTimeSig(document, 1, 1, 2, 2048), 0);
        const EREGION selection{{0, 1, 1, 0}, {0, 1, 1, 1024}};
        ASSERT_NE(FXSim_SetSelection(document, &selection), 0);
        // A fresh base file is written for each test, from an engine reset by EngineTest::SetUp.
        ASSERT_NE(FXSim_SaveScore(document, base.c_str()), 0) << FXSim_LastError();
    }

    // Declared before base and path so that it is constructed before their File calls.
    TempFolder folder;
    const std::string base = folder.File("base.json");
    const std::string path = folder.File("score.json");
};

TEST_P(ScoreFileErrorsTest, DamagedScoreIsRefusedWithItsPlaceNamed) {
    const DamageCase& c = GetParam();
    WriteText(path, c.damage(ReadText(base)));
    // Taken before the open, so the check below can see that a refused score adds no open
    // document.
    const std::size_t open = FXSim_OpenDocumentCount();
    EXPECT_EQ(FXSim_OpenScore(path.c_str()), 0);
    const std::string error = FXSim_LastError();
    // rfind starting at position 0 can only match at the very start, so this checks that the error
    // begins with the path and ": ".
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(FXSim_OpenDocumentCount(), open);
}

// Worked counts: HugeEntryCount puts 40000 empty entries before the base frame's one entry, giving
// 40001. DuplicateFrame inserts a frame for staff 1 measure 1 layer 0 ahead of the base frame,
// which then stands at frames[1] and is the one reported. FrameWithoutEntries uses layer 1, so
// only its missing entries are reported. Truncated keeps the first half of the text, and
// DeeplyNested nests 100000 arrays; both must be refused with the errors shown. DuplicateRecord
// renames the base 'pfSC' record to 'pfTX', so that tag's record 0 appears twice.
INSTANTIATE_TEST_SUITE_P(
    Damages, ScoreFileErrorsTest,
    ::testing::Values(
        DamageCase{"NotJson", WholeText("this is no score"), "not JSON: parse error at line 1"},
        DamageCase{"Empty", WholeText(""), "not JSON"},
        DamageCase{"Truncated", [](const std::string& text) { return text.substr(0, text.size() / 2); },
                   "not JSON"},
        DamageCase{"NotAnObject", WholeText("[1, 2]"), "expected an object"},
        DamageCase{"DeeplyNested", WholeText(std::string(100000, '[') + std::string(100000, ']')),
                   "expected an object"},
        DamageCase{"WrongFormatMarker", Replace(R"("format": "fxscore")", R"("format": "fxscores")"),
                   R"(format: expected "fxscore")"},
        DamageCase{"MissingFormatMarker", Replace(R"("format": "fxscore",)", ""), "format: missing"},
        DamageCase{"NewerVersion", Replace(R"("version": 1)", R"("version": 2)"),
                   "version: 2 is newer than this engine reads (1)"},
        DamageCase{"UnknownMember", Replace(R"("format")", R"("colour": "red", "format")"),
                   R"(unknown member "colour")"},
        DamageCase{"MissingName", Replace(R"("name": "base",)", ""), "name: missing"},
        DamageCase{"NameNotAString", Replace(R"("name": "base")", R"("name": 7)"), "name: expected a string"},
        DamageCase{"MissingRecords", Replace(R"("records": [)", R"("recordz": [)"),
                   R"(unknown member "recordz")"},
        DamageCase{"FieldOutOfRange", Replace(R"("beats": 4)", R"("beats": 70000)"),
                   ".fields.beats: expected an integer from 0 to 65535"},
        DamageCase{"FieldNotAnInteger", Replace(R"("beats": 4)", R"("beats": 4.5)"),
                   ".fields.beats: expected an integer"},
        DamageCase{"FieldAsText", Replace(R"("beats": 4)", R"("beats": "4")"),
                   ".fields.beats: expected an integer"},
        DamageCase{"UnknownField", Replace(R"("beats": 4)", R"("beat": 4)"),
                   R"(unknown field "beat" for EDTMeasureSpec2005)"},
        DamageCase{"MissingField", Replace(R"("beats": 4,)", ""), ".fields.beats: missing"},
        DamageCase{"StructOfAnotherTag",
                   Replace(R"("struct": "EDTMeasureSpec2005")", R"("struct": "EDTPageSpec")"),
                   R"("EDTPageSpec" is not a struct of 'SOMS')"},
        DamageCase{"UnknownTagText", Replace(R"("tag": "SOMS")", R"("tag": "SOMSX")"),
                   R"(.tag: "SOMSX" is not four characters)"},
        DamageCase{"BadEscapeInTag", Replace(R"("tag": "SOMS")", R"("tag": "S\\qMS")"),
                   "is not four characters"},
        DamageCase{"PackedTag", Replace(R"("tag": "ot24")", R"("tag": "pfdf")"),
                   "'pfdf' records are kept inside 'ot24' records"},
        DamageCase{"HexOfOddLength", Replace(R"("hex": ")", R"("hex": "0)"),
                   ".hex: has an odd number of hex digits"},
        DamageCase{"HexNotHex", Replace(R"("hex": ")", R"("hex": "zz)"),
                   R"(.hex: expected hex digits, found "zz")"},
        DamageCase{"HexAndFields", Replace(R"("hex": ")", R"("struct": "EDTOther12", "hex": ")"),
                   R"(expected either "hex" or "struct" with "fields")"},
        DamageCase{"InciOutOfRange", Replace(R"("inci": 0})", R"("inci": 65535})"),
                   ".id.inci: expected an integer from 0 to 65534"},
        DamageCase{"IdMissingSecondNumber", Replace(R"("cmper2": 1, )", ""), ".id.cmper2: missing"},
        DamageCase{"IdOfAnotherForm", Replace(R"({"cmper1": 1, "inci": 0})", R"({"number": 1, "inci": 0})"),
                   R"(unknown member "number" for this tag's id)"},
        DamageCase{"DuplicateRecord", Replace(R"("tag": "pfSC")", R"("tag": "pfTX")"),
                   "'pfTX' 0 appears twice"},
        DamageCase{"TooManyNotes", Replace(R"("notes": [)", R"("notes": [)" + Repeated(kNote, 12)),
                   ".notes: has 13 elements, at most 12 are allowed"},
        DamageCase{"NoteCountAboveTwelve", Replace(R"("noteCount": 1)", R"("noteCount": 13)"),
                   ".noteCount: expected an integer from 0 to 12"},
        DamageCase{"HugeNoteCount", Replace(R"("noteCount": 1)", R"("noteCount": 4000000000)"),
                   ".noteCount: expected an integer from -32768 to 32767"},
        DamageCase{"HugeEntryCount", Replace(R"("entries": [)", R"("entries": [)" + Repeated("{}, ", 40000)),
                   "frames[0].entries: has 40001 elements, at most 32767 are allowed"},
        DamageCase{"HugeLayer", Replace(R"("layer": 0)", R"("layer": 18446744073709551615)"),
                   "frames[0].layer: expected an integer from 0 to 32767"},
        DamageCase{"EntriesNotAnArray",
                   WholeText(R"({"format": "fxscore", "version": 1, "name": "x", "records": [],
                                 "frames": [{"staff": 1, "measure": 1, "layer": 0, "number": 1, "entries": 7}]})"),
                   "frames[0].entries: expected an array"},
        DamageCase{
            "DuplicateFrame",
            Replace(R"("frames": [)",
                    R"("frames": [{"staff": 1, "measure": 1, "layer": 0, "number": 9, "entries": []}, )"),
            "frames[1]: staff 1 measure 1 layer 0 has a frame already"},
        DamageCase{
            "FrameWithoutEntries",
            Replace(R"("frames": [)", R"("frames": [{"staff": 1, "measure": 1, "layer": 1, "number": 9}, )"),
            "frames[0].entries: missing"},
        DamageCase{"KeyOutOfRange", Replace(R"("sharps": 2)", R"("sharps": 9)"),
                   "keys[0].sharps: expected an integer from -7 to 7"},
        DamageCase{"KeyModeNotABoolean", Replace(R"("minor": false)", R"("minor": 0)"),
                   "keys[0].minor: expected true or false"},
        DamageCase{"StaffTimeWithoutBeats", Replace(R"("beats": 2, )", ""), "staffTimes[0].beats: missing"},
        DamageCase{"SelectionPointAsText", Replace(R"("slot": 1)", R"("slot": "1")"),
                   "selection.start.slot: expected an integer"},
        DamageCase{"WindowZoomZero", Replace(R"("zoomPercent": 100)", R"("zoomPercent": 0)"),
                   "window.zoomPercent: expected an integer from 1 to 32767"},
        DamageCase{"FontWithoutName", Replace(R"("name": "Times")", R"("name": "")"),
                   "fonts[1].name: is empty"},
        DamageCase{"TextOfARecordNotARawText",
                   ScoreWithRecords(R"({"tag": "SOMS", "id": {"cmper1": 1, "inci": 0}, "text": "x"})"),
                   "records[0].text: only raw texts ('tx..' tags) are written as text"},
        DamageCase{"RawTextHoldingAZero",
                   ScoreWithRecords(R"({"tag": "txbl", "id": {"number": 1}, "text": "a\u0000b"})"),
                   "records[0].text: holds a 0 character"},
        DamageCase{"RawTextNotAString",
                   ScoreWithRecords(R"({"tag": "txbl", "id": {"number": 1}, "text": 7})"),
                   "records[0].text: expected a string"},
        DamageCase{"RawTextWithHex",
                   ScoreWithRecords(R"({"tag": "txbl", "id": {"number": 1}, "text": "a", "hex": "6100"})"),
                   R"(records[0]: expected either "text" or "hex")"},
        DamageCase{"RawTextIdWithInstance",
                   ScoreWithRecords(R"({"tag": "txbl", "id": {"number": 1, "inci": 0}, "text": "a"})"),
                   R"(records[0].id: unknown member "inci" for this tag's id)"},
        DamageCase{"RawTextNumberOutOfRange",
                   ScoreWithRecords(R"({"tag": "txbl", "id": {"number": 65536}, "text": "a"})"),
                   "records[0].id.number: expected an integer from 0 to 65535"},
        DamageCase{"RawTextTwice", ScoreWithRecords(R"({"tag": "txbl", "id": {"number": 1}, "text": "a"},
                                       {"tag": "txbl", "id": {"number": 1}, "hex": "6200"})"),
                   "records[1]: 'txbl' 1 appears twice"}),
    CaseLabel);

}  // namespace
