/*
 * Checks that a score file damaged in one place is refused, with an error that begins with the
 * file's path and names the damaged place. Each DamageCase holds a function that turns the text of
 * a valid base score into damaged text. The helpers build these functions by replacing the first
 * match, replacing the whole text, or editing the parsed JSON. DamagedScoreTest::ExpectRefused
 * writes the damaged text, opens it, and checks the failure, the message and that no document
 * stays open. ScoreFileErrorsTest copies a stored version-1 file as its base;
 * ScoreFileVersion2ErrorsTest builds a document and saves it.
 */
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FrameTestHelpers.h"
#include "ScoreFileHelpers.h"

namespace {

using case_names::PrintTo;

// A damaged score: the text of a valid one changed by hand, and what the error names.
struct DamageCase {
    const char* name;
    // Takes the base text and returns the text written to the file that is opened.
    std::function<std::string(const std::string&)> damage;
    // ExpectRefused searches for this text as a substring, so it may be a fragment such as
    // ".fields.beats: missing".
    const char* error;  // what follows "<path>: "
};

// The text with its first `from` replaced; unchanged (and the test fails) when there is none.
std::function<std::string(const std::string&)> Replace(std::string from, std::string to) {
    // from and to are captured by value, so the returned function does not depend on the arguments
    // outliving it.
    return [from, to](const std::string& text) {
        const auto at = text.find(from);
        // A pattern not found is reported with the pattern itself, so a base whose text has
        // changed shows which case no longer applies.
        EXPECT_NE(at, std::string::npos) << from;
        // Keeps the text before the match, puts in the new text, then keeps everything after the
        // match. For example, "beats": 4 becomes "beats": 70000 with the rest unchanged.
        return at == std::string::npos ? text : text.substr(0, at) + to + text.substr(at + from.size());
    };
}

std::function<std::string(const std::string&)> WholeText(std::string replacement) {
    // The base text is ignored; the damaged file is the replacement alone.
    return [replacement](const std::string&) { return replacement; };
}

// A whole score whose records are the given ones.
std::function<std::string(const std::string&)> ScoreWithRecords(const std::string& records) {
    // A version-1 score with an empty frames list, for cases whose damage lies in a single record.
    return WholeText(R"({"format": "fxscore", "version": 1, "name": "x", "records": [)" + records +
                     R"(], "frames": []})");
}

// The text as a JSON value, changed by edit and written back.
std::function<std::string(const std::string&)> Edited(std::function<void(nlohmann::ordered_json&)> edit) {
    return [edit](const std::string& text) {
        // ordered_json keeps members in file order. dump() writes compact text, so Replace
        // patterns with spaces would not match afterwards. operator[] on a missing member adds it
        // rather than failing, so a wrong path changes the file instead of throwing.
        auto value = nlohmann::ordered_json::parse(text);
        edit(value);
        return value.dump();
    };
}

std::string Repeated(const std::string& item, int count) {
    // A count of 0 gives an empty string.
    std::string text;
    for (int index = 0; index < count; ++index) {
        text += item;
    }
    return text;
}

// Ends with ", " so it can go in front of the note already first in a "notes" list. Twelve copies
// plus that note make the 13 that TooManyNotes expects.
const std::string kNote = R"({"harmLevel": 1, "harmAlter": 0, "noteID": 1, "flags": 0}, )";

// Damages the valid score base and checks that the result is refused.
class DamagedScoreTest : public EngineTestWithParam<DamageCase> {
protected:
    void ExpectRefused() {
        const DamageCase& c = GetParam();
        // Reads base again for every case, so each damage starts from the same untouched text.
        WriteText(path, c.damage(ReadText(base)));
        // Counting open documents before and after checks that a refused file leaves no document
        // open.
        const std::size_t open = FXSim_OpenDocumentCount();
        EXPECT_EQ(FXSim_OpenScore(path.c_str()), 0);
        const std::string error = FXSim_LastError();
        // rfind at position 0 can only match at the start, so this is a starts-with test on the
        // path prefix.
        EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(FXSim_OpenDocumentCount(), open);
    }

    // folder is declared before base and path, and members are built in declaration order, so
    // folder exists when their initialisers call folder.File.
    TempFolder folder;
    const std::string base = folder.File("base.json");
    const std::string path = folder.File("score.json");
};

// Version 1: a small document as the version-1 writer saved it, with a frame, a key, a staff's own time
// signature and a selection.
class ScoreFileErrorsTest : public DamagedScoreTest {
protected:
    void SetUp() override {
        DamagedScoreTest::SetUp();
        // Copying into the temporary folder keeps the stored data file unchanged by the damage.
        WriteText(base, ReadText(std::string(FX_TEST_DATA_DIR) + "/version1-score.json"));
    }
};

TEST_P(ScoreFileErrorsTest, DamagedScoreIsRefusedWithItsPlaceNamed) {
    // A value is checked first against its field's storage range and then against its own rule. A
    // noteCount of 4000000000 is refused as outside -32768 to 32767, while 13 passes that check
    // and fails 0 to 12.
    ExpectRefused();
}

// Nesting errors count the outer object as a level and give the column, counted from 1, of the
// 257th opening bracket. After {"name": (9 characters) the first [ is at column 10 and is level 2,
// so level 257 falls at column 265. With no object, 100000 brackets put it at column 257. In
// BracketsInStringsDoNotNest the brackets inside the string do not count and the escaped quote
// does not end it. The first counted [ is at column 31, giving 286.
INSTANTIATE_TEST_SUITE_P(
    Damages, ScoreFileErrorsTest,
    ::testing::Values(
        DamageCase{"NotJson", WholeText("this is no score"), "not JSON: parse error at line 1"},
        DamageCase{"Empty", WholeText(""), "not JSON"},
        DamageCase{"Truncated", [](const std::string& text) { return text.substr(0, text.size() / 2); },
                   "not JSON"},
        DamageCase{"NotAnObject", WholeText("[1, 2]"), "expected an object"},
        DamageCase{"NumberBeyondADouble", Replace(R"("name": "base")", R"("name": 1e400)"),
                   "not JSON: number overflow parsing '1e400'"},
        DamageCase{"MemberHoldingDeepArrays",
                   WholeText(R"({"name": )" + std::string(48000, '[') + std::string(48000, ']') +
                             R"(, "format": "fxscore"})"),
                   "not JSON: arrays and objects nest deeper than 256 levels at line 1, column 265"},
        // The place of the bracket that nests too deep: on a later line, and past the first 64 KiB of the
        // file, which is read in pieces; brackets in strings, escaped quotes among them, do not count.
        DamageCase{"DeepArraysOnALaterLine",
                   WholeText("{\n\"format\": \"fxscore\",\n  \"name\": " + std::string(300, '[') +
                             std::string(300, ']') + "}"),
                   "not JSON: arrays and objects nest deeper than 256 levels at line 3, column 266"},
        DamageCase{"DeepArraysAfterTheFirstPiece",
                   WholeText("{\"name\": \"" + std::string(70000, 'x') +
                             "\",\n \"format\": " + std::string(300, '[') + std::string(300, ']') + "}"),
                   "not JSON: arrays and objects nest deeper than 256 levels at line 2, column 267"},
        DamageCase{"BracketsInStringsDoNotNest",
                   WholeText(R"({"name": "[{\"[[{", "format": )" + std::string(300, '[') +
                             std::string(300, ']') + "}"),
                   "not JSON: arrays and objects nest deeper than 256 levels at line 1, column 286"},
        DamageCase{"MemberGivenTwice", Replace(R"("name": "base")", R"("name": "base", "name": "other")"),
                   R"(not JSON: the member "name" appears twice)"},
        DamageCase{"NestedMemberGivenTwice",
                   Replace(R"("zoomPercent": 100)", R"("zoomPercent": 100, "zoomPercent": 50)"),
                   R"(not JSON: the member "zoomPercent" of window appears twice)"},
        DamageCase{"EntryNumberZero",
                   Edited([](auto& file) { file["frames"][0]["entries"][0]["entryNumber"] = 0; }),
                   "frames[0].entries[0].entryNumber: entry number 0 is not from 1 to 4294967294"},
        DamageCase{"EntryNumberAfterWhichNewOnesWrap",
                   Edited([](auto& file) { file["frames"][0]["entries"][0]["entryNumber"] = 4294967295u; }),
                   "frames[0].entries[0].entryNumber: entry number 4294967295 is not from 1 to 4294967294"},
        DamageCase{"EntryNumberTwiceInAFrame", Edited([](auto& file) {
                       // The copy of entry 0 keeps its entryNumber, so the clash is reported at
                       // the later index, entries[1].
                       auto& entries = file["frames"][0]["entries"];
                       entries.push_back(entries[0]);
                   }),
                   "frames[0].entries[1].entryNumber: entry number 1 appears twice"},
        DamageCase{"EntryNumberTwiceInTwoFrames", Edited([](auto& file) {
                       // frame is a copy, so changing its layer leaves frame 0 as it was. Layer 1
                       // keeps it from being a second frame for the same staff, measure and layer,
                       // which would give another error. Only the repeated entry number is left,
                       // reported at frames[1].
                       auto frame = file["frames"][0];
                       frame["layer"] = 1;
                       file["frames"].push_back(frame);
                   }),
                   "frames[1].entries[0].entryNumber: entry number 1 appears twice"},
        DamageCase{"StaffTimeTooLongForADuration",
                   Replace(R"("beats": 2, "beatLength": 2048)", R"("beats": 65535, "beatLength": 65535)"),
                   "staffTimes[0]: 65535 beats of 65535 EDU make a measure longer than 2147483647 EDU"},
        DamageCase{"MeasureTimeTooLongForADuration", Edited([](auto& file) {
                       // Every record tagged SOMS gets 65535 beats of 65535 EDU, 4294836225 in
                       // all, which is beyond 2147483647. The expected text starts at "]" so that
                       // it fits whatever records index the first such record has.
                       for (auto& record : file["records"]) {
                           if (record["tag"] == "SOMS") {
                               record["fields"]["beats"] = 65535;
                               record["fields"]["beatLength"] = 65535;
                           }
                       }
                   }),
                   "]: 65535 beats of 65535 EDU make a measure longer than 2147483647 EDU"},
        DamageCase{"DeeplyNested", WholeText(std::string(100000, '[') + std::string(100000, ']')),
                   "not JSON: arrays and objects nest deeper than 256 levels at line 1, column 257"},
        DamageCase{"WrongFormatMarker", Replace(R"("format": "fxscore")", R"("format": "fxscores")"),
                   R"(format: expected "fxscore")"},
        DamageCase{"MissingFormatMarker", Replace(R"("format": "fxscore",)", ""), "format: missing"},
        DamageCase{"NewerVersion", Replace(R"("version": 1)", R"("version": 3)"),
                   "version: 3 is newer than this engine reads (2)"},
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
        DamageCase{"StaffTimeOfAMissingStaff",
                   Replace(R"("staff": 1, "measure": 1)", R"("staff": 2, "measure": 1)"),
                   "staffTimes[0].staff: staff 2 does not exist"},
        DamageCase{"StaffTimeOfAMissingMeasure",
                   Replace(R"("staff": 1, "measure": 1)", R"("staff": 1, "measure": 2)"),
                   "staffTimes[0].measure: measure 2 does not exist"},
        // The library's parser would take the 0 byte for the end of the text.
        DamageCase{"TextAfterAZeroByte",
                   [](const std::string& text) { return text + std::string("\0{}", 3); },
                   "not JSON: a 0 byte at line "},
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

// Version 2: a document with times, keys, a staff's own time signature, lines of music (a tuplet, a tie,
// voice 2) and a frame in full form (its note's id is not one a line gives), saved here.
class ScoreFileVersion2ErrorsTest : public DamagedScoreTest {
protected:
    // The base comes from a document built here and saved by this engine, not from a stored file,
    // so it has the form the current writer produces.
    void SetUp() override {
        DamagedScoreTest::SetUp();
        // The damage that sets base to 32767 staves of 32767 measures must find exactly {"staves":
        // 2, "measures": 2} in the text saved from this document.
        const utwobyte document = FXSim_NewDocument("base", 2, 2);
        ASSERT_NE(FXSim_SetStaffTimeSig(document, 2, 2, 6, 512), 0);
        ASSERT_NE(FXSim_SetKeySig(document, 1, 2), 0);
        // Measure 1 of staff 1 holds seven entries: q0, e1, e2, the three eighths of the 3:2
        // tuplet and q6 tied onwards. The damage cases make other entries take numbers 3 and 5 so
        // that they collide with numbers this line gives.
        ASSERT_NE(FXSim_SetMusic(document, 1, 1, 0, "q0 e1 e2 3:2{e3 e4 e5} q6~"), 0) << FXSim_LastError();
        // The group in parentheses is the one that GroupNotClosed leaves open by dropping its ")".
        ASSERT_NE(FXSim_SetMusic(document, 1, 2, 0, "w6 (q-2 h.-3)"), 0) << FXSim_LastError();
        // A full-form entry whose note id is set to 2 by hand after MakeEntry. It is saved as a
        // frame rather than a line of music, so frames[0] in the saved text holds this entry.
        EXENTRY full = MakeEntry(4096, FX_ENTRY_NOTE | FX_ENTRY_HIDDEN, 0, {-4});
        full.notes[0].noteID = 2;
        ASSERT_TRUE(SetFrame(document, 2, 1, 0, {full}));
        // Every case damages this saved text, so a failed save stops the test and prints
        // FXSim_LastError.
        ASSERT_NE(FXSim_SaveScore(document, base.c_str()), 0) << FXSim_LastError();
    }
};

TEST_P(ScoreFileVersion2ErrorsTest, DamagedScoreIsRefusedWithItsPlaceNamed) {
    // Shared id lists take a lone number for instance 0, so [1] in one record and [1, 0] in
    // another both name 'SOMS' 1 0, and the clash is reported at the second.
    ExpectRefused();
}

// A record change listed before the music.
std::function<std::string(const std::string&)> WithRecords(const std::string& records) {
    // Puts a records list in front of the first "music" member, so the record changes come before
    // the music in the file.
    return Replace(R"("music": [)", R"("records": [)" + records + R"(], "music": [)");
}

// Line errors give the column, counted from 1, of the token at fault in the measure's text. In "q0
// e1 e2 3:2{e3 e4}" the tuplet starts at column 10; its two eighths take 1024 EDU instead of 3 ×
// 512. In "w0,1,…,12" the thirteenth note, 12, starts at column 28. In "q0@123456789012" the
// digits start at column 4. std::string("\0garbage", 8) is given its length so that the 0 byte is
// kept.
INSTANTIATE_TEST_SUITE_P(
    Version2Damages, ScoreFileVersion2ErrorsTest,
    ::testing::Values(
        DamageCase{"UnknownDuration", Replace(R"("1": "q0 e1)", R"("1": "z0 e1)"),
                   "music[0].measures.1: unknown duration 'z' at column 1"},
        DamageCase{"UnknownMark", Replace(R"("1": "q0 e1)", R"("1": "q0/hiden e1)"),
                   "music[0].measures.1: unknown mark '/hiden' at column 3"},
        DamageCase{"ZeroCharacterInALine", Replace(R"("1": "q0 e1)", R"("1": "q0 \u0000e1)"),
                   R"(music[0].measures.1: unknown duration '\x00' at column 4)"},
        DamageCase{"TupletShort", Replace("3:2{e3 e4 e5}", "3:2{e3 e4}"),
                   "music[0].measures.1: the tuplet's entries take 1024 EDU, not 3 x 512 at column 10"},
        DamageCase{"GroupNotClosed", Replace("(q-2 h.-3)", "(q-2 h.-3"),
                   "music[0].measures.2: '(' is not closed at column 4"},
        DamageCase{"ThirteenNotes", Replace(R"("w6 ()", R"("w0,1,2,3,4,5,6,7,8,9,10,11,12 ()"),
                   "music[0].measures.2: more than 12 notes at column 28"},
        DamageCase{"MeasureNotANumber", Replace(R"("2": "w6)", R"("two": "w6)"),
                   R"(music[0].measures: "two" is not a measure number)"},
        DamageCase{"MeasureGivenTwice", Replace(R"("2": "w6)", R"("1": "q0", "2": "w6)"),
                   R"(not JSON: the member "1" of music[0].measures appears twice)"},
        DamageCase{"MeasureGivenTwiceInAnotherSpelling",
                   Replace(R"("2": "w6)", R"("\u0032": "q0", "2": "w6)"),
                   R"(not JSON: the member "2" of music[0].measures appears twice)"},
        DamageCase{"LineStartingAtEntryZero", Edited([](auto& file) {
                       // The measure's string becomes an object with a starting entry number and
                       // the same music. An entry number of 0 is below the range 1 to 4294967294.
                       file["music"][0]["measures"]["2"] = {{"entry", 0}, {"music", "w6 (q-2 h.-3)"}};
                   }),
                   "music[0].measures.2.music: entry number 0 is not from 1 to 4294967294"},
        DamageCase{
            "LineRunningPastTheLastEntryNumber", Edited([](auto& file) {
                // Starting at 4294967293, the three entries w6, q-2 and h.-3 would take
                // 4294967293, 4294967294 and 4294967295. The last of these is out of range, so the
                // error names 4294967295.
                file["music"][0]["measures"]["2"] = {{"entry", 4294967293u}, {"music", "w6 (q-2 h.-3)"}};
            }),
            "music[0].measures.2.music: entry number 4294967295 is not from 1 to 4294967294"},
        DamageCase{"LineTakingTheEntryNumbersOfAnother", Edited([](auto& file) {
                       // Starting at 5, measure 2's first entry takes a number that measure 1's
                       // line already gives.
                       file["music"][0]["measures"]["2"] = {{"entry", 5}, {"music", "w6 (q-2 h.-3)"}};
                   }),
                   "music[0].measures.2.music: entry number 5 appears twice"},
        DamageCase{"FullFormEntryTakingTheNumberOfALine",
                   Edited([](auto& file) { file["frames"][0]["entries"][0]["entryNumber"] = 3; }),
                   "frames[0].entries[0].entryNumber: entry number 3 appears twice"},
        DamageCase{"TimeTooLongForADuration",
                   Replace(R"("music": [)",
                           R"("times": [{"measure": 1, "beats": 65535, "beatLength": 65535}], "music": [)"),
                   "times[0]: 65535 beats of 65535 EDU make a measure longer than 2147483647 EDU"},
        DamageCase{"LineNotAString", Replace(R"x("2": "w6 (q-2 h.-3)")x", R"("2": 7)"),
                   "music[0].measures.2: expected a string"},
        DamageCase{"NumberedLineWithoutMusic", Replace(R"x("2": "w6 (q-2 h.-3)")x", R"("2": {"frame": 4})"),
                   "music[0].measures.2.music: missing"},
        DamageCase{"StaffZero", Replace(R"("staff": 1, "layer": 0)", R"("staff": 0, "layer": 0)"),
                   "music[0].staff: expected an integer from 1 to 32767"},
        DamageCase{"FrameGivenTwice",
                   Replace(R"("frames": [)",
                           R"("frames": [{"staff": 1, "measure": 1, "layer": 0, "entries": []}, )"),
                   "frames[0]: staff 1 measure 1 layer 0 has a frame already"},
        DamageCase{"UnknownFlag", Replace(R"("hidden")", R"("hiden")"),
                   R"(frames[0].entries[0].flags[1]: unknown flag "hiden")"},
        DamageCase{"FlagsAsANumber", Replace(R"("flags": ["note", "hidden"])", R"("flags": 7)"),
                   "frames[0].entries[0].flags: expected an array"},
        DamageCase{"TimesOutOfOrder",
                   Replace(R"("music": [)", R"("times": [{"measure": 2, "beats": 3, "beatLength": 1024},
                                                      {"measure": 1, "beats": 2, "beatLength": 1024}], "music": [)"),
                   "times[1].measure: expected a measure after 2"},
        DamageCase{"TimeWithoutBeats",
                   Replace(R"("music": [)",
                           R"("times": [{"measure": 2, "beats": 0, "beatLength": 1024}], "music": [)"),
                   "times[0].beats: expected an integer from 1 to 65535"},
        DamageCase{
            "TimeOfBeatsWithoutLength",
            Replace(R"("music": [)", R"("times": [{"measure": 2, "beats": 3, "beatLength": 0}], "music": [)"),
            "times[0].beatLength: expected an integer from 1 to 65535"},
        DamageCase{"StaffTimeOfAMissingStaff", Edited([](auto& file) { file["staffTimes"][0]["staff"] = 3; }),
                   "staffTimes[0].staff: staff 3 does not exist"},
        DamageCase{"StaffTimeOfAMissingMeasure",
                   Edited([](auto& file) { file["staffTimes"][0]["measure"] = 3; }),
                   "staffTimes[0].measure: measure 3 does not exist"},
        DamageCase{"CopyOffsetOfTwelveDigits", Replace(R"("1": "q0 e1)", R"("1": "q0@123456789012 e1)"),
                   "music[0].measures.1: a position offset above 32767 at column 4"},
        DamageCase{"TextAfterAZeroByte",
                   [](const std::string& text) { return text + std::string("\0garbage", 8); },
                   "not JSON: a 0 byte at line "},
        DamageCase{"TimeOfAMissingMeasure",
                   Replace(R"("music": [)",
                           R"("times": [{"measure": 5, "beats": 3, "beatLength": 1024}], "music": [)"),
                   "times[0].measure: measure 5 does not exist"},
        DamageCase{"KeysOutOfOrder",
                   Replace(R"({"measure": 2, "sharps": 0)", R"({"measure": 1, "sharps": 0)"),
                   "keys[1].measure: expected a measure after 1"},
        DamageCase{"StaffThatDoesNotExist",
                   Replace(R"("music": [)", R"("staves": [{"staff": 3, "clef": "bass"}], "music": [)"),
                   "staves[0].staff: staff 3 does not exist"},
        DamageCase{"UnknownClef",
                   Replace(R"("music": [)", R"("staves": [{"staff": 1, "clef": "soprano"}], "music": [)"),
                   R"(staves[0].clef: unknown clef "soprano")"},
        DamageCase{"BaseTooLarge",
                   Replace(R"("base": {"staves": 2, "measures": 2})",
                           R"("base": {"staves": 32767, "measures": 32767})"),
                   "base: 32767 staves of 32767 measures are more than a file holds"},
        DamageCase{"DeletingARecordNotThere",
                   WithRecords(R"({"tag": "SOMS", "id": {"cmper1": 9, "inci": 0}, "deleted": true})"),
                   "records[0].deleted: 'SOMS' 9 0 is not in the document to delete"},
        DamageCase{
            "DeletedRecordWithBytes",
            WithRecords(R"({"tag": "SOMS", "id": {"cmper1": 1, "inci": 0}, "deleted": true, "hex": "00"})"),
            R"(records[0]: a deleted record has no "struct", "fields", "hex" or "text")"},
        DamageCase{
            "SharedLineWithIdAndIds",
            WithRecords(R"({"tag": "SOMS", "id": {"cmper1": 1, "inci": 0}, "hex": "00", "ids": [2, 3]})"),
            R"(records[0]: expected either "id" or "ids")"},
        DamageCase{"SharedLineWithoutIds", WithRecords(R"({"tag": "SOMS", "hex": "00", "ids": []})"),
                   "records[0].ids: lists no id"},
        DamageCase{"SharedLineIdsNotAList", WithRecords(R"({"tag": "SOMS", "hex": "00", "ids": 2})"),
                   "records[0].ids: expected an array"},
        DamageCase{"SharedEntryIdOfThreeWords",
                   WithRecords(R"({"tag": "E\\x03Ts", "hex": "00", "ids": [2, [3, 0, 1]]})"),
                   "records[0].ids[1]: expected a number or an array of 2 numbers"},
        DamageCase{"SharedDetailIdAsANumber",
                   WithRecords(R"({"tag": "SDGF", "hex": "00", "ids": [[1, 2], 3]})"),
                   "records[0].ids[1]: expected an array of 2 or 3 numbers"},
        DamageCase{"SharedPreferenceIdWithAnInstance",
                   WithRecords(R"({"tag": "pfLA", "deleted": true, "ids": [[1, 0]]})"),
                   "records[0].ids[0]: expected a number"},
        DamageCase{"SharedIdInciOutOfRange",
                   WithRecords(R"({"tag": "SOMS", "hex": "00", "ids": [[1, 65535]]})"),
                   "records[0].ids[0][1]: expected an integer from 0 to 65534"},
        DamageCase{"SharedIdNotANumber", WithRecords(R"({"tag": "SOMS", "hex": "00", "ids": ["1"]})"),
                   "records[0].ids[0]: expected an integer"},
        DamageCase{"SharedIdListedTwice", WithRecords(R"({"tag": "SOMS", "hex": "00", "ids": [1]},
                                  {"tag": "SOMS", "hex": "01", "ids": [2, [1, 0]]})"),
                   "records[1].ids[1]: 'SOMS' 1 0 appears twice"},
        DamageCase{"SharedDeletionOfARecordNotThere",
                   WithRecords(R"({"tag": "SOMS", "deleted": true, "ids": [1, 9]})"),
                   "records[0].deleted: 'SOMS' 9 0 is not in the document to delete"},
        DamageCase{
            "ChangedFieldUnknown",
            WithRecords(
                R"({"tag": "SOMS", "id": {"cmper1": 1, "inci": 0}, "struct": "EDTMeasureSpec2005", "fields": {"beat": 2}})"),
            R"(records[0].fields: unknown field "beat" for EDTMeasureSpec2005)"},
        DamageCase{
            "RecordChangedTwice",
            WithRecords(
                R"({"tag": "SOMS", "id": {"cmper1": 1, "inci": 0}, "struct": "EDTMeasureSpec2005", "fields": {"beats": 2}},
                                  {"tag": "SOMS", "id": {"cmper1": 1, "inci": 0}, "deleted": true})"),
            "records[1]: 'SOMS' 1 0 appears twice"}),
    CaseLabel);

}  // namespace
