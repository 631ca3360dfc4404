// Score files say the shapes the framework makes: shapes committed through the framework are written in
// the score file's smart-shape section, none of the measure records, center shapes, measure flags, marks
// or entry flags their commits made left among the records (the writer lists a shape only where the
// reader makes exactly those), and the file opens as the same document.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "FinPISmartShapeAssign.h"
#include "ScoreRoundTrip.h"
#include "SmartShapesTest.h"

namespace smart_shapes_score_file_test {

class SmartShapesScoreFileTest : public SmartShapesTest {
protected:
    void SetUp() override {
        SmartShapesTest::SetUp();
        SetFrame(1, 1, 0, {Note(1024), Note(1024), Note(1024), Note(1024)});
        for (twobyte measure = 2; measure <= 4; ++measure) {
            SetFrame(1, measure, 0, {Note(4096)});
        }
        Load(1, 1);
    }

    void TearDown() override {
        std::filesystem::remove(m_path);
        SmartShapesTest::TearDown();
    }

    std::string Saved() const {
        EXPECT_NE(FXSim_SaveScore(m_doc, m_path.c_str()), 0) << FXSim_LastError();
        std::ifstream stream(m_path, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }

    const std::string m_path =
        (std::filesystem::temp_directory_path() / ("fx-shapes-" + std::to_string(::getpid()) + ".json"))
            .string();
};

TEST_F(SmartShapesScoreFileTest, ShapesTheFrameworkCommitsAreSaidWhollyByTheSmartShapeSection) {
    // A slur from the second entry of measure 1 to the entry of measure 3, committed through its start
    // mark; its end entry is flagged in its own frame, the start entry in the held one, saved here.
    FinPIEntryPtr start = At(1);
    FinPISmartShapeAssign mark(start, -1, 0);
    FinPISmartShape& slur = mark.Shape();
    slur.SetCmper1(FinPIViriziData::kNewCmper);
    slur.shapeType = 1;
    slur.flags = kEntryAttached;
    slur.words20[1] = 5;
    slur.SetLeftEndpoint(1, 1, start.EntryNumber(), 0);
    slur.SetRightEndpoint(1, 3, EntriesTest::Saved(1, 3, 0)[0].entryNumber, 0);
    ASSERT_TRUE(mark.Commit(start));
    ASSERT_TRUE(m_frame.SaveTGF());
    // A shape over measures 2 to 4 and one inside measure 1, after the slur's records there.
    ASSERT_NE(NewShape(3, 2, 0, 4, 2048, 0), 0u);
    ASSERT_NE(NewShape(5, 1, 512, 1, 1024, 0), 0u);

    const std::string text = Saved();
    std::size_t listed = 0;
    for (auto at = text.find("\"from\""); at != std::string::npos; at = text.find("\"from\"", at + 1)) {
        ++listed;
    }
    EXPECT_EQ(listed, 3u) << text;
    for (const char* left : {"O\\\\x08Sx", "otMx", "D\\\\x03Cx", "edEx", "SOMS", "\"frames\""}) {
        EXPECT_EQ(text.find(left), std::string::npos) << left << "\n" << text;
    }
    ExpectScoreRoundTrips(m_doc);
}

}  // namespace smart_shapes_score_file_test
