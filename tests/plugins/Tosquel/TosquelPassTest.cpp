// Tosquel's passes over small scores: which barlines are joined, in which order, and that a join is
// removed again to the byte.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "DumpComparison.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "TosquelTest.h"

namespace tosquel_test {
namespace {

using case_names::PrintTo;

using TosquelPassTest = TosquelTest;

std::vector<bool> Hidden(const std::vector<EXENTRY>& entries) {
    std::vector<bool> hidden;
    for (const EXENTRY& entry : entries) {
        hidden.push_back((entry.flags & FX_ENTRY_HIDDEN) != 0);
    }
    return hidden;
}

TEST_F(TosquelPassTest, InsideASystemTheRightGroupIsCopiedAfterTheLeftMeasureAndHiddenWhereItStands) {
    const utwobyte document = Score({"h0 q1 e2 e3", "e2 e3 =e4 q5 q6 e7"});
    BeamingStaff();
    Select(document, 1, 2);
    Run(DefaultRecord());
    const std::vector<EXENTRY> left = Entries(document, 1);
    const std::vector<EXENTRY> right = Entries(document, 2);
    EXPECT_EQ(Durations(left), (std::vector<twobyte>{2048, 1024, 512, 512, 512, 512, 512}));
    EXPECT_EQ(Hidden(left), (std::vector<bool>{false, false, false, false, false, false, false}));
    EXPECT_EQ(Hidden(right), (std::vector<bool>{true, true, true, false, false, false}));
    ASSERT_EQ(left.size(), 7u);
    for (std::size_t copy = 4; copy < 7; ++copy) {
        EXPECT_EQ(left[copy].notes[0].harmLevel, right[copy - 4].notes[0].harmLevel) << "copy " << copy;
        EXPECT_EQ(left[copy].flags & FX_ENTRY_BEAM_START, 0u) << "copy " << copy;
    }
}

// The host leaves the scales of a measure it could not lay out zero. The copies in such a left measure
// cannot be lined up with the entries they copy; that is no reason to stop, and the entries are hidden in
// the right measure all the same, lest they show twice.
TEST_F(TosquelPassTest, EntriesThatCannotBeLinedUpAreHiddenAllTheSame) {
    const utwobyte document = Score({"h0 q1 e2 e3", "e2 e3 =e4 q5 q6 e7"});
    BeamingStaff();
    const EMeasureMetrics notLaidOut{};
    ASSERT_TRUE(FXSim_SetMeasureMetrics(document, 1, 1, &notLaidOut));
    Select(document, 1, 2);
    Run(DefaultRecord());
    const std::vector<EXENTRY> left = Entries(document, 1);
    const std::vector<EXENTRY> right = Entries(document, 2);
    ASSERT_EQ(Durations(left), (std::vector<twobyte>{2048, 1024, 512, 512, 512, 512, 512}));
    for (std::size_t copy = 4; copy < 7; ++copy) {
        EXPECT_EQ(left[copy].posOffset, 0) << "copy " << copy << " was lined up";
    }
    EXPECT_EQ(Hidden(right), (std::vector<bool>{true, true, true, false, false, false}));
}

TEST_F(TosquelPassTest, JoiningTwiceGivesWhatJoiningOnceGives) {
    const utwobyte document = Score({"h0 q1 e2 e3", "e2 e3 =e4 q5 q6 e7"});
    BeamingStaff();
    Select(document, 1, 2);
    Run(DefaultRecord());
    const std::string once = WithoutEntryNumbers(FXSim_DumpDocument(document));
    Run(DefaultRecord());
    EXPECT_TRUE(WithoutEntryNumbers(FXSim_DumpDocument(document)) == once)
        << "the second run changed the join";
    EXPECT_EQ(Entries(document, 1).size(), 7u);
}

// A join lines its copies up with, and extends its beams to, the layout of the measure after the barline,
// which is spaced anew once that measure's own next barline is joined. A second run over three joinable
// measures still gives the first run's joins.
TEST_F(TosquelPassTest, JoiningAChainOfBarlinesTwiceGivesWhatJoiningItOnceGives) {
    const utwobyte document = Score({"h0 q1 e2 e3", "e2 e3 h5 e6 e7", "e2 e3 h4 q5"});
    BeamingStaff();
    Select(document, 1, 3);
    Run(DefaultRecord());
    const std::string once = Unnumbered(FXSim_DumpDocument(document));
    Run(DefaultRecord());
    const std::string twice = Unnumbered(FXSim_DumpDocument(document));
    EXPECT_TRUE(twice == once) << "the second run changed the joins:\n" << Differences(once, twice);
}

TEST_F(TosquelPassTest, RemovingAJoinGivesBackTheDocumentAsItWas) {
    const utwobyte document = Score({"h0 q1 e2 e3", "e2 e3 =e4 q5 q6 e7"});
    BeamingStaff();
    Select(document, 1, 2);
    const std::string before = FXSim_DumpDocument(document);
    Run(DefaultRecord());
    ASSERT_NE(FXSim_DumpDocument(document), before);
    Record removeOnly = DefaultRecord();
    removeOnly.Word(6) = 1;
    Run(removeOnly);
    EXPECT_TRUE(FXSim_DumpDocument(document) == before) << "the removal left changes";
}

struct UnjoinedCase {
    const char* label;
    std::vector<std::string> measures;
    bool beamingStaff;
};

class TosquelUnjoinedTest : public TosquelTest, public ::testing::WithParamInterface<UnjoinedCase> {};

TEST_P(TosquelUnjoinedTest, LeavesTheDocumentAsItWas) {
    const UnjoinedCase& c = GetParam();
    const utwobyte document = Score(c.measures);
    ShapeStaff(1, c.beamingStaff);
    Select(document, 1, static_cast<twobyte>(c.measures.size()));
    const std::string before = FXSim_DumpDocument(document);
    Run(DefaultRecord());
    EXPECT_TRUE(FXSim_DumpDocument(document) == before) << "the run changed the document";
}

INSTANTIATE_TEST_SUITE_P(
    Barlines, TosquelUnjoinedTest,
    ::testing::Values(
        UnjoinedCase{"QuarterAtTheLeftEnd", {"h0 q1 q2", "e2 e3 h4 q5"}, true},
        UnjoinedCase{"QuarterAtTheRightStart", {"h0 q1 e2 e3", "q2 h4 q5"}, true},
        UnjoinedCase{"StaffThatKeepsEntriesApart", {"h0 q1 e2 e3", "e2 e3 h4 q5"}, false},
        UnjoinedCase{"RestsAtTheEndOnAStaffThatKeepsEntriesApart", {"h0 q1 e2 er", "e2 e3 h4 q5"}, false},
        UnjoinedCase{"LeftMeasureNotFull", {"h0 q1 e2", "e2 e3 h4 q5"}, true},
        UnjoinedCase{"HiddenNoteAtTheRightStart", {"h0 q1 e2 e3", "er e3 h4 q5"}, true}),
    CaseLabel);

// Each frame load of a run made to fail in turn: the run shows the failure and leaves the document as it
// was, unless the load was one the join does without, and then it joins as it does.
class TosquelFrameLoadTest : public TosquelTest, public ::testing::WithParamInterface<int> {};

TEST_P(TosquelFrameLoadTest, AFrameThatDoesNotLoadIsShownAndTheDocumentLeftAsItWas) {
    const utwobyte document = Score({"h0 q1 e2 e3", "e2 e3 =e4 q5 q6 e7"});
    BeamingStaff();
    Select(document, 1, 2);
    const std::string before = FXSim_DumpDocument(document);
    Run(DefaultRecord());
    const std::string joined = Unnumbered(FXSim_DumpDocument(document));
    ASSERT_NE(joined, Unnumbered(before));
    ASSERT_TRUE(FXSim_Undo(document));
    // Whether a failure is shown is told by the alert, which comes unanswered.
    m_failures.expect();
    FXSim_ClearLogs();
    FXSim_FailCall("FX_LoadTGF", document, 0, GetParam());
    Run(DefaultRecord());
    const bool shown = FXSim_LogCount("alert") > 0;
    for (const std::string& report : m_failures.reports()) {
        EXPECT_EQ(report.rfind("FX_AlertMessage: ", 0), 0u) << report;
    }
    const std::string after = FXSim_DumpDocument(document);
    if (shown) {
        EXPECT_TRUE(after == before) << "the failure was shown, but the document changed";
    } else {
        EXPECT_TRUE(Unnumbered(after) == joined) << "the failure was not shown, and the run did not join";
    }
}

INSTANTIATE_TEST_SUITE_P(EachLoad, TosquelFrameLoadTest, ::testing::Range(1, 13));

// The right group's beam extension is copied to the left group, which has none: a copy that cannot be
// created is shown, and the run leaves the document as it was.
TEST_F(TosquelPassTest, ABeamExtensionThatCannotBeCopiedToTheLeftGroupIsShownAndTheDocumentLeftAsItWas) {
    const utwobyte document = Score({"h0 q1 e2 e3", "e2/beamextension e3 =e4 q5 q6 e7"});
    BeamingStaff();
    Select(document, 1, 2);
    EDTBeamExtension extension{};
    extension.right = -10;
    extension.flags = 0x0900;
    for (const EXTAG tag : {BeamExtensionUp_TAG, BeamExtensionDown_TAG}) {
        EDataID id = EntryId(Entries(document, 2)[0].entryNumber, 0);
        ASSERT_TRUE(FX_CreateEData(tag, &id, &extension, sizeof extension, EDTBeamExtension_VERSION));
    }
    const std::string before = FXSim_DumpDocument(document);
    m_failures.expect();  // the alert comes unanswered; the log tells it was shown
    FXSim_ClearLogs();
    FXSim_FailCall("FX_CreateEData", document, 0, 1);
    Run(DefaultRecord());
    EXPECT_EQ(FXSim_LogCount("alert"), 1u) << "the failure was not shown";
    for (const std::string& report : m_failures.reports()) {
        EXPECT_EQ(report.rfind("FX_AlertMessage: ", 0), 0u) << report;
    }
    EXPECT_TRUE(FXSim_DumpDocument(document) == before) << "the failed copy left changes";
}

TEST_F(TosquelPassTest, ASelectionStartingInMeasureFiveNeverTouchesTheBarlineBeforeIt) {
    const utwobyte document =
        Score({"h0 q1 e2 e3", "h0 q1 e2 e3", "h0 q1 e2 e3", "h0 q1 e2 e3", "h0 q1 e2 e3", "e2 e3 h4 q5"});
    BeamingStaff();
    Select(document, 5, 6);
    const std::vector<EXENTRY> fourth = Entries(document, 4);
    Run(DefaultRecord());
    EXPECT_EQ(Durations(Entries(document, 4)), Durations(fourth));
    EXPECT_EQ(Hidden(Entries(document, 5)), (std::vector<bool>{false, false, false, false, false, false}));
    EXPECT_EQ(Hidden(Entries(document, 6)), (std::vector<bool>{true, true, false, false}));
}

}  // namespace
}  // namespace tosquel_test

namespace tosquel_test {
namespace {

using case_names::PrintTo;

// Six measures, four to a system, each ending and starting with a group of two eighths.
constexpr const char* kEighthsAtBothEnds = "e2 e3 h4 e5 e6";

class TosquelRunTest : public TosquelTest {
protected:
    utwobyte SixMeasures() {
        const utwobyte document = Score(std::vector<std::string>(6, kEighthsAtBothEnds));
        BeamingStaff();
        return document;
    }
    static Record Options(twobyte mode, twobyte multiBarline) {
        Record record = DefaultRecord();
        record.Word(6) = mode;
        record.Word(22) = multiBarline;
        return record;
    }
    // Whether the barline before measure is joined inside its system: the first group of the measure
    // is hidden.
    static bool JoinedBefore(utwobyte document, twobyte measure) {
        return (Entries(document, measure).front().flags & FX_ENTRY_HIDDEN) != 0;
    }
    // The entry numbers of the copies a join appended after a measure's five entries.
    static std::vector<ufourbyte> Copies(utwobyte document, twobyte measure) {
        std::vector<ufourbyte> numbers;
        const std::vector<EXENTRY> entries = Entries(document, measure);
        for (std::size_t slot = 5; slot < entries.size(); ++slot) {
            const ufourbyte number = entries[slot].entryNumber;  // packed: taken by value
            numbers.push_back(number);
        }
        return numbers;
    }
};

TEST_F(TosquelRunTest, AMultiBarlineRunJoinsTheBarlinesFromTheLastToTheFirst) {
    const utwobyte document = SixMeasures();
    Select(document, 3, 6);
    Run(Options(TosquelConfigMode::kJoin, 1));
    EXPECT_FALSE(JoinedBefore(document, 3));
    EXPECT_TRUE(JoinedBefore(document, 4));
    EXPECT_TRUE(JoinedBefore(document, 6));
    const std::vector<ufourbyte> early = Copies(document, 5);
    const std::vector<ufourbyte> late = Copies(document, 3);
    ASSERT_EQ(early.size(), 2u);
    ASSERT_EQ(late.size(), 2u);
    // Barline 5|6 was joined before barline 3|4: its copies got the lower numbers.
    EXPECT_LT(early.back(), late.front());
}

struct ModeCase {
    const char* label;
    twobyte mode;
    twobyte multiBarline;
    bool joined34;  // afterwards, with barline 3|4 joined before
    bool joined56;
};

class TosquelModeTest : public TosquelRunTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(TosquelModeTest, JoinsRemovesOrRebuildsAsTheModeSays) {
    const ModeCase& c = GetParam();
    const utwobyte document = SixMeasures();
    Select(document, 3, 4);
    Run(Options(TosquelConfigMode::kJoin, 0));
    ASSERT_TRUE(JoinedBefore(document, 4));
    Select(document, 3, 6);
    Run(Options(c.mode, c.multiBarline));
    EXPECT_EQ(JoinedBefore(document, 4), c.joined34);
    EXPECT_EQ(Copies(document, 3).size(), c.joined34 ? 2u : 0u);
    EXPECT_EQ(JoinedBefore(document, 6), c.joined56);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TosquelModeTest,
    ::testing::Values(ModeCase{"Join", TosquelConfigMode::kJoin, 0, true, true},
                      ModeCase{"RemoveOnly", TosquelConfigMode::kRemoveOnly, 0, false, false},
                      ModeCase{"Rebuild", TosquelConfigMode::kRebuild, 0, true, false},
                      ModeCase{"RebuildMultiBarline", TosquelConfigMode::kRebuild, 1, true, false},
                      ModeCase{"RebuildKeepingExpressions", TosquelConfigMode::kRebuildKeepingExpressions, 0,
                               true, false},
                      ModeCase{"RemoveOnlyMultiBarline", TosquelConfigMode::kRemoveOnly, 1, false, false}),
    CaseLabel);

TEST_F(TosquelRunTest, ADocumentThatAsksForACheckAsksFirstAndCancelLeavesItAlone) {
    const utwobyte document = SixMeasures();
    EDTMiscDocPrefs prefs{};
    EDataID id{};
    ufourbyte size = sizeof prefs;
    ASSERT_TRUE(FX_LoadEData(EDTMiscDocPrefs_TAG, &id, &prefs, &size, EDTMiscDocPrefs_VERSION));
    prefs.words58[3] = 1;  // byte 64
    ASSERT_TRUE(FX_SaveEData(EDTMiscDocPrefs_TAG, &id, &prefs, sizeof prefs, EDTMiscDocPrefs_VERSION));
    Select(document, 3, 6);
    const std::string before = FXSim_DumpDocument(document);
    Store(DefaultRecord());
    OpenWindow();
    dialogscript::Click(kWindow, 1);
    dialogscript::Click(kCheckAgain, 2);
    FXSim_RunQueuedActions();
    EXPECT_NE(TextAtOpen(kCheckAgain, 3).find("notes and rests"), std::string::npos);
    EXPECT_TRUE(FXSim_DumpDocument(document) == before) << "the cancelled run changed the document";
    dialogscript::Click(kWindow, 1);
    dialogscript::Click(kCheckAgain, 1);
    FXSim_RunQueuedActions();
    EXPECT_TRUE(JoinedBefore(document, 4));
    CloseWindow();
}

}  // namespace
}  // namespace tosquel_test

namespace tosquel_test {
namespace {

class TosquelOldHostPassTest : public TosquelTest {
protected:
    void SetUp() override {
        m_hostVersion = 0x03800000;
        TosquelTest::SetUp();
    }
};

// Hosts up to version word 0x0380 only recognise a join: a second run, even one that removes joins, leaves
// it as it is.
TEST_F(TosquelOldHostPassTest, AJoinIsKeptAsItIsByLaterRuns) {
    const utwobyte document = Score({"h0 q1 e2 e3", "e2 e3 =e4 q5 q6 e7"});
    BeamingStaff();
    Select(document, 1, 2);
    Run(DefaultRecord());
    ASSERT_EQ(Entries(document, 1).size(), 7u);
    const std::string joined = FXSim_DumpDocument(document);
    for (const twobyte mode : {TosquelConfigMode::kJoin, TosquelConfigMode::kRemoveOnly}) {
        Record record = DefaultRecord();
        record.Word(6) = mode;
        Run(record);
        EXPECT_TRUE(FXSim_DumpDocument(document) == joined) << "mode " << mode << " changed the join";
    }
}

}  // namespace
}  // namespace tosquel_test

namespace tosquel_test {
namespace {

using case_names::PrintTo;

class TosquelDocumentsTest : public TosquelTest {
protected:
    utwobyte Joinable() {
        const utwobyte document = Score({"h0 q1 e2 e3", "e2 e3 h4 q5"});
        BeamingStaff();
        return document;
    }
    static bool Joined(utwobyte document) {
        return (Entries(document, 2).front().flags & FX_ENTRY_HIDDEN) != 0;
    }
};

struct DocumentsCase {
    const char* label;
    twobyte allDocuments;
    twobyte answer;  // to the whole-document question: 1 yes, 2 no
    bool firstJoined;
    bool secondJoined;  // the current document
};

class TosquelWholeDocumentTest : public TosquelDocumentsTest,
                                 public ::testing::WithParamInterface<DocumentsCase> {};

TEST_P(TosquelWholeDocumentTest, WithNothingSelectedAsksAndTakesTheDocumentsTheOptionSays) {
    const DocumentsCase& c = GetParam();
    Record record = DefaultRecord();
    record.Word(26) = c.allDocuments;
    Store(record);
    const utwobyte first = Joinable();
    const utwobyte second = Joinable();
    OpenWindow();
    dialogscript::Click(kWindow, 1);
    dialogscript::Click(kCheckAgain, c.answer);
    FXSim_RunQueuedActions();
    EXPECT_EQ(TextAtOpen(kCheckAgain, 3),
              "Nothing is selected. Beam notes over the barlines of the whole document?");
    EXPECT_EQ(Joined(first), c.firstJoined);
    EXPECT_EQ(Joined(second), c.secondJoined);
    CloseWindow();
}

INSTANTIATE_TEST_SUITE_P(Documents, TosquelWholeDocumentTest,
                         ::testing::Values(DocumentsCase{"CurrentDocument", 0, 1, false, true},
                                           DocumentsCase{"AllDocuments", 1, 1, true, true},
                                           DocumentsCase{"AnsweredNo", 1, 2, false, false}),
                         CaseLabel);

}  // namespace
}  // namespace tosquel_test
