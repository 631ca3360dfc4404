/*
 * Tests saving a document as score JSON and opening it again. The fixture builds one document with
 * records of several id forms, frames in two staves and layers, key and time signatures, a page
 * view and a selection. Most tests save it with FXSim_SaveScore, open it with FXSim_OpenScore, and
 * compare the dump, the saved text, the selection or the entry numbers. Other tests write the JSON
 * by hand, to show that the order of lines does not matter and that old version-1 files open. The
 * rest check the failure paths, where FXSim_LastError gives the reason and no document is left
 * open.
 */
#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "EngineTest.h"
#include "FXRecords.h"
#include "FrameTestHelpers.h"
#include "RecordTestHelpers.h"
#include "ScoreFileHelpers.h"
#include "ScoreRoundTrip.h"

namespace {

// A tag with a control byte and a byte above ASCII: 'zz' 0x01 0xFF.
constexpr EXTAG kControlTag = 0x7A7A01FF;

// A document with records of every id form, frames in two layers, a selection and measure facts.
class ScoreFileTest : public EngineTest {
protected:
    // Each test gets a fresh document, so nothing a test changes carries over to the next one.
    void SetUp() override {
        EngineTest::SetUp();
        document = FXSim_NewDocument("round trip", 2, 3);
        ASSERT_NE(document, 0);
        // Value-initialised, so every field not set below is zero and the record's bytes are the
        // same each run; the text test below finds its beats of 3 written out by field name.
        EDTMeasureSpec2005 spec{};
        spec.beats = 3;
        spec.beatLength = 1024;
        spec.flags1 = 0x0800;
        // The struct is stored as its raw bytes; the file must turn it back into named fields and
        // then into the same bytes.
        ASSERT_TRUE(Save(EDTMeasureSpec2005_TAG, OtherId(2, 0),
                         {reinterpret_cast<const std::uint8_t*>(&spec),
                          reinterpret_cast<const std::uint8_t*>(&spec) + sizeof spec}));
        // The detail id and the entry id here are the ones whose JSON forms
        // RecordsReadByNameAndUndeclaredTagsAsHex looks for, cmper1/cmper2/inci and
        // entryNumber/inci.
        ASSERT_TRUE(Save(EDTMeasureText_TAG, DetailId(1, 2, 0), {1, 2, 3}));
        ASSERT_TRUE(Save(EDTArticulation_TAG, EntryId(70000, 1), Bytes(10, 0xAB)));
        ASSERT_TRUE(Save('O\x06IS', OtherId(1, 0), Bytes(72, 0x11)));
        // The control tag and its two-byte payload must come back unchanged; the saved text shows
        // the payload as the hex string "dead".
        ASSERT_TRUE(Save(kControlTag, OtherId(4, 2), {0xDE, 0xAD}));
        // A record with an empty payload must still be written and read back.
        ASSERT_TRUE(Save('zzTT', OtherId(5, 0), {}));
        ASSERT_TRUE(Save(EViriziFont_TAG, PrefsId(3), {2, 0, 14, 0, 3, 0}));
        // The chord launches voice 2 and is followed by a voice-2 entry; its second note starts a
        // tie and its third has an alteration of -1, so those note fields take part in the dump
        // comparison.
        EXENTRY chord = MakeEntry(1024, FX_ENTRY_NOTE | FX_ENTRY_LAUNCHES_VOICE2, 0, {0, 2, 4});
        chord.notes[1].flags = FX_NOTE_TIE_START;
        chord.notes[2].harmAlter = -1;
        ASSERT_TRUE(
            SetFrame(document, 1, 1, 0,
                     {chord, MakeEntry(1024, FX_ENTRY_NOTE | FX_ENTRY_VOICE2, 0, {-3}), MakeEntry(3072, 0)}));
        ASSERT_TRUE(SetFrame(document, 2, 2, 1, {MakeEntry(512, FX_ENTRY_NOTE, 0, {1}), MakeEntry(2560, 0)}));
        // An empty frame, so a frame with no entries must also survive the round trip.
        ASSERT_TRUE(SetFrame(document, 2, 3, 0, {}));
        // The keys array that the text test expects, measure 2 with -3 sharps in minor and then
        // measure 3, comes from this call.
        ASSERT_NE(FXSim_SetKeySig(document, 2, 0x01FD), 0);
        ASSERT_NE(FXSim_SetStaffTimeSig(document, 2, 3, 6, 512), 0);
        ASSERT_NE(FXSim_SetPageView(document, 0), 0);
        // SelectionComesBack reads back slot 2 and position 512 at the start, and measure 3 with
        // position 0x7FFFFFFF at the end.
        const EREGION selection{{0, 2, 1, 512}, {0, 1, 3, 0x7FFFFFFF}};
        ASSERT_NE(FXSim_SetSelection(document, &selection), 0);
    }

    utwobyte document = 0;
    TempFolder folder;
};

// The opened score must be a new document handle that becomes the current document, dump the same
// as the source, and leave the last error empty.
TEST_F(ScoreFileTest, SavedScoreOpensAsAnEqualDocument) {
    const std::string path = folder.File("score.json");
    ASSERT_NE(FXSim_SaveScore(document, path.c_str()), 0) << FXSim_LastError();
    const utwobyte opened = FXSim_OpenScore(path.c_str());
    ASSERT_NE(opened, 0) << FXSim_LastError();
    EXPECT_NE(opened, document);
    EXPECT_EQ(FX_GetCurrentViriziDocument(kVersion), opened);
    EXPECT_EQ(std::string(FXSim_DumpDocument(opened)), std::string(FXSim_DumpDocument(document)));
    EXPECT_STREQ(FXSim_LastError(), "");
}

// What a join across a barline leaves: copies of the next measure's first group after the measure's end
// (second flags 0x0400), and the originals hidden in place.
TEST_F(ScoreFileTest, AFrameRunningPastItsMeasureAndHiddenEntriesComeBackAsTheyWere) {
    // Measure 1 runs 3072 + 512 + 512, and after that come the two 0x0400 copies of measure 2's
    // first group; measure 2 begins with the hidden originals.
    const utwobyte joined = FXSim_NewDocument("joined", 1, 2);
    ASSERT_NE(joined, 0);
    EXENTRY copy = MakeEntry(512, FX_ENTRY_NOTE, 0, {2});
    copy.secondFlags = 0x0400;
    EXENTRY hidden = copy;
    hidden.flags |= FX_ENTRY_HIDDEN | FX_ENTRY_BEAM_START;
    EXENTRY hiddenNext = copy;
    hiddenNext.flags |= FX_ENTRY_HIDDEN;
    ASSERT_TRUE(SetFrame(
        joined, 1, 1, 0,
        {MakeEntry(3072, FX_ENTRY_NOTE, 0, {0}), MakeEntry(512, FX_ENTRY_NOTE | FX_ENTRY_BEAM_START, 0, {1}),
         MakeEntry(512, FX_ENTRY_NOTE, 0, {1}), copy, copy}));
    ASSERT_TRUE(SetFrame(joined, 1, 2, 0, {hidden, hiddenNext, MakeEntry(3072, FX_ENTRY_NOTE, 0, {0})}));
    // The last copy starts at 3072 + 3 × 512 = 4608, which shows that the frame really runs past
    // its measure before the round trip.
    ASSERT_EQ(SavedEntries(joined, 1, 1, 0).back().elapsed, 4608);
    ExpectScoreRoundTrips(joined);
}

TEST_F(ScoreFileTest, SelectionComesBack) {
    const std::string path = folder.File("score.json");
    ASSERT_NE(FXSim_SaveScore(document, path.c_str()), 0);
    ASSERT_NE(FXSim_OpenScore(path.c_str()), 0);
    EREGION whole{};
    EREGION selection{};
    // The first and third arguments both receive into whole, because only the selection is
    // checked.
    ASSERT_NE(FX_GetCurERegions(&whole, &selection, &whole, kVersion), 0);
    EXPECT_EQ(selection.start.slot, 2);
    EXPECT_EQ(TimeEdu32{selection.start.position}, 512);
    EXPECT_EQ(selection.end.measure, 3);
    EXPECT_EQ(TimeEdu32{selection.end.position}, 0x7FFFFFFF);
}

TEST_F(ScoreFileTest, NoSelectionStaysNone) {
    ASSERT_NE(FXSim_ClearSelection(document), 0);
    const std::string path = folder.File("score.json");
    ASSERT_NE(FXSim_SaveScore(document, path.c_str()), 0);
    // When there is no selection the saved file has no "selection" member at all, and after
    // opening, FX_GetCurERegions returns 0.
    EXPECT_EQ(ReadText(path).find("\"selection\""), std::string::npos);
    ASSERT_NE(FXSim_OpenScore(path.c_str()), 0);
    EREGION regions[3]{};
    EXPECT_EQ(FX_GetCurERegions(&regions[0], &regions[1], &regions[2], kVersion), 0);
}

// The saved text must stay the same when the file is opened and saved again, so repeated saves
// make no spurious changes.
TEST_F(ScoreFileTest, SavingAgainGivesTheSameText) {
    const std::string first = folder.File("first.json");
    const std::string second = folder.File("second.json");
    ASSERT_NE(FXSim_SaveScore(document, first.c_str()), 0);
    const utwobyte opened = FXSim_OpenScore(first.c_str());
    ASSERT_NE(FXSim_SaveScore(opened, second.c_str()), 0);
    EXPECT_EQ(ReadText(second), ReadText(first));
}

// Lines are read in the order of staff, measure and layer whatever order the file lists them in: frames
// and entries are numbered in that order.
TEST_F(ScoreFileTest, LinesListedOutOfOrderAreNumberedInKeyOrder) {
    // The lines are in no order here; "h0 h0" gives staff 1 measure 1 layer 0 two entries, nine in
    // total.
    const std::string path = folder.File("score.json");
    WriteText(path,
              R"({"format": "fxscore", "version": 2, "name": "Shuffled", "base": {"staves": 3, "measures": 3},
      "music": [
        {"staff": 3, "layer": 1, "measures": {"1": "w7"}},
        {"staff": 2, "layer": 0, "measures": {"3": "w6", "1": "w4"}},
        {"staff": 3, "layer": 0, "measures": {"1": "w5"}},
        {"staff": 1, "layer": 1, "measures": {"2": "w3", "1": "w1"}},
        {"staff": 1, "layer": 0, "measures": {"2": "w2", "1": "h0 h0"}}]})");
    const utwobyte opened = FXSim_OpenScore(path.c_str());
    ASSERT_NE(opened, 0) << FXSim_LastError();
    // The entries are walked in key order (staff, measure, layer): the two h0 get 1 and 2, w1 gets
    // 3, w2 4, w3 5, w4 6, w6 7, w5 8, and w7 9.
    const std::tuple<twobyte, twobyte, twobyte> keyOrder[] = {{1, 1, 0}, {1, 1, 1}, {1, 2, 0}, {1, 2, 1},
                                                              {2, 1, 0}, {2, 3, 0}, {3, 1, 0}, {3, 1, 1}};
    std::vector<ufourbyte> numbers;
    for (const auto& [staff, measure, layer] : keyOrder) {
        for (const EXENTRY& entry : SavedEntries(opened, staff, measure, layer)) {
            numbers.push_back(ufourbyte{entry.entryNumber});
        }
    }
    EXPECT_EQ(numbers, (std::vector<ufourbyte>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// Whatever order the lines and their measures come in, and however a staff's layer is split across lines,
// the file opens as the same document: 30 seeded orders of 3 staves x 2 layers x 12 measures.
TEST_F(ScoreFileTest, EveryOrderOfLinesOpensAsTheSameDocument) {
    struct Line {
        int staff;
        int layer;
        std::vector<int> measures;
    };
    // Builds a file with 3 staves and 12 measures from the given lines, in the order they are
    // given.
    const auto text = [](const std::vector<Line>& lines) {
        std::string out = R"({"format": "fxscore", "version": 2, "name": "Orders", "base": {"staves": 3, )"
                          R"("measures": 12}, "music": [)";
        for (std::size_t index = 0; index < lines.size(); ++index) {
            out += index > 0 ? ", " : "";
            out += R"({"staff": )" + std::to_string(lines[index].staff) + R"(, "layer": )" +
                   std::to_string(lines[index].layer) + R"(, "measures": {)";
            for (std::size_t at = 0; at < lines[index].measures.size(); ++at) {
                const int measure = lines[index].measures[at];
                // Each frame's entries differ, so that any frame read into another's place shows.
                out += (at > 0 ? ", \"" : "\"") + std::to_string(measure) + "\": \"q" +
                       std::to_string(lines[index].staff) + " h" + std::to_string(measure % 7) + " q" +
                       std::to_string(lines[index].layer) + '"';
            }
            out += "}}";
        }
        return out + "]}";
    };
    // The reference has six lines, one per staff and layer, each holding measures 1 to 12 in
    // order.
    std::vector<Line> ordered;
    for (int staff = 1; staff <= 3; ++staff) {
        for (int layer = 0; layer < 2; ++layer) {
            ordered.push_back({staff, layer, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}});
        }
    }
    const std::string path = folder.File("orders.json");
    WriteText(path, text(ordered));
    const utwobyte reference = FXSim_OpenScore(path.c_str());
    ASSERT_NE(reference, 0) << FXSim_LastError();
    const std::string expected = FXSim_DumpDocument(reference);
    // A fixed seed, so a failing round can be replayed from the round number in the message.
    std::mt19937 random(0x5C0E);
    for (int round = 0; round < 30; ++round) {
        std::vector<Line> lines;
        for (Line line : ordered) {
            // Every third round keeps the measures of each line in order; the other rounds shuffle
            // them.
            if (round % 3 != 0) {
                std::shuffle(line.measures.begin(), line.measures.end(), random);
            }
            // Every other round splits some lines in two at a random place.
            const auto split = static_cast<std::ptrdiff_t>(random() % line.measures.size());
            if (round % 2 == 1 && split > 0) {
                lines.push_back(
                    {line.staff, line.layer, {line.measures.begin(), line.measures.begin() + split}});
                line.measures.erase(line.measures.begin(), line.measures.begin() + split);
            }
            lines.push_back(line);
        }
        // The lines are shuffled, so the two pieces of one staff and layer may come apart or in
        // reverse order.
        std::shuffle(lines.begin(), lines.end(), random);
        WriteText(path, text(lines));
        const utwobyte opened = FXSim_OpenScore(path.c_str());
        ASSERT_NE(opened, 0) << "round " << round << ": " << FXSim_LastError();
        EXPECT_EQ(std::string(FXSim_DumpDocument(opened)), expected) << "round " << round;
        // Each opened document is closed, so thirty rounds do not pile up open documents.
        FXSim_CloseDocument(opened);
    }
}

TEST_F(ScoreFileTest, RecordsReadByNameAndUndeclaredTagsAsHex) {
    const std::string path = folder.File("score.json");
    ASSERT_NE(FXSim_SaveScore(document, path.c_str()), 0);
    const std::string text = ReadText(path);
    EXPECT_NE(text.find("\"struct\": \"EDTMeasureSpec2005\""), std::string::npos);
    EXPECT_NE(text.find("\"beats\": 3"), std::string::npos);
    // The control byte and the byte above ASCII are written as escaped \x sequences inside the tag
    // string.
    EXPECT_NE(text.find("\"tag\": \"zz\\\\x01\\\\xff\""), std::string::npos);
    EXPECT_NE(text.find("\"hex\": \"dead\""), std::string::npos);
    EXPECT_NE(text.find("\"id\": {\"entryNumber\": 70000, \"inci\": 1}"), std::string::npos);
    EXPECT_NE(text.find("\"id\": {\"cmper1\": 1, \"cmper2\": 2, \"inci\": 0}"), std::string::npos);
    EXPECT_NE(text.find("\"keys\": [{\"measure\": 2, \"sharps\": -3, \"minor\": true}, {\"measure\": 3, "
                        "\"sharps\": 0, \"minor\": false}]"),
              std::string::npos);
}

TEST_F(ScoreFileTest, EntryNumbersOfAnOpenedScoreStayUnique) {
    const std::string path = folder.File("score.json");
    ASSERT_NE(FXSim_SaveScore(document, path.c_str()), 0);
    const utwobyte opened = FXSim_OpenScore(path.c_str());
    ASSERT_NE(opened, 0);
    // Only these two frames have entries; staff 2 measure 3 is empty.
    ufourbyte highest = 0;
    for (const auto& [staff, measure, layer] : {std::tuple{1, 1, 0}, std::tuple{2, 2, 1}}) {
        for (const EXENTRY& entry : SavedEntries(opened, staff, measure, layer)) {
            highest = std::max(highest, ufourbyte{entry.entryNumber});
        }
    }
    // A frame added after opening must get an entry number above every loaded one, so it cannot
    // collide with them.
    ASSERT_TRUE(SetFrame(opened, 1, 2, 0, {MakeEntry(4096)}));
    EXPECT_GT(ufourbyte{SavedEntries(opened, 1, 2, 0).at(0).entryNumber}, highest);
}

// Saving over an existing file must replace its contents and leave no temporary file behind in the
// folder.
TEST_F(ScoreFileTest, SaveReplacesTheFileAndLeavesNothingElse) {
    const std::string path = folder.File("score.json");
    WriteText(path, "old contents");
    ASSERT_NE(FXSim_SaveScore(document, path.c_str()), 0);
    EXPECT_EQ(ReadText(path).rfind("{\n  \"format\": \"fxscore\"", 0), 0u);
    std::size_t files = 0;
    // Counts every entry in the folder; the only one expected is score.json.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        ++files;
    }
    EXPECT_EQ(files, 1u);
}

// The failure is in creating the temporary file, and the target path must still not exist
// afterwards.
TEST_F(ScoreFileTest, SaveIntoAMissingFolderFailsAndSaysWhy) {
    const std::string path = folder.File("missing/score.json");
    EXPECT_EQ(FXSim_SaveScore(document, path.c_str()), 0);
    EXPECT_EQ(std::string(FXSim_LastError()).rfind(path + ": cannot create a temporary file", 0), 0u)
        << FXSim_LastError();
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ScoreFileTest, SaveOfADocumentNotOpenFails) {
    // 60000 is not the handle of any open document.
    EXPECT_EQ(FXSim_SaveScore(60000, folder.File("score.json").c_str()), 0);
    EXPECT_STREQ(FXSim_LastError(), "document 60000 is not open");
}

// A missing file, a null path and a folder path all fail, and none of them adds an open document.
TEST_F(ScoreFileTest, OpeningAMissingFileFailsAndSaysWhy) {
    const std::size_t open = FXSim_OpenDocumentCount();
    const std::string path = folder.File("nothing.json");
    EXPECT_EQ(FXSim_OpenScore(path.c_str()), 0);
    EXPECT_EQ(std::string(FXSim_LastError()).rfind(path + ": ", 0), 0u) << FXSim_LastError();
    EXPECT_EQ(FXSim_OpenScore(nullptr), 0);
    EXPECT_EQ(FXSim_OpenScore(folder.Path().c_str()), 0);
    EXPECT_EQ(FXSim_OpenDocumentCount(), open);
}

// A sparse file: its size is past the limit while it takes no room on the disk.
TEST_F(ScoreFileTest, AFileOverTheSizeLimitIsRefusedNamingTheLimit) {
    // Resizing "{" to one byte over the limit makes the file too large; it is refused by its size,
    // and the error names the limit.
    const std::string path = folder.File("huge.json");
    WriteText(path, "{");
    std::filesystem::resize_file(path, FXSIM_MAX_SCORE_FILE_BYTES + 1);
    const std::size_t open = FXSim_OpenDocumentCount();
    EXPECT_EQ(FXSim_OpenScore(path.c_str()), 0);
    const std::string error = FXSim_LastError();
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find("more than the " + std::to_string(FXSIM_MAX_SCORE_FILE_BYTES) + " bytes"),
              std::string::npos)
        << error;
    EXPECT_EQ(FXSim_OpenDocumentCount(), open);
}

// An old version-1 file with only "records" and "frames" still opens.
TEST_F(ScoreFileTest, HandWrittenScoreWithOnlyTheRequiredMembersOpens) {
    const std::string path = folder.File("small.json");
    WriteText(path,
              R"({"format": "fxscore", "version": 1, "name": "small",
                  "records": [{"tag": "SOMS", "id": {"cmper1": 1, "inci": 0}, "struct": "EDTMeasureSpec2005",
                               "fields": {"word0": 0, "word2": 0, "beats": 2, "beatLength": 1024, "flags1": 0,
                                          "flags2": 0, "word12": 0, "word14": 0, "flags3": 0, "word18": 0,
                                          "word20": 0, "word22": 0, "word24": 0}}],
                  "frames": []})");
    ASSERT_NE(FXSim_OpenScore(path.c_str()), 0) << FXSim_LastError();
    // Measure 1's spec has 2 beats of 1024, so its duration is 2 × 1024 = 2048.
    EXPECT_EQ(FX_GetMeasureDuration(0, 1, kVersion), 2048);
}

}  // namespace
