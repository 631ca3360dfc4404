/*
 * Checks that staff sets and the set a window shows pass through fxscore files. Two builders make
 * documents through the engine; the parameterized suite has each saved, reopened and saved again,
 * and the file tests read the saved text. Sets the short "staffSets" form can express are written
 * there, and the others stay as raw 'SOIu' records of instrument list 65499 plus the set number. A
 * file's sets are read back into those lists, and malformed ones are refused with the JSON path or
 * the rule in the error.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXRecords.h"
#include "RecordTestHelpers.h"
#include "ScoreFileHelpers.h"
#include "ScoreRoundTrip.h"
#include "StaffSetRecords.h"

namespace {

// Set 3 of staves 2 and 4, set 8 of staff 1, scroll view showing set 3 at 200 %.
utwobyte WithPlainSets() {
    const utwobyte document = FXSim_NewDocument("sets", 4, 2);
    // Arguments are set, slot and row; plain rows in slots 1 and 2, filled in order, are listed as
    // the set's staves in the short form: staff 2 at -100, then staff 4 at -350.
    PutStaffSetRow(3, 1, StaffSetRow(2, -100));
    PutStaffSetRow(3, 2, StaffSetRow(4, -350));
    PutStaffSetRow(8, 1, StaffSetRow(1, 0));
    // The three commands leave the window state the first file test expects: pageView 0, staffSet
    // 3 and zoomPercent 200.
    EXPECT_NE(FX_ExecuteMenuItem('VwPg', kVersion), 0);
    EXPECT_NE(FX_ExecuteMenuItem('StS3', kVersion), 0);
    EXPECT_NE(FX_ExecuteMenuItem('V200', kVersion), 0);
    return document;
}

// Sets the short form cannot say: a row with another word, a staff twice, a gap after slot 1.
utwobyte WithOddSets() {
    const utwobyte document = FXSim_NewDocument("odd sets", 4, 2);
    // Set 1 (list 65500) changes a word the short form has no member for, set 2 (65501) names
    // staff 3 twice, and set 4 (65503) fills slot 3 while slot 2 is empty; only set 5 is plain.
    EDTInstrumentUsed odd = StaffSetRow(2, -100);
    odd.word14 = 5;
    PutStaffSetRow(1, 1, odd);
    PutStaffSetRow(2, 1, StaffSetRow(3, 0));
    PutStaffSetRow(2, 2, StaffSetRow(3, -200));
    PutStaffSetRow(4, 1, StaffSetRow(1, 0));
    PutStaffSetRow(4, 3, StaffSetRow(2, -400));
    PutStaffSetRow(5, 1, StaffSetRow(2, -20));
    return document;
}

struct SetScoreCase {
    const char* label;
    utwobyte (*build)();
};

class StaffSetScoreTest : public EngineTestWithParam<SetScoreCase> {};

TEST_P(StaffSetScoreTest, SavedScoreOpensAsItselfAndSavesAsItself) {
    ExpectScoreRoundTrips(GetParam().build());
}

INSTANTIATE_TEST_SUITE_P(StaffSets, StaffSetScoreTest,
                         ::testing::Values(SetScoreCase{"Plain", WithPlainSets},
                                           SetScoreCase{"Odd", WithOddSets}),
                         CaseLabel);

class StaffSetFileTest : public EngineTest {
protected:
    // Writes the text to score.json in the temporary folder and opens it; the handle is 0 when the
    // reader refuses the file, with the reason in FXSim_LastError.
    utwobyte Open(const std::string& text) {
        const std::string path = folder.File("score.json");
        WriteText(path, text);
        return FXSim_OpenScore(path.c_str());
    }
    // Members are pasted after the base object, so they must begin with a comma: R"(, "x": 1)"
    // yields {... "base": {"staves": 4, "measures": 2}, "x": 1} and a newline.
    static std::string Score(const std::string& members) {
        return R"({"format": "fxscore", "version": 2, "name": "s", "base": {"staves": 4, "measures": 2})" +
               members + "}\n";
    }
    std::string Saved(utwobyte document) { return SavedScoreText(folder, document); }

    TempFolder folder;
};

TEST_F(StaffSetFileTest, SetsAndTheSetShownAreWrittenReadably) {
    const std::string text = Saved(WithPlainSets());
    EXPECT_THAT(text, ::testing::HasSubstr(
                          R"("window": {"pageView": 0, "zoomPercent": 200, "pageShown": 1, "partShown": 0, )"
                          R"("staffSet": 3})"));
    EXPECT_THAT(text, ::testing::HasSubstr(R"("staffSets": [
    {"set": 3, "staves": [{"staff": 2, "distance": -100}, {"staff": 4, "distance": -350}]},
    {"set": 8, "staves": [{"staff": 1, "distance": 0}]}
  ])"));
    // No raw 'SOIu' record remains, so both plain sets went into the short form.
    EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("SOIu")));
}

TEST_F(StaffSetFileTest, SetsTheShortFormCannotSayStayAmongTheRecords) {
    const std::string text = Saved(WithOddSets());
    EXPECT_THAT(text, ::testing::HasSubstr(
                          R"("staffSets": [{"set": 5, "staves": [{"staff": 2, "distance": -20}]}])"));
    // Sets 1, 2 and 4 fall back to raw records keyed by lists 65500, 65501 and 65503.
    for (const char* list : {"65500", "65501", "65503"}) {
        EXPECT_THAT(text, ::testing::HasSubstr(std::string(R"("tag": "SOIu", "id": {"cmper1": )") + list));
    }
    // Set 5 would be list 65504; it has no raw record because it went into the short form.
    EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr(R"("cmper1": 65504)")));
}

TEST_F(StaffSetFileTest, ASetIsReadAsItsInstrumentListAndTheWindowShowsIt) {
    ASSERT_NE(
        Open(Score(R"(, "window": {"pageView": 0, "zoomPercent": 100, "pageShown": 1, "partShown": 0, )"
                   R"("staffSet": 2}, "staffSets": [{"set": 2, "staves": [{"staff": 4, "distance": -10}, )"
                   R"({"staff": 1, "distance": -300}]}])")),
        0)
        << FXSim_LastError();
    // Set 2 becomes list 65501, its staves taking slots in file order: staff 4 in slot 1, staff 1
    // in slot 2, and slot 3 gives 0.
    EXPECT_EQ(FX_SlotToInst(1, 65501, kVersion), 4);
    EXPECT_EQ(FX_SlotToInst(2, 65501, kVersion), 1);
    EXPECT_EQ(FX_SlotToInst(3, 65501, kVersion), 0);
    EXPECT_EQ(LoadRecord<EDTInstrumentUsed>('SOIu', OtherId(65501, 1)).distance, -300);
    EREGION document{}, selection{}, whole{};
    FX_GetCurERegions(&document, &selection, &whole, kVersion);
    // The window's staffSet 2 is shown by making 65501 the instrument list of the current region.
    EXPECT_EQ(whole.start.instrumentList, 65501);
}

struct SetErrorCase {
    const char* label;
    const char* members;
    const char* error;
};

class StaffSetFileErrorsTest : public StaffSetFileTest, public ::testing::WithParamInterface<SetErrorCase> {};

TEST_P(StaffSetFileErrorsTest, IsRefusedWithItsPlaceNamed) {
    EXPECT_EQ(Open(Score(GetParam().members)), 0);
    EXPECT_THAT(FXSim_LastError(), ::testing::HasSubstr(GetParam().error));
}

// Each case pairs members with a substring the error must contain; set 9 is refused both in a set
// and as window.staffSet, while set 8 is accepted in the plain case.
INSTANTIATE_TEST_SUITE_P(
    Errors, StaffSetFileErrorsTest,
    ::testing::Values(
        SetErrorCase{"SetNine", R"(, "staffSets": [{"set": 9, "staves": [{"staff": 1, "distance": 0}]}])",
                     "staffSets[0].set"},
        SetErrorCase{"Twice",
                     R"(, "staffSets": [{"set": 1, "staves": [{"staff": 1, "distance": 0}]}, )"
                     R"({"set": 1, "staves": [{"staff": 2, "distance": 0}]}])",
                     "set 1 is given already"},
        SetErrorCase{"Empty", R"(, "staffSets": [{"set": 1, "staves": []}])", "a set without staves"},
        SetErrorCase{"StaffTwice",
                     R"(, "staffSets": [{"set": 1, "staves": [{"staff": 1, "distance": 0}, )"
                     R"({"staff": 1, "distance": -5}]}])",
                     "staff 1 is in the set already"},
        SetErrorCase{"StaffZero", R"(, "staffSets": [{"set": 1, "staves": [{"staff": 0, "distance": 0}]}])",
                     "staffSets[0].staves[0].staff"},
        SetErrorCase{"UnknownMember", R"(, "staffSets": [{"set": 1, "staves": [], "name": "x"}])", "name"},
        SetErrorCase{"WindowSetNine",
                     R"(, "window": {"pageView": 0, "zoomPercent": 100, "pageShown": 1, "partShown": 0, )"
                     R"("staffSet": 9})",
                     "window.staffSet"}),
    CaseLabel);

}  // namespace
