/*
 * Checks how FinPILayer reads a layer's preference record and then answers three things for a
 * given entry: whether one of the layer's flags holds, which stem and tie directions the layer
 * fixes, and what rest offset it applies. Each test seeds the document's preferences and writes
 * the layer record with SetLayer. It then builds a FinPILayer and inspects it, reading load
 * failures from the pending error the fixture exposes. FakeEntry supplies the frame facts and
 * counts calls to AreOtherLayersVisible, so a test can see whether the layer consulted the other
 * layers.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "CaseNames.h"
#include "FXSim.h"
#include "FinPILayer.h"
#include "RecordsTest.h"

namespace {

using case_names::PrintTo;

// An entry whose frame facts are given; it counts how often it was asked about the other layers.
struct FakeEntry {
    bool multiLayer;
    bool otherLayersVisible;
    // Mutable so the const AreOtherLayersVisible can count its calls;
    // OtherLayersAreAskedAboutOnlyWhenTheyDecide expects the count to stay 0.
    mutable int asked = 0;

    tbool IsMultiLayer() const { return multiLayer; }
    tbool AreOtherLayersVisible() const {
        ++asked;
        return otherLayersVisible;
    }
};

class LayerTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        NewDocument();
        SeedPreferences();
    }

    // Stores the layer's EDTLayerPrefs record under that layer's preference id, so the next
    // FinPILayer built for the same number reads these two values.
    static void SetLayer(CMPER layer, twobyte restOffset, utwobyte flags) {
        Put(EDTLayerPrefs_TAG, PrefsId(layer), EDTLayerPrefs{restOffset, flags}, EDTLayerPrefs_VERSION);
    }
};

TEST_F(LayerTest, LoadsThePreferencesOfItsLayer) {
    SetLayer(2, -4, 0x0A00);
    const FinPILayer layer(2);
    EXPECT_TRUE(layer.IsLoaded());
    EXPECT_EQ(layer.restOffset, -4);
    EXPECT_EQ(layer.flags, 0x0A00);
    EXPECT_EQ(Pending(), nullptr);
}

class InvalidLayerTest : public LayerTest, public ::testing::WithParamInterface<short> {};

TEST_P(InvalidLayerTest, IsRefusedOutsideTheHostsLayers) {
    const FinPILayer layer(GetParam());
    EXPECT_FALSE(layer.IsLoaded());
    EXPECT_EQ(PendingFunction(), "FinPILayer::FinPILayer");
    EXPECT_EQ(PendingText(), "Invalid layer.");
}

// With the host's default layer count, 4 is refused while 3 still reaches the record load
// (AMissingRecordParksALoadError), so valid layers run from 0 to 3; -1 checks the lower end.
INSTANTIATE_TEST_SUITE_P(Layers, InvalidLayerTest, ::testing::Values(-1, 4), CaseLabel);

// Once the host reports 6 layers, layer 5 loads without a pending error, so the upper bound
// follows the host's count rather than a fixed number.
TEST_F(LayerTest, TheLayerCountIsTheHosts) {
    FXSim_SetMaxLayers(6);
    SetLayer(5, 0, 0);
    const FinPILayer layer(5);
    EXPECT_TRUE(layer.IsLoaded());
    EXPECT_EQ(Pending(), nullptr);
}

TEST_F(LayerTest, AMissingRecordParksALoadError) {
    EDataID id = PrefsId(3);
    ASSERT_TRUE(FX_DeleteEData(EDTLayerPrefs_TAG, &id, EDTLayerPrefs_VERSION));
    const FinPILayer layer(3);
    EXPECT_FALSE(layer.IsLoaded());
    // A valid layer whose record is gone parks load error 29998 with the layer tag, which differs
    // from the "Invalid layer." refusal.
    EXPECT_EQ(PendingCode(), 29998);
    EXPECT_EQ(PendingFunction(), "FinPILayer::FinPILayer");
    EXPECT_EQ(PendingTag(), EXTAG{EDTLayerPrefs_TAG});
}

// Whether one of the layer's flags holds for an entry.
struct FlagCase {
    const char* name;
    ufourbyte hostVersion;
    utwobyte flags;
    short flag;
    FakeEntry entry;
    bool inEffect;
};

class LayerFlagTest : public LayerTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(LayerFlagTest, HoldsByTheLayersSettingsAndTheOtherLayers) {
    const auto& c = GetParam();
    // The host version is global state, so each case sets it before building the layer.
    FinPI::FinaleVersion = c.hostVersion;
    SetLayer(0, 0, c.flags);
    const FinPILayer layer(0);
    EXPECT_EQ(layer.IsFlagInEffect(c.flag, c.entry) != 0, c.inEffect);
}

const FakeEntry kAlone{false, false};
const FakeEntry kBesideHidden{true, false};
const FakeEntry kBesideShown{true, true};

// Traced cases: 0x0900 is 0x0800 plus 0x0100, and the flag then holds only when the entry's frame
// has several layers. Adding 0x4000 (0x4900) also requires the other layers to be visible, a rule
// that is skipped for hosts below 0x07000000. With 0x1100, flag 0x1000 holds even for a lone
// entry.
INSTANTIATE_TEST_SUITE_P(
    Flags, LayerFlagTest,
    ::testing::Values(FlagCase{"FlagNotSet", 0x11000000, 0x0000, 0x0800, kBesideShown, false},
                      FlagCase{"AlwaysWithoutTheMultiLayerFlag", 0x11000000, 0x0800, 0x0800, kAlone, true},
                      FlagCase{"NotInASingleLayerFrame", 0x11000000, 0x0900, 0x0800, kAlone, false},
                      FlagCase{"InAMultiLayerFrame", 0x11000000, 0x0900, 0x0800, kBesideHidden, true},
                      FlagCase{"OnlyBesideShownLayers", 0x11000000, 0x4900, 0x0800, kBesideHidden, false},
                      FlagCase{"BesideShownLayers", 0x11000000, 0x4900, 0x0800, kBesideShown, true},
                      FlagCase{"ShownLayersIgnoredBefore0x0700", 0x06FFFFFF, 0x4900, 0x0800, kBesideHidden,
                               true},
                      FlagCase{"TheMultiLayerFlagItself", 0x11000000, 0x0100, 0x0100, kAlone, true},
                      FlagCase{"FlagsThatAlwaysHold", 0x11000000, 0x1100, 0x1000, kAlone, true}),
    CaseLabel);

// Without the 0x4000 bit, visibility of the other layers cannot change the answer, so the layer is
// expected never to call AreOtherLayersVisible.
TEST_F(LayerTest, OtherLayersAreAskedAboutOnlyWhenTheyDecide) {
    SetLayer(0, 0, 0x0900);
    const FinPILayer layer(0);
    const FakeEntry entry{true, true};
    layer.IsFlagInEffect(0x0800, entry);
    EXPECT_EQ(entry.asked, 0);
}

// Stem and tie directions and the rest offset a layer fixes for an entry that stands alone in its frame.
struct DirectionCase {
    const char* label;
    utwobyte flags;
    twobyte restOffset;
    twobyte stem;
    twobyte tie;
};

// Prints only the flags in hex, so 0x0C80 shows as "flags c80".
void PrintTo(const DirectionCase& c, std::ostream* os) {
    *os << "flags " << std::hex << c.flags;
}

class LayerDirectionTest : public LayerTest, public ::testing::WithParamInterface<DirectionCase> {};

// Every case uses layer 1 with rest offset 5 and a single-layer entry; RestOffset returns 5 only
// when 0x0200 is set, otherwise 0.
TEST_P(LayerDirectionTest, FollowTheFixedDirectionFlags) {
    const auto& c = GetParam();
    SetLayer(1, 5, c.flags);
    const FinPILayer layer(1);
    EXPECT_EQ(layer.LayerStemDirection(kAlone), c.stem);
    EXPECT_EQ(layer.LayerTieDirection(kAlone), c.tie);
    EXPECT_EQ(layer.RestOffset(kAlone), c.restOffset);
}

// 0x0800 fixes the stem direction, up (1) when 0x0400 is added and down (2) otherwise. 0x0080
// gives the ties the same direction, but only alongside 0x0800, so 0x0080 alone yields 0. 0x0A00
// combines a fixed downward stem with the rest offset.
INSTANTIATE_TEST_SUITE_P(Directions, LayerDirectionTest,
                         ::testing::Values(DirectionCase{"NoFlags", 0x0000, 0, 0, 0},
                                           DirectionCase{"FixedUp", 0x0C00, 0, 1, 0},
                                           DirectionCase{"FixedUpWithTies", 0x0C80, 0, 1, 1},
                                           DirectionCase{"FixedDownWithTies", 0x0880, 0, 2, 2},
                                           DirectionCase{"TiesWithoutFixedStems", 0x0080, 0, 0, 0},
                                           DirectionCase{"RestOffset", 0x0200, 5, 0, 0},
                                           DirectionCase{"FixedDownAndRestOffset", 0x0A00, 5, 2, 0}),
                         CaseLabel);

}  // namespace
