// A score file names each entry number and each frame once: whatever order the numbers and the lines come
// in, a file that names one twice is refused at the second, and one that does not opens with them all.
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXSim.h"
#include "FrameTestHelpers.h"
#include "ScoreFileHelpers.h"

namespace {

using case_names::PrintTo;

class ScoreFileRepeatsTest : public EngineTest {
protected:
    // Opens the file text; 0 when it is refused, with the reason in error.
    utwobyte Open(const std::string& text, std::string& error) {
        WriteText(path, text);
        const utwobyte document = FXSim_OpenScore(path.c_str());
        error = document ? std::string() : std::string(FXSim_LastError());
        return document;
    }

    TempFolder folder;
    const std::string path = folder.File("score.json");
};

// One staff of as many measures as numbers, measure m holding a quarter note numbered numbers[m - 1].
std::string NumberedScore(const std::vector<std::uint32_t>& numbers) {
    std::string text = R"({"format": "fxscore", "version": 2, "name": "Numbers", "base": {"staves": 1, )";
    text += R"("measures": )" + std::to_string(numbers.size()) + R"(}, "music": [{"staff": 1, "layer": 0, )";
    text += R"("measures": {)";
    for (std::size_t index = 0; index < numbers.size(); ++index) {
        text += (index > 0 ? ", \"" : "\"") + std::to_string(index + 1) + R"(": "q0/entry)" +
                std::to_string(numbers[index]) + '"';
    }
    return text + "}}]}";
}

// Numbers as edited scores have them: runs that go on from several places at once and jumps far away,
// and with repeats, numbers met again now and then. Each step goes on from one of a few cursors, jumps, or
// repeats an earlier number.
std::vector<std::uint32_t> MixedNumbers(unsigned seed, std::size_t count, bool repeats) {
    std::mt19937 random(seed);
    std::vector<std::uint32_t> cursors{1, 1000, 4000000000u};
    std::vector<std::uint32_t> numbers;
    for (std::size_t index = 0; index < count; ++index) {
        const unsigned pick = random() % 16;
        if (pick < 12 || numbers.empty()) {
            numbers.push_back(cursors[pick % cursors.size()]++);
        } else if (pick < 15 || !repeats) {
            numbers.push_back(5000 + random() % 5000000);
        } else {
            numbers.push_back(numbers[random() % numbers.size()]);
        }
    }
    return numbers;
}

TEST_F(ScoreFileRepeatsTest, AnEntryNumberGivenTwiceIsRefusedAtItsSecondLine) {
    int refused = 0;
    int opened = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const std::vector<std::uint32_t> numbers = MixedNumbers(seed, 20 + seed * 3, seed % 2 == 1);
        // The first number the file names again, and its measure.
        std::set<std::uint32_t> seen;
        std::size_t repeat = numbers.size();
        for (std::size_t index = 0; index < numbers.size() && repeat == numbers.size(); ++index) {
            repeat = seen.insert(numbers[index]).second ? repeat : index;
        }
        std::string error;
        FXSim_Reset();
        const utwobyte document = Open(NumberedScore(numbers), error);
        if (repeat < numbers.size()) {
            ++refused;
            EXPECT_EQ(document, 0) << "seed " << seed;
            EXPECT_EQ(error, path + ": music[0].measures." + std::to_string(repeat + 1) + ": entry number " +
                                 std::to_string(numbers[repeat]) + " appears twice")
                << "seed " << seed;
            continue;
        }
        ++opened;
        ASSERT_NE(document, 0) << "seed " << seed << ": " << error;
        for (std::size_t index = 0; index < numbers.size(); ++index) {
            const auto entries = SavedEntries(document, 1, static_cast<twobyte>(index + 1), 0);
            ASSERT_EQ(entries.size(), 1u);
            EXPECT_EQ(Unpacked(entries[0].entryNumber), numbers[index]) << "seed " << seed;
        }
    }
    // The seeds give both kinds of file.
    EXPECT_GT(refused, 5);
    EXPECT_GT(opened, 5);
}

struct RepeatCase {
    const char* name;
    std::vector<std::uint32_t> numbers;
    std::size_t repeat;  // the measure that names a number again; 0 for none
};

class EntryNumberRepeatsTest : public ScoreFileRepeatsTest,
                               public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(EntryNumberRepeatsTest, TheSecondOfTwoEqualNumbersIsRefused) {
    const RepeatCase& c = GetParam();
    std::string error;
    const utwobyte document = Open(NumberedScore(c.numbers), error);
    if (c.repeat == 0) {
        EXPECT_NE(document, 0) << error;
        return;
    }
    EXPECT_EQ(document, 0);
    EXPECT_EQ(error, path + ": music[0].measures." + std::to_string(c.repeat) + ": entry number " +
                         std::to_string(c.numbers[c.repeat - 1]) + " appears twice");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EntryNumberRepeatsTest,
    ::testing::Values(
        RepeatCase{"InOrder", {1, 2, 3, 4, 5}, 0}, RepeatCase{"Backwards", {5, 4, 3, 2, 1}, 0},
        RepeatCase{"InsideARun", {1, 2, 3, 4, 2}, 5}, RepeatCase{"FirstOfARun", {10, 11, 12, 1, 10}, 5},
        RepeatCase{"RunGrowingIntoTheStartOfAnother", {1, 3, 4, 2, 3}, 5},
        RepeatCase{"RunGrowingUpToAnother", {1, 3, 4, 2, 5}, 0},
        // Many runs at once: the numbers that start none are held one by one.
        RepeatCase{"AmongMoreRunsThanUsual", {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 11, 21, 95}, 0},
        RepeatCase{"StartOfALateRun", {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 31, 100}, 13},
        RepeatCase{"GoingOnIntoALateNumber", {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 81, 82, 90}, 13},
        RepeatCase{"LateNumberGivenAgain", {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 110}, 12},
        RepeatCase{"TheLastNumber", {4294967294u, 4294967293u, 4294967294u}, 3}),
    CaseLabel);

// The lines of one staff and layer may be split over several items of "music"; a measure given by two of
// them is refused at the second, however many items lie between.
TEST_F(ScoreFileRepeatsTest, AFrameGivenByTwoLinesOfOneStaffAndLayerIsRefused) {
    const std::string head =
        R"({"format": "fxscore", "version": 2, "name": "Split", "base": {"staves": 2, "measures": 3}, "music": [)";
    const std::string first = R"({"staff": 1, "layer": 0, "measures": {"1": "w0", "2": "w1"}}, )";
    const std::string other = R"({"staff": 2, "layer": 0, "measures": {"2": "w2"}}, )";
    std::string error;
    const utwobyte split =
        Open(head + first + other + R"({"staff": 1, "layer": 0, "measures": {"3": "w2"}}]})", error);
    ASSERT_NE(split, 0) << error;
    for (twobyte measure = 1; measure <= 3; ++measure) {
        const auto entries = SavedEntries(split, 1, measure, 0);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(Unpacked(entries[0].notes[0].harmLevel), measure - 1);
    }
    EXPECT_EQ(Open(head + first + other + R"({"staff": 1, "layer": 0, "measures": {"3": "w3", "2": "w4"}}]})",
                   error),
              0);
    EXPECT_EQ(error, path + ": music[2].measures.2: staff 1 measure 2 layer 0 has a frame already");
    // The first line of a staff and layer given again is checked as well.
    EXPECT_EQ(Open(head + first + first + R"({"staff": 2, "layer": 0, "measures": {"1": "w3"}}]})", error),
              0);
    EXPECT_EQ(error, path + ": music[1].measures.1: staff 1 measure 1 layer 0 has a frame already");
}

}  // namespace
