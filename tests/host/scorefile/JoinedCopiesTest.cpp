// A beam joined over a barline in score files: the copies at the end of the measure before, written with
// '@' and their offsets, and the entries hidden where they were, written with '_'. Copies are numbered
// apart, so the entries after them carry no number of their own; lines that give the same entries with the
// marks those stand for read as they always did.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FrameTestHelpers.h"
#include "ScoreFileHelpers.h"
#include "ScoreRoundTrip.h"

namespace {

using case_names::PrintTo;
using Lines = std::map<int, std::string>;  // of staff 1, layer 0, by measure

// A score file of one staff and four 4/4 measures with the lines.
std::string ScoreText(const Lines& lines) {
    std::string measures;
    for (const auto& [measure, line] : lines) {
        measures += (measures.empty() ? "\"" : ", \"") + std::to_string(measure) + "\": \"" + line + "\"";
    }
    return R"({"format": "fxscore", "version": 2, "name": "joined", "base": {"staves": 1, "measures": 4},
        "music": [{"staff": 1, "layer": 0, "measures": {)" +
           measures + "}}]}";
}

struct JoinCase {
    const char* label;
    Lines written;  // as the writer writes them
    Lines marked;   // the same entries with the marks '@' and '_' stand for
};

class JoinedCopiesTest : public EngineTestWithParam<JoinCase> {
protected:
    utwobyte Open(const Lines& lines, const std::string& name) {
        const std::string path = folder.File(name);
        WriteText(path, ScoreText(lines));
        const utwobyte document = FXSim_OpenScore(path.c_str());
        EXPECT_NE(document, 0) << FXSim_LastError();
        return document;
    }

    std::string Saved(utwobyte document, const std::string& name) {
        return SavedScoreText(folder, document, name);
    }

    TempFolder folder;
};

TEST_P(JoinedCopiesTest, BothFormsReadAsTheSameEntriesAndTheShortOneIsWritten) {
    const JoinCase& join = GetParam();
    const utwobyte written = Open(join.written, "written.json");
    const utwobyte marked = Open(join.marked, "marked.json");
    ASSERT_NE(written, 0);
    ASSERT_NE(marked, 0);
    for (const auto& [measure, line] : join.written) {
        const auto entries = SavedEntries(written, 1, static_cast<twobyte>(measure), 0);
        EXPECT_TRUE(SameEntries(entries, SavedEntries(marked, 1, static_cast<twobyte>(measure), 0)))
            << "measure " << measure;
    }
    const std::string text = Saved(written, "saved.json");
    for (const auto& [measure, line] : join.written) {
        const std::string member =
            std::string("\"").append(std::to_string(measure)).append("\": \"").append(line);
        EXPECT_NE(text.find(member + '"'), std::string::npos) << text;
    }
    EXPECT_EQ(Saved(marked, "saved-marked.json"), text);
    ExpectScoreRoundTrips(written);
}

INSTANTIATE_TEST_SUITE_P(
    Joins, JoinedCopiesTest,
    ::testing::Values(
        // The first group of measure 2 copied to the end of measure 1 under its beam, and hidden where it
        // was: the copies are numbered apart, and measure 2 goes on from measure 1's last entry before them.
        JoinCase{"AtABarline",
                 {{1, "q4 q3 q2 e1 e2 =e3*@135/entry100 e4*@146"}, {2, "_e3 _e4 q5 q4 q3"}},
                 {{1, "q4 q3 q2 e1 e2 =e3*/entry100/copy/pos135 e4*/copy/pos146"},
                  {2, "e3/entry6/hidden/joined e4/joined/hidden q5 q4 q3"}}},
        // Entries after copies in their line go on from the entry before the copies.
        JoinCase{"BeforeOtherEntries",
                 {{1, "e0@10/entry50 e1@0 h.2"}, {2, "w0"}},
                 {{1, "e0/entry50/copy/pos10 e1/copy h.2/entry1"}, {2, "w0"}}},
        // A line of copies alone leaves the numbering where it was.
        JoinCase{"ALineOfCopiesAlone",
                 {{1, "w0"}, {2, "e0@-40/entry50 e1@0"}, {3, "w1"}},
                 {{1, "w0"}, {2, "e0/entry50/copy/pos-40 e1/copy"}, {3, "w1/entry2"}}},
        // A copy numbered as the line would number any entry carries no number either.
        JoinCase{"NumberedInTurn", {{1, "h.0 e1@0 e2@5"}}, {{1, "h.0 e1/copy e2/pos5/copy"}}},
        // Copies that are hidden too, under a beam that goes on.
        JoinCase{
            "HiddenCopies",
            {{1, "h.0 _e1@0/entry20/stemup _e2@5"}, {2, "w0"}},
            {{1, "h.0 e1/entry20/hidden/stemup/joined/copy e2/hidden/joined/copy/pos5"}, {2, "w0/entry2"}}}),
    CaseLabel);

using JoinedCopiesNumberingTest = EngineTest;

// A frame the notation cannot say, between lines: it goes on from the last entry before the copies, and the
// line after it from its own last entry.
TEST_F(JoinedCopiesNumberingTest, NumbersGoOnThroughAFrameInFullForm) {
    const utwobyte document = FXSim_NewDocument("joined", 1, 3);
    EXENTRY copy = MakeEntry(512, FX_ENTRY_NOTE, 0, {1});
    copy.secondFlags = FX_ENTRY2_JOIN_COPY;
    copy.posOffset = 20;
    ASSERT_TRUE(SetFrame(document, 1, 1, 0, {MakeEntry(3072, FX_ENTRY_NOTE, 0, {0}), copy, copy}));
    ASSERT_TRUE(SetFrame(document, 1, 2, 0, {MakeEntry(4096, FX_ENTRY_NOTE | 0x2, 0, {0})}));
    ASSERT_TRUE(SetFrame(document, 1, 3, 0, {MakeEntry(4096, FX_ENTRY_NOTE, 0, {0})}));
    const TempFolder folder;
    const std::string path = folder.File("saved.json");
    ASSERT_NE(FXSim_SaveScore(document, path.c_str()), 0) << FXSim_LastError();
    const std::string text = ReadText(path);
    EXPECT_NE(text.find(R"("1": "h.0 =e1@20 e1@20")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("frames")"), std::string::npos) << text;
    const utwobyte opened = FXSim_OpenScore(path.c_str());
    ASSERT_NE(opened, 0) << FXSim_LastError();
    for (twobyte measure = 1; measure <= 3; ++measure) {
        EXPECT_TRUE(SameEntries(SavedEntries(opened, 1, measure, 0), SavedEntries(document, 1, measure, 0)))
            << "measure " << measure;
    }
    ExpectScoreRoundTrips(document);
}

}  // namespace
