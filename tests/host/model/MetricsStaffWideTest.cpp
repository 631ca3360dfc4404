// The records every frame of a staff reads alike (the staff's record, the layer's preferences, the concert
// pitch and beam preferences) are read once for the staff's frames and kept. Each case asks about one frame
// of the staff, writes one of those records, then asks about another frame of the staff and the first one
// again: both answers are the ones a fresh engine gives for the changed document.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXRecords.h"
#include "FrameTestHelpers.h"
#include "RecordTestHelpers.h"

namespace metrics_staff_wide_test {
namespace {

constexpr twobyte kStaff = 1;
constexpr twobyte kFirst = 2;   // the measure asked about before the write
constexpr twobyte kSecond = 3;  // the measure first asked about after it

// Beamed eighths around an eighth rest laid out without its note, then a half rest.
std::vector<EXENTRY> Music() {
    return {MakeEntry(512, FX_ENTRY_NOTE | FX_ENTRY_BEAM_START, 0, {0}),
            MakeEntry(512, FX_ENTRY_REST_WITHOUT_NOTE, 0, {0}), MakeEntry(512, FX_ENTRY_NOTE, 0, {3}),
            MakeEntry(512, FX_ENTRY_NOTE, 0, {-1}), MakeEntry(2048, FX_ENTRY_REST_WITHOUT_NOTE, 0, {0})};
}

// Each entry of the staff's frame in the measure, asked for alone, as bytes; a refused call adds a zero byte.
std::vector<std::uint8_t> Answer(utwobyte document, twobyte measure) {
    std::vector<std::uint8_t> answer;
    for (const EXENTRY& entry : SavedEntries(document, kStaff, measure, 0)) {
        EEntryMetrics metrics{};
        answer.push_back(FX_GetEntryMetrics(kStaff, measure, Unpacked(entry.entryNumber), &metrics, nullptr,
                                            0, kVersion) != 0);
        AppendBytesOf(answer, metrics);
    }
    return answer;
}

constexpr std::size_t kStaffRestPositions = 24;  // four i8, by duration: 8192 EDU on, 4096, 2048, less
constexpr std::size_t kStaffStemFlags = 44;
constexpr std::uint16_t kStemsDown = 0x0020;
constexpr std::uint16_t kKeyTransposition = 0x2000;
constexpr std::uint16_t kFreezeStems = 0x0800;
constexpr std::uint16_t kUseRestOffset = 0x0200;
constexpr CMPER kDocumentRecord = 0xFFFE;

void TransposeStaff() {
    EditField<std::uint16_t>(EDTStaffSpec2012_TAG, OtherId(kStaff, 0),
                             offsetof(EDTStaffSpec2012, transposition), kKeyTransposition | 2);
}

void Nothing() {}

struct WriteCase {
    const char* label;
    void (*prepare)();  // before the first question
    void (*write)();    // between the questions
};

class MetricsStaffWideTest : public EngineTestWithParam<WriteCase> {
protected:
    // A document with the music in the staff's two measures, prepared by the case.
    static utwobyte MakeDocument() {
        const utwobyte document = FXSim_NewDocument("wide", 2, 4);
        EXPECT_TRUE(SetFrame(document, kStaff, kFirst, 0, Music()));
        EXPECT_TRUE(SetFrame(document, kStaff, kSecond, 0, Music()));
        GetParam().prepare();
        return document;
    }
};

TEST_P(MetricsStaffWideTest, AWriteBetweenTwoFramesShowsInBoth) {
    const utwobyte document = MakeDocument();
    const std::vector<std::uint8_t> firstBefore = Answer(document, kFirst);
    GetParam().write();
    const std::vector<std::uint8_t> second = Answer(document, kSecond);
    const std::vector<std::uint8_t> first = Answer(document, kFirst);

    FXSim_Reset();
    const utwobyte fresh = MakeDocument();
    const std::vector<std::uint8_t> secondUnwritten = Answer(fresh, kSecond);
    FXSim_Reset();
    const utwobyte written = MakeDocument();
    GetParam().write();
    EXPECT_EQ(second, Answer(written, kSecond));
    EXPECT_EQ(first, Answer(written, kFirst));
    EXPECT_NE(second, secondUnwritten) << "the write should matter";
    EXPECT_NE(first, firstBefore) << "the write should matter";
}

INSTANTIATE_TEST_SUITE_P(
    Writes, MetricsStaffWideTest,
    ::testing::Values(WriteCase{"StaffsStemsDown", Nothing,
                                [] {
                                    EditField<std::uint16_t>(EDTStaffSpec2012_TAG, OtherId(kStaff, 0),
                                                             kStaffStemFlags, kStemsDown);
                                }},
                      WriteCase{"StaffsShortRestPosition", Nothing,
                                [] {
                                    EditField<std::int8_t>(EDTStaffSpec2012_TAG, OtherId(kStaff, 0),
                                                           kStaffRestPositions + 3, -9);
                                }},
                      WriteCase{"StaffsTransposition", Nothing, TransposeStaff},
                      WriteCase{"ConcertPitchShown", TransposeStaff,
                                [] {
                                    // Concert pitch is shown while the record's first word is 0; a new
                                    // document has none.
                                    Bytes prefs(sizeof(EDTPrefPGRecord), 0);
                                    EDataID id = OtherId(kDocumentRecord, 0);
                                    ASSERT_NE(FX_CreateEData(EDTPrefPGRecord_TAG, &id, prefs.data(),
                                                             static_cast<ufourbyte>(prefs.size()), kVersion),
                                              0);
                                }},
                      WriteCase{"LayersStemsFrozen", Nothing,
                                [] {
                                    EditField<std::uint16_t>(EDTLayerPrefs_TAG, OtherId(0, 0),
                                                             offsetof(EDTLayerPrefs, flags), kFreezeStems);
                                }},
                      WriteCase{"LayersRestOffset", Nothing,
                                [] {
                                    EditField<twobyte>(EDTLayerPrefs_TAG, OtherId(0, 0),
                                                       offsetof(EDTLayerPrefs, restOffset), 4);
                                    EditField<std::uint16_t>(EDTLayerPrefs_TAG, OtherId(0, 0),
                                                             offsetof(EDTLayerPrefs, flags), kUseRestOffset);
                                }},
                      WriteCase{"BeamStyleFlat", Nothing,
                                [] {
                                    EditField<twobyte>(EDTBeamPreferences_TAG, OtherId(kDocumentRecord, 0), 0,
                                                       1);
                                }}),
    CaseLabel);

}  // namespace
}  // namespace metrics_staff_wide_test
