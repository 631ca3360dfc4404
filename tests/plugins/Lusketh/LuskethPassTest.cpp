// Lusketh's run over scores with tuplets: which tuplets it takes, the alignment per staff, the edits of
// hooks, bracket ends and offsets, automatic placement, the alert for tuplets it leaves alone, and the
// edit it makes (cancelled with the progress, undone as one step).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CaseNames.h"
#include "FXFunctions.h"
#include "LuskethTest.h"
#include "ScoreBuilder.h"
#include "ScriptedDialogs.h"

namespace lusketh_test {
namespace {

using case_names::PrintTo;

// Flag-word bits of a tuplet: one of the bits that let Lusketh edit it, and a placement mode it leaves
// alone.
constexpr utwobyte kShown = 0x0001;
constexpr utwobyte kUnhandledMode = 0x0020;

// The defaults with every edit off; a case switches on what it tests.
Record Plain() {
    Record record = DefaultRecord();
    for (const std::size_t offset : {6, 10, 14, 18, 30, 34, 38, 40}) {
        record.Word(offset) = 0;
    }
    return record;
}

std::string Fields(const EDTTuplet2005& t) {
    std::ostringstream out;
    out << "+8 " << t.endSlotOrFlags << " offsets " << t.offsets[0] << " " << t.offsets[1] << " "
        << t.offsets[2] << " " << t.offsets[3] << " flags " << t.flags << " hooks " << t.hooks[0] << " "
        << t.hooks[1] << " " << t.hooks[2] << " " << t.hooks[3] << " slope " << t.slope;
    return out.str();
}

class LuskethPassTest : public LuskethTest {
protected:
    // Stores the record, opens the window and applies it to the current document.
    void Run(const Record& record) {
        Store(record);
        OpenWindow();
        Apply();
    }
    static std::vector<std::string> TupletFields(utwobyte document, twobyte staff) {
        std::vector<std::string> fields;
        for (const EDTTuplet2005& tuplet : Tuplets(document, staff, 1)) {
            fields.push_back(Fields(tuplet));
        }
        return fields;
    }
    // An entry that starts two tuplets: a triplet and a copy of it on its first entry, both measured and
    // edited, the copy aligned with the triplet at the height of the farthest.
    void ExpectBothTupletsOfTheEntryAligned() {
        const utwobyte document = Score("3:2{e3 e3 e3} q3 h3");
        const std::vector<EDTTuplet2005> tuplets = Tuplets(document, 1, 1);
        ASSERT_EQ(tuplets.size(), 1U);
        EDataID id{};
        id.entryDetail.entryNumber = SavedEntries(document, 1, 1, 0).at(0).entryNumber;
        id.entryDetail.inci = -1;
        EDTTuplet2005 copy = tuplets[0];
        ASSERT_TRUE(FX_CreateEData(EDTTuplet2005_TAG, &id, &copy, sizeof copy, EDTTuplet2005_VERSION));
        ASSERT_EQ(id.entryDetail.inci, 1);
        Prepare(document, 1, kShown, {40, 61});
        Record record = Plain();
        record.Word(18) = 1;
        record.Word(50) = 1;
        record.Word(20) = 1;  // the farthest
        Run(record);
        EXPECT_EQ(VerticalOffsets(document, 1), (std::vector<twobyte>{61, 61}));
    }
    // Sets the flag word of every tuplet of a staff's measure, and their vertical offsets in order.
    static void Prepare(utwobyte document, twobyte staff, utwobyte flags, std::vector<twobyte> offsets = {},
                        twobyte measure = 1, twobyte layer = 0) {
        ChangeTuplets(
            document, staff, measure,
            [&](std::size_t index, EDTTuplet2005& tuplet) {
                tuplet.flags = flags;
                if (index < offsets.size()) {
                    tuplet.offsets[1] = offsets[index];
                }
            },
            layer);
    }
    static std::vector<twobyte> VerticalOffsets(utwobyte document, twobyte staff, twobyte measure = 1,
                                                twobyte layer = 0) {
        std::vector<twobyte> offsets;
        for (const EDTTuplet2005& tuplet : Tuplets(document, staff, measure, layer)) {
            offsets.push_back(tuplet.offsets[1]);
        }
        return offsets;
    }
};

// Three eighth triplets on the same notes, seven steps below the top line with stems up: each stands at
// its vertical offset.
constexpr const char* kThreeTriplets = "3:2{e3 e3 e3} 3:2{e3 e3 e3} 3:2{e3 e3 e3} q3";

TEST_F(LuskethPassTest, WithAboveAndBelowOffNoTupletIsTouched) {
    const utwobyte document = Score(kThreeTriplets);
    Prepare(document, 1, kShown, {40, 50, 61});
    const std::string before = FXSim_DumpDocument(document);
    Record record = DefaultRecord();
    record.Word(2) = 0;
    record.Word(4) = 0;
    Run(record);
    EXPECT_EQ(FXSim_DumpDocument(document), before);
}

TEST_F(LuskethPassTest, ASelectionWithoutTupletsChangesNothing) {
    const utwobyte document = Score("e3 e3 e3 e3 h3", "w0");
    ASSERT_TRUE(FXSim_MarkDocument(document));
    Run(DefaultRecord());
    EXPECT_FALSE(FXSim_DocumentChanged(document));
}

TEST_F(LuskethPassTest, TupletsWithoutTheFlagsOfPositioningAreLeftAlone) {
    const utwobyte document = Score(kThreeTriplets);
    Prepare(document, 1, 0, {40, 50, 61});
    const std::string before = FXSim_DumpDocument(document);
    Run(DefaultRecord());
    EXPECT_EQ(FXSim_DumpDocument(document), before);
}

struct AlignCase {
    const char* label;
    twobyte alignment;
    std::vector<twobyte> offsets;
    twobyte aligned;
};

class LuskethAlignTest : public LuskethPassTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(LuskethAlignTest, TupletsAboveMoveToTheHeightOfTheAlignment) {
    const AlignCase& c = GetParam();
    const utwobyte document = Score(kThreeTriplets);
    Prepare(document, 1, kShown, c.offsets);
    Record record = Plain();
    record.Word(18) = 1;
    record.Word(50) = 1;
    record.Word(20) = c.alignment;
    Run(record);
    EXPECT_EQ(VerticalOffsets(document, 1), std::vector<twobyte>(3, c.aligned));
}

INSTANTIATE_TEST_SUITE_P(Alignments, LuskethAlignTest,
                         ::testing::Values(
                             // 40, then (40 + 1 + 50) / 2 = 45, then (45 x 2 + 1 + 61) / 3 = 50.
                             AlignCase{"RunningAverage", 2, {40, 50, 61}, 50},
                             AlignCase{"Nearest", 0, {60, 48, 54}, 48},
                             AlignCase{"Farthest", 1, {60, 48, 54}, 60},
                             // The fixed distance above the top line, whatever the tuplets' heights.
                             AlignCase{"Fixed", 3, {60, 48, 54}, 48}),
                         CaseLabel);

// Measure 32767 is the last a score can have: the run over it ends and aligns its tuplets.
TEST_F(LuskethPassTest, TheLastMeasureOfTheLongestScoreIsAligned) {
    constexpr twobyte kLast = 32767;
    const utwobyte document = ScoreBuilder(1, kLast).frame(1, kLast, 0, kThreeTriplets).build();
    Select(document, 1, kLast, 1, kLast);
    Prepare(document, 1, kShown, {60, 48, 54}, kLast);
    Record record = Plain();
    record.Word(18) = 1;
    record.Word(50) = 1;
    record.Word(20) = 1;  // the farthest
    Run(record);
    EXPECT_EQ(VerticalOffsets(document, 1, kLast), std::vector<twobyte>(3, 60));
}

// The measuring pass takes the tuplets of every layer and measure of the staff, and the editing pass edits
// each of them, past a measure without tuplets and a layer without a frame.
TEST_F(LuskethPassTest, TupletsOfEveryLayerAndMeasureOfAStaffAreAlignedTogether) {
    const utwobyte document = ScoreBuilder(1, 4)
                                  .frame(1, 1, 0, kThreeTriplets)
                                  .frame(1, 1, 2, "3:2{e3 e3 e3} h3")
                                  .frame(1, 2, 0, "h3 h3")
                                  .frame(1, 3, 2, "3:2{e3 e3 e3} h3")
                                  .frame(1, 4, 0, "3:2{e3 e3 e3} h3")
                                  .build();
    SelectAll(document, 1, 4);
    Prepare(document, 1, kShown, {40, 50, 61});
    Prepare(document, 1, kShown, {45}, 1, 2);
    Prepare(document, 1, kShown, {72}, 3, 2);
    Prepare(document, 1, kShown, {30}, 4);
    Record record = Plain();
    record.Word(18) = 1;
    record.Word(50) = 1;
    record.Word(20) = 1;  // the farthest
    Run(record);
    EXPECT_EQ(VerticalOffsets(document, 1), std::vector<twobyte>(3, 72));
    EXPECT_EQ(VerticalOffsets(document, 1, 1, 2), std::vector<twobyte>{72});
    EXPECT_EQ(VerticalOffsets(document, 1, 3, 2), std::vector<twobyte>{72});
    EXPECT_EQ(VerticalOffsets(document, 1, 4), std::vector<twobyte>{72});
}

TEST_F(LuskethPassTest, EachStaffIsAlignedOnItsOwn) {
    const utwobyte document = Score(kThreeTriplets, kThreeTriplets);
    Prepare(document, 1, kShown, {40, 60, 50});
    Prepare(document, 2, kShown, {10, 20, 0});
    Record record = Plain();
    record.Word(18) = 1;
    record.Word(50) = 1;
    record.Word(20) = 1;
    Run(record);
    EXPECT_EQ(VerticalOffsets(document, 1), std::vector<twobyte>(3, 60));
    EXPECT_EQ(VerticalOffsets(document, 2), std::vector<twobyte>(3, 20));
}

struct EditCase {
    const char* label;
    std::vector<std::pair<std::size_t, twobyte>> words;  // the record: Plain() with these
    std::function<void(EDTTuplet2005&)> before;          // the tuplet before the run
    std::function<void(EDTTuplet2005&)> after;           // what the run changes
    const char* music = "3:2{q1 q2 q4} h3";
    bool spread = false;  // the layout puts the tuplet's first and last entries 240 EVPU apart
};

// Moves the first and last entries of the tuplet in the layout, their left and right edges 240 EVPU apart.
void Spread(utwobyte document, short last) {
    const std::vector<EXENTRY> entries = SavedEntries(document, 1, 1, 0);
    ASSERT_GT(entries.size(), static_cast<std::size_t>(last));
    for (const short slot : {short{0}, last}) {
        EEntryMetrics metrics{};
        ASSERT_TRUE(FX_GetEntryMetrics(1, 1, entries[slot].entryNumber, &metrics, nullptr, 0, 0x11000000));
        metrics.stemSideAdjust = 0;
        if (slot == 0) {
            metrics.entryRect.left = 100;
        } else {
            metrics.entryRect.right = 340;
        }
        ASSERT_TRUE(FXSim_SetEntryMetrics(document, 1, 1, entries[slot].entryNumber, &metrics));
    }
}

class LuskethEditTest : public LuskethPassTest, public ::testing::WithParamInterface<EditCase> {};

// A quarter triplet on a five-line staff over notes rising from the step below the bottom line, stems up:
// stem tips at -24, -12 and 12, so the tuplet stands on the stem side, above the notes, at -24 plus its
// vertical offset.
TEST_P(LuskethEditTest, EditsTheTupletAsTheRecordAsks) {
    const EditCase& c = GetParam();
    const utwobyte document = Score(c.music);
    StandardStaff(1);
    if (c.spread) {
        Spread(document, 2);
    }
    EDTTuplet2005 expected{};
    ChangeTuplets(document, 1, 1, [&](std::size_t, EDTTuplet2005& tuplet) {
        tuplet.flags = kShown;
        c.before(tuplet);
        expected = tuplet;
    });
    c.after(expected);
    Record record = Plain();
    for (const auto& [offset, value] : c.words) {
        record.Word(offset) = value;
    }
    Run(record);
    EXPECT_EQ(TupletFields(document, 1), std::vector<std::string>{Fields(expected)});
}

const auto kNothing = [](EDTTuplet2005&) {};

INSTANTIATE_TEST_SUITE_P(
    Edits, LuskethEditTest,
    ::testing::Values(
        // Over the notes the hooks point down.
        EditCase{"Hooks",
                 {{6, 1}, {8, 14}},
                 kNothing,
                 [](EDTTuplet2005& edited) {
                     edited.hooks[0] = -14;
                     edited.hooks[2] = -14;
                 }},
        EditCase{"SetEnds",
                 {{10, 1}, {12, 5}, {14, 1}, {16, 7}},
                 [](EDTTuplet2005& edited) {
                     edited.hooks[1] = 2;
                     edited.hooks[3] = 3;
                 },
                 [](EDTTuplet2005& edited) {
                     edited.hooks[1] = 5;
                     edited.hooks[3] = 7;
                 }},
        EditCase{"AddToEnds",
                 {{10, 1}, {12, 5}, {14, 1}, {16, 7}, {46, 2}},
                 [](EDTTuplet2005& edited) {
                     edited.hooks[1] = 2;
                     edited.hooks[3] = 3;
                 },
                 [](EDTTuplet2005& edited) {
                     edited.hooks[1] = 7;
                     edited.hooks[3] = 10;
                 }},
        // This host extends the bracket itself: the record's bit asks for it, the ends are set as usual.
        EditCase{"FullValueOnThisHost",
                 {{10, 1}, {12, 5}, {46, 4}},
                 kNothing,
                 [](EDTTuplet2005& edited) {
                     edited.endSlotOrFlags = 0x0002;
                     edited.hooks[1] = 5;
                 }},
        EditCase{"OtherModesClearTheFullValueBit",
                 {{46, 1}},
                 [](EDTTuplet2005& edited) { edited.endSlotOrFlags = 0x0002; },
                 [](EDTTuplet2005& edited) { edited.endSlotOrFlags = 0; }},
        EditCase{"Centre",
                 {{48, 1}},
                 [](EDTTuplet2005& edited) {
                     edited.hooks[1] = 10;
                     edited.hooks[3] = -4;
                 },
                 [](EDTTuplet2005& edited) {
                     edited.offsets[0] = 3;
                     edited.offsets[2] = -3;
                 }},
        EditCase{"ExtraOffset",
                 {{26, 1}, {28, 12}},
                 [](EDTTuplet2005& edited) { edited.offsets[1] = 5; },
                 [](EDTTuplet2005& edited) { edited.offsets[1] = 17; }},
        // 48 above the top line: 72 above where the tuplet stands.
        EditCase{"FixedDistance",
                 {{18, 1}, {50, 1}, {20, 3}, {22, 48}},
                 kNothing,
                 [](EDTTuplet2005& edited) { edited.offsets[1] = 72; }},
        EditCase{"StemSideLeftEnd",
                 {{30, 1}, {32, 28}},
                 [](EDTTuplet2005& edited) { edited.hooks[1] = 4; },
                 [](EDTTuplet2005& edited) { edited.hooks[1] = 32; }},
        // The mark alone is no edit: it goes with one.
        EditCase{"MarkStemSide",
                 {{80, 1}, {26, 1}, {28, 0}},
                 kNothing,
                 [](EDTTuplet2005& edited) { edited.flags = kShown | 0x8000; }},
        EditCase{"MarkAloneIsNoEdit", {{80, 1}}, kNothing, kNothing},
        // Automatic placement, above: clear of the first stem tip (-24) by 24.
        // The number would stand on the top line: it moves 18 above it.
        EditCase{"AutomaticOnTheStemSide",
                 {{18, 1}, {50, 0}},
                 kNothing,
                 [](EDTTuplet2005& edited) { edited.offsets[1] = 24 + 18; }},
        // With a stem clearance of 34 the number would stand 10 above the top line: it moves up by 8 to 18.
        // The tuplet first moves from -24 to 10, 34 above the first stem tip.
        EditCase{"NumberClearOfTheStaff",
                 {{18, 1}, {50, 0}, {54, 34}},
                 kNothing,
                 [](EDTTuplet2005& edited) { edited.offsets[1] = 34 + 8; }},
        // Rising stem tips, 36 over 240 EVPU: a jagged contour limits the slope to 6 degrees, 25 EVPU; the
        // tuplet rises by the 11 cut off, then by 6 for the angle.
        EditCase{"SlopeLimitedWhenJagged",
                 {{18, 1}, {50, 0}, {60, 1}},
                 kNothing,
                 [](EDTTuplet2005& edited) {
                     edited.offsets[1] = 24 + 11 + 12 + 6;
                     edited.offsets[3] = -12;
                     edited.slope = 25;
                 },
                 "3:2{q1 q4 q4} h3",
                 true},
        EditCase{"SmoothContourKeepsItsSlope",
                 {{18, 1}, {50, 0}, {60, 1}},
                 kNothing,
                 [](EDTTuplet2005& edited) {
                     edited.offsets[1] = 24 + 18;
                     edited.offsets[3] = -18;
                     edited.slope = 36;
                 },
                 "3:2{q1 q2 q4} h3",
                 true},
        EditCase{"SmoothContourLimitedAlways",
                 {{18, 1}, {50, 0}, {60, 1}, {68, 0}},
                 kNothing,
                 [](EDTTuplet2005& edited) {
                     edited.offsets[1] = 24 + 11 + 12;
                     edited.offsets[3] = -12;
                     edited.slope = 25;
                 },
                 "3:2{q1 q2 q4} h3",
                 true},
        // Side rule 1 on notes seven steps down: the stem side (24 above the top line) and the note side (24
        // below the bottom line) are as near, and the note side is taken.
        EditCase{"NearerSideTiesGoToTheNoteSide",
                 {{18, 1}, {50, 0}, {52, 1}},
                 kNothing,
                 [](EDTTuplet2005& edited) { edited.offsets[1] = -120; },
                 "3:2{q3 q3 q3} h3"},
        EditCase{"NearerSideStemSide",
                 {{18, 1}, {50, 0}, {52, 1}, {54, 23}},
                 kNothing,
                 [](EDTTuplet2005& edited) { edited.offsets[1] = 23; },
                 "3:2{q3 q3 q3} h3"},
        // At 20 below the top line (the tuplet moved from -24 by 4) it moves to 18 above the line 24 below
        // the top.
        EditCase{"NumberInsideTheStaff",
                 {{18, 1}, {50, 0}, {54, 4}},
                 kNothing,
                 [](EDTTuplet2005& edited) { edited.offsets[1] = 4 + 14; }}),
    CaseLabel);

// Automatic placement with the slope adjusted, over two notes and a rest on the top line with its stem frozen
// up, spread 240 EVPU: the slope follows the contour, unless a rest at an end keeps the bracket flat.
class LuskethRestAtEndTest : public LuskethPassTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LuskethRestAtEndTest, ARestAtAnEndKeepsTheBracketFlatWhenAsked) {
    const bool flatWithRest = GetParam();
    const utwobyte document = Score("3:2{q1 q4 qr} h3");
    StandardStaff(1);
    EditStaff(1, [](EDTStaffSpec2012& spec) {
        std::memset(spec.restPositions, 0,
                    sizeof spec.restPositions);  // rests of every duration on the top line
    });
    std::vector<EXENTRY> entries = SavedEntries(document, 1, 1, 0);
    ASSERT_EQ(entries.size(), 4U);
    entries[2].flags |= FX_ENTRY_STEM_FROZEN | FX_ENTRY_STEM_UP;
    ASSERT_TRUE(FXSim_SetFrame(document, 1, 1, 0, entries.data(), static_cast<twobyte>(entries.size())));
    Spread(document, 2);
    Prepare(document, 1, kShown);
    Record record = Plain();
    for (const auto& [offset, value] : std::vector<std::pair<std::size_t, twobyte>>{
             {18, 1}, {50, 0}, {60, 1}, {68, 0}, {78, flatWithRest ? twobyte{1} : twobyte{0}}}) {
        record.Word(offset) = value;
    }
    Run(record);
    // The contour rises 36 over 240 EVPU, as in the slope cases above. Kept flat, the tuplet rises by all of
    // it from 24 above the first stem tip; otherwise it takes the limited slope of those cases.
    EDTTuplet2005 expected{};
    expected.flags = kShown;
    if (flatWithRest) {
        expected.offsets[1] = 24 + 36;
    } else {
        expected.offsets[1] = 24 + 11 + 12 + 6;
        expected.offsets[3] = -12;
        expected.slope = 25;
    }
    EXPECT_EQ(TupletFields(document, 1), std::vector<std::string>{Fields(expected)});
}

INSTANTIATE_TEST_SUITE_P(FlatWithRest, LuskethRestAtEndTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? std::string("Flat") : std::string("Sloped");
                         });

TEST_F(LuskethPassTest, TupletsOfAnUnhandledPlacementShowTheAlertOncePerWindow) {
    const utwobyte document = Score(kThreeTriplets);
    Prepare(document, 1, kShown | kUnhandledMode, {40, 50, 61});
    const std::string before = FXSim_DumpDocument(document);
    Store(DefaultRecord());
    OpenWindow();
    FXSim_ClearLogs();
    dialogscript::Click(kWindow, 1);
    dialogscript::Click(kCheckAgain, 1);
    dialogscript::Click(kWindow, 1);
    FXSim_RunQueuedActions();
    std::size_t alerts = 0;
    for (const std::string& shown : dialogscript::Shown()) {
        alerts += shown.rfind("dialog " + std::to_string(kCheckAgain) + " ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(alerts, 1u);
    EXPECT_NE(TextAtOpen(kCheckAgain, 3).find("left as they are"), std::string::npos);
    EXPECT_EQ(FXSim_DumpDocument(document), before);
}

TEST_F(LuskethPassTest, CancellingTheProgressDuringTheSecondStaffCancelsTheWholeEdit) {
    const utwobyte document = Score(kThreeTriplets, kThreeTriplets);
    Prepare(document, 1, kShown, {40, 60, 50});
    Prepare(document, 2, kShown, {10, 20, 0});
    const std::string before = FXSim_DumpDocument(document);
    // Two staves of two measures and four layers report progress once, after eleven of the sixteen
    // layers: in the second staff.
    FXSim_CancelProgressAt(1);
    Run(DefaultRecord());
    EXPECT_EQ(FXSim_DumpDocument(document), before);
    EXPECT_EQ(FXSim_UndoStepCount(document), 0u);
}

TEST_F(LuskethPassTest, OneUndoRestoresTheScoreExactly) {
    const utwobyte document = Score(kThreeTriplets, kThreeTriplets);
    Prepare(document, 1, kShown, {40, 60, 50});
    Prepare(document, 2, kShown, {10, 20, 0});
    const std::string before = FXSim_DumpDocument(document);
    Run(DefaultRecord());
    EXPECT_NE(FXSim_DumpDocument(document), before);
    ASSERT_EQ(FXSim_UndoStepCount(document), 1u);
    ASSERT_TRUE(FXSim_Undo(document));
    EXPECT_EQ(FXSim_DumpDocument(document), before);
}

struct FailureCase {
    const char* label;
    const char* call;
    int nth;  // 1-based; 0 fails every call
    const char* alert;
};

class LuskethFailureTest : public LuskethPassTest, public ::testing::WithParamInterface<FailureCase> {};

// A host call that fails during the run: the failure is shown and the run's edit is cancelled, so even the
// tuplets edited before it are as they were.
TEST_P(LuskethFailureTest, TheFailureIsShownAndTheDocumentLeftAsItWas) {
    const FailureCase& c = GetParam();
    const utwobyte document = Score(kThreeTriplets, kThreeTriplets);
    Prepare(document, 1, kShown, {40, 60, 50});
    Prepare(document, 2, kShown, {10, 20, 0});
    const std::string before = FXSim_DumpDocument(document);
    // The alert comes unanswered; the log tells it was shown.
    m_failures.expect();
    FXSim_ClearLogs();
    FXSim_FailCall(c.call, document, 0, c.nth);
    Run(DefaultRecord());
    ASSERT_EQ(FXSim_LogCount("alert"), 1u) << "the failure was not shown";
    EXPECT_STREQ(FXSim_LogLine("alert", 0), c.alert);
    for (const std::string& report : m_failures.reports()) {
        EXPECT_EQ(report.rfind("FX_AlertMessage: ", 0), 0u) << report;
    }
    EXPECT_EQ(FXSim_DumpDocument(document), before);
    EXPECT_EQ(FXSim_UndoStepCount(document), 0u);
}

INSTANTIATE_TEST_SUITE_P(Failures, LuskethFailureTest,
                         ::testing::Values(
                             // A frame that is there but does not load.
                             FailureCase{"FrameNotLoaded", "FX_LoadTGF", 0,
                                         "0 Lusketh::ProcessEntries: could not load a 'aTGF' record."},
                             // The second tuplet's save, after the first one was saved.
                             FailureCase{"SecondTupletNotSaved", "FX_SaveEData", 2,
                                         "0 Lusketh::ProcessTuplet: could not save a 'E\x03TP' record."}),
                         CaseLabel);

class LuskethOlderHostTest : public LuskethPassTest {
protected:
    void SetUp() override {
        m_hostVersion = 0x09000000;
        LuskethPassTest::SetUp();
    }
};

// Older hosts keep the tuplet's end slot in the record and cannot extend the bracket themselves: Lusketh
// measures the full value, which is nothing for a last entry that neither ends the measure nor is
// followed by one. The ends then stay as they are.
TEST_F(LuskethOlderHostTest, FullValueWithNothingToReachLeavesTheEnds) {
    const utwobyte document = Score("3:2{q1 q2 q4}");
    ChangeTuplets(document, 1, 1, [](std::size_t, EDTTuplet2005& tuplet) {
        tuplet.flags = kShown;
        tuplet.endSlotOrFlags = 2;
        tuplet.hooks[1] = 2;
        tuplet.hooks[3] = 3;
    });
    const std::string before = FXSim_DumpDocument(document);
    Record record = Plain();
    for (const auto& [offset, value] :
         std::vector<std::pair<std::size_t, twobyte>>{{10, 1}, {12, 5}, {14, 1}, {16, 7}, {46, 4}}) {
        record.Word(offset) = value;
    }
    Run(record);
    EXPECT_EQ(FXSim_DumpDocument(document), before);
}

// The host that lists the frame's tuplets and the one that does not.
TEST_F(LuskethPassTest, BothTupletsOfAnEntryAreEdited) {
    ExpectBothTupletsOfTheEntryAligned();
}

TEST_F(LuskethOlderHostTest, BothTupletsOfAnEntryAreEdited) {
    ExpectBothTupletsOfTheEntryAligned();
}

}  // namespace
}  // namespace lusketh_test
