// The layouts the metrics calls work out are kept while nothing they read changes: a save of anything else
// leaves them standing, and the frame is not laid out again. Each case asks about a frame's entries, saves
// something the layout did not read, and asks again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXRecords.h"
#include "FrameTestHelpers.h"
#include "RecordTestHelpers.h"

namespace metrics_kept_test {
namespace {

constexpr twobyte kStaff = 1;
// Measure 2 leaves a later measure in the document, so the NextMeasuresClef case can write measure
// 3's clef holder, which this frame's layout does not read.
constexpr twobyte kMeasure = 2;

// Two beamed eighths and a quarter; every frame of the suite gets these same three entries, so
// staff 2's frame matches staff 1's and the many-frames test knows each frame's size.
std::vector<EXENTRY> Music() {
    return {MakeEntry(512, FX_ENTRY_NOTE | FX_ENTRY_BEAM_START, 0, {0}),
            MakeEntry(512, FX_ENTRY_NOTE, 0, {4}), MakeEntry(1024, FX_ENTRY_NOTE, 0, {2})};
}

// Filled once in SetUp and then only read, by Answer and by each case's save.
struct Asked {
    utwobyte document = 0;
    std::vector<ufourbyte> entries;  // staff 1's
    std::vector<ufourbyte> others;   // staff 2's, in the same measure
};

// Every entry of staff 1's frame asked for, with its measure.
std::vector<std::uint8_t> Answer(const Asked& asked) {
    // Per entry: one byte for whether the call succeeded, then the raw bytes of the entry metrics
    // and the measure metrics. Comparing two such vectors catches a refusal or any changed field
    // in either struct.
    std::vector<std::uint8_t> answer;
    for (const ufourbyte entry : asked.entries) {
        EEntryMetrics metrics{};
        EMeasureMetrics measure{};
        answer.push_back(FX_GetEntryMetrics(kStaff, kMeasure, entry, &metrics, &measure, 0, kVersion) != 0);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&metrics);
        answer.insert(answer.end(), bytes, bytes + sizeof metrics);
        bytes = reinterpret_cast<const std::uint8_t*>(&measure);
        answer.insert(answer.end(), bytes, bytes + sizeof measure);
    }
    return answer;
}

// A 10-byte unbeamed-stem alteration whose first field, 20, lengthens an up stem; it is saved on
// staff 2's last entry, which staff 1's layout does not read.
Bytes StemAlteration() {
    Bytes alteration(10, 0);
    SetField<twobyte>(alteration, 0, 20);  // up stem
    return alteration;
}

struct KeptCase {
    const char* label;
    // Runs between the two questions; it must not touch anything staff 1's frame in measure 2
    // reads.
    void (*save)(const Asked&);
};

class MetricsKeptTest : public EngineTestWithParam<KeptCase> {
protected:
    void SetUp() override {
        EngineTestWithParam<KeptCase>::SetUp();
        // Two staves and four measures. Both staves' frames of measure 2 get the same music, and
        // the entry numbers are read back after the save, since the saved frame holds them.
        asked.document = FXSim_NewDocument("kept", 2, 4);
        ASSERT_TRUE(SetFrame(asked.document, kStaff, kMeasure, 0, Music()));
        ASSERT_TRUE(SetFrame(asked.document, 2, kMeasure, 0, Music()));
        for (const EXENTRY& entry : SavedEntries(asked.document, kStaff, kMeasure, 0)) {
            asked.entries.push_back(Unpacked(entry.entryNumber));
        }
        for (const EXENTRY& entry : SavedEntries(asked.document, 2, kMeasure, 0)) {
            asked.others.push_back(Unpacked(entry.entryNumber));
        }
    }

    Asked asked;
};

TEST_P(MetricsKeptTest, ASaveOfWhatTheLayoutDidNotReadKeepsIt) {
    // The first Answer lays the frame out. The unchanged count after the save shows that the
    // second Answer was served from the kept layout, not a new one.
    const std::vector<std::uint8_t> before = Answer(asked);
    const std::size_t layouts = FXSim_FrameLayoutCount();
    GetParam().save(asked);
    EXPECT_EQ(Answer(asked), before);
    EXPECT_EQ(FXSim_FrameLayoutCount(), layouts);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, MetricsKeptTest,
    ::testing::Values(KeptCase{"TupletOfTheFramesEntry",
                               [](const Asked& asked) {
                                   // The tuplet record is created on staff 1's first entry, but
                                   // the frame is not saved again afterwards. The entries'
                                   // positions therefore stay as the frame's last save worked them
                                   // out.
                                   Bytes tuplet(sizeof(EDTTuplet2005), 0);
                                   SetField<twobyte>(tuplet, offsetof(EDTTuplet2005, count), 3);
                                   EDataID id = EntryId(asked.entries.front(), 0);
                                   ASSERT_NE(FX_CreateEData(EDTTuplet2005_TAG, &id, tuplet.data(),
                                                            static_cast<ufourbyte>(tuplet.size()), kVersion),
                                             0);
                               }},
                      KeptCase{"OtherStaffsFrame",
                               [](const Asked&) {
                                   // This is staff 2's frame in the same measure, a different
                                   // frame from the one asked about. It is changed through its
                                   // second entry's first note and saved.
                                   LoadedFrame frame(0, 2, kMeasure, 0);
                                   ASSERT_NE(frame.get(), nullptr);
                                   frame.entry(1).notes[0].harmLevel = 6;
                                   ASSERT_NE(FX_SaveTGF(frame.get(), kFrameVersion), 0);
                               }},
                      KeptCase{"StemAlterationOfAnotherFramesEntry",
                               [](const Asked& asked) {
                                   ASSERT_TRUE(Save(UnbeamedStem_TAG, EntryId(asked.others.back(), 0),
                                                    StemAlteration()));
                               }},
                      KeptCase{"OtherStaffsRecord",
                               [](const Asked&) {
                                   // Offset 10 holds the flat-beam flag. Staff 2's record is
                                   // written, while staff 1's layout reads only staff 1's record.
                                   Bytes staff = Load(EDTStaffSpec2012_TAG, OtherId(2, 0));
                                   SetField<std::uint16_t>(staff, 10, 0x4000);  // flat beams
                                   ASSERT_TRUE(Save(EDTStaffSpec2012_TAG, OtherId(2, 0), staff));
                               }},
                      KeptCase{"TheStaffsRecordAsItWas",
                               [](const Asked&) {
                                   // A save of a record the layout did read, with its bytes
                                   // unchanged, must still keep the layout.
                                   ASSERT_TRUE(Save(EDTStaffSpec2012_TAG, OtherId(kStaff, 0),
                                                    Load(EDTStaffSpec2012_TAG, OtherId(kStaff, 0))));
                               }},
                      KeptCase{"NextMeasuresClef",
                               [](const Asked&) {
                                   // Measure 3's clef holder is written; the frame asked about is
                                   // in measure 2.
                                   Bytes holder = Load(EDTGfhold2004_TAG, DetailId(kStaff, kMeasure + 1, 0));
                                   SetField<twobyte>(holder, offsetof(EDTGfhold2004, clefIndex), 3);
                                   ASSERT_TRUE(
                                       Save(EDTGfhold2004_TAG, DetailId(kStaff, kMeasure + 1, 0), holder));
                               }}),
    CaseLabel);

// The outermost edit's end gives back what was kept: the frame is laid out again, to the same answer.
TEST_F(MetricsKeptTest, AnEditsEndForgetsTheKeptLayouts) {
    // Inside an edit the first answer's layout is kept. The end of this outermost edit drops it,
    // so the second Answer lays the frame out once more: the count rises by exactly 1.
    ASSERT_NE(FX_StartFinaleEdit("Ask", kVersion), 0);
    const std::vector<std::uint8_t> before = Answer(asked);
    const std::size_t layouts = FXSim_FrameLayoutCount();
    ASSERT_NE(FX_EndFinaleEdit(kVersion), 0);
    EXPECT_EQ(Answer(asked), before);
    EXPECT_EQ(FXSim_FrameLayoutCount(), layouts + 1);
}

// More frames than are kept, asked for one after another inside one edit: those asked first are let go for
// the later ones, laid out again when asked again, and answer as they did the first time.
TEST_F(MetricsKeptTest, FramesLetGoForOthersAnswerAsBeforeWhenAskedAgain) {
    constexpr twobyte kStaves = 4;
    constexpr twobyte kMeasures = 60;  // 240 frames, more than the 124 kept for 60 measures
    const utwobyte document = FXSim_NewDocument("many", kStaves, kMeasures);
    // Whole-frame metrics for every frame, measure by measure and staff by staff within a measure,
    // in the same order on both passes. A refused call adds a zero byte and leaves its three
    // metrics zeroed.
    const auto askAll = [] {
        std::vector<std::uint8_t> answer;
        for (twobyte measure = 1; measure <= kMeasures; ++measure) {
            for (twobyte staff = 1; staff <= kStaves; ++staff) {
                LoadedFrame frame(0, staff, measure, 0);
                std::vector<EEntryMetrics> all(Music().size());
                answer.push_back(frame.get() &&
                                 FX_GetTGFEntryMetrics(frame.get(), all.data(), nullptr, 0, kFrameVersion));
                for (const EEntryMetrics& metrics : all) {
                    AppendBytesOf(answer, metrics);
                }
            }
        }
        return answer;
    };
    // The frames are saved before the edit starts, so only the questions fall inside it.
    for (twobyte measure = 1; measure <= kMeasures; ++measure) {
        for (twobyte staff = 1; staff <= kStaves; ++staff) {
            ASSERT_TRUE(SetFrame(document, staff, measure, 0, Music()));
        }
    }
    // One edit spans both passes, so no edit's end can drop kept layouts between them. Only frames
    // let go for later ones can account for new layouts.
    ASSERT_NE(FX_StartFinaleEdit("Ask all twice", kVersion), 0);
    const std::vector<std::uint8_t> first = askAll();
    const std::size_t layouts = FXSim_FrameLayoutCount();
    EXPECT_EQ(askAll(), first);
    // The count must rise by all 240 frames, so none was still kept when the second pass reached
    // it again.
    EXPECT_EQ(FXSim_FrameLayoutCount(), layouts + std::size_t{kStaves} * kMeasures)
        << "each frame was let go before it was asked again";
    ASSERT_NE(FX_EndFinaleEdit(kVersion), 0);
}

}  // namespace
}  // namespace metrics_kept_test
