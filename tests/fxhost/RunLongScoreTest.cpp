// fxhost runs on a score of 32,767 measures, the most a score holds, so that measure numbers reach the
// ends of their records' words.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "RunCommand.h"
#include "RunCommandFixture.h"

namespace {

// One staff of 32,767 measures whose new multimeasure rests take width 300 and word8 2.
constexpr const char* kLongScore =
    R"({"format": "fxscore", "version": 2, "name": "Long", "base": {"staves": 1, "measures": 32767},)"
    R"( "records": [{"tag": "pfMM", "id": {"number": 0}, "struct": "EDTMMRestDefaultPrefs",)"
    R"( "fields": {"width": 300, "words8": [2]}}]})";

class RunLongScoreTest : public RunCommandTest {
protected:
    RunOptions LongScoreRun(const char* plugIn) const {
        const fs::path score = m_folder / "long.json";
        std::ofstream(score) << kLongScore;
        RunOptions options;
        options.bundlePath = ResolveBundle(plugIn, FX_BUNDLE_DIR);
        options.scorePaths = {score.string()};
        options.outputPaths = {(m_folder / "out.json").string()};
        return options;
    }
};

// The rest over the last eight measures ends at measure 32,768, past the signed range of its word: it
// counts eight measures, so the default word8 stands, and it is listed as the measures it spans.
TEST_F(RunLongScoreTest, DrumbrelMakesARestOverTheLastMeasures) {
    RunOptions options = LongScoreRun("Drumbrel");
    options.measures = "32760-32767";
    options.staves = "1";
    ASSERT_EQ(RunPlugIn(options, m_out, m_err), 0) << m_err.str();
    EXPECT_NE(m_out.str().find("Multimeasure rests\n"
                               "  measures 32760-32767 added: width 300, word8 2\n"
                               "Undo step: \"Drumbrel 32760-32767\"\n"),
              std::string::npos)
        << m_out.str();

    const utwobyte written = FXSim_OpenScore(options.outputPaths[0].c_str());
    ASSERT_NE(written, 0) << FXSim_LastError();
    EDataID id{};
    id.other.cmper1 = 32760;
    EDTMultimeasureRest rest{};
    ufourbyte size = sizeof rest;
    ASSERT_TRUE(FX_LoadEData(EDTMultimeasureRest_TAG, &id, &rest, &size, EDTMultimeasureRest_VERSION));
    EXPECT_EQ(rest.endMeasure, 32768);
    EXPECT_EQ(rest.word8, 2);
    EXPECT_EQ(rest.width, 300);
}

}  // namespace
