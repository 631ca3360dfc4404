// Tosquel's joins over a system break: both halves' beams are extended to the system's edges, and a half
// of one note is split into the note and a companion under a one-note tuplet so that it has a beam to
// extend.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "DumpComparison.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "TosquelSystemBreakTest.h"

namespace tosquel_test {
namespace {

using case_names::PrintTo;

TEST_F(TosquelSystemBreakTest, OneNoteHalvesAreSplitIntoTheNoteAndACompanionUnderAOneNoteTuplet) {
    const utwobyte document = Halves();
    Run(EveryBarline());
    const auto [left, right] = EntriesOfHalves(document);
    ASSERT_EQ(Durations(left), (std::vector<twobyte>{2048, 1536, 512, 512}));
    ASSERT_EQ(Durations(right), (std::vector<twobyte>{512, 512, 1536, 2048}));
    for (const EXENTRY* note : {&left[2], &right[0]}) {
        const std::optional<EDTTuplet2005> tuplet = Tuplet(*note);
        ASSERT_TRUE(tuplet.has_value()) << "entry " << note->entryNumber;
        EXPECT_EQ(tuplet->count, 1);
        EXPECT_EQ(tuplet->duration, 512);
        EXPECT_EQ(tuplet->refCount, 0);
        EXPECT_EQ(tuplet->refDuration, 512);
        EXPECT_EQ(note->secondFlags & 0x0400, 0x0400) << "entry " << note->entryNumber;
    }
    // The companions, slanted: the entry after the left note, and the right note's first entry.
    EXPECT_EQ(left[3].secondFlags & 0x0040, 0x0040);
    EXPECT_EQ(right[0].secondFlags & 0x0040, 0x0040);
    EXPECT_TRUE(Extension(left[2]).has_value());
    EXPECT_TRUE(Extension(right[0]).has_value());
}

TEST_F(TosquelSystemBreakTest, JoiningOneNoteHalvesTwiceGivesWhatJoiningThemOnceGives) {
    const utwobyte document = Halves();
    Run(EveryBarline());
    const std::vector<twobyte> left = Durations(Entries(document, 1));
    const std::vector<twobyte> right = Durations(Entries(document, 2));
    Run(EveryBarline());
    EXPECT_EQ(Durations(Entries(document, 1)), left);
    EXPECT_EQ(Durations(Entries(document, 2)), right);
}

// Measure 2 is one group, the right half of the first barline's join (one beam) and the left half of the
// second's (two beams): its one beam extension record serves both joins, and removing them gives back the
// document all the same, whichever join was made last.
struct SharedGroupCase {
    const char* label;
    twobyte multiBarline;  // joins from the last barline to the first
};

class TosquelSharedGroupTest : public TosquelSystemBreakTest,
                               public ::testing::WithParamInterface<SharedGroupCase> {};

TEST_P(TosquelSharedGroupTest, RemovingJoinsThatShareAGroupOfDifferentBeamsGivesBackTheDocument) {
    const utwobyte document =
        Score({"h0 q1 e2 e3", "e2 =e3 =e4 =e5 =e6 =e5 =s4 =s3 =s2 =s1", "s2 s3 e4 h5 q6"});
    BeamingStaff();
    Select(document, 1, 3);
    const std::string before = FXSim_DumpDocument(document);
    const Record joining = EveryBarline().With({{22, GetParam().multiBarline}});
    Run(joining);
    ASSERT_NE(FXSim_DumpDocument(document), before);
    Run(joining.With({{6, TosquelConfigMode::kRemoveOnly}}));
    const std::string after = FXSim_DumpDocument(document);
    EXPECT_TRUE(after == before) << "the removal left changes:\n" << Differences(before, after);
}

INSTANTIATE_TEST_SUITE_P(Orders, TosquelSharedGroupTest,
                         ::testing::Values(SharedGroupCase{"FirstToLast", 0},
                                           SharedGroupCase{"LastToFirst", 1}));

// The sixteenth before the closing rest is split under one beam with the right half's eighth: its companion
// has the one beam of an eighth. Removing the join gives back the document all the same.
TEST_F(TosquelSystemBreakTest, RemovingASplitHalfWhoseCompanionOutlastsItsNoteGivesBackTheDocument) {
    const utwobyte document = Halves({"h0 q1 s2 e.r", "e3 q.4 h5"});
    const std::string before = FXSim_DumpDocument(document);
    Run(EveryBarline());
    ASSERT_TRUE(Tuplet(Entries(document, 1)[2]).has_value()) << "the sixteenth was not split";
    Run(EveryBarline().With({{6, TosquelConfigMode::kRemoveOnly}}));
    const std::string after = FXSim_DumpDocument(document);
    EXPECT_TRUE(after == before) << "the removal left changes:\n" << Differences(before, after);
}

// A one-note half at a system's end whose note is not as long as the companion's beams make it: the note
// and its companion together take the note's time, and so both measures stay full.
struct SplitTimeCase {
    const char* label;
    const char* left;   // measure 1, its last group a single note
    const char* right;  // measure 2
    std::size_t slot;   // of the left half's note
    twobyte note;       // its duration
};

class TosquelSplitTimeTest : public TosquelSystemBreakTest,
                             public ::testing::WithParamInterface<SplitTimeCase> {};

TEST_P(TosquelSplitTimeTest, TheNoteAndItsCompanionTakeTheNotesTime) {
    const SplitTimeCase& c = GetParam();
    const utwobyte document = Halves({c.left, c.right});
    const std::size_t entries = Entries(document, 1).size();
    Run(EveryBarline());
    const std::vector<EXENTRY> left = Entries(document, 1);
    ASSERT_EQ(left.size(), entries + 1) << "the left half was not split";
    ASSERT_TRUE(Tuplet(left[c.slot]).has_value());
    EXPECT_EQ(left[c.slot].actualDuration + left[c.slot + 1].actualDuration, c.note);
    for (const twobyte measure : {1, 2}) {
        long end = 0;
        for (const EXENTRY& entry : Entries(document, measure)) {
            end = std::max<long>(end, entry.elapsed + entry.actualDuration);
        }
        EXPECT_EQ(end, 4096) << "measure " << measure;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Notes, TosquelSplitTimeTest,
    ::testing::Values(SplitTimeCase{"Sixteenth", "h0 q1 s2 e.r", "e3 q.4 h5", 2, 256},
                      SplitTimeCase{"SixtyFourth", "h0 q1 x2 xr e..r", "e3 q.4 h5", 2, 64},
                      SplitTimeCase{"DottedEighth", "h0 q1 e.2 sr", "e3 q.4 h5", 2, 768},
                      SplitTimeCase{"EighthBesideASixteenth", "h0 q1 e2 er", "s3 s4 e5 h.6", 2, 512}),
    CaseLabel);

// What a second run over a system-break join of one-note halves gives: removing it gives back the document
// before the join to the byte, joining again gives the document of the first join (copies made again get
// new entry numbers).
struct RerunCase {
    const char* label;
    twobyte mode;
    bool backToBefore;  // else back to the first join
};

class TosquelRerunTest : public TosquelSystemBreakTest, public ::testing::WithParamInterface<RerunCase> {};

TEST_P(TosquelRerunTest, ASecondRunRemovesOrKeepsTheJoinExactly) {
    const RerunCase& c = GetParam();
    const utwobyte document = Halves();
    const std::string before = FXSim_DumpDocument(document);
    Run(EveryBarline());
    const std::string joined = Unnumbered(FXSim_DumpDocument(document));
    ASSERT_NE(joined, Unnumbered(before));
    Run(EveryBarline().With({{6, c.mode}}));
    const std::string after = FXSim_DumpDocument(document);
    if (c.backToBefore) {
        EXPECT_TRUE(after == before) << "the removal left changes:\n" << after;
    } else {
        EXPECT_TRUE(Unnumbered(after) == joined) << "the second join changed the first:\n" << after;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, TosquelRerunTest,
                         ::testing::Values(RerunCase{"RemoveOnly", TosquelConfigMode::kRemoveOnly, true},
                                           RerunCase{"JoinAgain", TosquelConfigMode::kJoin, false}),
                         CaseLabel);

// The left half's one note carries a beam extension of the user's own, reaching left: the join takes the
// record over for its right reach, and its removal before a second join leaves the left reach to the user.
TEST_F(TosquelSystemBreakTest, ASecondJoinKeepsTheOtherReachOfAUsersExtensionOnAOneNoteHalf) {
    const utwobyte document = Halves({"h0 q.1 e-8/beamextension", "e3 q.4 h5"});
    EDTBeamExtension mine{};
    mine.left = -14;
    mine.right = 1;
    mine.flags = 0x0B00;
    EDataID id = EntryId(Entries(document, 1)[2].entryNumber, 0);
    ASSERT_TRUE(FX_CreateEData(BeamExtensionUp_TAG, &id, &mine, sizeof mine, EDTBeamExtension_VERSION));
    Run(EveryBarline());
    const std::optional<EDTBeamExtension> once = Extension(Entries(document, 1)[2]);
    ASSERT_TRUE(once.has_value());
    EXPECT_EQ(once->left, -14);
    Run(EveryBarline());
    const std::optional<EDTBeamExtension> twice = Extension(Entries(document, 1)[2]);
    ASSERT_TRUE(twice.has_value()) << "the second join lost the user's record";
    EXPECT_EQ(twice->left, -14);
    EXPECT_EQ(twice->right, once->right);
    EXPECT_EQ(twice->flags, once->flags);
}

TEST_F(TosquelSystemBreakTest, AFailureOfTheJoinCancelsTheDocumentsEdit) {
    const utwobyte document = Halves({"h0 q1 e2 e3", "e0 e1 h4 q5"});
    const std::string before = FXSim_DumpDocument(document);
    const std::size_t steps = FXSim_UndoStepCount(document);
    Store(EveryBarline());
    OpenWindow();
    // The first record the join creates is the left half's beam extension.
    FXSim_FailCall("FX_CreateEData", document, 0, 1);
    dialogscript::Click(kWindow, 1);
    FXSim_QueueAlertAnswer(1, -1, nullptr);
    FXSim_RunQueuedActions();
    EXPECT_EQ(FXSim_PendingAlertAnswers(), 0u);
    EXPECT_EQ(FXSim_UndoStepCount(document), steps);
    EXPECT_TRUE(FXSim_DumpDocument(document) == before) << "the failed join left changes";
    CloseWindow();
}

// The companion of a slanted one-note half gets its custom stem cleared, which creates the stem record.
TEST_F(TosquelSystemBreakTest, AFailedStemOfASlantedCompanionCancelsTheDocumentsEdit) {
    const utwobyte document = Halves();
    const std::string before = FXSim_DumpDocument(document);
    const std::size_t steps = FXSim_UndoStepCount(document);
    Store(EveryBarline());
    OpenWindow();
    FXSim_FailCall("FX_CreateEData", document, 'edSU', 1);
    FXSim_FailCall("FX_CreateEData", document, 'edsl', 1);
    dialogscript::Click(kWindow, 1);
    FXSim_QueueAlertAnswer(1, -1, nullptr);
    FXSim_RunQueuedActions();
    EXPECT_EQ(FXSim_PendingAlertAnswers(), 0u) << "the failure was not shown";
    EXPECT_EQ(FXSim_UndoStepCount(document), steps);
    EXPECT_TRUE(FXSim_DumpDocument(document) == before) << "the failed join left changes";
    CloseWindow();
}

// A high left half, stems down, before a low right half, stems up: one beam over both would go up.
TEST_F(TosquelSystemBreakTest, UnifiedStemsFreezeTheHalfThatGoesTheOtherWay) {
    for (const twobyte unify : {0, 1}) {
        const utwobyte document = Halves({"h0 q1 e12 e12", "e-12 e-12 h0 q0"});
        Run(EveryBarline().With({{18, unify}}));
        const auto [left, right] = EntriesOfHalves(document);
        for (std::size_t slot = 2; slot < 4; ++slot) {
            EXPECT_EQ(left[slot].flags & 0x0101, unify ? 0x0101u : 0u)
                << "unify " << unify << ", slot " << slot;
        }
        for (const EXENTRY& entry : right) {
            EXPECT_EQ(entry.flags & 0x0100, 0u) << "unify " << unify;
        }
    }
}

struct ExtensionCase {
    const char* label;
    std::vector<std::string> measures;
    utwobyte flags;
};

class TosquelExtensionTest : public TosquelSystemBreakTest,
                             public ::testing::WithParamInterface<ExtensionCase> {};

// A bit per beam both halves have, from the first beam's down, besides the bit of a break.
TEST_P(TosquelExtensionTest, ExtendsTheBeamsBothHalvesHave) {
    const ExtensionCase& c = GetParam();
    const utwobyte document = Halves(c.measures);
    Run(EveryBarline());
    const auto [left, right] = EntriesOfHalves(document);
    ASSERT_GT(left.size(), 2u);
    ASSERT_FALSE(right.empty());
    const std::optional<EDTBeamExtension> end = Extension(left[2]);
    const std::optional<EDTBeamExtension> start = Extension(right[0]);
    ASSERT_TRUE(end.has_value());
    ASSERT_TRUE(start.has_value());
    EXPECT_EQ(end->flags, c.flags);
    EXPECT_EQ(start->flags, c.flags);
    EXPECT_NE(end->right, 0);
    EXPECT_EQ(end->left, 0);
    EXPECT_NE(start->left, 0);
    EXPECT_EQ(start->right, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Beams, TosquelExtensionTest,
    ::testing::Values(ExtensionCase{"Eighths", {"h0 q1 e2 e3", "e0 e1 h4 q5"}, 0x0A00},
                      ExtensionCase{"Sixteenths", {"h0 q1 s2 s3 s4 s5", "s0 s1 s2 s3 h4 q5"}, 0x0B00},
                      ExtensionCase{"SixteenthsThenEighths", {"h0 q1 s2 s3 s4 s5", "e0 e1 h4 q5"}, 0x0A00}),
    CaseLabel);

// The bits of the second flag word that the join keeps (0x0400 on a split half's note, 0x0040 on a
// slanted companion) are the engine's only on hosts above version word 0x06FF; older hosts use them for
// their own ends.
struct HostCase {
    const char* label;
    ufourbyte version;
    bool keepsBits;
};

class TosquelSecondFlagsTest : public TosquelSystemBreakTest, public ::testing::WithParamInterface<HostCase> {
protected:
    void SetUp() override {
        m_hostVersion = GetParam().version;
        TosquelSystemBreakTest::SetUp();
    }
};

TEST_P(TosquelSecondFlagsTest, TheJoinSetsItsBitsOnlyOnNewerHosts) {
    const HostCase& c = GetParam();
    const utwobyte document = Halves();
    Run(EveryBarline());
    const auto [left, right] = EntriesOfHalves(document);
    ASSERT_EQ(left.size(), 4u);
    ASSERT_EQ(right.size(), 4u);
    // Both companions were slanted: the left one follows the note, the right one is the note's slot.
    ASSERT_NE(left[3].posOffset, 0);
    ASSERT_NE(right[0].posOffset, 0);
    const utwobyte joined = c.keepsBits ? 0x0400 : 0;
    const utwobyte companion = c.keepsBits ? 0x0040 : 0;
    EXPECT_EQ(left[2].secondFlags & 0x0440, joined);
    EXPECT_EQ(left[3].secondFlags & 0x0440, companion);
    EXPECT_EQ(right[0].secondFlags & 0x0440, joined | companion);
    EXPECT_EQ(right[1].secondFlags & 0x0440, 0);
}

// An older host's own bit 0x0040 on the right half's first entry stays where the removal finds it; on a
// newer host the bit is the companion's mark, and the note gets back its own (none).
TEST_P(TosquelSecondFlagsTest, TheRemovalTouchesTheCompanionBitOnlyOnNewerHosts) {
    const HostCase& c = GetParam();
    const utwobyte document = Halves();
    Run(EveryBarline());
    std::vector<EXENTRY> right = Entries(document, 2);
    ASSERT_EQ(right.size(), 4u);
    right[0].secondFlags |= 0x0040;
    ASSERT_TRUE(FXSim_SetFrame(document, 1, 2, 0, right.data(), static_cast<twobyte>(right.size())));
    Run(EveryBarline().With({{6, TosquelConfigMode::kRemoveOnly}}));
    const std::vector<EXENTRY> after = Entries(document, 2);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].secondFlags & 0x0040, c.keepsBits ? 0 : 0x0040);
}

INSTANTIATE_TEST_SUITE_P(Hosts, TosquelSecondFlagsTest,
                         ::testing::Values(HostCase{"UpTo06FF", 0x06FF0000, false},
                                           HostCase{"From0700", 0x07000000, true}),
                         CaseLabel);

// The system-end half's extension reaches from its last stem to the system's right edge, and the system-
// start half's from its first stem to the left edge. With stems down a stem stands at its notehead's left
// side, so measuring from the notehead would give 24 EVPU (a notehead) less at the right.
TEST_F(TosquelSystemBreakTest, ExtensionsReachFromTheStemsToTheEdges) {
    FXSimLayoutParams layout{};
    FXSim_GetLayoutParams(&layout);
    layout.measureWidth = 480;
    layout.leftPad = 24;
    layout.rightPad = 24;
    layout.noteheadWidth = 24;
    layout.unscaledScale = 10000;
    layout.edgeScale = 10000;
    layout.stretch = 10000;
    layout.rightEdgeAdd = 0;
    ASSERT_TRUE(FXSim_SetLayoutParams(&layout));
    // High notes: the stems of both groups go down.
    const utwobyte document = Score({"h0 q1 e12 e12", "e12 e12 h4 q5"});
    BeamingStaff();
    ASSERT_TRUE(FXSim_UpdateLayout(document));
    Select(document, 1, 2);
    Run(EveryBarline());
    const auto [left, right] = EntriesOfHalves(document);
    ASSERT_EQ(left.size(), 4u);
    ASSERT_EQ(right.size(), 4u);
    const std::optional<EDTBeamExtension> end = Extension(left[2]);
    const std::optional<EDTBeamExtension> start = Extension(right[0]);
    ASSERT_TRUE(end.has_value());
    ASSERT_TRUE(start.has_value());
    // Entries stand at left + 24 + elapsed x 432 / 4096: the last eighth (elapsed 3584) at left + 402, its
    // stem there too. The right edge is left + 480: 78, with the system end's -4 EVPU 74.
    EXPECT_EQ(end->right, 74);
    // The right measure's first eighth stands at its left + 24, its stem too: -24, with the system
    // start's 4 EVPU -20.
    EXPECT_EQ(start->left, -20);
}

// In 6/8 with the tenor clef, measure 3 ends in a group that starts with a rest: its stem goes another way
// than its note's. Whether a join tilted that half is judged, as the join judged it, from the group's first
// entry; a second multi-barline run then gives the first run's joins, and the removal the score as it was.
TEST_F(TosquelSystemBreakTest, AHalfWhoseGroupStartsWithARestIsRejoinedAndRemovedExactly) {
    const std::filesystem::path score = std::filesystem::path(::testing::TempDir()) / "rest-first-half.json";
    std::ofstream(score) << R"({"base": {"measures": 4, "staves": 1}, "format": "fxscore",
        "keys": [{"measure": 1, "minor": false, "sharps": 2}],
        "music": [{"layer": 0, "staff": 1,
                   "measures": {"3": "qr e.r ge0 e.r =e11", "4": "e0 sr s-5,3,5 e.-8 er e-7~ s-7"}}],
        "name": "Rest first", "records": [], "staves": [{"clef": "tenor", "name": "Staff 1", "staff": 1}],
        "times": [{"beatLength": 1536, "beats": 2, "measure": 1}], "version": 2})";
    const utwobyte document = FXSim_OpenScore(score.string().c_str());
    ASSERT_NE(document, 0) << FXSim_LastError();
    Select(document, 3, 4);
    const std::string before = FXSim_DumpDocument(document);
    const Record joining = EveryBarline().With({{22, 1}});
    Run(joining);
    const std::string once = Unnumbered(FXSim_DumpDocument(document));
    ASSERT_NE(once, Unnumbered(before));
    Run(joining);
    const std::string twice = Unnumbered(FXSim_DumpDocument(document));
    EXPECT_TRUE(twice == once) << "the second run changed the joins:\n" << Differences(once, twice);
    Run(joining.With({{6, TosquelConfigMode::kRemoveOnly}}));
    const std::string after = FXSim_DumpDocument(document);
    EXPECT_TRUE(after == before) << "the removal left changes:\n" << Differences(before, after);
}

}  // namespace
}  // namespace tosquel_test
