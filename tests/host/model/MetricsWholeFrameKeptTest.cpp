// The placements of a whole frame are worked out once and kept with its layout: asked for again, the frame
// is not laid out again and answers the same; a write of a field of the staff, frame holder or layer records
// the layout read drops them, and the next answer is the one a fresh engine gives for the changed document.
// Each case asks inside one edit (so that the layout is kept), writes, asks again, then compares.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXRecords.h"
#include "FrameTestHelpers.h"
#include "RecordTestHelpers.h"

namespace metrics_whole_frame_kept_test {
namespace {

constexpr twobyte kStaff = 1;
constexpr twobyte kMeasure = 2;

// Beamed eighths around an eighth rest laid out without its note, then a half rest.
std::vector<EXENTRY> Music() {
    return {MakeEntry(512, FX_ENTRY_NOTE | FX_ENTRY_BEAM_START, 0, {0}),
            MakeEntry(512, FX_ENTRY_REST_WITHOUT_NOTE, 0, {0}), MakeEntry(512, FX_ENTRY_NOTE, 0, {3}),
            MakeEntry(512, FX_ENTRY_NOTE, 0, {-1}), MakeEntry(2048, FX_ENTRY_REST_WITHOUT_NOTE, 0, {0})};
}

// The whole frame through a loaded copy, then each entry alone, as bytes; a refused call adds a zero byte.
std::vector<std::uint8_t> Answer(const std::vector<ufourbyte>& entries) {
    std::vector<std::uint8_t> answer;
    {
        LoadedFrame frame(0, kStaff, kMeasure, 0);
        std::vector<EEntryMetrics> all(entries.size());
        answer.push_back(frame.get() &&
                         FX_GetTGFEntryMetrics(frame.get(), all.data(), nullptr, 0, kFrameVersion));
        for (const EEntryMetrics& metrics : all) {
            AppendBytesOf(answer, metrics);
        }
    }
    for (const ufourbyte entry : entries) {
        EEntryMetrics metrics{};
        answer.push_back(FX_GetEntryMetrics(kStaff, kMeasure, entry, &metrics, nullptr, 0, kVersion) != 0);
        AppendBytesOf(answer, metrics);
    }
    return answer;
}

constexpr std::size_t kStaffRestPositions = 24;  // four i8, by duration: 8192 EDU on, 4096, 2048, less
constexpr std::uint16_t kKeyTransposition = 0x2000;
constexpr std::uint16_t kTransposingClef = 0x8000;
constexpr std::uint16_t kUseRestOffset = 0x0200;

struct WriteCase {
    const char* label;
    void (*write)();
};

class MetricsWholeFrameKeptTest : public EngineTestWithParam<WriteCase> {
protected:
    // The music's entry numbers, as the same steps give them in every engine.
    static std::vector<ufourbyte> MakeDocument() {
        const utwobyte document = FXSim_NewDocument("whole", 2, 4);
        EXPECT_TRUE(SetFrame(document, kStaff, kMeasure, 0, Music()));
        std::vector<ufourbyte> entries;
        for (const EXENTRY& entry : SavedEntries(document, kStaff, kMeasure, 0)) {
            entries.push_back(Unpacked(entry.entryNumber));
        }
        return entries;
    }
};

TEST_P(MetricsWholeFrameKeptTest, AWriteOfWhatTheLayoutReadGivesTheFreshAnswer) {
    const std::vector<ufourbyte> entries = MakeDocument();
    ASSERT_NE(FX_StartFinaleEdit("Ask, write, ask", kVersion), 0);
    const std::vector<std::uint8_t> before = Answer(entries);
    const std::size_t layouts = FXSim_FrameLayoutCount();
    EXPECT_EQ(Answer(entries), before);
    EXPECT_EQ(FXSim_FrameLayoutCount(), layouts) << "the kept layout should answer again";
    GetParam().write();
    const std::vector<std::uint8_t> after = Answer(entries);
    EXPECT_EQ(FXSim_FrameLayoutCount(), layouts + 1);
    ASSERT_NE(FX_EndFinaleEdit(kVersion), 0);

    FXSim_Reset();
    ASSERT_EQ(MakeDocument(), entries);
    GetParam().write();
    EXPECT_EQ(after, Answer(entries));
    EXPECT_NE(after, before) << "the write should matter";
}

INSTANTIATE_TEST_SUITE_P(
    Writes, MetricsWholeFrameKeptTest,
    ::testing::Values(WriteCase{"FrameSaved",
                                [] {
                                    LoadedFrame frame(0, kStaff, kMeasure, 0);
                                    ASSERT_NE(frame.get(), nullptr);
                                    frame.entry(2).notes[0].harmLevel = -6;
                                    ASSERT_NE(FX_SaveTGF(frame.get(), kFrameVersion), 0);
                                }},
                      WriteCase{"StaffsShortRestPosition",
                                [] {
                                    EditField<std::int8_t>(EDTStaffSpec2012_TAG, OtherId(kStaff, 0),
                                                           kStaffRestPositions + 3, -9);
                                }},
                      WriteCase{"StaffsHalfRestPosition",
                                [] {
                                    EditField<std::int8_t>(EDTStaffSpec2012_TAG, OtherId(kStaff, 0),
                                                           kStaffRestPositions + 2, -1);
                                }},
                      WriteCase{"StaffsMiddleLine",
                                [] {
                                    EditField<twobyte>(EDTStaffSpec2012_TAG, OtherId(kStaff, 0),
                                                       offsetof(EDTStaffSpec2012, middleLine), -8);
                                }},
                      WriteCase{"StaffsTransposition",
                                [] {
                                    EditField<std::uint16_t>(EDTStaffSpec2012_TAG, OtherId(kStaff, 0),
                                                             offsetof(EDTStaffSpec2012, transposition),
                                                             kKeyTransposition | 2);
                                }},
                      WriteCase{"StaffsTransposingClef",
                                [] {
                                    EditField<std::uint8_t>(EDTStaffSpec2012_TAG, OtherId(kStaff, 0),
                                                            offsetof(EDTStaffSpec2012, transposedClef), 3);
                                    EditField<std::uint16_t>(EDTStaffSpec2012_TAG, OtherId(kStaff, 0),
                                                             offsetof(EDTStaffSpec2012, transposition),
                                                             kTransposingClef);
                                }},
                      WriteCase{"FramesClef",
                                [] {
                                    EditField<twobyte>(EDTGfhold2004_TAG, DetailId(kStaff, kMeasure, 0),
                                                       offsetof(EDTGfhold2004, clefIndex), 3);
                                }},
                      WriteCase{"LayersRestOffset",
                                [] {
                                    EditField<twobyte>(EDTLayerPrefs_TAG, OtherId(0, 0),
                                                       offsetof(EDTLayerPrefs, restOffset), 4);
                                    EditField<std::uint16_t>(EDTLayerPrefs_TAG, OtherId(0, 0),
                                                             offsetof(EDTLayerPrefs, flags), kUseRestOffset);
                                }}),
    CaseLabel);

}  // namespace
}  // namespace metrics_whole_frame_kept_test
