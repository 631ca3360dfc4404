// Multimeasure rests in score files: listed as the measures they span with their settings by name, read
// back to the same records; damaged entries are refused with their place named.
#include <cstring>
#include <string>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "RecordTestHelpers.h"
#include "ScoreFileHelpers.h"
#include "ScoreRoundTrip.h"

namespace {

using case_names::PrintTo;

// Builds the raw bytes of one rest record, where endMeasure is one past the last measure the rest
// covers.
Bytes RestBytes(utwobyte end, twobyte width, twobyte shape, utwobyte flags) {
    EDTMultimeasureRest rest{};
    rest.endMeasure = end;
    rest.width = width;
    rest.shape = shape;
    rest.flags = flags;
    // Every rest built here carries word16 -3, so each expected listing shows it even when all
    // other settings are zero.
    rest.word16 = -3;
    // The bytes are the in-memory image of the record, so their count is sizeof of the record
    // type.
    const auto* first = reinterpret_cast<const std::uint8_t*>(&rest);
    return Bytes(first, first + sizeof rest);
}

class ScoreRestsTest : public EngineTest {
protected:
    // The document is made after the base setup; the assertion stops the test at once if no
    // document was made.
    void SetUp() override {
        EngineTest::SetUp();
        document = FXSim_NewDocument("rests", 1, 12);
        ASSERT_NE(document, 0);
    }

    // Saves the document as score.json in the test's folder and returns the written text.
    std::string Saved() { return SavedScoreText(folder, document, "score.json"); }

    utwobyte document = 0;
    TempFolder folder;
};

TEST_F(ScoreRestsTest, RestsAreListedByTheirMeasuresAndComeBackExactly) {
    // Start 2 with end 5 is listed as "2-4": the last measure is end minus one, and the nonzero
    // width, shape and flags appear by name.
    ASSERT_TRUE(Save(EDTMultimeasureRest_TAG, OtherId(2, 0), RestBytes(5, 240, 1, 0x0001)));
    // Start 7 with end 8 gives the one-measure listing "7-7"; zero settings are left out of the
    // expected text.
    ASSERT_TRUE(Save(EDTMultimeasureRest_TAG, OtherId(7, 0), RestBytes(8, 0, 0, 0)));
    // Records the section cannot state exactly stay in the records: an end before the start, another
    // instance and another size.
    ASSERT_TRUE(Save(EDTMultimeasureRest_TAG, OtherId(9, 0), RestBytes(9, 10, 0, 0)));
    // Same ends as a listable rest, but inci 1 is not the first instance, so the measures form
    // cannot state it.
    ASSERT_TRUE(Save(EDTMultimeasureRest_TAG, OtherId(10, 1), RestBytes(12, 10, 0, 0)));
    // Three bytes are not the size of a rest record, so this one stays as raw bytes too.
    ASSERT_TRUE(Save(EDTMultimeasureRest_TAG, OtherId(11, 0), Bytes{1, 2, 3}));
    const std::string text = Saved();
    EXPECT_NE(
        text.find(
            "\"rests\": [\n"
            R"(    {"measures": "2-4", "settings": {"width": 240, "shape": 1, "word16": -3, "flags": 1}},)"
            "\n"
            R"(    {"measures": "7-7", "settings": {"word16": -3}})"
            "\n  ],"),
        std::string::npos)
        << text;
    EXPECT_EQ(text.find(R"("measures":"9-)"), std::string::npos) << text;
    // The end-before-start rest at measure 9 stays among the raw records, identified by its tag
    // and id.
    EXPECT_NE(text.find(R"({"tag": "O\\x02XI", "id": {"cmper1": 9, "inci": 0})"), std::string::npos) << text;
    // The leftover raw records must come back as well as the listed rests.
    ExpectScoreRoundTrips(document);
}

// The longest score ends at measure 32767: a rest over its last measures ends at 32768.
TEST_F(ScoreRestsTest, ARestOverTheLastMeasuresOfTheLongestScoreIsListedByItsMeasures) {
    ASSERT_TRUE(Save(EDTMultimeasureRest_TAG, OtherId(32760, 0), RestBytes(32768, 300, 0, 0)));
    const std::string text = Saved();
    // End 32768 lists as last measure 32767; shape and flags are zero, so only width and word16
    // are expected.
    EXPECT_NE(text.find(R"({"measures": "32760-32767", "settings": {"width": 300, "word16": -3}})"),
              std::string::npos)
        << text;
    ExpectScoreRoundTrips(document);
}

// One damaged "rests" value: label names the case through CaseLabel, rests is spliced in as JSON
// text, error is the message expected after the path.
struct RestsDamageCase {
    const char* label;
    const char* rests;
    const char* error;
};

class ScoreRestsDamageTest : public EngineTestWithParam<RestsDamageCase> {};

TEST_P(ScoreRestsDamageTest, ADamagedRestIsRefusedWithItsPlaceNamed) {
    TempFolder folder;
    const std::string path = folder.File("score.json");
    // A minimal valid score of one staff and four measures, with the case's text as the last
    // member.
    WriteText(path, std::string(R"({"format": "fxscore", "version": 2, "name": "x", "base": )"
                                R"({"staves": 1, "measures": 4}, "rests": )") +
                        GetParam().rests + "}");
    // A refused file opens as document 0, and the last error names the file path before the place.
    EXPECT_EQ(FXSim_OpenScore(path.c_str()), 0);
    EXPECT_EQ(std::string(FXSim_LastError()), path + ": " + GetParam().error);
}

// The measure range is checked against 32767 rather than the four measures of the base; a repeated
// start is blamed on the later element, index 1.
INSTANTIATE_TEST_SUITE_P(
    Damages, ScoreRestsDamageTest,
    ::testing::Values(
        RestsDamageCase{"NotAList", R"({})", "rests: expected an array"},
        RestsDamageCase{"UnknownMember", R"([{"measures": "1-2", "shape": 1}])",
                        R"(rests[0]: unknown member "shape")"},
        RestsDamageCase{"NoMeasures", R"([{"settings": {}}])", "rests[0].measures: missing"},
        RestsDamageCase{"NoDash", R"([{"measures": "3"}])",
                        "rests[0].measures: expected \"first-last\" with 1 <= first <= last <= 32767"},
        RestsDamageCase{"Backwards", R"([{"measures": "4-3"}])",
                        "rests[0].measures: expected \"first-last\" with 1 <= first <= last <= 32767"},
        RestsDamageCase{"FromZero", R"([{"measures": "0-3"}])",
                        "rests[0].measures: expected \"first-last\" with 1 <= first <= last <= 32767"},
        RestsDamageCase{"Signed", R"([{"measures": "+1-3"}])",
                        "rests[0].measures: expected \"first-last\" with 1 <= first <= last <= 32767"},
        RestsDamageCase{"PastTheLastMeasure", R"([{"measures": "1-32768"}])",
                        "rests[0].measures: expected \"first-last\" with 1 <= first <= last <= 32767"},
        RestsDamageCase{"Twice", R"([{"measures": "1-2"}, {"measures": "1-3"}])",
                        "rests[1].measures: a rest starts at measure 1 already"},
        RestsDamageCase{"EndInTheSettings", R"([{"measures": "1-2", "settings": {"endMeasure": 5}}])",
                        R"(rests[0].settings: the end is given by "measures")"},
        RestsDamageCase{"UnknownSetting", R"([{"measures": "1-2", "settings": {"colour": 5}}])",
                        R"(rests[0].settings: unknown field "colour" for EDTMultimeasureRest)"}),
    CaseLabel);

}  // namespace
