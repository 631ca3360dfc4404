// A frame read from a score file holds the timing the file gives its entries, where it gives one, and
// otherwise the timing its entries work out to: the change list names each entry's own timing, and a copy
// of the frame saved again is timed afresh.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXSimChanges.h"
#include "FrameTestHelpers.h"
#include "ScoreFileHelpers.h"

namespace {

using case_names::PrintTo;

struct ReadTimingCase {
    std::string name;
    std::string timing[2];  // the timing fields the file gives each of two quarter notes
    std::vector<unsigned char> own;
};

// With lineNoteIds, each entry's note has the id 1, as a line of the music notation gives it.
std::string ReadTimingScore(const ReadTimingCase& c, bool lineNoteIds = false) {
    std::string entries;
    for (int entry = 0; entry < 2; ++entry) {
        entries += std::string(entry == 0 ? "" : ", ") + R"({"duration": 1024, "flags": ["note"], )" +
                   c.timing[entry] + R"("noteCount": 1, "notes": [{"noteID": )" +
                   std::to_string(lineNoteIds ? 1 : entry + 1) + "}]}";
    }
    return R"({
  "format": "fxscore",
  "version": 2,
  "name": "Timed",
  "base": {"staves": 1, "measures": 1},
  "frames": [{"staff": 1, "measure": 1, "layer": 0, "number": 1, "entries": [)" +
           entries + "]}]\n}\n";
}

class ReadFrameTimingTest : public EngineTestWithParam<ReadTimingCase> {};

TEST_P(ReadFrameTimingTest, OwnTimingIsListedAndASaveTimesTheFrameAfresh) {
    TempFolder folder;
    const utwobyte document = OpenScoreText(folder, ReadTimingScore(GetParam()));
    ASSERT_NE(document, 0);
    ASSERT_NE(FXSim_MarkDocument(document), 0);
    ASSERT_NE(FXSim_RemoveFrame(document, 1, 1, 0), 0);
    const FXSimChanges* changes = FXSim_ChangesSinceMark(document);
    ASSERT_NE(changes, nullptr) << FXSim_LastError();
    ASSERT_EQ(changes->frameCount, 1U);
    const FXSimFrameChange* frame = FXSim_ChangedFrame(changes, 0);
    ASSERT_NE(frame, nullptr) << FXSim_LastError();
    ASSERT_EQ(frame->before.entryCount, 2U);
    EXPECT_EQ(std::vector<unsigned char>(frame->before.ownTiming, frame->before.ownTiming + 2),
              GetParam().own);
    ASSERT_NE(FXSim_ReleaseChanges(changes), 0);

    // The same file opened again, its frame saved through a copy as it is.
    const utwobyte again = OpenScoreText(folder, ReadTimingScore(GetParam()), "again.json");
    ASSERT_NE(again, 0);
    {
        LoadedFrame copy(0, 1, 1, 0);
        ASSERT_NE(copy.get(), nullptr);
        ASSERT_NE(FX_SaveTGF(copy.get(), kFrameVersion), 0);
    }
    const std::vector<EXENTRY> saved = SavedEntries(again, 1, 1, 0);
    ASSERT_EQ(saved.size(), 2U);
    for (std::size_t entry = 0; entry < saved.size(); ++entry) {
        EXPECT_EQ(Unpacked(saved[entry].elapsed), static_cast<TimeEdu32>(1024 * entry)) << entry;
        EXPECT_EQ(Unpacked(saved[entry].actualDuration), 1024) << entry;
    }
}

// The timing of each entry, a pair of elapsed position and actual duration.
std::vector<std::pair<TimeEdu32, TimeEdu32>> TimingOf(utwobyte document) {
    std::vector<std::pair<TimeEdu32, TimeEdu32>> timing;
    for (const EXENTRY& entry : SavedEntries(document, 1, 1, 0)) {
        timing.emplace_back(Unpacked(entry.elapsed), Unpacked(entry.actualDuration));
    }
    return timing;
}

// A save writes the timing the frame holds: the file's own (the frame in full form) while the frame keeps
// it, the worked-out one (a line) once a save of the frame has timed it afresh.
TEST_P(ReadFrameTimingTest, ASaveWritesTheTimingTheFrameHolds) {
    TempFolder folder;
    const utwobyte document = OpenScoreText(folder, ReadTimingScore(GetParam(), true));
    ASSERT_NE(document, 0);
    const auto own = TimingOf(document);
    const bool ownGiven = GetParam().own != std::vector<unsigned char>{0, 0};
    const std::string first = SavedScoreText(folder, document, "first.json");
    EXPECT_EQ(first.find("\"music\"") == std::string::npos, ownGiven) << first;
    const utwobyte reopened = FXSim_OpenScore(folder.File("first.json").c_str());
    ASSERT_NE(reopened, 0) << FXSim_LastError();
    EXPECT_EQ(TimingOf(reopened), own);

    ASSERT_NE(FXSim_SetCurrentDocument(document), 0);
    {
        LoadedFrame copy(0, 1, 1, 0);
        ASSERT_NE(copy.get(), nullptr);
        ASSERT_NE(FX_SaveTGF(copy.get(), kFrameVersion), 0);
    }
    const std::string second = SavedScoreText(folder, document, "second.json");
    EXPECT_NE(second.find("\"music\""), std::string::npos) << second;
    const utwobyte timedAfresh = FXSim_OpenScore(folder.File("second.json").c_str());
    ASSERT_NE(timedAfresh, 0) << FXSim_LastError();
    const std::vector<std::pair<TimeEdu32, TimeEdu32>> workedOut{{0, 1024}, {1024, 1024}};
    EXPECT_EQ(TimingOf(timedAfresh), workedOut);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadFrameTimingTest,
    ::testing::Values(ReadTimingCase{"WorkedOut", {"", ""}, {0, 0}},
                      ReadTimingCase{"ElapsedGiven", {"", R"("elapsed": 2000, )"}, {0, FXSIM_OWN_ELAPSED}},
                      ReadTimingCase{
                          "DurationGiven", {R"("actualDuration": 700, )", ""}, {FXSIM_OWN_DURATION, 0}},
                      ReadTimingCase{"BothGiven",
                                     {R"("elapsed": 10, "actualDuration": 700, )", ""},
                                     {FXSIM_OWN_ELAPSED | FXSIM_OWN_DURATION, 0}},
                      ReadTimingCase{"WorkedOutValueGiven", {"", R"("elapsed": 1024, )"}, {0, 0}}),
    CaseLabel);

}  // namespace
