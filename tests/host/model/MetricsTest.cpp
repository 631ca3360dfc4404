#include <cstring>
#include <ostream>
#include <tuple>
#include <vector>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXRecords.h"
#include "FrameTestHelpers.h"
#include "RecordTestHelpers.h"

// Rectangles compare and print field by field; found by argument lookup, so they live beside ERECT.
static bool operator==(const ERECT& a, const ERECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
static void PrintTo(const ERECT& r, std::ostream* out) {
    *out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

using case_names::PrintTo;

constexpr twobyte kTrebleOffset = -10;  // the staff offset of clef 0 in a new document

// A note at a staff position (steps from the top line) under the treble clef in C major.
EXENTRY NoteAt(twobyte duration, std::vector<twobyte> positions, FLAG_32 flags = 0) {
    for (twobyte& position : positions) {
        position = static_cast<twobyte>(position - kTrebleOffset);
    }
    return MakeEntry(duration, FX_ENTRY_NOTE | flags, 0, positions);
}

// The stem direction the framework reads from the two rectangles: 1 up, 2 down, 99 unknown.
int StemFromMetrics(const EEntryMetrics& m) {
    if (m.entryRect.top > m.stemRect.top && m.entryRect.bottom >= m.stemRect.bottom) {
        return 2;
    }
    if (m.entryRect.top <= m.stemRect.top && m.entryRect.bottom < m.stemRect.bottom) {
        return 1;
    }
    return 99;
}

// Two five-line staves whose entries join beams, measures on a page without margins.
class MetricsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        document = FXSim_NewDocument("metrics", 2, 8);
        for (CMPER staff : {1, 2}) {
            Bytes staffRecord = Load(EDTStaffSpec2012_TAG, OtherId(staff, 0));
            SetField<twobyte>(staffRecord, 16, 5);
            SetField<twobyte>(staffRecord, 28, -4);
            SetField<std::uint16_t>(staffRecord, 44, FX_STAFF3_BEAMS_ACROSS_BARLINES);
            const std::int8_t restPositions[] = {-4, -4, -4, -4};  // on the middle line
            std::memcpy(staffRecord.data() + 24, restPositions, sizeof restPositions);
            ASSERT_TRUE(Save(EDTStaffSpec2012_TAG, OtherId(staff, 0), staffRecord));
        }
        Bytes page = Load(EDTPageSpec_TAG, OtherId(1, 0));
        SetField<twobyte>(page, 14, 0);
        ASSERT_TRUE(Save(EDTPageSpec_TAG, OtherId(1, 0), page));
    }

    // Saves the entries as staff 1's frame of the measure and returns them with their entry numbers.
    std::vector<EXENTRY> Frame(std::vector<EXENTRY> entries, twobyte measure = 1, twobyte staff = 1) {
        EXPECT_TRUE(SetFrame(document, staff, measure, 0, entries));
        return SavedEntries(document, staff, measure, 0);
    }

    static EEntryMetrics EntryMetrics(ufourbyte entry, twobyte measure = 1, EMeasureMetrics* mm = nullptr,
                                      twobyte staff = 1) {
        EEntryMetrics metrics{};
        EXPECT_NE(FX_GetEntryMetrics(staff, measure, entry, &metrics, mm, 0, kVersion), 0) << entry;
        return metrics;
    }

    std::vector<EXENTRY> BeamedEighths() {
        return Frame({NoteAt(512, {-6}, FX_ENTRY_BEAM_START), NoteAt(512, {-5}), NoteAt(512, {-4}),
                      NoteAt(512, {-3})});
    }

    utwobyte document = 0;
};

TEST_F(MetricsTest, NotesOfASecondSitAcrossTheStem) {
    const auto entries = Frame({NoteAt(1024, {-10, -9, -8}, FX_ENTRY_STEM_FROZEN | FX_ENTRY_STEM_UP),
                                NoteAt(1024, {-10, -9, -8}, FX_ENTRY_STEM_FROZEN),
                                NoteAt(1024, {-10, -8, -6}, FX_ENTRY_STEM_FROZEN | FX_ENTRY_STEM_UP)});
    const struct {
        Evpu32 left;
        std::vector<Evpu32> notes;
    } expected[] = {{120, {120, 144, 144}}, {228, {204, 204, 228}}, {336, {336, 336, 336}}};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const EEntryMetrics m = EntryMetrics(entries[i].entryNumber);
        EXPECT_EQ(Unpacked(m.entryRect.left), expected[i].left) << i;
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(Unpacked(m.notes[k].x), expected[i].notes[k]) << i << " " << k;
            EXPECT_EQ(m.notes[k].headWidth, 24);
        }
    }
}

TEST_F(MetricsTest, FourBeamedEighthsOnAFiveLineStaff) {
    const auto entries = BeamedEighths();
    EMeasureMetrics mm{};
    const EEntryMetrics first = EntryMetrics(entries[0].entryNumber, 1, &mm);
    EXPECT_EQ(mm.system, 1);
    EXPECT_EQ(Unpacked(mm.left), 96);
    EXPECT_EQ(mm.width, 480);
    EXPECT_EQ(Unpacked(mm.staffTop), 0);
    EXPECT_EQ(Unpacked(mm.extentBase), 0);
    EXPECT_EQ(Unpacked(mm.unscaledScale), 10000);
    EXPECT_EQ(Unpacked(mm.edgeScale), 10000);
    EXPECT_EQ(Unpacked(mm.stretch), 10000);
    EXPECT_EQ(mm.rightEdgeAdd, 0);

    EXPECT_EQ(first.entryRect, (ERECT{120, -60, 144, -84}));
    EXPECT_EQ(first.stemRect, (ERECT{144, 12, 144, -72}));
    EXPECT_EQ(StemFromMetrics(first), 1);
    EXPECT_EQ(first.stemSideAdjust, 0);
    EXPECT_EQ(Unpacked(first.notes[0].y), -72);
    EXPECT_EQ(Unpacked(first.notes[0].x), 120);
    EXPECT_EQ(first.notes[0].headWidth, 24);

    const std::vector<Evpu32> left{120, 174, 228, 282};
    const std::vector<Evpu32> tips{12, 24, 36, 48};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const EEntryMetrics m = EntryMetrics(entries[i].entryNumber);
        EXPECT_EQ(Unpacked(m.entryRect.left), left[i]) << i;
        EXPECT_EQ(Unpacked(m.stemRect.left), left[i] + 24) << i;
        EXPECT_EQ(Unpacked(m.stemRect.top), tips[i]) << i;
    }
    // Distances the framework derives: to the next entry, and to the measure's edges.
    EXPECT_EQ(EntryMetrics(entries[1].entryNumber).entryRect.right - first.entryRect.left, 78);
    EXPECT_EQ(mm.left + mm.width + mm.rightEdgeAdd - first.entryRect.right, 432);
    EXPECT_EQ(mm.left - first.entryRect.left, -24);

    EMeasureMetrics second{};
    ASSERT_TRUE(SetFrame(document, 1, 2, 0, {NoteAt(4096, {-4})}));
    EntryMetrics(SavedEntries(document, 1, 2, 0)[0].entryNumber, 2, &second);
    EXPECT_EQ(Unpacked(second.left), 576);
    EXPECT_EQ(second.left - mm.left - mm.width, 0);
}

TEST_F(MetricsTest, BeamAlterationMovesTheEndsOfTheBeam) {
    const auto entries = BeamedEighths();
    Bytes alteration(20, 0);
    SetField<twobyte>(alteration, 2, 6);
    SetField<twobyte>(alteration, 6, -12);
    ASSERT_TRUE(Save(PrimaryBeamUp_TAG, EntryId(entries[0].entryNumber, 0), alteration));
    const std::vector<Evpu32> tips{18, 26, 34, 42};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(Unpacked(EntryMetrics(entries[i].entryNumber).stemRect.top), tips[i]) << i;
    }
    // Stem lengths 90 and 78; without the alteration both are the default 84.
    EXPECT_EQ(EntryMetrics(entries[0].entryNumber).stemRect.top - 12 * -6, 90);
    EXPECT_EQ(EntryMetrics(entries[3].entryNumber).stemRect.top - 12 * -3, 78);

    SetField<twobyte>(alteration, 10, 2);  // made for another beam style: no longer applies
    ASSERT_TRUE(Save(PrimaryBeamUp_TAG, EntryId(entries[0].entryNumber, 0), alteration));
    EXPECT_EQ(Unpacked(EntryMetrics(entries[0].entryNumber).stemRect.top), 12);
}

TEST_F(MetricsTest, FlatBeamStaffLevelsTheBeamAtTheFirstTip) {
    const auto entries = BeamedEighths();
    Bytes staffRecord = Load(EDTStaffSpec2012_TAG, OtherId(1, 0));
    SetField<std::uint16_t>(staffRecord, 10, 0x4000);
    ASSERT_TRUE(Save(EDTStaffSpec2012_TAG, OtherId(1, 0), staffRecord));
    for (const EXENTRY& entry : entries) {
        EXPECT_EQ(Unpacked(EntryMetrics(entry.entryNumber).stemRect.top), 12);
    }
}

TEST_F(MetricsTest, StemAlterationLengthensAnUnbeamedStem) {
    const auto entries = Frame({NoteAt(1024, {-2}), NoteAt(1024, {-6})});
    EXPECT_EQ(EntryMetrics(entries[0].entryNumber).stemRect, (ERECT{120, -24, 120, -108}));
    Bytes alteration(10, 0);
    SetField<twobyte>(alteration, 2, -10);  // down stem: lengths and offsets grow upward, so down is negative
    ASSERT_TRUE(Save(UnbeamedStem_TAG, EntryId(entries[0].entryNumber, 0), alteration));
    SetField<twobyte>(alteration, 0, 6);  // up stem
    ASSERT_TRUE(Save(UnbeamedStem_TAG, EntryId(entries[1].entryNumber, 0), alteration));
    EXPECT_EQ(Unpacked(EntryMetrics(entries[0].entryNumber).stemRect.bottom), -118);
    EXPECT_EQ(Unpacked(EntryMetrics(entries[1].entryNumber).stemRect.top), 12 * -6 + 84 + 6);
}

// Stems down: the beam alteration and the beamed stem's alteration move the tips by their values, as for
// stems up, so that the framework's stem lengths (tip - 12 x stem-side position, negative downward) less
// the alterations give back the default: -78 - 6 at the start, -90 - (6 - 12) at the end, both -84.
TEST_F(MetricsTest, DownStemmedGroupTakesItsAlterationsUpward) {
    const auto entries = Frame(
        {NoteAt(512, {0}, FX_ENTRY_BEAM_START), NoteAt(512, {-1}), NoteAt(512, {-2}), NoteAt(512, {-3})});
    const std::vector<Evpu32> left{120, 174, 228, 282};
    const std::vector<Evpu32> defaultTips{-84, -96, -108, -120};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const EEntryMetrics m = EntryMetrics(entries[i].entryNumber);
        EXPECT_EQ(StemFromMetrics(m), 2) << i;
        EXPECT_EQ(m.stemRect, (ERECT{left[i], 12 * -static_cast<Evpu32>(i), left[i], defaultTips[i]})) << i;
    }
    Bytes beam(20, 0);
    SetField<twobyte>(beam, 2, 6);
    SetField<twobyte>(beam, 6, -12);
    ASSERT_TRUE(Save(PrimaryBeamDown_TAG, EntryId(entries[0].entryNumber, 0), beam));
    Bytes stem(10, 0);
    SetField<twobyte>(stem, 2, -6);
    ASSERT_TRUE(Save(BeamedStem_TAG, EntryId(entries[1].entryNumber, 0), stem));
    const std::vector<Evpu32> tips{-78, -94 - 6, -110, -126};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(Unpacked(EntryMetrics(entries[i].entryNumber).stemRect.bottom), tips[i]) << i;
    }
    // The up-stem record does not apply to a group whose stems go down.
    ASSERT_TRUE(Save(PrimaryBeamUp_TAG, EntryId(entries[0].entryNumber, 0), beam));
    EDataID down = EntryId(entries[0].entryNumber, 0);
    ASSERT_NE(FX_DeleteEData(PrimaryBeamDown_TAG, &down, kVersion), 0);
    EXPECT_EQ(Unpacked(EntryMetrics(entries[0].entryNumber).stemRect.bottom), -84);
}

// Each entry asked alone is laid out as the whole frame lays it out: beam groups per voice across grace
// notes and the other voice and over a rest inside them, quarters on their own.
TEST_F(MetricsTest, OneEntryAskedAloneMatchesTheWholeFrame) {
    const auto entries = Frame(
        {NoteAt(512, {-6}, FX_ENTRY_LAUNCHES_VOICE2 | FX_ENTRY_STEM_UP), NoteAt(256, {0}, FX_ENTRY_VOICE2),
         NoteAt(256, {1}, FX_ENTRY_VOICE2), NoteAt(256, {-2}, FX_ENTRY_GRACE), NoteAt(512, {-1}),
         NoteAt(512, {2}, FX_ENTRY_BEAM_START), NoteAt(512, {3}), MakeEntry(512, 0), NoteAt(512, {-8}),
         NoteAt(256, {-7}, FX_ENTRY_GRACE), NoteAt(256, {-6}, FX_ENTRY_GRACE), NoteAt(1024, {-9})});
    LoadedFrame frame(0, 1, 1, 0);
    std::vector<EEntryMetrics> all(entries.size());
    ASSERT_NE(FX_GetTGFEntryMetrics(frame.get(), all.data(), nullptr, 0, kFrameVersion), 0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const EEntryMetrics alone = EntryMetrics(entries[i].entryNumber);
        EXPECT_EQ(std::memcmp(&alone, &all[i], sizeof alone), 0) << i;
    }
    // The first two eighths of voice 1 share a beam across the grace note and voice 2: their stems end on
    // one line through the default tips of a group whose first entry's voice flags force it up.
    EXPECT_EQ(StemFromMetrics(all[4]), 1);
    EXPECT_EQ(StemFromMetrics(all[1]), 2);
    EXPECT_EQ(Unpacked(all[0].stemRect.top), 12 * -6 + 84);
    EXPECT_EQ(Unpacked(all[4].stemRect.top), 12 * -1 + 84);
    // The rest carries the beam from the eighths on 2 and 3 to the one on -8: 7 steps above the middle line
    // against 4 below, stems down.
    EXPECT_EQ(StemFromMetrics(all[5]), 2);
    EXPECT_EQ(StemFromMetrics(all[8]), 2);
}

TEST_F(MetricsTest, TupletEntriesSitByTheirActualPositions) {
    const auto entries = Frame({NoteAt(512, {-6}, FX_ENTRY_TUPLET_START), NoteAt(512, {-5}),
                                NoteAt(512, {-4}), NoteAt(1024, {-6}), NoteAt(2048, {-6})});
    Bytes triplet(30, 0);
    const std::uint16_t words[] = {3, 512, 2, 512};
    std::memcpy(triplet.data(), words, sizeof words);
    ASSERT_TRUE(Save(EDTTuplet2005_TAG, EntryId(entries[0].entryNumber, 0), triplet));
    Frame(entries);  // saved again: positions are worked out on a save
    const std::vector<Evpu32> left{120, 120 + 341 * 432 / 4096, 120 + 682 * 432 / 4096, 120 + 108, 120 + 216};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(Unpacked(EntryMetrics(entries[i].entryNumber).entryRect.left), left[i]) << i;
    }
}

struct StemCase {
    const char* name;
    std::vector<EXENTRY> entries;
    std::vector<std::uint16_t> staffStemFlags;  // staff +44, when set
    std::vector<int> expected;                  // framework's reading per entry
};

class StemDirectionTest : public MetricsTest, public ::testing::WithParamInterface<StemCase> {};

TEST_P(StemDirectionTest, LayoutDecidesStemsAsTheRulesSay) {
    const StemCase& c = GetParam();
    if (!c.staffStemFlags.empty()) {
        Bytes staffRecord = Load(EDTStaffSpec2012_TAG, OtherId(1, 0));
        SetField<std::uint16_t>(staffRecord, 44, c.staffStemFlags[0]);
        ASSERT_TRUE(Save(EDTStaffSpec2012_TAG, OtherId(1, 0), staffRecord));
    }
    const auto entries = Frame(c.entries);
    std::vector<int> got;
    for (const EXENTRY& entry : entries) {
        got.push_back(StemFromMetrics(EntryMetrics(entry.entryNumber)));
    }
    EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Stems, StemDirectionTest,
    ::testing::Values(StemCase{"BelowTheMiddleLineUp", {NoteAt(1024, {-6})}, {}, {1}},
                      StemCase{"OnTheMiddleLineDown", {NoteAt(1024, {-4})}, {}, {2}},
                      StemCase{"AboveDown", {NoteAt(2048, {-1})}, {}, {2}},
                      StemCase{"ChordFartherBelowUp", {NoteAt(1024, {-9, -3})}, {}, {1}},
                      StemCase{"GroupFollowsItsExtremeNote",
                               {NoteAt(512, {-5}, FX_ENTRY_BEAM_START), NoteAt(512, {2})},
                               {},
                               {2, 2}},
                      StemCase{"MirroredGroupGoesWithTheMajority",
                               {NoteAt(512, {-7}, FX_ENTRY_BEAM_START), NoteAt(512, {-6}), NoteAt(512, {-1})},
                               {},
                               {1, 1, 1}},
                      StemCase{"MirroredGroupTieGoesDown",
                               {NoteAt(512, {-7}, FX_ENTRY_BEAM_START), NoteAt(512, {-1})},
                               {},
                               {2, 2}},
                      StemCase{"FrozenStemWins", {NoteAt(1024, {-8}, 0x100)}, {}, {2}},
                      StemCase{"FrozenUpStemWins", {NoteAt(1024, {0}, 0x101)}, {}, {1}},
                      StemCase{"StaffForcesUp", {NoteAt(1024, {0})}, {0x0040}, {1}},
                      StemCase{"StaffForcesDown", {NoteAt(1024, {-8})}, {0x0020}, {2}},
                      StemCase{"VoiceFlagsForceByTheUpBit",
                               {NoteAt(1024, {-8}, FX_ENTRY_LAUNCHES_VOICE2),
                                NoteAt(1024, {0}, FX_ENTRY_VOICE2 | FX_ENTRY_STEM_UP)},
                               {},
                               {2, 1}},
                      StemCase{"WholeNoteHasNoStem", {NoteAt(4096, {-6})}, {}, {99}},
                      StemCase{"GraceNoteStandsAloneStemUp",
                               {NoteAt(256, {0}, FX_ENTRY_GRACE), NoteAt(1024, {0})},
                               {},
                               {1, 2}}),
    CaseLabel);

// On a staff as a new document makes it, its middle line (-4) decides: a quarter one step above it gets its
// stem down, one a step below it up.
TEST_F(EngineTest, ANewStaffsMiddleLineDecidesTheStems) {
    const utwobyte document = FXSim_NewDocument("new staff", 1, 1);
    ASSERT_TRUE(SetFrame(document, 1, 1, 0, {NoteAt(1024, {-3}), NoteAt(1024, {-5})}));
    std::vector<int> stems;
    for (const EXENTRY& entry : SavedEntries(document, 1, 1, 0)) {
        EEntryMetrics metrics{};
        ASSERT_NE(FX_GetEntryMetrics(1, 1, entry.entryNumber, &metrics, nullptr, 0, kVersion), 0);
        stems.push_back(StemFromMetrics(metrics));
    }
    EXPECT_EQ(stems, (std::vector<int>{2, 1}));
}

TEST_F(MetricsTest, RestWithoutStemRepeatsItsRectangle) {
    Bytes staffRecord = Load(EDTStaffSpec2012_TAG, OtherId(1, 0));
    const std::int8_t restPositions[] = {-1, -2, -3, -4};  // longest first
    std::memcpy(staffRecord.data() + 24, restPositions, sizeof restPositions);
    ASSERT_TRUE(Save(EDTStaffSpec2012_TAG, OtherId(1, 0), staffRecord));
    const auto entries = Frame({MakeEntry(1024, 0), MakeEntry(4096, 0)});
    const EEntryMetrics quarter = EntryMetrics(entries[0].entryNumber);
    EXPECT_EQ(quarter.entryRect, (ERECT{120, -36, 144, -60}));
    EXPECT_EQ(quarter.stemRect, quarter.entryRect);
    EXPECT_EQ(quarter.notes[0].headWidth, 0);
    EXPECT_EQ(Unpacked(EntryMetrics(entries[1].entryNumber).entryRect.top), 12 * -2 + 12);  // a whole rest
}

TEST_F(MetricsTest, GraceEntriesStepLeftOfTheEntryTheyLeadTo) {
    const auto entries = Frame({NoteAt(1024, {-6}), NoteAt(256, {-5}, FX_ENTRY_GRACE),
                                NoteAt(256, {-4}, FX_ENTRY_GRACE), NoteAt(1024, {-6})});
    EXPECT_EQ(Unpacked(EntryMetrics(entries[3].entryNumber).entryRect.left), 120 + 108);
    EXPECT_EQ(Unpacked(EntryMetrics(entries[1].entryNumber).entryRect.left), 228 - 48);
    EXPECT_EQ(Unpacked(EntryMetrics(entries[2].entryNumber).entryRect.left), 228 - 24);
}

TEST_F(MetricsTest, PositionOffsetMovesTheEntry) {
    EXENTRY moved = NoteAt(1024, {-6});
    moved.posOffset = -10;
    const auto entries = Frame({NoteAt(1024, {-6}), moved});
    EXPECT_EQ(Unpacked(EntryMetrics(entries[1].entryNumber).entryRect.left), 120 + 108 - 10);
}

TEST_F(MetricsTest, ClefKeyAndTranspositionPlaceTheNotes) {
    ASSERT_NE(FXSim_SetKeySig(document, 1, 2), 0);  // D major: step 0 is D, one above C
    const auto entries = Frame({MakeEntry(1024, FX_ENTRY_NOTE, 0, {0})});
    EXPECT_EQ(Unpacked(EntryMetrics(entries[0].entryNumber).notes[0].y), 12 * (1 + kTrebleOffset));

    EDTGfhold2004 holder{};
    holder.clefIndex = 1;  // bass clef
    EDataID id = DetailId(1, 1, 0);
    ASSERT_NE(FX_SaveEData(EDTGfhold2004_TAG, &id, &holder, sizeof holder, kVersion), 0);
    EXPECT_EQ(Unpacked(EntryMetrics(entries[0].entryNumber).notes[0].y), 12 * (1 + 2));

    Bytes staffRecord = Load(EDTStaffSpec2012_TAG, OtherId(1, 0));
    SetField<std::uint16_t>(staffRecord, 20, 0x2000 | 0x01);  // written a step higher
    ASSERT_TRUE(Save(EDTStaffSpec2012_TAG, OtherId(1, 0), staffRecord));
    EXPECT_EQ(Unpacked(EntryMetrics(entries[0].entryNumber).notes[0].y), 12 * (2 + 2));
}

TEST_F(MetricsTest, SecondSlotSitsBelowTheFirstAndMarginsMoveTheMeasures) {
    Bytes system = Load(EDTStaffSystemSpec2005_TAG, OtherId(1, 0));
    SetField<twobyte>(system, 2, 10);
    ASSERT_TRUE(Save(EDTStaffSystemSpec2005_TAG, OtherId(1, 0), system));
    Bytes page = Load(EDTPageSpec_TAG, OtherId(1, 0));
    SetField<twobyte>(page, 14, 144);
    ASSERT_TRUE(Save(EDTPageSpec_TAG, OtherId(1, 0), page));
    const auto entries = Frame({NoteAt(1024, {-4})}, 3, 2);
    EMeasureMetrics mm{};
    const EEntryMetrics m = EntryMetrics(entries[0].entryNumber, 3, &mm, 2);
    EXPECT_EQ(Unpacked(mm.staffTop), -288);
    EXPECT_EQ(Unpacked(mm.extentBase), 0);
    EXPECT_EQ(Unpacked(mm.left), 144 + 10 + 96 + 2 * 480);
    EXPECT_EQ(Unpacked(m.notes[0].y), -288 - 48);
}

// Staff 1 in slot 1 at the system's top, staff 2 in slot 2 one inch (288) below: each staff's measure
// metrics place its top line in the system's coordinates, and extents are taken from the system's top.
TEST_F(MetricsTest, EachStaffHasItsOwnPlaceInTheSystem) {
    const auto upper = Frame({NoteAt(1024, {-12})}, 1, 1);  // two ledger lines below staff 1
    const auto lower = Frame({NoteAt(1024, {4})}, 1, 2);    // two ledger lines above staff 2
    EMeasureMetrics upperMeasure{};
    EMeasureMetrics lowerMeasure{};
    const EEntryMetrics high = EntryMetrics(upper[0].entryNumber, 1, &upperMeasure, 1);
    const EEntryMetrics low = EntryMetrics(lower[0].entryNumber, 1, &lowerMeasure, 2);
    EXPECT_EQ(Unpacked(upperMeasure.staffTop), 0);
    EXPECT_EQ(Unpacked(upperMeasure.extentBase), 0);
    EXPECT_EQ(Unpacked(lowerMeasure.staffTop), -288);
    EXPECT_EQ(Unpacked(lowerMeasure.extentBase), 0);
    EXPECT_EQ(Unpacked(lowerMeasure.left), Unpacked(upperMeasure.left));
    // Staff 1: position -12 lies 8 steps below the middle line, so the stem goes up. x = 96 + 24 = 120;
    // the note at 12 x -12 = -144, its head from -132 to -156, the stem from -144 up 84 to -60.
    EXPECT_EQ(high.entryRect, (ERECT{120, -132, 144, -156}));
    EXPECT_EQ(high.stemRect, (ERECT{144, -60, 144, -144}));
    EXPECT_EQ(Unpacked(high.notes[0].y), -144);
    // Staff 2: position 4 lies 8 steps above the middle line, so the stem goes down. The note at
    // -288 + 12 x 4 = -240, its head from -228 to -252, the stem from -240 down 84 to -324.
    EXPECT_EQ(low.entryRect, (ERECT{120, -228, 144, -252}));
    EXPECT_EQ(low.stemRect, (ERECT{120, -240, 120, -324}));
    EXPECT_EQ(Unpacked(low.notes[0].y), -240);
}

struct BeamGroupCase {
    const char* name;
    std::vector<EXENTRY> entries;
    bool restsInBeams;
    bool staffJoinsBeams;
    std::vector<int> stems;  // the framework's reading per entry: 1 up, 2 down, 99 no stem
};

// Eighths on position -10 (6 steps below the middle line) stem up alone and eighths on 4 (8 above) stem
// down alone; in one group the note 8 steps away decides: down. Rests sit on position 8, 12 steps above
// the middle line: a group they join stems down.
class BeamGroupTest : public MetricsTest, public ::testing::WithParamInterface<BeamGroupCase> {};

TEST_P(BeamGroupTest, GroupsFollowTheFrameworksRules) {
    const BeamGroupCase& c = GetParam();
    Bytes staffRecord = Load(EDTStaffSpec2012_TAG, OtherId(1, 0));
    SetField<std::uint16_t>(staffRecord, 44, c.staffJoinsBeams ? FX_STAFF3_BEAMS_ACROSS_BARLINES : 0);
    const std::int8_t restPositions[] = {8, 8, 8, 8};
    std::memcpy(staffRecord.data() + 24, restPositions, sizeof restPositions);
    ASSERT_TRUE(Save(EDTStaffSpec2012_TAG, OtherId(1, 0), staffRecord));
    Bytes beaming(12, 0);
    SetField<std::uint16_t>(beaming, 2, c.restsInBeams ? 0x0001 : 0);
    ASSERT_TRUE(Save(EDTBeamPreferences_TAG, PrefsId(0xFFFE), beaming));
    const auto entries = Frame(c.entries);
    std::vector<int> got;
    for (const EXENTRY& entry : entries) {
        got.push_back(StemFromMetrics(EntryMetrics(entry.entryNumber)));
    }
    EXPECT_EQ(got, c.stems);
}

const EXENTRY kLow = NoteAt(512, {-10});
const EXENTRY kHigh = NoteAt(512, {4});
const EXENTRY kRest = MakeEntry(512, 0);

EXENTRY Hidden(EXENTRY entry) {
    entry.flags |= FX_ENTRY_HIDDEN;
    return entry;
}

INSTANTIATE_TEST_SUITE_P(
    Groups, BeamGroupTest,
    ::testing::Values(
        BeamGroupCase{"RestInsideCarriesTheBeam", {kLow, kRest, kHigh}, false, true, {2, 99, 2}},
        BeamGroupCase{"RestAtTheStartStaysOut", {kRest, kLow, kLow}, false, true, {99, 1, 1}},
        BeamGroupCase{"CountedRestStartsTheGroup", {kRest, kLow, kLow}, true, true, {99, 2, 2}},
        BeamGroupCase{"HiddenInsideCarriesTheBeam", {kLow, Hidden(kHigh), kHigh}, false, true, {2, 2, 2}},
        BeamGroupCase{"HiddenLastEntryStandsAlone", {kLow, kLow, Hidden(kHigh)}, false, true, {1, 1, 2}},
        BeamGroupCase{"HiddenFirstEntryStandsAlone", {Hidden(kHigh), kLow, kLow}, false, true, {2, 1, 1}},
        BeamGroupCase{"BeamStartAfterARestSplits",
                      {kLow, kRest, NoteAt(512, {4}, FX_ENTRY_BEAM_START)},
                      false,
                      true,
                      {1, 99, 2}},
        BeamGroupCase{"StaffWithoutBeamingLeavesEveryEntryAlone", {kLow, kHigh}, false, false, {1, 2}}),
    CaseLabel);

// Three grace eighths before a quarter beam together: their beam runs from the first tip to the last.
TEST_F(MetricsTest, GraceRunsFormTheirOwnBeam) {
    const auto entries = Frame({NoteAt(512, {-6}, FX_ENTRY_GRACE), NoteAt(512, {-10}, FX_ENTRY_GRACE),
                                NoteAt(512, {-6}, FX_ENTRY_GRACE), NoteAt(1024, {-6})});
    // No main note in the group: stems up. Default tips 12 x -6 + 84 = 12 at both ends, so the middle
    // grace's stem ends on the level beam at 12 instead of its own 12 x -10 + 84 = -36.
    for (std::size_t k = 0; k < 3; ++k) {
        const EEntryMetrics m = EntryMetrics(entries[k].entryNumber);
        EXPECT_EQ(StemFromMetrics(m), 1) << k;
        EXPECT_EQ(Unpacked(m.stemRect.top), 12) << k;
    }
}

TEST_F(MetricsTest, NothingOutsideEverySystemOrForAStaffWithoutASlot) {
    ASSERT_NE(FXSim_AddMeasures(document, 1), 0);
    const auto entries = Frame({NoteAt(1024, {-4})}, 9);
    EEntryMetrics metrics{};
    EXPECT_EQ(FX_GetEntryMetrics(1, 9, entries[0].entryNumber, &metrics, nullptr, 0, kVersion), 0);
    {
        LoadedFrame frame(0, 1, 9, 0);
        EXPECT_EQ(FX_GetTGFEntryMetrics(frame.get(), &metrics, nullptr, 0, kFrameVersion), 0);
    }
    ASSERT_NE(FX_UpdateLayout(1, 0, kVersion), 0);
    EXPECT_NE(FX_GetEntryMetrics(1, 9, entries[0].entryNumber, &metrics, nullptr, 0, kVersion), 0);

    const auto second = Frame({NoteAt(1024, {-4})}, 1, 2);
    EDataID row = OtherId(1, 1);
    ASSERT_NE(FX_DeleteEData(EDTInstrumentUsed_TAG, &row, kVersion), 0);  // staff 2 optimised out of system 1
    EXPECT_EQ(FX_GetEntryMetrics(2, 1, second[0].entryNumber, &metrics, nullptr, 0, kVersion), 0);
    EXPECT_EQ(FX_GetEntryMetrics(2, 5, 0, &metrics, nullptr, 0, kVersion), 0);  // no such entry
}

TEST_F(MetricsTest, FrameMetricsFollowTheLoadedCopyAndZeroUnsavedEntries) {
    const auto entries = BeamedEighths();
    LoadedFrame frame(0, 1, 1, 0);
    ASSERT_NE(FX_DeleteEXENTRY(frame.get(), 0, 1, kFrameVersion), 0);
    ASSERT_NE(FX_InsertEXENTRY(frame.get(), 3, 1, kFrameVersion), 0);
    std::vector<EEntryMetrics> metrics(4);
    EMeasureMetrics mm{};
    ASSERT_NE(FX_GetTGFEntryMetrics(frame.get(), metrics.data(), &mm, 1, kFrameVersion), 0);
    EXPECT_EQ(Unpacked(mm.left), 96);
    EXPECT_EQ(Unpacked(metrics[0].entryRect.left), 174);
    EXPECT_EQ(Unpacked(metrics[2].entryRect.left), 282);
    const EEntryMetrics zero{};
    EXPECT_EQ(std::memcmp(&metrics[3], &zero, sizeof zero), 0);
}

// A copy holding the frame's entries in another order gets each entry's own metrics in its order.
TEST_F(MetricsTest, FrameMetricsFollowTheCopysOrderOfEntries) {
    const auto entries = BeamedEighths();
    LoadedFrame frame(0, 1, 1, 0);
    for (int index = 0; index < 4; ++index) {
        frame.entry(index) = entries[static_cast<std::size_t>(3 - index)];
    }
    std::vector<EEntryMetrics> metrics(4);
    ASSERT_NE(FX_GetTGFEntryMetrics(frame.get(), metrics.data(), nullptr, 1, kFrameVersion), 0);
    for (std::size_t index = 0; index < 4; ++index) {
        const EEntryMetrics alone = EntryMetrics(entries[3 - index].entryNumber);
        EXPECT_EQ(std::memcmp(&alone, &metrics[index], sizeof alone), 0) << index;
    }
    EXPECT_NE(std::memcmp(&metrics[0], &metrics[3], sizeof metrics[0]), 0);
}

TEST_F(MetricsTest, FrameMetricsNeedEntriesAndTheFramesDocument) {
    ASSERT_TRUE(SetFrame(document, 1, 2, 0, {}));
    EEntryMetrics metrics{};
    {
        LoadedFrame empty(0, 1, 2, 0);
        EXPECT_EQ(FX_GetTGFEntryMetrics(empty.get(), &metrics, nullptr, 0, kFrameVersion), 0);
    }
    BeamedEighths();
    LoadedFrame frame(0, 1, 1, 0);
    FXSim_NewDocument("other", 1, 1);
    std::vector<EEntryMetrics> four(4);
    EXPECT_EQ(FX_GetTGFEntryMetrics(frame.get(), four.data(), nullptr, 0, kFrameVersion), 0);
}

TEST_F(MetricsTest, FrameMetricsOfAPointerThatWasNeverLoadedAreReported) {
    failures.expect();
    EXTGF2005a stranger{};
    EEntryMetrics metrics{};
    EXPECT_EQ(FX_GetTGFEntryMetrics(&stranger, &metrics, nullptr, 0, kFrameVersion), 0);
    ASSERT_EQ(failures.reports().size(), 1u);
    EXPECT_EQ(failures.reports()[0].rfind("FX_GetTGFEntryMetrics", 0), 0u);
}

TEST_F(MetricsTest, OverridesReplaceTheComputedMetricsOutright) {
    const auto entries = BeamedEighths();
    EMeasureMetrics measure{};
    measure.system = 1;
    measure.left = 1000;
    measure.width = 864;
    measure.staffTop = -50;
    measure.unscaledScale = 5000;
    measure.stretch = 15000;
    ASSERT_NE(FXSim_SetMeasureMetrics(document, 1, 1, &measure), 0);
    EEntryMetrics entry{};
    entry.entryRect = {1, 2, 3, 4};
    ASSERT_NE(FXSim_SetEntryMetrics(document, 1, 1, entries[3].entryNumber, &entry), 0);

    EMeasureMetrics mm{};
    const EEntryMetrics first = EntryMetrics(entries[0].entryNumber, 1, &mm);
    EXPECT_EQ(std::memcmp(&mm, &measure, sizeof mm), 0);
    EXPECT_EQ(Unpacked(first.entryRect.left), 1000 + 24);
    EXPECT_EQ(Unpacked(first.notes[0].y), -50 - 72);
    EXPECT_EQ(Unpacked(EntryMetrics(entries[1].entryNumber).entryRect.left), 1000 + 24 + 512 * 816 / 4096);
    EXPECT_EQ(EntryMetrics(entries[3].entryNumber).entryRect, (ERECT{1, 2, 3, 4}));
    EMeasureMetrics next{};
    ASSERT_TRUE(SetFrame(document, 1, 2, 0, {NoteAt(1024, {-4})}));
    EntryMetrics(SavedEntries(document, 1, 2, 0)[0].entryNumber, 2, &next);
    EXPECT_EQ(Unpacked(next.left), 96 + 864);

    ASSERT_NE(FXSim_SetMeasureMetrics(document, 1, 1, nullptr), 0);
    ASSERT_NE(FXSim_SetEntryMetrics(document, 1, 1, entries[3].entryNumber, nullptr), 0);
    EXPECT_EQ(Unpacked(EntryMetrics(entries[3].entryNumber, 1, &mm).entryRect.left), 282);
    EXPECT_EQ(Unpacked(mm.left), 96);
    EXPECT_EQ(FXSim_SetMeasureMetrics(60000, 1, 1, &measure), 0);
}

TEST_F(MetricsTest, LayoutParametersShapeTheMetrics) {
    FXSimLayoutParams params;
    FXSim_GetLayoutParams(&params);
    params.measureWidth = 600;
    params.systemLeadIn = 0;
    params.leftPad = 0;
    params.rightPad = 88;
    params.noteheadWidth = 30;
    params.stemLength = 90;
    params.stretch = 12000;
    params.rightEdgeAdd = 5;
    ASSERT_NE(FXSim_SetLayoutParams(&params), 0);
    const auto entries = Frame({NoteAt(1024, {-6}), NoteAt(1024, {-6})});
    EMeasureMetrics mm{};
    const EEntryMetrics second = EntryMetrics(entries[1].entryNumber, 1, &mm);
    EXPECT_EQ(Unpacked(mm.left), 0);
    EXPECT_EQ(mm.width, 600);
    EXPECT_EQ(Unpacked(mm.stretch), 12000);
    EXPECT_EQ(mm.rightEdgeAdd, 5);
    EXPECT_EQ(second.entryRect, (ERECT{128, -60, 158, -84}));
    EXPECT_EQ(Unpacked(second.stemRect.top), -72 + 90);
}

// A frame that runs past its measure's end, as a join across the barline leaves it: the left measure's
// notes, then copies of the next measure's first group appended after its nominal end.
struct MetricsJoinCase {
    const char* label;
    FLAG_32 copyFlags;  // of the first appended entry
    std::vector<Evpu32> tips;
};

class JoinedFrameTest : public MetricsTest, public ::testing::WithParamInterface<MetricsJoinCase> {
protected:
    // Three quarters and two eighths on position -8, then two eighths on -5 after the measure's end.
    std::vector<EXENTRY> JoinedFrame(FLAG_32 copyFlags = 0) {
        return Frame({NoteAt(1024, {-6}), NoteAt(1024, {-6}), NoteAt(1024, {-6}),
                      NoteAt(512, {-8}, FX_ENTRY_BEAM_START), NoteAt(512, {-8}), NoteAt(512, {-5}, copyFlags),
                      NoteAt(512, {-5})});
    }
};

TEST_F(JoinedFrameTest, EntriesPastTheMeasuresEndAreSpacedWithItsOwnBeforeTheBarline) {
    const auto entries = JoinedFrame();
    ASSERT_EQ(entries[6].elapsed, 4608);
    // Spaced over the 5120 EDU the entries take: x = 96 + 24 + E x 432 / 5120.
    const std::vector<Evpu32> expected = {120, 206, 292, 379, 422, 465, 508};
    std::vector<Evpu32> lefts;
    EMeasureMetrics mm{};
    for (const EXENTRY& entry : entries) {
        lefts.push_back(Unpacked(EntryMetrics(entry.entryNumber, 1, &mm).entryRect.left));
    }
    EXPECT_EQ(lefts, expected);
    EXPECT_LE(lefts.back() + 24, Unpacked(mm.left) + mm.width - 24);
    // The next measure starts after this one's full width.
    const auto next = Frame({NoteAt(4096, {-6})}, 2);
    EXPECT_EQ(Unpacked(EntryMetrics(next[0].entryNumber, 2).entryRect.left), 96 + 480 + 24);
}

TEST_F(JoinedFrameTest, AFullMeasureKeepsItsSpacing) {
    const auto entries = Frame({NoteAt(2048, {-6}), NoteAt(1024, {-6}), NoteAt(1024, {-6})});
    EXPECT_EQ(Unpacked(EntryMetrics(entries[2].entryNumber).entryRect.left), 120 + 3072 * 432 / 4096);
}

TEST_P(JoinedFrameTest, TheLastGroupRunsOnIntoTheAppendedEntriesUnlessOneStartsABeam) {
    const auto entries = JoinedFrame(GetParam().copyFlags);
    std::vector<Evpu32> tips;
    for (std::size_t k = 3; k < entries.size(); ++k) {
        const EEntryMetrics m = EntryMetrics(entries[k].entryNumber);
        EXPECT_EQ(StemFromMetrics(m), 1) << k;
        tips.push_back(Unpacked(m.stemRect.top));
    }
    EXPECT_EQ(tips, GetParam().tips);
}

// Default tips 12 x position + 84: -12 on -8, 24 on -5; one beam runs from the first to the last.
INSTANTIATE_TEST_SUITE_P(
    Groups, JoinedFrameTest,
    ::testing::Values(MetricsJoinCase{"OneBeamAcross", 0, {-12, 0, 12, 24}},
                      MetricsJoinCase{"CopyStartsItsOwnBeam", FX_ENTRY_BEAM_START, {-12, -12, 24, 24}}),
    CaseLabel);

struct HiddenCase {
    const char* label;
    std::vector<std::size_t> hidden;
};

class HiddenEntriesTest : public MetricsTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenEntriesTest, KeepTheirPlaceAndTheirNeighbours) {
    std::vector<EXENTRY> music = {NoteAt(512, {-8}, FX_ENTRY_BEAM_START), NoteAt(512, {-8}),
                                  NoteAt(512, {-5}, FX_ENTRY_BEAM_START), NoteAt(512, {-5}),
                                  NoteAt(2048, {-6})};
    for (const std::size_t k : GetParam().hidden) {
        music[k].flags |= FX_ENTRY_HIDDEN;
    }
    const auto entries = Frame(music);
    const std::vector<Evpu32> expected = {120, 174, 228, 282, 336};
    const std::vector<Evpu32> tips = {-12, -12, 24, 24};
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const EEntryMetrics m = EntryMetrics(entries[k].entryNumber);
        EXPECT_EQ(Unpacked(m.entryRect.left), expected[k]) << k;
        if (k < tips.size()) {
            EXPECT_EQ(Unpacked(m.stemRect.top), tips[k]) << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Hidden, HiddenEntriesTest,
                         ::testing::Values(HiddenCase{"NoneHidden", {}},
                                           HiddenCase{"FirstGroupHidden", {0, 1}},
                                           HiddenCase{"LastHidden", {4}}),
                         CaseLabel);

TEST_F(MetricsTest, AClefChangeAtTheMeasuresEndPlacesTheEntriesAppendedAfterIt) {
    constexpr std::uint16_t kList = 7;
    for (const auto& [inci, clef, position] : std::vector<std::tuple<twobyte, twobyte, twobyte>>{
             {0, 0, 0}, {1, 1, 4096}}) {  // treble from the start, bass from the measure's end
        EDTClefExtra change{};
        change.clefIndex = clef;
        change.position = position;
        EDataID id = OtherId(kList, inci);
        ASSERT_NE(FX_SaveEData(EDTClefExtra_TAG, &id, &change, sizeof change, EDTClefExtra_VERSION), 0)
            << inci;
    }
    EDTGfhold2004 holder{};
    holder.clefIndex = kList;
    holder.flags = FX_GFHOLD_CLEF_LIST;
    EDataID id = DetailId(1, 1, 0);
    ASSERT_NE(FX_SaveEData(EDTGfhold2004_TAG, &id, &holder, sizeof holder, kVersion), 0);

    const auto entries =
        Frame({MakeEntry(2048, FX_ENTRY_NOTE, 0, {0}), MakeEntry(1536, FX_ENTRY_NOTE, 0, {0}),
               MakeEntry(512, FX_ENTRY_NOTE, 0, {0}), MakeEntry(512, FX_ENTRY_NOTE, 0, {0})});
    std::vector<Evpu32> ys;
    for (const EXENTRY& entry : entries) {
        ys.push_back(Unpacked(EntryMetrics(entry.entryNumber).notes[0].y));
    }
    // Step 0 under the treble clef (offset -10), then under the bass clef (offset 2).
    EXPECT_EQ(ys, (std::vector<Evpu32>{-120, -120, -120, 24}));
}

}  // namespace
