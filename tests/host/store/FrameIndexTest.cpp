// Finding frames by staff, measure and layer after frames are added and removed around the edges of the
// engine's blocks of measures, checked against a plain map of what each step left.
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FrameTestHelpers.h"

namespace {

constexpr twobyte kStaves = 3;
constexpr twobyte kMeasures = 100;
constexpr twobyte kLayers = 4;
// The measures looked at: the first, and either side of every 32-measure boundary the score crosses.
constexpr twobyte kMeasuresSeen[] = {1, 2, 31, 32, 33, 63, 64, 65, 95, 96, 97, 100};

using Place = std::tuple<twobyte, twobyte, twobyte>;  // staff, measure, layer

enum class Op { kSet, kRemove, kRemoveHolder };

struct Step {
    Op op;
    twobyte staff;
    twobyte measure;
    twobyte layer;  // unused for kRemoveHolder
};

struct IndexCase {
    const char* name;
    std::vector<Step> steps;
};

using case_names::PrintTo;

class FrameIndexTest : public EngineTestWithParam<IndexCase> {
protected:
    void SetUp() override {
        EngineTestWithParam::SetUp();
        document = FXSim_NewDocument("index", kStaves, kMeasures);
        ASSERT_NE(document, 0);
    }

    // Applies the step to the document and to the map of what should be there; each frame holds one entry
    // whose duration tells which step wrote it.
    void Apply(const Step& step, twobyte mark) {
        switch (step.op) {
            case Op::kSet:
                ASSERT_TRUE(SetFrame(document, step.staff, step.measure, step.layer, {MakeEntry(mark)}));
                expected[{step.staff, step.measure, step.layer}] = mark;
                break;
            case Op::kRemove:
                ASSERT_NE(FXSim_RemoveFrame(document, step.staff, step.measure, step.layer), 0);
                expected.erase({step.staff, step.measure, step.layer});
                break;
            case Op::kRemoveHolder:
                ASSERT_NE(FXSim_RemoveFrameHolder(document, step.staff, step.measure), 0);
                std::erase_if(expected, [&](const auto& frame) {
                    return std::get<0>(frame.first) == step.staff && std::get<1>(frame.first) == step.measure;
                });
                break;
        }
    }

    // Every place looked at holds exactly the frame the map says, or none.
    void ExpectFramesAsMapped(const std::string& when) const {
        for (twobyte staff = 1; staff <= kStaves; ++staff) {
            for (const twobyte measure : kMeasuresSeen) {
                for (twobyte layer = 0; layer < kLayers; ++layer) {
                    const auto found = expected.find({staff, measure, layer});
                    const std::vector<EXENTRY> entries = SavedEntries(document, staff, measure, layer);
                    const fourbyte count = FXSim_GetFrame(document, staff, measure, layer, nullptr, 0);
                    SCOPED_TRACE(when + ": staff " + std::to_string(staff) + ", measure " +
                                 std::to_string(measure) + ", layer " + std::to_string(layer));
                    if (found == expected.end()) {
                        EXPECT_EQ(count, -1);
                    } else {
                        ASSERT_EQ(count, 1);
                        EXPECT_EQ(entries[0].duration, found->second);
                    }
                }
            }
        }
    }

    utwobyte document = 0;
    std::map<Place, twobyte> expected;
};

TEST_P(FrameIndexTest, EveryStepLeavesEachFrameFoundWhereItIs) {
    ExpectFramesAsMapped("at the start");
    twobyte mark = 256;
    for (const Step& step : GetParam().steps) {
        ASSERT_NO_FATAL_FAILURE(Apply(step, mark));
        mark = static_cast<twobyte>(mark + 16);
        ExpectFramesAsMapped("after the step writing " + std::to_string(mark));
    }
}

// The layers of a measure added out of order, and measures on both sides of block boundaries.
const IndexCase kAddLayersOutOfOrder{"AddLayersOutOfOrder",
                                     {{Op::kSet, 2, 32, 2},
                                      {Op::kSet, 2, 32, 0},
                                      {Op::kSet, 2, 32, 3},
                                      {Op::kSet, 2, 32, 1},
                                      {Op::kSet, 2, 31, 1},
                                      {Op::kSet, 2, 33, 0}}};
// Measures added from the end of the score back to the start, each in a block before the last one made.
const IndexCase kAddBackwards{"AddBackwards",
                              {{Op::kSet, 1, 100, 0},
                               {Op::kSet, 1, 65, 1},
                               {Op::kSet, 1, 64, 0},
                               {Op::kSet, 1, 63, 3},
                               {Op::kSet, 1, 32, 0},
                               {Op::kSet, 1, 1, 0},
                               {Op::kSet, 3, 96, 2},
                               {Op::kSet, 3, 2, 0}}};
// One layer taken from the middle of a measure's layers, then the measure's first and last.
const IndexCase kRemoveOneLayer{"RemoveOneLayer",
                                {{Op::kSet, 2, 64, 0},
                                 {Op::kSet, 2, 64, 1},
                                 {Op::kSet, 2, 64, 2},
                                 {Op::kSet, 2, 65, 0},
                                 {Op::kSet, 2, 63, 3},
                                 {Op::kRemove, 2, 64, 1},
                                 {Op::kRemove, 2, 64, 0},
                                 {Op::kRemove, 2, 64, 2},
                                 {Op::kSet, 2, 64, 1}}};
// Every layer of a measure removed with its holder, between measures that keep theirs.
const IndexCase kRemoveAllLayers{"RemoveAllLayers",
                                 {{Op::kSet, 1, 31, 0},
                                  {Op::kSet, 1, 32, 0},
                                  {Op::kSet, 1, 32, 3},
                                  {Op::kSet, 1, 33, 2},
                                  {Op::kRemoveHolder, 1, 32, 0},
                                  {Op::kSet, 1, 32, 2},
                                  {Op::kRemoveHolder, 1, 31, 0},
                                  {Op::kRemoveHolder, 1, 33, 0}}};
// The only frame of a block, and the only frames of a staff, removed and added again.
const IndexCase kEmptyBlocksAndStaves{"EmptyBlocksAndStaves",
                                      {{Op::kSet, 3, 97, 0},
                                       {Op::kSet, 1, 2, 0},
                                       {Op::kRemove, 3, 97, 0},
                                       {Op::kSet, 3, 96, 1},
                                       {Op::kRemove, 1, 2, 0},
                                       {Op::kSet, 1, 2, 0},
                                       {Op::kRemove, 3, 96, 1},
                                       {Op::kSet, 2, 95, 0}}};

INSTANTIATE_TEST_SUITE_P(Frames, FrameIndexTest,
                         ::testing::Values(kAddLayersOutOfOrder, kAddBackwards, kRemoveOneLayer,
                                           kRemoveAllLayers, kEmptyBlocksAndStaves),
                         CaseLabel);

// An edit saving frames in several blocks takes a snapshot that shares them; undoing it brings back each
// frame as it was, and frames the edit did not touch stay where they are.
class FrameUndoTest : public EngineTest {};

TEST_F(FrameUndoTest, RestoresFramesSavedAcrossBlocks) {
    const utwobyte document = FXSim_NewDocument("undo", kStaves, kMeasures);
    const Place places[] = {{1, 31, 0}, {1, 32, 1}, {2, 64, 0}, {2, 64, 2}, {3, 97, 3}, {3, 1, 0}};
    for (const auto& [staff, measure, layer] : places) {
        ASSERT_TRUE(SetFrame(document, staff, measure, layer, {MakeEntry(1024)}));
    }
    const std::string before = FXSim_DumpDocument(document);
    ASSERT_NE(FX_StartFinaleEdit("Lengthen", FX_INTERFACE_VERSION), 0);
    for (const auto& [staff, measure, layer] : places) {
        if (measure == 1) {
            continue;  // one frame the edit leaves alone
        }
        LoadedFrame frame(0, staff, measure, layer);
        ASSERT_NE(frame.get(), nullptr);
        frame.entry(0).duration = 2048;
        ASSERT_NE(FX_SaveTGF(frame.get(), kFrameVersion), 0);
    }
    ASSERT_NE(FX_EndFinaleEdit(FX_INTERFACE_VERSION), 0);
    EXPECT_EQ(SavedEntries(document, 2, 64, 2)[0].duration, 2048);

    ASSERT_NE(FXSim_Undo(document), 0);
    EXPECT_EQ(FXSim_DumpDocument(document), before);
    for (const auto& [staff, measure, layer] : places) {
        const std::vector<EXENTRY> entries = SavedEntries(document, staff, measure, layer);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].duration, 1024);
    }
    EXPECT_EQ(FXSim_GetFrame(document, 2, 64, 1, nullptr, 0), -1);
    ASSERT_NE(FXSim_Redo(document), 0);
    EXPECT_EQ(SavedEntries(document, 1, 32, 1)[0].duration, 2048);
    EXPECT_EQ(SavedEntries(document, 3, 1, 0)[0].duration, 1024);
}

}  // namespace
