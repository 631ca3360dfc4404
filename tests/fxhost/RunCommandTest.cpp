#include "RunCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "ActionScript.h"
#include "CaseNames.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "FXSimDialogs.h"
#include "RunCommandFixture.h"
#include "RunTimings.h"
#include "platform/TestControls.h"

namespace {

using case_names::PrintTo;

// A run that README.md or examples/README.md shows, given as it is shown there: the plug-in, the example
// scores (the first is current), the selection, the menu item and the user's actions, typed or in an
// example script. The run prints each of the listed lines (or parts of lines) after the one before it, and
// none of the unlisted ones.
struct ReadmeRun {
    const char* label = "";
    const char* plugIn = "";
    std::vector<std::string> scores{};
    const char* measures = "";
    const char* staves = "";
    int item = 0;
    const char* actions = "";      // one action a line
    const char* script = nullptr;  // an example script instead
    std::vector<std::string> listed{};
    std::vector<std::string> unlisted{};
};

// Two blank pages after the last, and the header that ran to the last page ends at the old last page
// (page 3 of the score, 4 counted over the part's leading blank page too).
const ReadmeRun kQuintar{
    .label = "Quintar",
    .plugIn = "Quintar",
    .scores = {"sonatina-pages.json"},
    .actions = "set 21300 3 off\ntype 21300 5 2\nclick 21300 1\nclick 21300 2\n",
    .listed = {"O\\x02pT {\"cmper1\":0,\"inci\":0} (EDTPageText): endPage 0 -> 4\n",
               "SOPS {\"cmper1\":4,\"inci\":0} added (EDTPageSpec): bottomMargin 144, firstSystem -1,",
               "SOPS {\"cmper1\":5,\"inci\":0} added (EDTPageSpec): bottomMargin 144, firstSystem -1,",
               "Undo step: \"Add 2 Blank Pages\"\n"},
    .unlisted = {"SOPS {\"cmper1\":6"},
};

// Over measures 3-10 the earlier rest is cut back, the one inside goes, the one running past the selection
// is made again after it, and the selection gets one rest.
const ReadmeRun kDrumbrel{
    .label = "Drumbrel",
    .plugIn = "Drumbrel",
    .scores = {"rests-and-numbers.json"},
    .measures = "3-10",
    .staves = "1",
    .listed = {"Multimeasure rests\n"
               "  measures 2-4 now 2: word8 3 -> 1\n"
               "  measures 3-10 added: flags 1, shape 1, width 240, word10 2, word8 3\n"
               "  measures 6-7 removed\n"
               "  measures 9-15 removed\n"
               "  measures 11-15 added: shape 2, width 360, word10 4, word16 12, word18 -4, word8 5\n"
               "Undo step: \"Drumbrel 3-10\"\n"},
};

// Pages 1 and 2 of the score scaled to A4 with their margins, the title on page 1 scaled with them, the
// header on pages 2 to the end scaled once after the pages, and page 3 left as it was.
const ReadmeRun kCorvaly{
    .label = "Corvaly",
    .plugIn = "Corvaly",
    .scores = {"sonatina-pages.json"},
    .actions = "set 21000 13 on\nchoose 21000 3 6\ntype 21000 49 2\nclick 21000 1\nclick 21000 2\n",
    .listed =
        {"O\\x02pT {\"cmper1\":0,\"inci\":0} (EDTPageText): yOffset -36 -> -35\n",
         "O\\x02pT {\"cmper1\":2,\"inci\":0} (EDTPageText): yOffset -72 -> -70\n",
         "SOPS {\"cmper1\":1,\"inci\":0} (EDTPageSpec): bottomMargin 144 -> 426, height 3168 -> 3366, "
         "leftMargin 144 -> 140, rightMargin -144 -> -140, topMargin -144 -> -140, width 2448 -> 2380\n",
         "SOPS {\"cmper1\":2,\"inci\":0} (EDTPageSpec): bottomMargin 144 -> 426, height 3168 -> 3366, "
         "leftMargin 144 -> 140, rightMargin -144 -> -140, topMargin -144 -> -140, width 2448 -> 2380\n",
         "Undo step: \"Corvaly 1-2\"\n"},
    .unlisted = {"SOPS {\"cmper1\":3,"},
};

// The tie records show their fields by name, and the note flags changed their names: the tie end at the
// start of the second system gets its accidental forced and parenthesized.
const ReadmeRun kPardune{
    .label = "Pardune",
    .plugIn = "Pardune",
    .scores = {"tied-chorale.json"},
    .measures = "1-8",
    .staves = "1-2",
    .actions =
        "choose 20300 9 1\nset 20300 11 off\nset 20300 31 on\nchoose 20300 32 3\nset 20300 40 off\n"
        "set 20300 40 on\nset 20301 6 on\nclick 20301 1\nclick 20300 1\nclick 20300 2\n",
    .listed = {"Measure 5\n",
               "staff 1, layer 1, entry 1: notes[1].flags 0x20000000 -> 0x21800002 (accidental shown set, "
               "accidental parenthesized set, accidental frozen set)",
               "staff 1, layer 1, entry 3: flags 0x40000000 -> 0x40001000 (tie or dot alterations set)",
               "E\\x03Te {\"entryNumber\":12,\"inci\":0} added (EDTTieMods): direction 2049, endV -12, "
               "localBits 341, noteID 1, offsetFlags[1] 20496, offsetFlags[2] 20485, startV -12"},
};

// A triplet above the flute's beamed eighths and one below the cello's quarters, moved in one step.
const ReadmeRun kLusketh{
    .label = "Lusketh",
    .plugIn = "Lusketh",
    .scores = {"tuplets.json"},
    .measures = "1-4",
    .staves = "1-2",
    .script = "lusketh-tuplets.script",
    .listed =
        {"E\\x03TP {\"entryNumber\":1,\"inci\":0} (EDTTuplet2005): hooks[1] 0 -> -14, hooks[2] 0 -> 28, "
         "hooks[3] 0 -> -14, offsets[2] 0 -> 72\n",
         "E\\x03TP {\"entryNumber\":26,\"inci\":0} (EDTTuplet2005): hooks[1] 0 -> 14, hooks[3] 0 -> 14, "
         "hooks[4] 0 -> -30, offsets[2] 0 -> 12\n",
         "Undo step: \"Lusketh 1-4\"\n"},
};

// The title, composer and copyright lines and the header of the first score are copied into the second,
// each with a text block and raw text of its own, the header from the second's last page on; the source
// is left as it is.
const ReadmeRun kEmbrisk{
    .label = "Embrisk",
    .plugIn = "Embrisk",
    .scores = {"evening-song-titles.json", "piano-minuet.json"},
    .actions = "set 21500 7 on\nset 21500 21 on\nclick 21500 1\nclick 21500 2\n",
    .listed =
        {"Score " FX_EXAMPLES_DIR "/evening-song-titles.json (current):\nNothing changed.\n",
         "O\\x02pT {\"cmper1\":0,\"inci\":0} added (EDTPageText): \"^font(Helvetica)^size(10)Evening "
         "Song\", startPage 1, textNumber 2, yOffset -36\n",
         "O\\x02pT {\"cmper1\":1,\"inci\":0} added (EDTPageText): \"^font(Times New "
         "Roman)^size(28)^nfx(1)Evening Song\", endPage 1, startPage 1, textNumber 3, yOffset -72\n",
         "O\\x02pT {\"cmper1\":1,\"inci\":2} added (EDTPageText): \"^font(Arial)^size(8)Copyright 2026\", "
         "endPage 1, startPage 1, textNumber 5, yOffset -3000\n",
         "SOTX {\"cmper1\":5,\"inci\":0} added (EDTTextBlock2004): \"^font(Arial)^size(8)Copyright 2026\", "
         "textKind 25196, textNumber 5\n",
         "txbl {\"number\":5} added \"^font(Arial)^size(8)Copyright 2026\"\n",
         "Undo step: \"Copy Page Texts from Evening Song\"\n"},
    // The other score's staves are as they were: its names are read from it, not from the current score.
    .unlisted = {"Staff names"},
};

// The beams joined over the barlines: the first group of a measure hidden and copied to the end of the
// one before, a one-note tuplet, beam extensions at the system break and a clef change at the barline.
const ReadmeRun kTosquel{
    .label = "Tosquel",
    .plugIn = "Tosquel",
    .scores = {"barline-beams.json"},
    .measures = "1-8",
    .staves = "1-2",
    .script = "tosquel-join.script",
    .listed = {"  staff 1, layer 1, entry 1: flags 0x40000800 -> 0x40008800 (hidden set)\n",
               "  staff 1, layer 1, entry 8 added\n",
               "E\\x03TP {\"entryNumber\":24,\"inci\":0} added (EDTTuplet2005): count 1, duration 512, "
               "refDuration 512\n",
               "SDGF {\"cmper1\":2,\"cmper2\":2,\"inci\":0}: hex \"010000000000\" -> \"010000044b00\"\n",
               "edUE {\"entryNumber\":25,\"inci\":0} added (EDTBeamExtension): flags 2560, left -44\n",
               "otCE {\"cmper1\":1,\"inci\":1} added (EDTClefExtra): clefIndex 3, hOffset -40, percent 75, "
               "position 4096\n",
               "Undo step: \"Tosquel 1-8\"\n"},
};

// The main job: Yarvex beams beat 3 of measure 1 through measure 3 on staves 1 and 2.
const ReadmeRun kYarvex{
    .label = "Yarvex",
    .plugIn = "Yarvex",
    .scores = {"string-quartet.json"},
    .measures = "1:3-3",
    .staves = "1-2",
    .listed = {"Measure 2\n",
               "staff 2, layer 1, entry 3: flags 0x40000800 -> 0x40000000 (beam start cleared)",
               "Undo step: \" 1-3\""},
};

// Yarvex on the minuet's first staff, measures 2 and 3: the beam over measure 3's second half is broken.
const ReadmeRun kYarvexMinuet{
    .label = "YarvexMinuet",
    .plugIn = "Yarvex",
    .scores = {"piano-minuet.json"},
    .measures = "2-3",
    .staves = "1",
    .listed =
        {"Measure 3\n  staff 1, layer 1, entry 4: flags 0x40000800 -> 0x40000000 (beam start cleared)\n",
         "Undo step: \" 2-3\"\n"},
    .unlisted = {"Measure 2\n", "staff 2"},
};

// Tosquel joins the beams over the barlines of two scores at once: nothing selected, Join in all open
// documents, Yes to the whole-document question; both scores change alike.
const ReadmeRun kTosquelTwoScores{
    .label = "TosquelTwoScores",
    .plugIn = "Tosquel",
    .scores = {"barline-beams.json", "barline-beams.json"},
    .actions = "set 20900 3 on\nset 20900 25 on\nclick 20900 1\nclick 20001 1\nclick 20900 2\n",
    .listed = {"barline-beams.json (current):\n",
               "SDGF {\"cmper1\":2,\"cmper2\":2,\"inci\":0}: hex \"010000000000\" -> \"010000044b00\"\n",
               "Undo step: \"Tosquel 1-8\"\n", "barline-beams.json:\n",
               "SDGF {\"cmper1\":2,\"cmper2\":2,\"inci\":0}: hex \"010000000000\" -> \"010000044b00\"\n",
               "Undo step: \"Tosquel 1-8\"\n"},
};

// Zelbrin's about box: the run plays the user's actions and shows what the dialog showed.
const ReadmeRun kZelbrin{
    .label = "Zelbrin",
    .plugIn = "Zelbrin",
    .scores = {"piano-minuet.json"},
    .actions = "click 20006 7\nalert ok\nclick 20006 1\n",
    .listed = {"Dialog: dialog 20006 \"Zelbrin\"",
               "\n    2 static text, enabled, value 0, \"Torvane Plug-Ins Collection 4.04\"", "Alert: 0 ",
               "returned 0"},
};

// Inside the system that begins at measure 5, Yes flags measure 5 to show full staff names.
const ReadmeRun kVesselorFullNames{
    .label = "VesselorFullStaffNames",
    .plugIn = "Vesselor",
    .scores = {"orchestra-names.json"},
    .measures = "6",
    .staves = "1",
    .actions = "click 20001 1\n",
    .listed = {"Vesselor: \"Vesselor - Show Full Staff Names\" returned 1\n"
               "Records\n"
               "  SOMS {\"cmper1\":5,\"inci\":0} (EDTMeasureSpec2005): flags1 0 -> 2048, flags2 0 -> 32768\n"
               "Undo step: \"Vesselor 6\"\n"},
};

// Item 3 gives the full group name that is not yet in the document's font for group names that font.
const ReadmeRun kVesselorGroupFonts{
    .label = "VesselorGroupNameFonts",
    .plugIn = "Vesselor",
    .scores = {"orchestra-names.json"},
    .measures = "6",
    .staves = "1",
    .item = 3,
    .listed = {"Vesselor: \"Vesselor - Reset Full Group Name Fonts\" returned 1\n"
               "Records\n"
               "  txbl {\"number\":7}: text \"^font(Arial)^size(16)^nfx(1)Woodwinds\" -> "
               "\"^font(Times)^size(12)^nfx(0)Woodwinds\"\n"
               "Staff names\n"
               "  group 1 of list 0 full name \"^font(Arial)^size(16)^nfx(1)Woodwinds\" -> "
               "\"^font(Times)^size(12)^nfx(0)Woodwinds\"\n"
               "Undo step: \"Vesselor - Reset Full Group Name Fonts\"\n"},
};

// Grelvin tiles the markings of measures 1-2 over measures 3-4: the slurs with their entry marks, the
// hairpin, the articulations and the score expressions, in one undo step.
const ReadmeRun kGrelvin{
    .label = "Grelvin",
    .plugIn = "Grelvin",
    .scores = {"marked-duet.json"},
    .measures = "1-2",
    .actions = "click 20500 24\nselect 1 3-4\nclick 20500 1\nclick 20500 2\n",
    .listed = {"Smart shapes\n"
               "  shape 4 added: a slur from entry 2 to entry 4 of staff 1, measure 3\n"
               "  shape 5 added: a shape of type 3 from 0 in measure 4 to 2048 in measure 4 on staff 1\n"
               "  shape 6 added: a slur from entry 1 to entry 4 of staff 1, measure 4\n",
               "  articulation 2 added on entry 1 of staff 2, measure 3\n",
               "  edEx {\"entryNumber\":12,\"inci\":0} added (EDTSmartShapeEntMark): shapeNumber 4\n",
               "  expression 1 \"p\" on staff 2, measure 3 added\n"
               "  expression 2 \"cresc.\" on staff 1, measure 4 added\n",
               "Undo step: \"Grelvin 3-4\"\n"},
};

// Into a second score: the articulation definitions are made there; score expressions stay at home, and
// the current score is left as it was.
const ReadmeRun kGrelvinTwoScores{
    .label = "GrelvinTwoScores",
    .plugIn = "Grelvin",
    .scores = {"marked-duet.json", "piano-minuet.json"},
    .measures = "1-2",
    .actions = "click 20500 24\nscore 2\nselect 2 3-4\nclick 20500 1\nclick 20001 1\nclick 20500 2\n",
    .listed =
        {"Score " FX_EXAMPLES_DIR "/marked-duet.json (current):\nNothing changed.\n",
         "  shape 1 added: a slur from entry 2 to entry 4 of staff 1, measure 3\n",
         "  O\\x04IX {\"cmper1\":1,\"inci\":0} added (EDTArticulationDefinition2012): mainCharacter 62, "
         "mainFont 1\n",
         "Undo step: \"Grelvin 3-4\"\n"},
    .unlisted = {"Expressions\n"},
};

class ReadmeRunTest : public RunCommandTest {
protected:
    // The options of the run as shown, each score written to this test's folder: the first to out.json,
    // the others under their own names.
    RunOptions AsShown(const ReadmeRun& run) const {
        RunOptions options = Options(run.plugIn, run.scores.front());
        for (std::size_t i = 1; i < run.scores.size(); ++i) {
            options.scorePaths.push_back(Example(run.scores[i]));
            options.outputPaths.push_back((m_folder / run.scores[i]).string());
        }
        options.measures = run.measures;
        options.staves = run.staves;
        options.item = run.item;
        options.steps = run.script ? ExampleScript(run.script) : Steps(run.actions);
        return options;
    }
};

class ReadmeListingTest : public ReadmeRunTest, public ::testing::WithParamInterface<ReadmeRun> {};

TEST_P(ReadmeListingTest, ListsTheChangesAsTheReadmeShows) {
    const ReadmeRun& run = GetParam();
    const RunOptions options = AsShown(run);
    ASSERT_EQ(RunPlugIn(options, m_out, m_err), 0) << m_err.str();
    EXPECT_EQ(m_err.str(), "");
    const std::string printed = m_out.str();
    std::size_t from = 0;
    for (const std::string& line : run.listed) {
        const auto at = printed.find(line, from);
        EXPECT_NE(at, std::string::npos) << line << "\nafter the lines listed before it, in\n" << printed;
        from = at == std::string::npos ? from : at + line.size();
    }
    for (const std::string& line : run.unlisted) {
        EXPECT_EQ(printed.find(line), std::string::npos) << line << "\n" << printed;
    }
    // The score written opens as it was saved, without the run's undo steps.
    const utwobyte written = FXSim_OpenScore(options.outputPaths[0].c_str());
    ASSERT_NE(written, 0) << FXSim_LastError();
    EXPECT_EQ(FXSim_UndoStepCount(written), 0u);
}

INSTANTIATE_TEST_SUITE_P(Runs, ReadmeListingTest,
                         ::testing::Values(kQuintar, kDrumbrel, kCorvaly, kPardune, kLusketh, kEmbrisk,
                                           kTosquel, kTosquelTwoScores, kYarvex, kYarvexMinuet, kZelbrin,
                                           kVesselorFullNames, kVesselorGroupFonts, kGrelvin,
                                           kGrelvinTwoScores),
                         CaseLabel);

// Undone, Drumbrel's run leaves nothing changed: the score as it was, with the selection the run made.
TEST_F(ReadmeRunTest, DrumbrelsRunUndoneGivesBackTheScore) {
    RunOptions options = AsShown(kDrumbrel);
    ASSERT_EQ(RunPlugIn(options, m_out, m_err), 0) << m_err.str();
    std::ostringstream undone;
    options.undo = true;
    ASSERT_EQ(RunPlugIn(options, undone, m_err), 0) << m_err.str();
    EXPECT_NE(undone.str().find("Nothing changed."), std::string::npos) << undone.str();
    const std::string written = FileText(m_folder / "out.json");
    const std::string example = FileText(Example("rests-and-numbers.json"));
    EXPECT_EQ(written.substr(written.find("\"base\"")), example.substr(example.find("\"base\"")));
}

TEST_F(ReadmeRunTest, LuskethsRunIsOneStepThatUndoTakesBack) {
    const RunOptions options = AsShown(kLusketh);
    ASSERT_EQ(RunPlugIn(options, m_out, m_err), 0) << m_err.str();
    const utwobyte run = FX_GetCurrentViriziDocument(FX_INTERFACE_VERSION);
    const utwobyte original = FXSim_OpenScore(options.scorePaths[0].c_str());
    ASSERT_NE(original, 0) << FXSim_LastError();
    const std::string before = FXSim_DumpDocument(original);
    ASSERT_NE(FXSim_DumpDocument(run), before);
    ASSERT_EQ(FXSim_UndoStepCount(run), 1u);
    ASSERT_TRUE(FXSim_Undo(run));
    EXPECT_EQ(FXSim_DumpDocument(run), before);
}

// Embrisk's run leaves the source as it was and copies the texts whole; a second copy adds nothing, and
// undo restores both scores.
TEST_F(ReadmeRunTest, EmbrisksCopyAgainAddsNothingAndUndoRestoresBothScores) {
    RunOptions options = AsShown(kEmbrisk);
    ASSERT_EQ(RunPlugIn(options, m_out, m_err), 0) << m_err.str();
    EXPECT_EQ(FileText(options.outputPaths[0]), FileText(Example("evening-song-titles.json")));
    const utwobyte copied = FXSim_OpenScore(options.outputPaths[1].c_str());
    ASSERT_NE(copied, 0) << FXSim_LastError();
    const std::string once = FXSim_WholeScoreText(copied);
    EXPECT_NE(once.find("^font(Times New Roman)^size(28)^nfx(1)Evening Song"), std::string::npos) << once;

    // The options ticked are stored: Copy and Close alone run the same copy again.
    RunOptions again = options;
    again.steps = Steps("click 21500 1\nclick 21500 2\n");
    again.scorePaths[1] = options.outputPaths[1];
    again.outputPaths[1] = (m_folder / "again.json").string();
    std::ostringstream twice;
    ASSERT_EQ(RunPlugIn(again, twice, m_err), 0) << m_err.str();
    EXPECT_NE(twice.str().find("minuet.json:\nNothing changed.\n"), std::string::npos) << twice.str();
    EXPECT_EQ(FileText(again.outputPaths[1]), FileText(options.outputPaths[1]));

    RunOptions undone = again;
    undone.undo = true;
    undone.scorePaths[1] = Example("piano-minuet.json");
    undone.outputPaths[1] = (m_folder / "undone.json").string();
    std::ostringstream undoneOut;
    ASSERT_EQ(RunPlugIn(undone, undoneOut, m_err), 0) << m_err.str();
    EXPECT_NE(undoneOut.str().find("piano-minuet.json:\nNothing changed.\n"), std::string::npos)
        << undoneOut.str();
}

// Grelvin's copy run again over its own result adds nothing, and undone gives back the example exactly.
TEST_F(ReadmeRunTest, GrelvinsCopyAgainAddsNothingAndUndoGivesBackTheScore) {
    RunOptions options = AsShown(kGrelvin);
    ASSERT_EQ(RunPlugIn(options, m_out, m_err), 0) << m_err.str();
    const std::string once = FileText(options.outputPaths[0]);

    RunOptions again = options;
    again.scorePaths[0] = options.outputPaths[0];
    again.outputPaths[0] = (m_folder / "again.json").string();
    std::ostringstream twice;
    ASSERT_EQ(RunPlugIn(again, twice, m_err), 0) << m_err.str();
    EXPECT_EQ(twice.str().find(" added"), std::string::npos) << twice.str();
    EXPECT_EQ(FileText(again.outputPaths[0]).substr(once.find("\"base\"")),
              once.substr(once.find("\"base\"")));

    RunOptions undone = options;
    undone.undo = true;
    undone.outputPaths[0] = (m_folder / "undone.json").string();
    std::ostringstream undoneOut;
    ASSERT_EQ(RunPlugIn(undone, undoneOut, m_err), 0) << m_err.str();
    // Only the selection the run made is left.
    EXPECT_NE(undoneOut.str().find("Undid \"Grelvin 3-4\"\nScore\n  selection.end.measure 2 -> 4\n"
                                   "  selection.start.measure 1 -> 3\nWrote "),
              std::string::npos)
        << undoneOut.str();
    const std::string written = FileText(undone.outputPaths[0]);
    const std::string example = FileText(Example("marked-duet.json"));
    EXPECT_EQ(written.substr(written.find("\"base\"")), example.substr(example.find("\"base\"")));
}

// Tosquel's remove script takes the joins of its join script out again exactly.
TEST_F(ReadmeRunTest, TosquelsRemoveScriptTakesTheJoinsOutExactly) {
    const RunOptions join = AsShown(kTosquel);
    ASSERT_EQ(RunPlugIn(join, m_out, m_err), 0) << m_err.str();
    RunOptions remove = join;
    remove.scorePaths[0] = join.outputPaths[0];
    remove.outputPaths[0] = (m_folder / "removed.json").string();
    remove.steps = ExampleScript("tosquel-remove.script");
    ASSERT_EQ(RunPlugIn(remove, m_out, m_err), 0) << m_err.str();
    EXPECT_EQ(OpenedWithoutSelection(remove.outputPaths[0]), OpenedWithoutSelection(join.scorePaths[0]));
}

// The first frame save of the run fails: the walk shows the failure and keeps nothing, and the run
// writes nothing.
TEST_F(RunCommandTest, AHostCallMadeToFailShowsTheErrorAndKeepsNothing) {
    RunOptions options = Options("Yarvex", "string-quartet.json");
    options.measures = "1:3-3";
    options.staves = "1-2";
    options.failCall = "FX_SaveTGF";
    options.failAt = 1;
    options.steps = Steps("alert ok\n");
    EXPECT_EQ(RunPlugIn(options, m_out, m_err), 0) << m_err.str();
    const std::string printed = m_out.str();
    EXPECT_NE(printed.find("Alert: "), std::string::npos) << printed;
    EXPECT_NE(printed.find("Nothing changed."), std::string::npos) << printed;
    EXPECT_EQ(printed.find("Undo step"), std::string::npos) << printed;
}

// The host does not open or does not close the undoable edit of Yarvex's walk: the failure is shown and
// nothing is kept, so there is nothing to undo.
struct EditFailureCase {
    const char* label;
    const char* call;
    const char* alert;
};

class RunEditFailureTest : public RunCommandTest, public ::testing::WithParamInterface<EditFailureCase> {};

TEST_P(RunEditFailureTest, TheFailureIsShownAndNothingIsKept) {
    RunOptions options = Options("Yarvex", "piano-minuet.json");
    options.measures = "2-3";
    options.staves = "1";
    options.failCall = GetParam().call;
    options.failAt = 1;
    options.undo = true;
    options.steps = Steps("alert ok\n");
    EXPECT_EQ(RunPlugIn(options, m_out, m_err), 0) << m_err.str();
    const std::string printed = m_out.str();
    EXPECT_NE(printed.find(std::string("Alert: 0 FinPI::ProcessEvery: ") + GetParam().alert),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("Nothing changed."), std::string::npos) << printed;
    EXPECT_EQ(printed.find("Undid"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("Undo step"), std::string::npos) << printed;
}

INSTANTIATE_TEST_SUITE_P(
    Calls, RunEditFailureTest,
    ::testing::Values(EditFailureCase{"Start", "FX_StartFinaleEdit_UTF16",
                                      "The host could not open an undoable edit; nothing was changed."},
                      EditFailureCase{
                          "End", "FX_EndFinaleEdit",
                          "The host could not close its undoable edit; the changes were undone."}),
    CaseLabel);

// An edit left open, or a change made while none was, lies in no undo step: the check says so and fails.
TEST_F(RunCommandTest, ChangesOutsideAnyUndoStepAreNamedAndFailTheCheck) {
    std::string error;
    const auto scores = OpenScores({Example("piano-minuet.json")}, {}, error);
    ASSERT_TRUE(scores) << error;
    const std::size_t before = FXSim_LogCount("changes");
    EXPECT_TRUE(ChangesAreInUndoSteps(*scores, before, m_err)) << m_err.str();
    EXPECT_EQ(m_err.str(), "");

    ASSERT_NE(FX_StartFinaleEdit("Left open", FX_INTERFACE_VERSION), 0);
    EXPECT_FALSE(ChangesAreInUndoSteps(*scores, before, m_err));
    EXPECT_NE(m_err.str().find("left 1 undoable edit(s) open in " + Example("piano-minuet.json")),
              std::string::npos)
        << m_err.str();
    ASSERT_NE(FX_EndFinaleEdit(FX_INTERFACE_VERSION), 0);

    m_err.str("");
    EXPECT_TRUE(ChangesAreInUndoSteps(*scores, before, m_err)) << m_err.str();
    EDataID id{};
    id.other.cmper1 = 1;
    EDTMeasureSpec2005 measure{};
    ufourbyte size = sizeof measure;
    ASSERT_NE(FX_LoadEData(EDTMeasureSpec2005_TAG, &id, &measure, &size, EDTMeasureSpec2005_VERSION), 0);
    measure.beats = 2;
    ASSERT_NE(FX_SaveEData(EDTMeasureSpec2005_TAG, &id, &measure, sizeof measure, EDTMeasureSpec2005_VERSION),
              0);
    EXPECT_FALSE(ChangesAreInUndoSteps(*scores, before, m_err));
    EXPECT_NE(m_err.str().find("change(s) outside any undoable edit"), std::string::npos) << m_err.str();
}

// A run that changes the score or not, with --output or without, and whether the score is written.
struct OutputCase {
    const char* label;
    bool changes;
    bool outputGiven;
    const char* written;  // the file name written, in the current folder; nullptr when none
    const char* message;
};

class RunOutputTest : public RunCommandTest, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(RunOutputTest, WritesWhenChangedOrAsked) {
    const OutputCase& c = GetParam();
    const fs::path folder = m_folder / "work";
    fs::create_directories(folder);
    const CurrentFolder current(folder);
    // Yarvex beams the selection; Zelbrin's about box, closed, changes nothing.
    RunOptions options =
        c.changes ? Options("Yarvex", "string-quartet.json") : Options("Zelbrin", "piano-minuet.json");
    options.measures = c.changes ? "1:3-3" : "";
    options.steps = c.changes ? std::vector<ScriptStep>{} : Steps("click 20006 1\n");
    options.outputPaths = c.outputGiven ? std::vector<std::string>{"given.json"} : std::vector<std::string>{};
    EXPECT_EQ(RunPlugIn(options, m_out, m_err), 0) << m_err.str();
    EXPECT_NE(m_out.str().find(c.message), std::string::npos) << m_out.str();
    std::vector<std::string> files;
    for (const auto& file : fs::directory_iterator(folder)) {
        files.push_back(file.path().filename().string());
    }
    EXPECT_EQ(files, c.written ? std::vector<std::string>{c.written} : std::vector<std::string>{});
    if (c.written) {
        EXPECT_NE(FXSim_OpenScore(c.written), 0) << FXSim_LastError();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, RunOutputTest,
    ::testing::Values(
        OutputCase{"ChangedWithoutOutput", true, false, "string-quartet.out.json",
                   "Wrote string-quartet.out.json\n"},
        OutputCase{"ChangedWithOutput", true, true, "given.json", "Wrote given.json\n"},
        OutputCase{"UnchangedWithoutOutput", false, false, nullptr, "Nothing changed; nothing written.\n"},
        OutputCase{"UnchangedWithOutput", false, true, "given.json", "Nothing changed.\nWrote given.json\n"}),
    CaseLabel);

TEST_F(RunCommandTest, TimingsNameEachStepOfTheRun) {
    RunOptions options = Options("Yarvex", "string-quartet.json");
    options.measures = "1-2";
    options.timings = true;
    EXPECT_EQ(RunPlugIn(options, m_out, m_err), 0) << m_err.str();
    const std::string printed = m_out.str();
    const auto line = printed.find("Timings: open ");
    ASSERT_NE(line, std::string::npos) << printed;
    for (const char* step : {", run ", ", changes ", ", save "}) {
        EXPECT_NE(printed.find(step, line), std::string::npos) << step << " in " << printed;
    }
}

TEST_F(RunCommandTest, TimingsGiveEachStepsCpuTimeAndKeepTheSteps) {
    RunOptions options = Options("Yarvex", "string-quartet.json");
    options.measures = "1-2";
    options.timings = true;
    RunTimings timings;
    EXPECT_EQ(RunPlugIn(options, m_out, m_err, timings), 0) << m_err.str();
    std::vector<std::string> steps;
    for (const StepTime& step : timings.Steps()) {
        steps.push_back(step.step);
        EXPECT_GE(step.seconds, 0) << step.step;
        EXPECT_GE(step.cpuSeconds, 0) << step.step;
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"open", "run", "changes", "save"}));
    const std::string printed = m_out.str();
    EXPECT_NE(printed.find("\nTimings: " + timings.Text() + "\nCPU time: " + timings.CpuText() + "\n"),
              std::string::npos)
        << printed;
    EXPECT_TRUE(timings.CpuText().starts_with("open ")) << timings.CpuText();
}

// The resident figures of a run with timings: present, in the order memory is taken (before the score is
// opened, after it, the peak), and printed after the CPU times as the run reads them.
TEST_F(RunCommandTest, TimingsGiveTheResidentMemoryBeforeAndAfterOpeningAndThePeak) {
    RunOptions options = Options("Yarvex", "string-quartet.json");
    options.measures = "1-2";
    options.timings = true;
    RunTimings timings;
    EXPECT_EQ(RunPlugIn(options, m_out, m_err, timings), 0) << m_err.str();
    const auto figures = timings.Resident();
    ASSERT_TRUE(figures.has_value());
    // The resident size can fall while the scores open (pages this test process freed earlier are given
    // back), so only the high-water mark is ordered against both.
    EXPECT_GT(figures->before, 0U);
    EXPECT_GE(figures->peak, figures->before);
    EXPECT_GE(figures->peak, figures->opened);
    EXPECT_EQ(figures->opened, timings.Steps().front().residentBytes);

    const std::string printed = m_out.str();
    const auto line = printed.find("\nResident: before ");
    ASSERT_NE(line, std::string::npos) << printed;
    EXPECT_LT(printed.find("\nCPU time: "), line) << printed;
    double before = 0;
    double opened = 0;
    double peak = 0;
    ASSERT_EQ(std::sscanf(printed.c_str() + line, "\nResident: before %lf MB, opened %lf MB, peak %lf MB",
                          &before, &opened, &peak),
              3)
        << printed.substr(line);
    EXPECT_GT(before, 0);
    EXPECT_GE(peak, before);
    EXPECT_GE(peak, opened);
    const bool overDocument = printed.find("; peak over the document ", line) != std::string::npos;
    EXPECT_EQ(overDocument, figures->PeakOverDocument().has_value()) << printed.substr(line);
}

TEST_F(RunCommandTest, ARunWithoutTimingsPrintsNoResidentFigures) {
    RunOptions options = Options("Yarvex", "string-quartet.json");
    options.measures = "1-2";
    EXPECT_EQ(RunPlugIn(options, m_out, m_err), 0) << m_err.str();
    EXPECT_EQ(m_out.str().find("Resident:"), std::string::npos) << m_out.str();
}

struct PeakCase {
    std::size_t before;
    std::size_t opened;
    std::size_t peak;
    std::optional<double> overDocument;
};

// What the peak adds over the resident size before opening, against what opening added; nothing when
// opening added nothing to divide by.
TEST(ResidentFiguresTest, PeakOverDocumentIsThePeaksGrowthOverTheDocuments) {
    const std::vector<PeakCase> cases{
        {10, 30, 30, 1.0},
        {10, 30, 70, 3.0},
        {1000, 1400, 1500, 1.25},
        {10, 10, 50, std::nullopt},
    };
    for (const PeakCase& peak : cases) {
        const ResidentFigures figures{peak.before, peak.opened, peak.peak};
        const auto over = figures.PeakOverDocument();
        ASSERT_EQ(over.has_value(), peak.overDocument.has_value()) << peak.before << " " << peak.opened;
        if (over) {
            EXPECT_DOUBLE_EQ(*over, *peak.overDocument)
                << peak.before << " " << peak.opened << " " << peak.peak;
        }
    }
}

struct RefusalCase {
    const char* label;
    const char* measures;
    const char* staves;
    int item;
    const char* message;
};

class RunRefusalTest : public RunCommandTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RunRefusalTest, StopsWithAClearMessage) {
    RunOptions options = Options("Yarvex", "string-quartet.json");
    options.measures = GetParam().measures;
    options.staves = GetParam().staves;
    options.item = GetParam().item;
    EXPECT_EQ(RunPlugIn(options, m_out, m_err), 1);
    EXPECT_NE(m_err.str().find(GetParam().message), std::string::npos) << m_err.str();
    EXPECT_FALSE(fs::exists(options.outputPaths[0]));
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RunRefusalTest,
    ::testing::Values(RefusalCase{"SelectionRequiredItemWithoutSelection", "", "", 0,
                                  "\"Yarvex\" is disabled"},
                      RefusalCase{"MeasureOutsideTheScore", "2-9", "", 0, "no measure 9"},
                      RefusalCase{"TooManyStaves", "1-2", "1-5", 0, "has 4 staves"},
                      RefusalCase{"MissingItem", "1-2", "", 3, "has no menu item 3"},
                      RefusalCase{"BeatPastTheMeasure", "1:5", "", 0,
                                  "beat 5 lies past the end of measure 1, which has 4 beats"}),
    CaseLabel);

TEST_F(RunCommandTest, ADamagedScoreIsNamedInTheError) {
    const fs::path damaged = m_folder / "damaged.json";
    std::ofstream(damaged) << "{\"format\": \"fxscore\", \"version\": 1, \"records\": [";
    RunOptions options = Options("Yarvex", "string-quartet.json");
    options.scorePaths[0] = damaged.string();
    options.measures = "1";
    EXPECT_EQ(RunPlugIn(options, m_out, m_err), 1);
    EXPECT_NE(m_err.str().find("damaged.json"), std::string::npos) << m_err.str();
}

TEST_F(RunCommandTest, QuestionsThatCannotBeMadeToComeBackAreAFailedRun) {
    RunOptions options = Options("Zelbrin", "piano-minuet.json");
    options.steps = Steps("click 20006 7\nalert ok\nclick 20006 1\n");
    platform::testing::failPreferenceWrites(true);
    EXPECT_EQ(RunPlugIn(options, m_out, m_err), 1);
    EXPECT_NE(m_out.str().find("the settings could not be saved"), std::string::npos) << m_out.str();
    EXPECT_EQ(m_out.str().find("will be asked again"), std::string::npos) << m_out.str();
    EXPECT_NE(m_err.str().find("write(s) of the preferences failed"), std::string::npos) << m_err.str();
}

// Actions that do not fit the dialogs Zelbrin's about box shows: the run fails and says why.
struct MismatchCase {
    const char* label;
    const char* actions;
    std::vector<std::string> messages;
};

class RunActionsMismatchTest : public RunCommandTest, public ::testing::WithParamInterface<MismatchCase> {};

TEST_P(RunActionsMismatchTest, FailTheRunAndAreNamed) {
    RunOptions options = Options("Zelbrin", "piano-minuet.json");
    options.steps = Steps(GetParam().actions);
    EXPECT_EQ(RunPlugIn(options, m_out, m_err), 1);
    for (const std::string& message : GetParam().messages) {
        EXPECT_NE(m_err.str().find(message), std::string::npos) << message << "\n" << m_err.str();
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, RunActionsMismatchTest,
                         ::testing::Values(MismatchCase{"AMissingActionStopsTheDialog",
                                                        "",
                                                        {"dialog 20006 open, no scripted action left",
                                                         "--do ACTION or --script FILE"}},
                                           MismatchCase{"UnusedActions",
                                                        "click 20006 1\nclick 20006 1\n",
                                                        {"1 scripted action(s) were not used"}}),
                         CaseLabel);

// A run that changes the score but fails (an action it was given is left unused) writes nothing: neither
// over the user's score named as the output, nor a new file.
TEST_F(RunCommandTest, AFailedRunWritesNothing) {
    RunOptions options = Options("Yarvex", "string-quartet.json");
    options.measures = "1:3-3";
    options.steps = Steps("click 20006 1\n");
    const fs::path users = m_folder / "users.json";
    fs::copy_file(options.scorePaths[0], users);
    const std::string before = FileText(users);
    for (const fs::path& output : {users, m_folder / "new.json"}) {
        m_err.str("");
        options.scorePaths[0] = users.string();
        options.outputPaths[0] = output.string();
        EXPECT_EQ(RunPlugIn(options, m_out, m_err), 1);
        EXPECT_NE(m_err.str().find("the run failed; nothing written to " + output.string()),
                  std::string::npos)
            << m_err.str();
    }
    EXPECT_EQ(FileText(users), before);
    EXPECT_FALSE(fs::exists(m_folder / "new.json"));
    EXPECT_EQ(m_out.str().find("Wrote "), std::string::npos) << m_out.str();
}

// The output written over a file keeps that file's permissions; a new one gets the usual ones.
TEST_F(RunCommandTest, AWrittenScoreKeepsThePermissionsOfTheFileItReplaces) {
    RunOptions options = Options("Yarvex", "string-quartet.json");
    options.measures = "1:3-3";
    const fs::path privateFile = m_folder / "private.json";
    fs::copy_file(options.scorePaths[0], privateFile);
    fs::permissions(privateFile, fs::perms::owner_read | fs::perms::owner_write);
    options.outputPaths[0] = privateFile.string();
    ASSERT_EQ(RunPlugIn(options, m_out, m_err), 0) << m_err.str();
    EXPECT_NE(FileText(privateFile), FileText(options.scorePaths[0]));
    EXPECT_EQ(fs::status(privateFile).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    options.outputPaths[0] = (m_folder / "out.json").string();
    ASSERT_EQ(RunPlugIn(options, m_out, m_err), 0) << m_err.str();
    EXPECT_EQ(
        fs::status(options.outputPaths[0]).permissions(),
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

// Writing through a link, as the output or as the score read and written back, replaces the file the
// link leads to; the link stays.
TEST_F(RunCommandTest, AScoreWrittenThroughALinkReplacesItsTarget) {
    RunOptions options = Options("Yarvex", "string-quartet.json");
    options.measures = "1:3-3";
    fs::create_directories(m_folder / "scores");
    const fs::path target = m_folder / "scores" / "quartet.json";
    fs::copy_file(options.scorePaths[0], target);
    const fs::path link = m_folder / "link.json";
    fs::create_symlink(fs::path("scores") / "quartet.json", link);
    const std::string original = FileText(target);
    options.scorePaths[0] = link.string();
    options.outputPaths[0] = link.string();
    ASSERT_EQ(RunPlugIn(options, m_out, m_err), 0) << m_err.str();
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), fs::path("scores") / "quartet.json");
    EXPECT_NE(FileText(target), original);
    std::vector<std::string> files;
    for (const auto& file : fs::directory_iterator(m_folder / "scores")) {
        files.push_back(file.path().filename().string());
    }
    EXPECT_EQ(files, std::vector<std::string>{"quartet.json"});
    EXPECT_NE(FXSim_OpenScore(target.c_str()), 0) << FXSim_LastError();
}

TEST_F(RunCommandTest, CallsTheHostRefusedAreShown) {
    // A bundle whose resources lack its window's dialog: Mirabec beside another bundle's resources.
    const fs::path bundles = m_folder / "bundles";
    fs::create_directories(bundles);
    fs::copy_file(fs::path(FX_BUNDLE_DIR) / "Mirabec.so", bundles / "Mirabec.so");
    fs::copy_file(fs::path(FX_BUNDLE_DIR) / "Drumbrel.rsrc", bundles / "Mirabec.rsrc");
    RunOptions options = Options("Mirabec", "piano-minuet.json");
    options.bundlePath = (bundles / "Mirabec.so").string();
    options.measures = "1-2";
    EXPECT_EQ(RunPlugIn(options, m_out, m_err), 1);
    EXPECT_NE(m_err.str().find("the host refused a call: FX_Dialog: no dialog template 20200"),
              std::string::npos)
        << m_err.str();
}

TEST_F(RunCommandTest, AWindowLeftOpenIsClosedWhenTheRunEnds) {
    RunOptions options = Options("Pardune", "piano-minuet.json");
    EXPECT_EQ(RunPlugIn(options, m_out, m_err), 0) << m_err.str();
    EXPECT_EQ(FXSim_OpenDialogCount(), 0u);
    EXPECT_NE(m_out.str().find("Dialog: closed 20300"), std::string::npos) << m_out.str();
}

// Undone, Vesselor's reset of the group name fonts leaves nothing changed.
TEST_F(ReadmeRunTest, VesselorsGroupNameFontsUndoneChangeNothing) {
    RunOptions fonts = AsShown(kVesselorGroupFonts);
    std::ostringstream listed;
    ASSERT_EQ(RunPlugIn(fonts, listed, m_err), 0) << m_err.str();

    std::ostringstream undone;
    fonts.undo = true;
    ASSERT_EQ(RunPlugIn(fonts, undone, m_err), 0) << m_err.str();
    EXPECT_NE(undone.str().find("Nothing changed."), std::string::npos) << undone.str();
}

}  // namespace

TEST_F(RunCommandTest, AViewThatTheScoreLacksIsRefusedBeforeTheRun) {
    RunOptions options = Options("Quintar", "piano-minuet.json");
    options.view = 2;
    EXPECT_EQ(RunPlugIn(options, m_out, m_err), 1);
    EXPECT_NE(m_err.str().find("has no linked part 2"), std::string::npos) << m_err.str();
}

TEST_F(RunCommandTest, TheViewAndPageShownAreTheOnesAsked) {
    RunOptions options = Options("Quintar", "sonatina-pages.json");
    options.view = 1;
    options.page = 3;
    std::string error;
    std::istringstream script("click 21300 2\n");
    const auto steps = ParseActionScript(script, error);
    ASSERT_TRUE(steps) << error;
    options.steps = *steps;
    ASSERT_EQ(RunPlugIn(options, m_out, m_err), 0) << m_err.str();
    const std::string written = FileText(m_folder / "out.json");
    EXPECT_NE(written.find("\"pageShown\": 3, \"partShown\": 1"), std::string::npos) << written;
}
