// Records of many tags read in turn while other tags come into the document before, between and after
// them and go again: every read finds its own tag's record, and a tag without records finds none.
#include <cstdint>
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

}  // namespace
