// Records of many tags read in turn while other tags come into the document before, between and after
// them and go again: every read finds its own tag's record, and a tag without records finds none.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "EngineTest.h"
#include "FXFunctions.h"
#include "RecordTestHelpers.h"

namespace {

constexpr int kTags = 40;

// Tags that sort in the order of k.
EXTAG TagOf(int k) {
    return static_cast<EXTAG>(('z' << 24) | ('z' << 16) | (('A' + k / 10) << 8) | ('0' + k % 10));
}

Bytes MarkerRecord(int k) {
    return {static_cast<std::uint8_t>(k + 1)};
}

class RecordTagsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NE(FXSim_NewDocument("tags", 1, 1), 0);
    }

    static void SaveTags(bool (*chosen)(int)) {
        for (int k = 0; k < kTags; ++k) {
            if (chosen(k)) {
                ASSERT_TRUE(Save(TagOf(k), OtherId(1, 0), MarkerRecord(k)));
            }
        }
    }
    // Each tag read twice over, the first time after the others: what each holds.
    static void ExpectTags(bool (*held)(int)) {
        for (int round = 0; round < 2; ++round) {
            for (int k = 0; k < kTags; ++k) {
                EXPECT_EQ(Load(TagOf(k), OtherId(1, 0)), held(k) ? MarkerRecord(k) : Bytes{}) << "tag " << k;
            }
        }
    }
};

TEST_F(RecordTagsTest, EachTagIsFoundWhileOthersComeAndGo) {
    const auto even = [](int k) { return k % 2 == 0; };
    const auto odd = [](int k) { return k % 2 != 0; };
    const auto every = [](int) { return true; };
    const auto notThird = [](int k) { return k % 3 != 0; };
    SaveTags(even);
    ExpectTags(even);
    SaveTags(odd);
    ExpectTags(every);
    for (int k = 0; k < kTags; k += 3) {
        EDataID id = OtherId(1, 0);
        ASSERT_TRUE(FX_DeleteEData(TagOf(k), &id, kVersion));
    }
    ExpectTags(notThird);
    SaveTags(every);
    ExpectTags(every);
}

// One write of a run of saves and deletes: record number of tag TagOf(tag), saved with byte, or deleted.
struct Write {
    int tag;
    CMPER number;
    std::uint8_t byte;
    bool erase = false;
};

using Held = std::map<std::pair<int, CMPER>, std::uint8_t>;

void Apply(const Write& write, Held& held) {
    if (write.erase) {
        EDataID id = OtherId(write.number, 0);
        ASSERT_TRUE(FX_DeleteEData(TagOf(write.tag), &id, kVersion));
        held.erase({write.tag, write.number});
    } else {
        ASSERT_TRUE(Save(TagOf(write.tag), OtherId(write.number, 0), {write.byte}));
        held[{write.tag, write.number}] = write.byte;
    }
}

// What the tags 0 to 3 hold, as Held.
Held HeldInTags() {
    Held held;
    for (int tag = 0; tag < 4; ++tag) {
        for (const auto& [words, first] : ListTag(TagOf(tag), 1)) {
            held[{tag, static_cast<CMPER>(words[0])}] = first;
        }
    }
    return held;
}

// Runs of writes that go from tag to tag while tags come in and go before, between and after the one
// written last: each write lands in its own tag, and undoing the edit of the second half of the run gives
// back what the first half left.
TEST_F(RecordTagsTest, WritesThatGoFromTagToTagLandInTheirOwnTags) {
    const std::vector<std::vector<Write>> runs = {
        {{1, 1, 10}, {1, 2, 11}, {1, 1, 12}, {2, 1, 20}, {2, 2, 21}, {1, 3, 13}, {2, 1, 22}},
        // A tag that comes in before the one written last.
        {{2, 1, 20}, {0, 1, 1}, {2, 2, 21}, {1, 5, 50}, {2, 1, 22}, {0, 2, 2}, {2, 3, 23}},
        // A tag whose last record goes before the one written last.
        {{0, 1, 1}, {1, 1, 10}, {2, 1, 20}, {0, 1, 0, true}, {2, 2, 21}, {1, 2, 11}, {0, 3, 3}, {3, 1, 30}},
        // The tag written last goes and comes back.
        {{1, 1, 10}, {2, 1, 20}, {2, 1, 0, true}, {1, 2, 11}, {2, 4, 24}, {2, 3, 23}, {2, 4, 0, true}},
    };
    for (std::size_t r = 0; r < runs.size(); ++r) {
        SCOPED_TRACE("run " + std::to_string(r));
        const auto document = FXSim_NewDocument("run", 1, 1);
        ASSERT_NE(document, 0);
        const std::vector<Write>& run = runs[r];
        const std::size_t half = run.size() / 2;
        Held held;
        for (std::size_t k = 0; k < half; ++k) {
            Apply(run[k], held);
        }
        const Held firstHalf = held;
        ASSERT_NE(FX_StartFinaleEdit("Second half", kVersion), 0);
        for (std::size_t k = half; k < run.size(); ++k) {
            Apply(run[k], held);
            EXPECT_EQ(HeldInTags(), held) << "after write " << k;
        }
        ASSERT_NE(FX_EndFinaleEdit(kVersion), 0);
        EXPECT_EQ(HeldInTags(), held);
        ASSERT_TRUE(FXSim_Undo(document));
        EXPECT_EQ(HeldInTags(), firstHalf);
    }
}

}  // namespace
