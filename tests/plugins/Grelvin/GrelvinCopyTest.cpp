// Grelvin's copy: the source tiled over the target in time and over staves, from mid-measure too, only
// onto existing items when asked, never into empty target measures when asked, a second Go adding nothing,
// and a failure or a cancel leaving the document exactly as it was.
#include <string>
#include <vector>

#include "CaseNames.h"
#include "GrelvinTest.h"

namespace grelvin_test {
namespace {

using Positions = std::vector<fourbyte>;

TEST_F(GrelvinTest, ChordsAreCopiedOntoTheSelectionAndASecondGoAddsNothing) {
    const utwobyte document = Document(2, 4);
    AddChord(1, 1, 1024);
    OpenOverSource(OnlyKinds({kChords}), document, 1, 1, 1, 1);
    Select(document, 2, 3, 2, 3);
    Go();
    EXPECT_EQ(Chords(document, 2, 3), (Positions{1024}));
    const std::string once = FXSim_DumpDocument(document);
    Go();
    EXPECT_EQ(std::string(FXSim_DumpDocument(document)), once);
    EXPECT_EQ(Chords(document, 1, 1), (Positions{1024}));
}

TEST_F(GrelvinTest, ASourceOfTwoMeasuresRepeatsOverFive) {
    const utwobyte document = Document(1, 8);
    AddChord(1, 1, 0);
    AddChord(1, 2, 2048);
    OpenOverSource(OnlyKinds({kChords}), document, 1, 1, 1, 2);
    Select(document, 1, 3, 1, 7);
    Go();
    const std::vector<Positions> expected{{0}, {2048}, {0}, {2048}, {0}};
    for (twobyte measure = 3; measure <= 7; ++measure) {
        EXPECT_EQ(Chords(document, 1, measure), expected[static_cast<std::size_t>(measure - 3)])
            << "measure " << measure;
    }
    EXPECT_TRUE(Chords(document, 1, 8).empty());
}

TEST_F(GrelvinTest, ASourceOfThreeStavesRepeatsOverFive) {
    const utwobyte document = Document(5, 3);
    for (twobyte staff = 1; staff <= 3; ++staff) {
        AddChord(staff, 1, staff * 256);
    }
    OpenOverSource(OnlyKinds({kChords}), document, 1, 1, 3, 1);
    Select(document, 1, 3, 5, 3);
    Go();
    const std::vector<Positions> expected{{256}, {512}, {768}, {256}, {512}};
    for (twobyte staff = 1; staff <= 5; ++staff) {
        EXPECT_EQ(Chords(document, staff, 3), expected[static_cast<std::size_t>(staff - 1)])
            << "staff " << staff;
    }
}

// The source starts on beat 2: everything moves one beat earlier, and what lands past the first target
// measure lands in the next one; a second Go finds it there and adds nothing.
TEST_F(GrelvinTest, ASourceStartingMidMeasureMovesEverythingByItsStart) {
    const utwobyte document = Document(1, 8);
    AddChord(1, 1, 2048);
    AddChord(1, 2, 0);
    AddChord(1, 2, 2048);
    Store(OnlyKinds({kChords}));
    EREGION source{};
    source.start = {0, 1, 1, 1024};
    source.end = {0, 1, 2, 0x7FFFFFFF};
    ASSERT_TRUE(FXSim_SetSelection(document, &source));
    OpenWindow();
    Select(document, 1, 4, 1, 6);
    Go();
    EXPECT_EQ(Chords(document, 1, 4), (Positions{1024, 3072}));
    EXPECT_EQ(Chords(document, 1, 5), (Positions{1024}));
    // The source again from measure 6 on; what would land in measure 7 lies outside the target.
    EXPECT_EQ(Chords(document, 1, 6), (Positions{0, 2048}));
    EXPECT_TRUE(Chords(document, 1, 7).empty());
    const std::string once = FXSim_DumpDocument(document);
    Go();
    EXPECT_EQ(std::string(FXSim_DumpDocument(document)), once);
}

TEST_F(GrelvinTest, ChangeExistingOnlyAddsNothingNew) {
    const utwobyte document = Document(1, 4);
    AddChord(1, 1, 0);
    AddChord(1, 1, 2048);
    AddChord(1, 3, 100);
    OpenOverSource(OnlyKinds({kChords, kChangeExistingOnly, kUseTolerance}).With({{kTolerance, 200}}),
                   document, 1, 1, 1, 1);
    Select(document, 1, 3, 1, 4);
    Go();
    // The chord at 100 lies within the tolerance of the source's chord at 0 and is the one updated.
    EXPECT_EQ(Chords(document, 1, 3).size(), 1u);
    EXPECT_TRUE(Chords(document, 1, 4).empty());
}

TEST_F(GrelvinTest, TargetMeasuresWithoutNotesAreLeftAloneWhenAsked) {
    const utwobyte document = Document(1, 4);
    AddChord(1, 1, 0);
    ASSERT_TRUE(FXSim_RemoveFrame(document, 1, 3, 0));
    OpenOverSource(OnlyKinds({kChords, kSkipEmptyTargets}), document, 1, 1, 1, 1);
    Select(document, 1, 2, 1, 4);
    Go();
    EXPECT_EQ(Chords(document, 1, 2), (Positions{0}));
    EXPECT_TRUE(Chords(document, 1, 3).empty());
    EXPECT_EQ(Chords(document, 1, 4), (Positions{0}));
}

TEST_F(GrelvinTest, WithoutTheOptionEmptyTargetMeasuresTakeTheCopyToo) {
    const utwobyte document = Document(1, 4);
    AddChord(1, 1, 0);
    ASSERT_TRUE(FXSim_RemoveFrame(document, 1, 3, 0));
    OpenOverSource(OnlyKinds({kChords}), document, 1, 1, 1, 1);
    Select(document, 1, 3, 1, 3);
    Go();
    EXPECT_EQ(Chords(document, 1, 3), (Positions{0}));
}

// A target measure without notes stops neither the entries nor the measure items of those after it.
TEST_F(GrelvinTest, AMeasureWithoutNotesInTheTargetIsPassedOver) {
    const utwobyte document = Document(1, 6);
    AddChord(1, 1, 512);
    SetPositionOffset(document, 1, 1, 2, 10);
    ASSERT_TRUE(FXSim_RemoveFrame(document, 1, 3, 0));
    OpenOverSource(OnlyKinds({kChords, kPositionOffsets}), document, 1, 1, 1, 1);
    Select(document, 1, 2, 1, 5);
    Go();
    for (const twobyte measure : {2, 4, 5}) {
        EXPECT_EQ(PositionOffsets(document, 1, measure), (std::vector<twobyte>{0, 0, 10, 0}))
            << "measure " << measure;
        EXPECT_EQ(Chords(document, 1, measure), (Positions{512})) << "measure " << measure;
    }
    EXPECT_EQ(Chords(document, 1, 3), (Positions{512}));
    EXPECT_TRUE(Chords(document, 1, 6).empty());
}

TEST_F(GrelvinTest, PositionOffsetsOfEntriesAreCopiedAndCleared) {
    const utwobyte document = Document(1, 4);
    SetPositionOffset(document, 1, 1, 1, 12);
    SetPositionOffset(document, 1, 1, 3, -8);
    OpenOverSource(OnlyKinds({kPositionOffsets}), document, 1, 1, 1, 1);
    Select(document, 1, 3, 1, 4);
    Go();
    EXPECT_EQ(PositionOffsets(document, 1, 3), (std::vector<twobyte>{0, 12, 0, -8}));
    EXPECT_EQ(PositionOffsets(document, 1, 4), (std::vector<twobyte>{0, 12, 0, -8}));
    Select(document, 1, 3, 1, 3);
    Clear();
    EXPECT_EQ(PositionOffsets(document, 1, 3), (std::vector<twobyte>{0, 0, 0, 0}));
    EXPECT_EQ(PositionOffsets(document, 1, 4), (std::vector<twobyte>{0, 12, 0, -8}));
}

TEST_F(GrelvinTest, ClearTakesTheChosenKindsFromTheSelectionOnly) {
    const utwobyte document = Document(2, 4);
    AddChord(1, 2, 0);
    AddChord(2, 2, 0);
    AddChord(1, 3, 0);
    AddMeasureText(1, 2, u"Solo");
    OpenOverSource(OnlyKinds({kChords}), document, 1, 1, 1, 1);
    Select(document, 1, 2, 1, 2);
    Clear();
    EXPECT_TRUE(Chords(document, 1, 2).empty());
    EXPECT_EQ(Chords(document, 2, 2), (Positions{0}));
    EXPECT_EQ(Chords(document, 1, 3), (Positions{0}));
    EXPECT_EQ(MeasureTexts(document, 1, 2), (std::vector<std::u16string>{u"Solo"}));
    EXPECT_EQ(std::string(FXSim_UndoStepName(document, 0)).find("Clear"), 0u);
}

TEST_F(GrelvinTest, MeasureTextsAreCopiedAndCleared) {
    const utwobyte document = Document(1, 4);
    AddMeasureText(1, 1, u"Solo");
    OpenOverSource(OnlyKinds({kMeasureText}), document, 1, 1, 1, 1);
    Select(document, 1, 3, 1, 3);
    Go();
    EXPECT_EQ(MeasureTexts(document, 1, 3), (std::vector<std::u16string>{u"Solo"}));
    Clear();
    EXPECT_TRUE(MeasureTexts(document, 1, 3).empty());
    EXPECT_EQ(MeasureTexts(document, 1, 1), (std::vector<std::u16string>{u"Solo"}));
}

TEST_F(GrelvinTest, UndoAfterACopyRestoresTheDocumentExactly) {
    const utwobyte document = Document(2, 4);
    AddChord(1, 1, 0);
    AddMeasureText(1, 1, u"Solo");
    SetPositionOffset(document, 1, 1, 2, 20);
    const std::string before = FXSim_DumpDocument(document);
    OpenOverSource(OnlyKinds({kChords, kMeasureText, kPositionOffsets}), document, 1, 1, 1, 1);
    Select(document, 1, 2, 2, 4);
    Go();
    ASSERT_NE(std::string(FXSim_DumpDocument(document)), before);
    ASSERT_TRUE(FXSim_Undo(document));
    EXPECT_EQ(std::string(FXSim_DumpDocument(document)), before);
}

struct BreakCase {
    const char* label;
    const char* call;  // null: the progress display's Cancel is clicked instead
    EXTAG tag;
    int nth;             // 0: every call fails
    bool clear = false;  // the source's own measures are cleared instead of copied onto the others
};

class GrelvinBreakTest : public GrelvinTest, public testing::WithParamInterface<BreakCase> {};

// A copy or a clear that fails or is cancelled half-way leaves the document exactly as it was, in no undo
// step.
TEST_P(GrelvinBreakTest, LeavesTheDocumentAsItWas) {
    const utwobyte document = Document(2, 6);
    AddChord(1, 1, 0);
    AddChord(1, 2, 1024);
    SetPositionOffset(document, 1, 1, 1, 16);
    SetPositionOffset(document, 1, 2, 2, -8);
    OpenOverSource(OnlyKinds({kChords, kPositionOffsets}), document, 1, 1, 1, 2);
    if (GetParam().clear) {
        Select(document, 1, 1, 2, 2);
    } else {
        Select(document, 1, 3, 2, 6);
    }
    const std::string before = FXSim_DumpDocument(document);
    const std::size_t steps = FXSim_UndoStepCount(document);
    const std::size_t alerts = Alerts();
    if (GetParam().call) {
        FXSim_FailCall(GetParam().call, document, GetParam().tag, GetParam().nth);
    } else {
        FXSim_CancelProgressAt(GetParam().nth);
    }
    const Then then = GetParam().call ? Then::kAlertOK : Then::kNothing;
    if (GetParam().clear) {
        Clear(then);
    } else {
        Go(then);
    }
    FXSim_CancelProgressAt(0);
    EXPECT_EQ(std::string(FXSim_DumpDocument(document)), before);
    EXPECT_EQ(FXSim_UndoStepCount(document), steps);
    EXPECT_EQ(FXSim_OpenEditCount(document), 0u);
    EXPECT_EQ(Alerts(), alerts + (GetParam().call ? 1 : 0));
    EXPECT_NE(Window(), nullptr);
}

// The copy loads the source's frames first (the first and second frame loads), then the target's frame
// once for each entry it looks up there; the clear loads each selected frame once.
INSTANTIATE_TEST_SUITE_P(Breaks, GrelvinBreakTest,
                         testing::Values(BreakCase{"ThirdChordCreateFails", "FX_CreateEData",
                                                   EDTChord2010_TAG, 3},
                                         BreakCase{"SecondFrameSaveFails", "FX_SaveTGF", 0, 2},
                                         BreakCase{"CancelAtTheSecondUpdate", nullptr, 0, 2},
                                         BreakCase{"SourceFrameLoadFails", "FX_LoadTGF", 0, 1},
                                         BreakCase{"FirstTargetFrameLoadFails", "FX_LoadTGF", 0, 2},
                                         BreakCase{"LaterTargetFrameLoadFails", "FX_LoadTGF", 0, 4},
                                         BreakCase{"SecondSourceFrameLoadFails", "FX_LoadTGF", 0, 2},
                                         BreakCase{"TargetFrameLoadAfterTheSourcesFails", "FX_LoadTGF", 0, 3},
                                         BreakCase{"LastTargetFrameLoadFails", "FX_LoadTGF", 0, 6},
                                         BreakCase{"NoFrameLoads", "FX_LoadTGF", 0, 0},
                                         BreakCase{"ClearFirstFrameLoadFails", "FX_LoadTGF", 0, 1, true},
                                         BreakCase{"ClearSecondFrameLoadFails", "FX_LoadTGF", 0, 2, true},
                                         BreakCase{"ClearSecondFrameSaveFails", "FX_SaveTGF", 0, 2, true}),
                         CaseLabel);

TEST_F(GrelvinTest, CopyingTheSourceOntoItselfChangesNothing) {
    const utwobyte document = Document(1, 4);
    AddChord(1, 1, 0);
    const std::string before = FXSim_DumpDocument(document);
    OpenOverSource(OnlyKinds({kChords}), document, 1, 1, 1, 1);
    Go();
    EXPECT_EQ(std::string(FXSim_DumpDocument(document)), before);
    EXPECT_EQ(FXSim_UndoStepCount(document), 0u);
}

TEST_F(GrelvinTest, WithoutASelectionGoAndClearTellTheUserAndChangeNothing) {
    const utwobyte document = Document(1, 4);
    AddChord(1, 1, 0);
    OpenOverSource(OnlyKinds({kChords}), document, 1, 1, 1, 1);
    ASSERT_TRUE(FXSim_ClearSelection(document));
    const std::string before = FXSim_DumpDocument(document);
    const std::size_t alerts = Alerts();
    Go(Then::kAlertOK);
    Clear(Then::kAlertOK);
    EXPECT_EQ(Alerts(), alerts + 2);
    EXPECT_NE(std::string(FXSim_LogLine("alert", alerts)).find("copy onto"), std::string::npos);
    EXPECT_NE(std::string(FXSim_LogLine("alert", alerts + 1)).find("clear"), std::string::npos);
    EXPECT_EQ(std::string(FXSim_DumpDocument(document)), before);
}

}  // namespace
}  // namespace grelvin_test

namespace grelvin_test {
namespace {

// A source that selects no time is refused before any edit opens.
TEST_F(GrelvinTest, ASourceOfNoTimeIsRefusedBeforeAnyEdit) {
    const utwobyte document = Document(1, 4);
    AddChord(1, 1, 0);
    Store(OnlyKinds({kChords}));
    EREGION point{};
    // The end point is the last EDU taken: an end just before the start takes none.
    point.start = {0, 1, 1, 1024};
    point.end = {0, 1, 1, 1023};
    ASSERT_TRUE(FXSim_SetSelection(document, &point));
    OpenWindow();
    Select(document, 1, 3, 1, 3);
    const std::string before = FXSim_DumpDocument(document);
    const std::size_t edits = FXSim_LogCount("edit");
    const std::size_t alerts = Alerts();
    Go(Then::kAlertOK);
    EXPECT_EQ(std::string(FXSim_DumpDocument(document)), before);
    EXPECT_EQ(FXSim_LogCount("edit"), edits);
    ASSERT_EQ(Alerts(), alerts + 1);
    EXPECT_NE(std::string(FXSim_LogLine("alert", alerts)).find("selects no music"), std::string::npos);
}

// A negative tolerance counts as none: the chord 100 EDU away is not the one the copy changes.
TEST_F(GrelvinTest, ANegativeToleranceCountsAsNone) {
    const utwobyte document = Document(1, 4);
    AddChord(1, 1, 0);
    AddChord(1, 3, 100);
    OpenOverSource(OnlyKinds({kChords, kUseTolerance}).With({{kTolerance, -200}}), document, 1, 1, 1, 1);
    Select(document, 1, 3, 1, 3);
    Go();
    EXPECT_EQ(Chords(document, 1, 3), (Positions{100, 0}));
}

}  // namespace
}  // namespace grelvin_test
