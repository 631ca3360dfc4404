/*
 * Checks frame holders, one per staff and measure: three 16-bit words (clef index, flags and clef
 * percent), then one number per layer that is non-zero where the layer has a frame. At
 * kHolderVersion a load fills the struct's words and, if frameNumbers is set, the caller's array.
 * At kCacheArrayVersion a load writes the words and numbers inline into a byte buffer, cut to the
 * room given, and reports the full size. A save takes the words only. The tests also check that
 * each staff has a holder in each measure and that removing a holder removes its frames.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "EngineTest.h"
#include "FXRecords.h"
#include "FrameTestHelpers.h"
#include "RecordTestHelpers.h"
#include "ScoreFileHelpers.h"

namespace {

// The version at which a holder loads as the struct carrying a frame-number pointer.
constexpr fourbyte kHolderVersion = 0x11000000;
// The version at which a holder loads as bytes, with the words followed inline by the numbers.
constexpr fourbyte kCacheArrayVersion = 0x09000000;
// Fill value placed past the last layer's slot, so any write beyond the layer count shows up.
constexpr utwobyte kGuard = 0xBEEF;

class FrameHoldersTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        document = FXSim_NewDocument("holders", 2, 3);
    }

    // Loads the holder with a frame-number array one longer than the layer count, the last one a guard.
    bool LoadHolder(twobyte staff, twobyte measure, EDTGfhold2004& holder, std::vector<utwobyte>& numbers) {
        // The array holds one slot per layer plus a guard. The holder is reset so fields left by
        // an earlier load do not carry over.
        numbers.assign(static_cast<std::size_t>(FX_GetMaxLayers(kVersion)) + 1, kGuard);
        holder = EDTGfhold2004{};
        holder.frameNumbers = numbers.data();
        EDataID id = DetailId(static_cast<CMPER>(staff), static_cast<CMPER>(measure), 0);
        ufourbyte size = sizeof holder;
        const bool loaded = FX_LoadEData(EDTGfhold2004_TAG, &id, &holder, &size, kHolderVersion) != 0;
        EXPECT_EQ(size, sizeof holder);
        return loaded;
    }

    utwobyte document = 0;
};

TEST_F(FrameHoldersTest, EveryStaffHasAHolderInEveryMeasure) {
    const auto holders = ListTag(EDTGfhold2004_TAG, 3);
    // Two staves by three measures give six holders, keyed {staff, measure, 0, 0} from {1, 1} to
    // {2, 3}.
    ASSERT_EQ(holders.size(), 6u);
    EXPECT_EQ(holders.front().first, (Words{1, 1, 0, 0}));
    EXPECT_EQ(holders.back().first, (Words{2, 3, 0, 0}));
}

TEST_F(FrameHoldersTest, FrameNumbersAreNonZeroExactlyForLayersWithFrames) {
    ASSERT_TRUE(SetFrame(document, 1, 2, 1, {MakeEntry(1024)}));
    ASSERT_TRUE(SetFrame(document, 1, 2, 3, {}));
    EDTGfhold2004 holder;
    std::vector<utwobyte> numbers;
    ASSERT_TRUE(LoadHolder(1, 2, holder, numbers));
    EXPECT_EQ(numbers[0], 0);
    // Layers 1 and 3 have frames, one of them with no entries, and they get distinct numbers;
    // layers 0 and 2 read 0.
    EXPECT_NE(numbers[1], 0);
    EXPECT_EQ(numbers[2], 0);
    EXPECT_NE(numbers[3], 0);
    EXPECT_NE(numbers[1], numbers[3]);
    // With four layers the guard at index 4 survives, and the load fills the caller's array
    // without replacing the pointer.
    EXPECT_EQ(numbers[4], kGuard);
    EXPECT_EQ(holder.frameNumbers, numbers.data());

    ASSERT_NE(FXSim_RemoveFrame(document, 1, 2, 1), 0);
    ASSERT_TRUE(LoadHolder(1, 2, holder, numbers));
    // Removing layer 1's frame zeroes its number and leaves layer 3's number in place.
    EXPECT_EQ(numbers[1], 0);
    EXPECT_NE(numbers[3], 0);
}

TEST_F(FrameHoldersTest, ArrayHoldsAsManyNumbersAsThereAreLayers) {
    FXSim_SetMaxLayers(8);
    ASSERT_TRUE(SetFrame(document, 2, 1, 7, {}));
    EDTGfhold2004 holder;
    std::vector<utwobyte> numbers;
    ASSERT_TRUE(LoadHolder(2, 1, holder, numbers));
    ASSERT_EQ(numbers.size(), 9u);
    EXPECT_NE(numbers[7], 0);
    EXPECT_EQ(numbers[8], kGuard);
}

TEST_F(FrameHoldersTest, FramesOfLayersPastTheLayerCountAreNotNumbered) {
    FXSim_SetMaxLayers(8);
    ASSERT_TRUE(SetFrame(document, 2, 1, 2, {}));
    ASSERT_TRUE(SetFrame(document, 2, 1, 6, {}));
    FXSim_SetMaxLayers(4);
    EDTGfhold2004 holder;
    std::vector<utwobyte> numbers;
    ASSERT_TRUE(LoadHolder(2, 1, holder, numbers));
    // The layer-6 frame made while there were eight layers is left out once the count is four.
    // Only indexes 0 to 3 are written.
    ASSERT_EQ(numbers.size(), 5u);
    EXPECT_EQ(numbers[0], 0);
    EXPECT_NE(numbers[2], 0);
    EXPECT_EQ(numbers[3], 0);
    EXPECT_EQ(numbers[4], kGuard);
}

TEST_F(FrameHoldersTest, WithoutAnArrayOnlyTheWordsAreWritten) {
    EDataID id = DetailId(1, 1, 0);
    ASSERT_TRUE(Save(EDTGfhold2004_TAG, id, {3, 0, 0x40, 0, 75, 0}));
    EDTGfhold2004 holder{};
    ufourbyte size = sizeof holder;
    ASSERT_NE(FX_LoadEData(EDTGfhold2004_TAG, &id, &holder, &size, kHolderVersion), 0);
    EXPECT_EQ(holder.clefIndex, 3);
    EXPECT_EQ(Unpacked(holder.flags), 0x40);
    EXPECT_EQ(holder.clefPercent, 75);
    // With no array given, the pointer stays null and only the three words are written.
    EXPECT_EQ(holder.frameNumbers, nullptr);
}

TEST_F(FrameHoldersTest, SaveTakesTheWordsButNotTheFrameNumbers) {
    ASSERT_TRUE(SetFrame(document, 1, 1, 0, {}));
    // The array passed to the save claims frames on layers 1 to 3, and the save ignores it.
    std::array<utwobyte, 4> mine{0, 9, 9, 9};
    EDTGfhold2004 holder{};
    holder.clefIndex = 2;
    holder.flags = FX_GFHOLD_CLEF_LIST;
    holder.clefPercent = 80;
    holder.frameNumbers = mine.data();
    EDataID id = DetailId(1, 1, 0);
    ASSERT_NE(FX_SaveEData(EDTGfhold2004_TAG, &id, &holder, sizeof holder, kHolderVersion), 0);

    std::vector<utwobyte> numbers;
    ASSERT_TRUE(LoadHolder(1, 1, holder, numbers));
    EXPECT_EQ(holder.clefIndex, 2);
    EXPECT_EQ(Unpacked(holder.flags), FX_GFHOLD_CLEF_LIST);
    EXPECT_EQ(holder.clefPercent, 80);
    // Layer 0 keeps the frame the test made, and layer 1 gains none: FXSim_GetFrame reports -1
    // there.
    EXPECT_NE(numbers[0], 0);
    EXPECT_EQ(numbers[1], 0);
    EXPECT_EQ(FXSim_GetFrame(document, 1, 1, 1, nullptr, 0), -1);
}

TEST_F(FrameHoldersTest, SteppingFillsTheFrameNumbersToo) {
    ASSERT_TRUE(SetFrame(document, 1, 2, 2, {}));
    std::vector<utwobyte> numbers(4, kGuard);
    EDTGfhold2004 holder{};
    holder.frameNumbers = numbers.data();
    EDataID id = DetailId(1, 1, 0);
    // Stepping from (1, 1) reaches the holder at (1, 2) and fills its numbers just as a load does.
    // Layer 2 holds the only frame.
    ASSERT_NE(FX_NextEData(EDTGfhold2004_TAG, &id, &holder, sizeof holder, kHolderVersion), 0);
    EXPECT_EQ(WordsOf(id), (Words{1, 2, 0, 0}));
    EXPECT_EQ(numbers[0], 0);
    EXPECT_EQ(numbers[1], 0);
    EXPECT_NE(numbers[2], 0);
    EXPECT_EQ(numbers[3], 0);
}

TEST_F(FrameHoldersTest, CacheArrayFormCarriesTheNumbersInline) {
    ASSERT_TRUE(SetFrame(document, 2, 3, 0, {}));
    EDataID id = DetailId(2, 3, 0);
    ufourbyte size = 0;
    ASSERT_NE(FX_LoadEData(EDTGfhold2004_TAG, &id, nullptr, &size, kCacheArrayVersion), 0);
    // A null buffer with size 0 asks only for the size: six bytes of words plus two bytes for each
    // of the four layers, 14 in all.
    ASSERT_EQ(size, 6u + 2u * 4u);
    std::vector<utwobyte> words(size / 2, kGuard);
    ASSERT_NE(FX_LoadEData(EDTGfhold2004_TAG, &id, words.data(), &size, kCacheArrayVersion), 0);
    EXPECT_EQ(words[0], 0);
    // Word 3 is layer 0's number, right after the three holder words. Layers 1 and 3 read 0.
    EXPECT_NE(words[3], 0);
    EXPECT_EQ(words[4], 0);
    EXPECT_EQ(words[6], 0);
}

TEST_F(FrameHoldersTest, CacheArrayFormFillsAShortBufferUpToItsEnd) {
    ASSERT_TRUE(SetFrame(document, 2, 3, 0, {}));
    ASSERT_TRUE(SetFrame(document, 2, 3, 1, {}));
    EDataID id = DetailId(2, 3, 0);
    std::vector<std::uint8_t> full(6 + 2 * 4);
    ufourbyte size = static_cast<ufourbyte>(full.size());
    ASSERT_NE(FX_LoadEData(EDTGfhold2004_TAG, &id, full.data(), &size, kCacheArrayVersion), 0);
    // Room for the words, the first number and half of the second.
    std::vector<std::uint8_t> shortBuffer(6 + 3 + 1, 0xEE);
    size = 6 + 3;
    // Nine bytes of room take the six word bytes, layer 0's number and the first byte of layer 1's
    // number. Byte 9 keeps its fill, and size comes back as the full 14.
    ASSERT_NE(FX_LoadEData(EDTGfhold2004_TAG, &id, shortBuffer.data(), &size, kCacheArrayVersion), 0);
    EXPECT_TRUE(std::equal(shortBuffer.begin(), shortBuffer.begin() + 9, full.begin()));
    EXPECT_EQ(shortBuffer[9], 0xEE);
    EXPECT_EQ(size, full.size());
}

// Every buffer shorter than the whole cache form receives exactly the bytes that fit, the words' and the
// numbers' alike, and nothing past its end.
TEST_F(FrameHoldersTest, CacheArrayFormFillsEveryShortBufferWithItsPrefix) {
    EDataID id = DetailId(2, 3, 0);
    ASSERT_TRUE(Save(EDTGfhold2004_TAG, id, {3, 0, 0x40, 0, 75, 0}));
    ASSERT_TRUE(SetFrame(document, 2, 3, 1, {}));
    ASSERT_TRUE(SetFrame(document, 2, 3, 3, {}));
    std::vector<std::uint8_t> full(6 + 2 * 4, 0xEE);
    ufourbyte size = static_cast<ufourbyte>(full.size());
    ASSERT_NE(FX_LoadEData(EDTGfhold2004_TAG, &id, full.data(), &size, kCacheArrayVersion), 0);
    // The full layout has words at bytes 0, 2 and 4, then the numbers for layers 0 to 3 at bytes
    // 6, 8, 10 and 12, non-zero for layers 1 and 3.
    EXPECT_EQ(full[0], 3);
    EXPECT_EQ(full[2], 0x40);
    EXPECT_EQ(full[4], 75);
    EXPECT_EQ(full[6] | full[7], 0);
    EXPECT_NE(full[8] | full[9], 0);
    EXPECT_EQ(full[10] | full[11], 0);
    EXPECT_NE(full[12] | full[13], 0);
    // For every room from 0 to 13, the load succeeds, reports 14, fills exactly the first room
    // bytes and leaves the rest at 0xEE.
    for (std::size_t room = 0; room < full.size(); ++room) {
        std::vector<std::uint8_t> buffer(full.size(), 0xEE);
        size = static_cast<ufourbyte>(room);
        ASSERT_NE(FX_LoadEData(EDTGfhold2004_TAG, &id, buffer.data(), &size, kCacheArrayVersion), 0);
        EXPECT_EQ(size, full.size()) << room;
        const auto fitted = static_cast<std::ptrdiff_t>(room);
        EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + fitted, full.begin())) << room;
        EXPECT_TRUE(std::all_of(buffer.begin() + fitted, buffer.end(), [](std::uint8_t b) {
            return b == 0xEE;
        })) << room;
    }
}

TEST_F(FrameHoldersTest, RemovedHolderTakesItsFramesAlong) {
    ASSERT_TRUE(SetFrame(document, 2, 2, 0, {MakeEntry(1024)}));
    // Removing the holder removes the layer-0 frame with it. A second removal finds nothing and
    // returns 0.
    ASSERT_NE(FXSim_RemoveFrameHolder(document, 2, 2), 0);
    EXPECT_FALSE(Exists(EDTGfhold2004_TAG, DetailId(2, 2, 0)));
    EXPECT_EQ(FXSim_GetFrame(document, 2, 2, 0, nullptr, 0), -1);
    EXPECT_EQ(FX_LoadTGF(0, 2, 2, 0, 1, kFrameVersion), nullptr);
    EXPECT_EQ(FXSim_RemoveFrameHolder(document, 2, 2), 0);
}

TEST_F(FrameHoldersTest, FixtureFrameBringsBackItsHolder) {
    ASSERT_NE(FXSim_RemoveFrameHolder(document, 1, 3), 0);
    // Setting a frame where no holder exists makes a new holder, and the new holder numbers that
    // frame.
    ASSERT_TRUE(SetFrame(document, 1, 3, 0, {}));
    EDTGfhold2004 holder;
    std::vector<utwobyte> numbers;
    ASSERT_TRUE(LoadHolder(1, 3, holder, numbers));
    EXPECT_NE(numbers[0], 0);
}

// A staff made with a clef (a score file's shorthand) holds it in every measure, and so do the holders the
// engine makes later: those of added measures and the one a fixture frame brings back.
TEST_F(EngineTest, HoldersNameTheClefTheStaffWasMadeWith) {
    TempFolder folder;
    const std::string path = folder.File("clefs.json");
    WriteText(path,
              R"({"format": "fxscore", "version": 2, "name": "clefs", "base": {"staves": 3, "measures": 2},
                        "staves": [{"staff": 1, "clef": "alto"}, {"staff": 2, "clef": "bass"}]})");
    const utwobyte document = FXSim_OpenScore(path.c_str());
    ASSERT_NE(document, 0) << FXSim_LastError();
    // This adds a third measure and replaces staff 2's holder in measure 2 with one a frame brings
    // back, so both kinds of later holder are checked.
    ASSERT_NE(FXSim_AddMeasures(document, 1), 0);
    ASSERT_NE(FXSim_RemoveFrameHolder(document, 2, 2), 0);
    ASSERT_TRUE(SetFrame(document, 2, 2, 0, {}));
    std::vector<std::vector<twobyte>> clefs(3);
    for (twobyte staff = 1; staff <= 3; ++staff) {
        for (twobyte measure = 1; measure <= 3; ++measure) {
            EDTGfhold2004 holder{};
            EDataID id = DetailId(static_cast<CMPER>(staff), static_cast<CMPER>(measure), 0);
            ufourbyte size = sizeof holder;
            ASSERT_NE(FX_LoadEData(EDTGfhold2004_TAG, &id, &holder, &size, kHolderVersion), 0);
            EXPECT_EQ(holder.flags, 0) << staff << " " << measure;
            clefs[static_cast<std::size_t>(staff - 1)].push_back(holder.clefIndex);
        }
    }
    // Every holder has flags 0. In all three measures the clef index is 2 for the alto staff, 1
    // for the bass staff and 0 for the staff made without a clef.
    EXPECT_EQ(clefs, (std::vector<std::vector<twobyte>>{{2, 2, 2}, {1, 1, 1}, {0, 0, 0}}));
}

// A holder stored without bytes keeps no words of its own: a load hands out the caller's words as they
// were, and the frame numbers all the same.
TEST_F(EngineTest, AHolderStoredWithoutBytesOpensAndLoadsItsFrameNumbers) {
    TempFolder folder;
    const std::string path = folder.File("empty-holder.json");
    WriteText(path, R"({"format": "fxscore", "version": 2, "name": "empty holder",
                        "base": {"staves": 1, "measures": 1},
                        "records": [{"tag": "SDGF", "id": {"cmper1": 1, "cmper2": 1, "inci": 0}, "hex": ""}],
                        "music": [{"staff": 1, "layer": 0, "measures": {"1": "w0"}}]})");
    // The score stores the holder at staff 1, measure 1 with an empty hex string, and staff 1 has
    // music in layer 0 of measure 1.
    ASSERT_NE(FXSim_OpenScore(path.c_str()), 0) << FXSim_LastError();
    // This array is exactly the layer count long and has no guard slot.
    std::vector<utwobyte> numbers(static_cast<std::size_t>(FX_GetMaxLayers(kVersion)), kGuard);
    EDTGfhold2004 holder{};
    holder.clefIndex = 3;
    holder.frameNumbers = numbers.data();
    EDataID id = DetailId(1, 1, 0);
    ufourbyte size = sizeof holder;
    ASSERT_NE(FX_LoadEData(EDTGfhold2004_TAG, &id, &holder, &size, kHolderVersion), 0);
    // The clef index set before the load stays as it was, while layer 0 gets a real number instead
    // of the guard.
    EXPECT_EQ(holder.clefIndex, 3);
    EXPECT_NE(numbers[0], 0);
    EXPECT_NE(numbers[0], kGuard);
    EXPECT_EQ(numbers[1], 0);
}

// The holders a new document and its added measures get: saving over one gives it the words saved and
// leaves every other holder, of its staff or another, with the words it had.
TEST_F(FrameHoldersTest, SavingOverANewHolderLeavesEveryOtherHolder) {
    ASSERT_NE(FXSim_AddMeasures(document, 2), 0);
    const auto words = [](twobyte staff, twobyte measure) {
        const Bytes bytes =
            Load(EDTGfhold2004_TAG, DetailId(static_cast<CMPER>(staff), static_cast<CMPER>(measure), 0));
        // Only the first six bytes, the words, are kept, capped by the record's size, so a shorter
        // record fails the size check below instead of being read past.
        return Bytes(bytes.begin(),
                     bytes.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(bytes.size(), 6)));
    };
    using Holder = std::pair<twobyte, twobyte>;  // staff, measure
    std::map<Holder, Bytes> expected;
    for (twobyte staff = 1; staff <= 2; ++staff) {
        for (twobyte measure = 1; measure <= 5; ++measure) {
            // Records the words of all ten holders, staves 1 and 2 across measures 1 to 5, before
            // anything is saved.
            const Bytes& held = expected[Holder{staff, measure}] = words(staff, measure);
            ASSERT_EQ(held.size(), 6u);
        }
    }
    const Bytes mine{3, 0, 0x40, 0, 75, 0};
    for (const Holder& saved : {Holder{1, 2}, Holder{2, 5}}) {
        // The saved words must differ from the holder's own, or the comparison below would prove
        // nothing.
        ASSERT_NE(expected[saved], mine);
        ASSERT_TRUE(Save(EDTGfhold2004_TAG,
                         DetailId(static_cast<CMPER>(saved.first), static_cast<CMPER>(saved.second), 0),
                         mine));
        expected[saved] = mine;
        // After each save every holder is compared, so a save that reached into any other holder
        // would show.
        for (const auto& [at, held] : expected) {
            EXPECT_EQ(words(at.first, at.second), held) << at.first << " " << at.second;
        }
    }
}

TEST_F(FrameHoldersTest, AddedMeasuresGetHolders) {
    ASSERT_NE(FXSim_AddMeasures(document, 2), 0);
    EXPECT_TRUE(Exists(EDTGfhold2004_TAG, DetailId(1, 5, 0)));
    EXPECT_TRUE(Exists(EDTGfhold2004_TAG, DetailId(2, 4, 0)));
    EXPECT_FALSE(Exists(EDTGfhold2004_TAG, DetailId(2, 6, 0)));
    EXPECT_TRUE(Exists(EDTMeasureSpec2005_TAG, OtherId(5, 0)));
    // Added measure 5 lasts 4096, which is 4 × 1024, the two values a new document's measure specs
    // hold at offsets 4 and 6.
    EXPECT_EQ(FX_GetMeasureDuration(0, 5, kVersion), 4096);
}

}  // namespace
