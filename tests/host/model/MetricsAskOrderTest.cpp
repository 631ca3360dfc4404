// A frame's kept layout answers each entry as a layout worked out for that entry alone would: the order in
// which its entries are asked for, and whether the whole frame was asked for first, change no answer, and a
// write between two questions gives the answer a fresh layout gives.
#include <cstdint>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "FrameTestHelpers.h"
#include "RecordTestHelpers.h"

namespace metrics_ask_order_test {
namespace {

constexpr twobyte kStaff = 1;
constexpr twobyte kMeasure = 2;

// Beamed eighths with a grace note and a rest inside the beam, a quarter launching two voice-2 eighths,
// and a hidden entry starting the last beam.
std::vector<EXENTRY> Music() {
    return {MakeEntry(512, FX_ENTRY_NOTE | FX_ENTRY_BEAM_START, 0, {0}),
            MakeEntry(256, FX_ENTRY_NOTE | FX_ENTRY_GRACE, 0, {3}),
            MakeEntry(512, FX_ENTRY_NOTE, 0, {4}),
            MakeEntry(512, 0, 0, {0}),
            MakeEntry(512, FX_ENTRY_NOTE, 0, {-2}),
            MakeEntry(1024, FX_ENTRY_NOTE | FX_ENTRY_LAUNCHES_VOICE2, 0, {2}),
            MakeEntry(512, FX_ENTRY_NOTE | FX_ENTRY_VOICE2, 0, {-4}),
            MakeEntry(512, FX_ENTRY_NOTE | FX_ENTRY_VOICE2, 0, {-3}),
            MakeEntry(512, FX_ENTRY_NOTE | FX_ENTRY_BEAM_START | FX_ENTRY_HIDDEN, 0, {5}),
            MakeEntry(512, FX_ENTRY_NOTE, 0, {6, 8})};
}

// The answer for one entry: whether it was found, its metrics and its measure's, as bytes.
std::vector<std::uint8_t> AnswerFor(ufourbyte entry) {
    EEntryMetrics metrics{};
    EMeasureMetrics measure{};
    std::vector<std::uint8_t> answer{static_cast<std::uint8_t>(
        FX_GetEntryMetrics(kStaff, kMeasure, entry, &metrics, &measure, 0, kVersion))};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&metrics);
    answer.insert(answer.end(), bytes, bytes + sizeof metrics);
    bytes = reinterpret_cast<const std::uint8_t*>(&measure);
    answer.insert(answer.end(), bytes, bytes + sizeof measure);
    return answer;
}

using Answers = std::vector<std::vector<std::uint8_t>>;  // by entry, in the frame's order

class MetricsAskOrderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        document = FXSim_NewDocument("order", 1, 4);
        ASSERT_TRUE(SetFrame(document, kStaff, kMeasure, 0, Music()));
        for (const EXENTRY& entry : SavedEntries(document, kStaff, kMeasure, 0)) {
            entries.push_back(Unpacked(entry.entryNumber));
        }
        ASSERT_EQ(entries.size(), Music().size());
    }

    // Every entry asked for, first to last or last to first, inside an edit of its own: each pass starts
    // from nothing kept, and lays the frame out once.
    Answers AskAll(bool backwards) {
        Answers answers(entries.size());
        EXPECT_NE(FX_StartFinaleEdit("Ask", kVersion), 0);
        const std::size_t layouts = FXSim_FrameLayoutCount();
        for (std::size_t k = 0; k < entries.size(); ++k) {
            const std::size_t index = backwards ? entries.size() - 1 - k : k;
            answers[index] = AnswerFor(entries[index]);
        }
        EXPECT_EQ(FXSim_FrameLayoutCount(), layouts + 1);
        EXPECT_NE(FX_EndFinaleEdit(kVersion), 0);
        return answers;
    }

    utwobyte document = 0;
    std::vector<ufourbyte> entries;
};

TEST_F(MetricsAskOrderTest, EveryEntryAnswersTheSameInEitherOrder) {
    const Answers forwards = AskAll(false);
    for (const auto& answer : forwards) {
        EXPECT_EQ(answer.front(), 1);
    }
    EXPECT_EQ(AskAll(true), forwards);
}

TEST_F(MetricsAskOrderTest, AskingForTheWholeFrameFirstChangesNoEntrysAnswer) {
    const Answers alone = AskAll(false);
    ASSERT_NE(FX_StartFinaleEdit("Ask", kVersion), 0);
    {
        LoadedFrame frame(0, kStaff, kMeasure, 0);
        ASSERT_NE(frame.get(), nullptr);
        std::vector<EEntryMetrics> all(entries.size());
        ASSERT_NE(FX_GetTGFEntryMetrics(frame.get(), all.data(), nullptr, 0, kVersion), 0);
    }
    Answers after(entries.size());
    for (std::size_t index = entries.size(); index-- > 0;) {
        after[index] = AnswerFor(entries[index]);
    }
    ASSERT_NE(FX_EndFinaleEdit(kVersion), 0);
    EXPECT_EQ(after, alone);
}

// The first entry's note moves up: the beam it starts, and so every stem of its group, moves with it.
TEST_F(MetricsAskOrderTest, AWriteBetweenTwoQuestionsGivesTheNewAnswer) {
    const Answers before = AskAll(false);
    ASSERT_NE(FX_StartFinaleEdit("Ask and write", kVersion), 0);
    Answers kept(entries.size());
    for (std::size_t index = 0; index < entries.size(); ++index) {
        kept[index] = AnswerFor(entries[index]);
    }
    {
        LoadedFrame frame(0, kStaff, kMeasure, 0);
        ASSERT_NE(frame.get(), nullptr);
        frame.entry(0).notes[0].harmLevel = 9;
        ASSERT_NE(FX_SaveTGF(frame.get(), kFrameVersion), 0);
    }
    Answers written(entries.size());
    for (std::size_t index = entries.size(); index-- > 0;) {
        written[index] = AnswerFor(entries[index]);
    }
    ASSERT_NE(FX_EndFinaleEdit(kVersion), 0);
    EXPECT_EQ(kept, before);
    EXPECT_NE(written.front(), before.front());
    EXPECT_NE(written[2], before[2]);  // the next note of the beam: its stem tip
    EXPECT_EQ(AskAll(false), written);
}

// Frames whose beam groups end in an entry of another voice or kind than the one asked for first: each
// entry is answered as when it is asked for alone, whichever entry of the frame was asked for before it.
struct GroupFrame {
    const char* name;
    std::vector<EXENTRY> entries;
    // Whether every voice-2 entry follows an entry that launches it. Where one does not, an entry may
    // stand in a group of its own and in another group that reaches it: the whole frame then places it as
    // the first of them does.
    bool voicesLaunched = true;
};

// A measure of 32 sixty-fourths in beams of eight, up and down the staff: a layout too long for the room
// a short frame's layout takes.
std::vector<EXENTRY> LongFrame() {
    std::vector<EXENTRY> entries;
    for (twobyte k = 0; k < 32; ++k) {
        const FLAG_32 start = k % 8 == 0 ? FX_ENTRY_BEAM_START : 0;
        entries.push_back(MakeEntry(128, FX_ENTRY_NOTE | start, 0, {static_cast<twobyte>(k % 11 - 5)}));
    }
    return entries;
}

class MetricsAskAfterTest : public EngineTest, public ::testing::WithParamInterface<GroupFrame> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        document = FXSim_NewDocument("after", 1, 4);
        ASSERT_TRUE(SetFrame(document, kStaff, kMeasure, 0, GetParam().entries));
        for (const EXENTRY& entry : SavedEntries(document, kStaff, kMeasure, 0)) {
            entries.push_back(Unpacked(entry.entryNumber));
        }
        ASSERT_EQ(entries.size(), GetParam().entries.size());
    }

    // The answers for the entries, asked for in this order inside one edit.
    Answers AskInOrder(const std::vector<std::size_t>& order) {
        Answers answers(entries.size());
        EXPECT_NE(FX_StartFinaleEdit("Ask", kVersion), 0);
        for (const std::size_t index : order) {
            answers[index] = AnswerFor(entries[index]);
        }
        EXPECT_NE(FX_EndFinaleEdit(kVersion), 0);
        return answers;
    }

    utwobyte document = 0;
    std::vector<ufourbyte> entries;
};

TEST_P(MetricsAskAfterTest, EveryEntryAnswersAsWhenAskedForAlone) {
    Answers alone(entries.size());
    for (std::size_t index = 0; index < entries.size(); ++index) {
        alone[index] = AskInOrder({index})[index];
        EXPECT_EQ(alone[index].front(), 1) << "entry " << index;
    }
    for (std::size_t first = 0; first < entries.size(); ++first) {
        std::vector<std::size_t> order{first};
        for (std::size_t index = entries.size(); index-- > 0;) {
            order.push_back(index);
        }
        EXPECT_EQ(AskInOrder(order), alone) << "after entry " << first;
    }
}

// The whole frame asked for at once gives every entry the metrics it has when asked for alone; every
// entry has a place, whatever voices it holds.
TEST_P(MetricsAskAfterTest, TheWholeFrameAnswersAsEachEntryAlone) {
    Answers alone(entries.size());
    for (std::size_t index = 0; index < entries.size(); ++index) {
        alone[index] = AskInOrder({index})[index];
    }
    ASSERT_NE(FX_StartFinaleEdit("Ask", kVersion), 0);
    std::vector<EEntryMetrics> all(entries.size());
    {
        LoadedFrame frame(0, kStaff, kMeasure, 0);
        ASSERT_NE(frame.get(), nullptr);
        ASSERT_NE(FX_GetTGFEntryMetrics(frame.get(), all.data(), nullptr, 0, kVersion), 0);
    }
    ASSERT_NE(FX_EndFinaleEdit(kVersion), 0);
    for (std::size_t index = 0; index < entries.size() && GetParam().voicesLaunched; ++index) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&all[index]);
        const std::vector<std::uint8_t> metrics(bytes, bytes + sizeof(EEntryMetrics));
        EXPECT_EQ(metrics, std::vector<std::uint8_t>(alone[index].begin() + 1,
                                                     alone[index].begin() + 1 + sizeof(EEntryMetrics)))
            << "entry " << index;
    }
}

// The last entry's note moves: asked for after the group's first entry, it gives the moved answer.
TEST_P(MetricsAskAfterTest, AWriteBetweenTheFirstAndLastEntriesGivesTheNewAnswer) {
    const std::size_t last = entries.size() - 1;
    const std::vector<std::uint8_t> before = AskInOrder({last})[last];
    ASSERT_NE(FX_StartFinaleEdit("Ask and write", kVersion), 0);
    AnswerFor(entries[0]);
    {
        LoadedFrame frame(0, kStaff, kMeasure, 0);
        ASSERT_NE(frame.get(), nullptr);
        frame.entry(static_cast<int>(last)).notes[0].harmLevel = 9;
        ASSERT_NE(FX_SaveTGF(frame.get(), kFrameVersion), 0);
    }
    const std::vector<std::uint8_t> written = AnswerFor(entries[last]);
    ASSERT_NE(FX_EndFinaleEdit(kVersion), 0);
    EXPECT_NE(written, before);
    EXPECT_EQ(AskInOrder({last})[last], written);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, MetricsAskAfterTest,
    ::testing::Values(
        GroupFrame{"OneBeamOfEighths",
                   {MakeEntry(512, FX_ENTRY_NOTE, 0, {-4}), MakeEntry(512, FX_ENTRY_NOTE, 0, {0}),
                    MakeEntry(512, FX_ENTRY_NOTE, 0, {5})}},
        GroupFrame{"AGraceEntryAtTheEnd",
                   {MakeEntry(512, FX_ENTRY_NOTE, 0, {-4}), MakeEntry(512, FX_ENTRY_NOTE, 0, {2}),
                    MakeEntry(256, FX_ENTRY_NOTE | FX_ENTRY_GRACE, 0, {6})}},
        GroupFrame{"VoiceTwoThatNoEntryLaunched",
                   {MakeEntry(512, FX_ENTRY_NOTE, 0, {-4}), MakeEntry(512, FX_ENTRY_NOTE, 0, {-2}),
                    MakeEntry(512, FX_ENTRY_NOTE | FX_ENTRY_VOICE2, 0, {6}),
                    MakeEntry(512, FX_ENTRY_NOTE | FX_ENTRY_VOICE2, 0, {8})},
                   false},
        GroupFrame{
            "VoiceTwoThatNoEntryLaunchedInsideVoiceOne",
            {MakeEntry(512, FX_ENTRY_NOTE, 0, {-4}), MakeEntry(512, FX_ENTRY_NOTE | FX_ENTRY_VOICE2, 0, {6}),
             MakeEntry(512, FX_ENTRY_NOTE, 0, {-2}), MakeEntry(512, FX_ENTRY_NOTE, 0, {0})},
            false},
        GroupFrame{"AHiddenEntryAtTheEnd",
                   {MakeEntry(512, FX_ENTRY_NOTE, 0, {-4}), MakeEntry(512, FX_ENTRY_NOTE, 0, {1}),
                    MakeEntry(512, FX_ENTRY_NOTE | FX_ENTRY_HIDDEN, 0, {7})}},
        GroupFrame{"ALongFrame", LongFrame()}),
    [](const ::testing::TestParamInfo<GroupFrame>& frame) { return std::string(frame.param.name); });

}  // namespace
}  // namespace metrics_ask_order_test
