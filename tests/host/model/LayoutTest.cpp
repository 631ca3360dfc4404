/*
 * Tests how the engine lays out measures into systems and systems onto pages. System records hold
 * their first and end measure at byte offsets 8 and 12, page records hold their first system at
 * offset 8, and each system has one slot row per staff. Systems() and Pages() walk records from
 * number 1 until one is missing. SetLayout changes the simulator's measures per system and systems
 * per page, and UpdateLayout relays the current document. Cases cover a new document's grouping
 * and defaults, which hand-made fields survive, deleting and shifting pages, undo inside an edit,
 * change logging, refused parameters and the largest score.
 */
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "FrameTestHelpers.h"
#include "RecordTestHelpers.h"
#include "ScoreFileHelpers.h"

namespace {

using case_names::PrintTo;

using Span = std::pair<int, int>;

// Each system's first and end measure, systems 1.. up to the first missing one.
std::vector<Span> Systems() {
    // The end measure is one past the last measure, so {1, 5} holds measures 1 to 4.
    std::vector<Span> systems;
    for (CMPER system = 1; Exists(EDTStaffSystemSpec2005_TAG, OtherId(system, 0)); ++system) {
        const Bytes bytes = Load(EDTStaffSystemSpec2005_TAG, OtherId(system, 0));
        systems.emplace_back(FieldOf<twobyte>(bytes, 8), FieldOf<twobyte>(bytes, 12));
    }
    return systems;
}

// Each page's first system, pages 1.. up to the first missing one.
std::vector<int> Pages() {
    std::vector<int> pages;
    for (CMPER page = 1; Exists(EDTPageSpec_TAG, OtherId(page, 0)); ++page) {
        pages.push_back(FieldOf<twobyte>(Load(EDTPageSpec_TAG, OtherId(page, 0)), 8));
    }
    return pages;
}

void SetLayout(twobyte measuresPerSystem, twobyte systemsPerPage) {
    FXSimLayoutParams params;
    // Only the two counts change; every other parameter keeps its current value. The set must be
    // accepted.
    FXSim_GetLayoutParams(&params);
    params.measuresPerSystem = measuresPerSystem;
    params.systemsPerPage = systemsPerPage;
    ASSERT_NE(FXSim_SetLayoutParams(&params), 0);
}

void UpdateLayout() {
    ASSERT_NE(FX_UpdateLayout(1, 0, kVersion), 0);
}

struct GroupingCase {
    const char* name;
    twobyte measures;
    twobyte measuresPerSystem;
    twobyte systemsPerPage;
    std::vector<Span> systems;
    std::vector<int> pages;
};

class LayoutGroupingTest : public EngineTestWithParam<GroupingCase> {};

TEST_P(LayoutGroupingTest, NewDocumentGroupsMeasuresIntoSystemsAndSystemsOntoPages) {
    const GroupingCase& c = GetParam();
    SetLayout(c.measuresPerSystem, c.systemsPerPage);
    FXSim_NewDocument("grouping", 2, c.measures);
    EXPECT_EQ(Systems(), c.systems);
    EXPECT_EQ(Pages(), c.pages);
}

// Ten measures at four per system give 1–4, 5–8 and 9–10 ({9, 11}). At two systems per page, the
// pages start at systems 1 and 3. Zero measures give no systems and no pages.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutGroupingTest,
    ::testing::Values(GroupingCase{"TenMeasures", 10, 4, 2, {{1, 5}, {5, 9}, {9, 11}}, {1, 3}},
                      GroupingCase{"OneFullSystem", 4, 4, 2, {{1, 5}}, {1}},
                      GroupingCase{"NoMeasures", 0, 4, 2, {}, {}},
                      GroupingCase{"OneSystemPerPage", 9, 3, 1, {{1, 4}, {4, 7}, {7, 10}}, {1, 2, 3}},
                      GroupingCase{
                          "OneMeasurePerSystem", 5, 1, 5, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}}, {1}}),
    CaseLabel);

class LayoutTest : public EngineTest {};

TEST_F(LayoutTest, NewSystemStartsFromDefaultsAndListsTheStavesOneInchApart) {
    FXSim_NewDocument("systems", 3, 10);
    // System 2 of a ten-measure document runs from measure 5 to 9. Offsets 18 and 22 hold 100 and
    // 6144, and every other byte of the 28 is zero.
    Bytes expected(28, 0);
    SetField<twobyte>(expected, 8, 5);
    SetField<twobyte>(expected, 12, 9);
    SetField<twobyte>(expected, 18, 100);
    SetField<twobyte>(expected, 22, 6144);
    EXPECT_EQ(Load(EDTStaffSystemSpec2005_TAG, OtherId(2, 0)), expected);
    for (twobyte slot = 1; slot <= 3; ++slot) {
        const Bytes row = Load(EDTInstrumentUsed_TAG, OtherId(2, slot - 1));
        ASSERT_EQ(row.size(), 24u) << slot;
        EXPECT_EQ(FieldOf<twobyte>(row, 0), slot);
        // Slot k sits 288 × (k - 1) below the system's top: 0, -288, -576 for the three staves.
        EXPECT_EQ(FieldOf<std::int32_t>(row, 8), -288 * (slot - 1));
        EXPECT_EQ(FieldOf<std::uint16_t>(row, 12), 1);
        EXPECT_EQ(FieldOf<std::uint16_t>(row, 18), 32767);
        EXPECT_EQ(FieldOf<std::int32_t>(row, 20), 0x7FFFFFFF);
        EXPECT_EQ(FX_SlotToInst(slot, 2, kVersion), slot);
        EXPECT_EQ(FX_InstToSlot(slot, 3, kVersion), slot);
    }
    // Slot 4 does not exist in a three-staff system, and system 4 does not exist in three systems
    // of ten measures, so both lookups give 0.
    EXPECT_EQ(FX_SlotToInst(4, 2, kVersion), 0);
    EXPECT_EQ(FX_SlotToInst(1, 4, kVersion), 0);
}

TEST_F(LayoutTest, NewPagesTakeSizeScalingAndTheirSidesMarginsFromThePageFormat) {
    const utwobyte document = FXSim_NewDocument("pages", 1, 4);
    Bytes format(48, 0);
    // The format sets width 3000, height 2000 and 90 at offset 8. Odd pages get the odd margins
    // and even pages the even ones.
    SetField<ufourbyte>(format, 0, 3000);
    SetField<ufourbyte>(format, 4, 2000);
    SetField<twobyte>(format, 8, 90);
    const twobyte odd[] = {-100, 50, 60, -70};
    const twobyte even[] = {-101, 51, 61, -71};
    std::memcpy(format.data() + 10, odd, sizeof odd);
    std::memcpy(format.data() + 18, even, sizeof even);
    SetField<twobyte>(format, 36, 1);
    ASSERT_TRUE(Save(EDTPageFormatPrefs_TAG, PrefsId(0), format));
    // Four measures plus 20 make 24, which is six systems at four each. At two systems per page,
    // that gives pages starting at systems 1, 3 and 5.
    ASSERT_NE(FXSim_AddMeasures(document, 20), 0);
    UpdateLayout();
    ASSERT_EQ(Pages(), (std::vector<int>{1, 3, 5}));

    // Page 1 existed before the new format was saved, so it keeps 3168 × 2448 and 100 rather than
    // the format's values.
    const Bytes first = Load(EDTPageSpec_TAG, OtherId(1, 0));  // made with the document, from its own format
    EXPECT_EQ(FieldOf<std::int32_t>(first, 0), 3168);
    EXPECT_EQ(FieldOf<std::int32_t>(first, 4), 2448);
    EXPECT_EQ(FieldOf<twobyte>(first, 20), 100);
    for (CMPER page : {2, 3}) {
        const Bytes bytes = Load(EDTPageSpec_TAG, OtherId(page, 0));
        ASSERT_EQ(bytes.size(), 22u);
        EXPECT_EQ(FieldOf<std::int32_t>(bytes, 0), 3000);
        EXPECT_EQ(FieldOf<std::int32_t>(bytes, 4), 2000);
        EXPECT_EQ(FieldOf<std::uint16_t>(bytes, 10), 0x0002);
        EXPECT_EQ(FieldOf<twobyte>(bytes, 20), 90);
        const twobyte* margins = page % 2 == 0 ? even : odd;
        for (int side = 0; side < 4; ++side) {
            EXPECT_EQ(FieldOf<twobyte>(bytes, 12 + 2 * side), margins[side]) << page << " " << side;
        }
    }
}

// With the page format deleted, a new page gets the same size, margins and value at offset 20 as
// the pages of a new document.
TEST_F(LayoutTest, DocumentWithoutPageFormatGetsNewDocumentPages) {
    const utwobyte document = FXSim_NewDocument("formatless", 1, 8);
    EDataID format = PrefsId(0);
    ASSERT_NE(FX_DeleteEData(EDTPageFormatPrefs_TAG, &format, kVersion), 0);
    ASSERT_NE(FXSim_AddMeasures(document, 1), 0);
    UpdateLayout();
    const Bytes page = Load(EDTPageSpec_TAG, OtherId(2, 0));
    ASSERT_EQ(page.size(), 22u);
    EXPECT_EQ(FieldOf<std::int32_t>(page, 0), 3168);
    EXPECT_EQ(FieldOf<std::int32_t>(page, 4), 2448);
    // Nine measures make three systems; at two per page, page 2 starts at system 3.
    EXPECT_EQ(FieldOf<twobyte>(page, 8), 3);
    EXPECT_EQ(FieldOf<std::uint16_t>(page, 10), 0x0002);
    const twobyte margins[] = {-144, 144, 144, -144};
    for (int side = 0; side < 4; ++side) {
        EXPECT_EQ(FieldOf<twobyte>(page, 12 + 2 * side), margins[side]) << side;
    }
    EXPECT_EQ(FieldOf<twobyte>(page, 20), 100);
}

// The three added measures 5 to 7 stay outside every system until the update adds the system {5,
// 8}, which writes exactly one layout log line.
TEST_F(LayoutTest, AddedMeasuresStayOutsideEverySystemUntilTheLayoutIsUpdated) {
    const utwobyte document = FXSim_NewDocument("added", 1, 4);
    ASSERT_NE(FXSim_AddMeasures(document, 3), 0);
    EXPECT_EQ(Systems(), (std::vector<Span>{{1, 5}}));
    FXSim_ClearLogs();
    UpdateLayout();
    EXPECT_EQ(Systems(), (std::vector<Span>{{1, 5}, {5, 8}}));
    ASSERT_EQ(FXSim_LogCount("layout"), 1u);
    EXPECT_EQ(std::string(FXSim_LogLine("layout", 0)), std::to_string(document) + " from page 1");
}

TEST_F(LayoutTest, ControlInterfaceLaysOutADocumentThatIsNotCurrent) {
    const utwobyte first = FXSim_NewDocument("first", 1, 4);
    ASSERT_NE(FXSim_AddMeasures(first, 4), 0);
    FXSim_NewDocument("second", 1, 1);
    // Document "first" is laid out while "second" is current. Its eight measures only show as two
    // systems after it is made current again. A document number with no document, 60000, fails.
    ASSERT_NE(FXSim_UpdateLayout(first), 0);
    ASSERT_NE(FX_SetCurrentViriziDocument(first, kVersion), 0);
    EXPECT_EQ(Systems(), (std::vector<Span>{{1, 5}, {5, 9}}));
    EXPECT_EQ(FXSim_UpdateLayout(60000), 0);
}

TEST_F(LayoutTest, RelayoutKeepsEverythingItDoesNotDecide) {
    FXSim_NewDocument("kept", 2, 8);
    Bytes system = Load(EDTStaffSystemSpec2005_TAG, OtherId(1, 0));
    SetField<twobyte>(system, 0, 33);
    SetField<twobyte>(system, 2, 44);
    SetField<std::uint16_t>(system, 10, 0x0401);
    SetField<twobyte>(system, 12, 3);
    SetField<twobyte>(system, 18, 80);
    ASSERT_TRUE(Save(EDTStaffSystemSpec2005_TAG, OtherId(1, 0), system));
    EDataID second = OtherId(1, 1);
    ASSERT_NE(FX_DeleteEData(EDTInstrumentUsed_TAG, &second, kVersion),
              0);  // staff 2 optimised out of system 1
    Bytes page = Load(EDTPageSpec_TAG, OtherId(1, 0));
    SetField<std::int32_t>(page, 4, 1234);
    SetField<std::uint16_t>(page, 10, 0);
    SetField<twobyte>(page, 12, -5);
    SetField<twobyte>(page, 20, 75);
    ASSERT_TRUE(Save(EDTPageSpec_TAG, OtherId(1, 0), page));

    UpdateLayout();
    // Of the hand-set system fields, the update rewrites only the end measure (offset 12), from 3
    // to 5. The deleted slot row for staff 2 stays deleted, and the page record comes back byte
    // for byte.
    SetField<twobyte>(system, 12, 5);
    EXPECT_EQ(Load(EDTStaffSystemSpec2005_TAG, OtherId(1, 0)), system);
    EXPECT_EQ(FX_SlotToInst(1, 1, kVersion), 1);
    EXPECT_EQ(FX_InstToSlot(2, 1, kVersion), 0);
    EXPECT_EQ(Load(EDTPageSpec_TAG, OtherId(1, 0)), page);
}

TEST_F(LayoutTest, SystemsAndMusicPagesNoLongerNeededAreDeleted) {
    FXSim_NewDocument("shrink", 2, 10);
    // Ten measures at the defaults make three systems on pages 1 and 3. At ten per system they
    // make one system on one page, and the update deletes system 3 and the slot rows of systems 2
    // and 3.
    ASSERT_EQ(Pages(), (std::vector<int>{1, 3}));
    SetLayout(10, 2);
    UpdateLayout();
    EXPECT_EQ(Systems(), (std::vector<Span>{{1, 11}}));
    EXPECT_EQ(Pages(), (std::vector<int>{1}));
    EXPECT_FALSE(Exists(EDTStaffSystemSpec2005_TAG, OtherId(3, 0)));
    EXPECT_FALSE(Exists(EDTInstrumentUsed_TAG, OtherId(2, 0)));
    EXPECT_FALSE(Exists(EDTInstrumentUsed_TAG, OtherId(3, 1)));
    EXPECT_TRUE(Exists(EDTInstrumentUsed_TAG, OtherId(1, 1)));
}

TEST_F(LayoutTest, BlankPagesAfterTheMusicAndPagesBeyondAGapFollowTheEndOfTheMusic) {
    FXSim_NewDocument("blanks", 1, 10);
    Bytes blank = Load(EDTPageSpec_TAG, OtherId(2, 0));
    // A first system of -1 marks a blank page. The blank page sits right after the music, at page
    // 3, while page 6 stands beyond a gap of two missing pages.
    SetField<twobyte>(blank, 8, -1);
    SetField<std::int32_t>(blank, 4, 1111);
    ASSERT_TRUE(Save(EDTPageSpec_TAG, OtherId(3, 0), blank));
    SetField<std::int32_t>(blank, 4, 2222);
    ASSERT_TRUE(Save(EDTPageSpec_TAG, OtherId(6, 0), blank));  // pages 4 and 5 missing: an orphan

    SetLayout(4, 1);
    UpdateLayout();
    // The music grew from two pages to three, so both blank pages move by one: 3 to 4 and 6 to 7.
    // The gap before the orphan keeps its size.
    EXPECT_EQ(Pages(), (std::vector<int>{1, 2, 3, -1}));
    EXPECT_EQ(FieldOf<std::int32_t>(Load(EDTPageSpec_TAG, OtherId(4, 0)), 4), 1111);
    EXPECT_EQ(FieldOf<std::int32_t>(Load(EDTPageSpec_TAG, OtherId(7, 0)), 4), 2222);
    EXPECT_FALSE(Exists(EDTPageSpec_TAG, OtherId(6, 0)));

    SetLayout(4, 3);
    UpdateLayout();
    // The music shrinks to one page, so both blank pages move back by two: 4 to 2 and 7 to 5.
    EXPECT_EQ(Pages(), (std::vector<int>{1, -1}));
    EXPECT_EQ(FieldOf<std::int32_t>(Load(EDTPageSpec_TAG, OtherId(2, 0)), 4), 1111);
    EXPECT_FALSE(Exists(EDTPageSpec_TAG, OtherId(3, 0)));
    EXPECT_EQ(FieldOf<std::int32_t>(Load(EDTPageSpec_TAG, OtherId(5, 0)), 4), 2222);
}

TEST_F(LayoutTest, LeadingBlankPagesStayInFrontOfTheMusic) {
    const utwobyte document = FXSim_NewDocument("leading", 1, 0);
    Bytes blank(22, 0);
    SetField<twobyte>(blank, 8, -1);
    SetField<std::int32_t>(blank, 4, 999);
    ASSERT_TRUE(Save(EDTPageSpec_TAG, OtherId(1, 0), blank));
    ASSERT_NE(FXSim_AddMeasures(document, 5), 0);
    UpdateLayout();
    // The leading blank page keeps number 1 and its 999, and the music starts on page 2 with
    // system 1.
    EXPECT_EQ(Pages(), (std::vector<int>{-1, 1}));
    EXPECT_EQ(FieldOf<std::int32_t>(Load(EDTPageSpec_TAG, OtherId(1, 0)), 4), 999);
}

TEST_F(LayoutTest, LayoutUpdateInsideAnEditIsUndoneWithIt) {
    const utwobyte document = FXSim_NewDocument("edit", 1, 4);
    ASSERT_NE(FXSim_AddMeasures(document, 4), 0);
    const std::string before = FXSim_DumpDocument(document);
    ASSERT_NE(FX_StartFinaleEdit("Layout", kVersion), 0);
    UpdateLayout();
    FX_CancelFinaleEdit(kVersion);
    // The whole-document dump must match, so anything the update wrote is undone by the cancel.
    EXPECT_EQ(FXSim_DumpDocument(document), before);
    EXPECT_EQ(Systems(), (std::vector<Span>{{1, 5}}));
}

TEST_F(LayoutTest, LayoutUpdateOutsideAnEditIsLoggedAsAChangeOnlyWhenItChangesSomething) {
    const utwobyte document = FXSim_NewDocument("changes", 1, 4);
    FXSim_ClearLogs();
    UpdateLayout();
    EXPECT_EQ(FXSim_LogCount("changes"), 0u);
    ASSERT_NE(FXSim_AddMeasures(document, 1), 0);
    UpdateLayout();
    ASSERT_EQ(FXSim_LogCount("changes"), 1u);
    EXPECT_EQ(std::string(FXSim_LogLine("changes", 0)), std::to_string(document) + " update layout");
}

TEST_F(LayoutTest, UpdateWithoutADocumentFails) {
    // The fixture opens no document, so there is nothing to lay out.
    EXPECT_EQ(FX_UpdateLayout(1, 0, kVersion), 0);
}

struct ParamsCase {
    const char* name;
    void (*change)(FXSimLayoutParams&);
};

class LayoutParamsTest : public EngineTestWithParam<ParamsCase> {};

TEST_P(LayoutParamsTest, UnusableParametersAreRefused) {
    FXSimLayoutParams params;
    FXSim_GetLayoutParams(&params);
    const FXSimLayoutParams defaults = params;
    GetParam().change(params);
    EXPECT_EQ(FXSim_SetLayoutParams(&params), 0);
    FXSim_GetLayoutParams(&params);
    // A refused set must leave every parameter as it was, compared byte for byte.
    EXPECT_EQ(std::memcmp(&params, &defaults, sizeof params), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Params, LayoutParamsTest,
    ::testing::Values(ParamsCase{"NoMeasuresPerSystem",
                                 [](FXSimLayoutParams& p) { p.measuresPerSystem = 0; }},
                      ParamsCase{"NoSystemsPerPage", [](FXSimLayoutParams& p) { p.systemsPerPage = -1; }},
                      ParamsCase{"ZeroStretch", [](FXSimLayoutParams& p) { p.stretch = 0; }},
                      ParamsCase{"ZeroEdgeScale", [](FXSimLayoutParams& p) { p.edgeScale = 0; }},
                      ParamsCase{"ZeroUnscaledScale", [](FXSimLayoutParams& p) { p.unscaledScale = 0; }}),
    CaseLabel);

TEST_F(LayoutTest, ResetRestoresTheDefaultParameters) {
    SetLayout(7, 3);
    FXSim_Reset();
    FXSimLayoutParams params;
    FXSim_GetLayoutParams(&params);
    // These are the defaults after a reset; measureWidth 480 is the gap checked between measures
    // in the last test.
    EXPECT_EQ(params.measuresPerSystem, 4);
    EXPECT_EQ(params.systemsPerPage, 2);
    EXPECT_EQ(params.measureWidth, 480);
    EXPECT_EQ(params.systemLeadIn, 96);
    EXPECT_EQ(params.stretch, 10000);
}

// The most staves and measures a score can have.
constexpr twobyte kMost = 32767;

TEST_F(LayoutTest, AScoreOfTheMostStavesOpensWithEveryStaffInTheSystemsList) {
    const TempFolder folder;
    const std::string path = folder.File("staves.json");
    WriteText(
        path,
        R"({"format": "fxscore", "version": 2, "name": "Staves", "base": {"staves": 32767, "measures": 1}})");
    // The score file asks for 32767 staves and one measure, so there is one system, {1, 2},
    // holding one slot row per staff.
    ASSERT_NE(FXSim_OpenScore(path.c_str()), 0) << FXSim_LastError();
    EXPECT_EQ(Systems(), (std::vector<Span>{{1, 2}}));
    // Slot k of the system holds staff k, 288 x (k - 1) below the system's top.
    const Bytes last = Load(EDTInstrumentUsed_TAG, OtherId(1, kMost - 1));
    ASSERT_EQ(last.size(), 24u);
    EXPECT_EQ(FieldOf<twobyte>(last, 0), kMost);
    EXPECT_EQ(FieldOf<std::int32_t>(last, 8), -288 * (kMost - 1));
    // The rows use incidences 0 to kMost - 1, so there is no row at kMost.
    EXPECT_FALSE(Exists(EDTInstrumentUsed_TAG, OtherId(1, kMost)));
    EXPECT_EQ(FX_InstToSlot(kMost, 1, kVersion), kMost);
}

// The last system ends at 32768, after the last measure: the end measure is unsigned.
TEST_F(LayoutTest, TheLastSystemOfTheLongestScoreEndsAfterItsLastMeasure) {
    const utwobyte document = FXSim_NewDocument("long", 1, kMost);
    // (32767 + 3) / 4 = 8192 systems. The last system starts at measure 4 × 8191 + 1 = 32765,
    // which is kMost - 2, and ends at 32768, which only fits when read unsigned.
    constexpr CMPER kLastSystem = (kMost + 3) / 4;  // four measures a system
    const Bytes last = Load(EDTStaffSystemSpec2005_TAG, OtherId(kLastSystem, 0));
    EXPECT_EQ(FieldOf<twobyte>(last, 8), kMost - 2);
    EXPECT_EQ(FieldOf<std::uint16_t>(last, 12), kMost + 1);
    EXPECT_FALSE(Exists(EDTStaffSystemSpec2005_TAG, OtherId(kLastSystem + 1, 0)));

    // One entry is written in each of measures 32767 and 32765, so metrics can be read for both.
    ASSERT_TRUE(SetFrame(document, 1, kMost, 0, {MakeEntry(4096, FX_ENTRY_NOTE, 0, {0})}));
    ASSERT_TRUE(SetFrame(document, 1, kMost - 2, 0, {MakeEntry(4096, FX_ENTRY_NOTE, 0, {0})}));
    const auto metricsOf = [&](twobyte measure) {
        EMeasureMetrics mm{};
        EEntryMetrics em{};
        const ufourbyte entry = SavedEntries(document, 1, measure, 0).at(0).entryNumber;
        EXPECT_NE(FX_GetEntryMetrics(1, measure, entry, &em, &mm, 0, kVersion), 0) << measure;
        return mm;
    };
    const EMeasureMetrics lastMeasure = metricsOf(kMost);
    EXPECT_EQ(lastMeasure.system, kLastSystem);
    // Both measures lie in the last system, and 32767 is two measures after 32765, so their left
    // edges differ by 2 × 480.
    EXPECT_EQ(Unpacked(lastMeasure.left) - Unpacked(metricsOf(kMost - 2).left), 2 * 480);
}

}  // namespace
