/*
 * Checks how a FinPIRegion reaches the frames of its staves and measures. The tests cover the
 * frame cache and its index order, and whether a frame is lent by the cache or owned by the
 * caller. They also cover the per-frame flag words, EntryAt at positions counted from the region
 * start, ContainsEntry, ShiftRegionToStartAt and SlotHasEntries. FXSim_LoadedFrameCount shows how
 * many frames the host has loaded, so each test can see that a path gives back what it loads. Most
 * regions here span slots 1 to 3 and measures 1 to 2, which hold four of the frames SetUp makes.
 */
#include <ostream>
#include <tuple>
#include <vector>

#include "CaseNames.h"
#include "FXSim.h"
#include "FinPIEntryPtr.h"
#include "FinPIException.h"
#include "FinPIGfhold.h"
#include "FinPIRegion.h"
#include "FinPITGFPtr.h"
#include "PlainEntry.h"
#include "ScoreTest.h"

namespace {

using case_names::PrintTo;

using region_test::Entry;

// Three staves, four measures. Staff 1 has frames in layer 0 of measures 1 to 3: measure 1 four quarters
// and a sixteenth grace note after them (it belongs to the next downbeat); measure 2 four quarters;
// measure 3 a quarter that launches a voice-2 quarter at the same place, then three quarters. Staff 2 has
// frames in layers 0 and 2 of measure 2. Staff 3 has none.
class FinPIRegionFramesTest : public ScoreTest {
protected:
    void SetUp() override {
        ScoreTest::SetUp();
        m_document = NewDocument(3, 4);
        SetFrame(
            1, 1, 0,
            {Entry(1024), Entry(1024), Entry(1024), Entry(1024), Entry(256, FX_ENTRY_NOTE | FX_ENTRY_GRACE)});
        SetFrame(1, 2, 0, {Entry(1024), Entry(1024), Entry(1024), Entry(1024)});
        SetFrame(1, 3, 0,
                 {Entry(1024, FX_ENTRY_NOTE | FX_ENTRY_LAUNCHES_VOICE2),
                  Entry(1024, FX_ENTRY_NOTE | FX_ENTRY_VOICE2), Entry(1024), Entry(1024), Entry(1024)});
        SetFrame(2, 2, 0, {Entry(4096)});
        SetFrame(2, 2, 2, {Entry(2048), Entry(2048)});
    }

    // Each frame must be stored, or the test stops, because later counts of loaded frames depend
    // on it.
    void SetFrame(twobyte staff, twobyte meas, twobyte layer, const std::vector<EXENTRY>& entries) {
        ASSERT_TRUE(FXSim_SetFrame(m_document, staff, meas, layer, entries.data(),
                                   static_cast<twobyte>(entries.size())));
    }

    utwobyte m_document = 0;
};

// The arguments are measure, slot and layer, and the index is (meas − 1)·12 + (slot − 1)·4 +
// layer, where 12 is 3 slots × 4 layers. For example, (2, 3, 3) gives 12 + 8 + 3 = 23.
TEST_F(FinPIRegionFramesTest, CacheIndexRunsMeasureSlotLayer) {
    FinPIRegion region(EREGION{{0, 1, 1, 0}, {0, 3, 2, kEnd}});
    EXPECT_EQ(region.TGFCacheIndex(1, 1, 0), 0);
    EXPECT_EQ(region.TGFCacheIndex(1, 1, 3), 3);
    EXPECT_EQ(region.TGFCacheIndex(1, 2, 0), 4);
    EXPECT_EQ(region.TGFCacheIndex(2, 3, 3), 23);
    // In single-layer mode the layer drops out and each cell is one frame, so the index is (meas −
    // 1)·3 + (slot − 1). For (2, 3, ·) that gives 3 + 2 = 5.
    region.SetSingleLayer(2);
    EXPECT_EQ(region.TGFCacheIndex(2, 3, 0), 5);
    EXPECT_EQ(region.TGFCacheIndex(2, 3, 3), 5);
}

TEST_F(FinPIRegionFramesTest, ReversedSlotsCountFromTheLowerOne) {
    // Start slot 3 and end slot 1 cover the same slots 1 to 3, so the indexes match those of the
    // forward region.
    const FinPIRegion region(EREGION{{0, 3, 1, 0}, {0, 1, 2, kEnd}});
    EXPECT_EQ(region.TGFCacheIndex(1, 1, 0), 0);
    EXPECT_EQ(region.TGFCacheIndex(2, 3, 3), 23);
}

TEST_F(FinPIRegionFramesTest, CacheLoadsEveryFrameOfTheRegionAndGivesThemBack) {
    {
        FinPIRegion region(EREGION{{0, 1, 1, 0}, {0, 3, 2, kEnd}});
        ASSERT_TRUE(region.TGFCacheCreate());
        // Four frames fall inside: staff 1 in measures 1 and 2, and staff 2 in measure 2 in layers
        // 0 and 2.
        EXPECT_EQ(FXSim_LoadedFrameCount(), 4u);
        region.TGFCacheDispose();
        EXPECT_EQ(FXSim_LoadedFrameCount(), 0u);
        // CacheCreate loads the frames again after a dispose, and destroying the region gives them
        // back.
        ASSERT_TRUE(region.CacheCreate());
        EXPECT_EQ(FXSim_LoadedFrameCount(), 4u);
    }
    EXPECT_EQ(FXSim_LoadedFrameCount(), 0u);
}

TEST_F(FinPIRegionFramesTest, SingleLayerCacheHoldsOnlyThatLayer) {
    FinPIRegion region(EREGION{{0, 1, 1, 0}, {0, 3, 2, kEnd}});
    // Only staff 2's layer-2 frame in measure 2 matches.
    region.SetSingleLayer(2);
    ASSERT_TRUE(region.TGFCacheCreate());
    EXPECT_EQ(FXSim_LoadedFrameCount(), 1u);
    // MoveFirstMeas takes a slot and starts at the region's first measure, then MoveNextMeas steps
    // to measure 2. In single-layer mode, layer argument 0 still yields the layer-2 frame.
    ASSERT_TRUE(region.MoveFirstMeas(2));
    ASSERT_TRUE(region.MoveNextMeas());
    const FinPITGFPtr frame = region.CurrTGF(0, 0);
    ASSERT_FALSE(frame.IsNull());
    EXPECT_EQ(frame.Layer(), 2);
    EXPECT_EQ(frame.EntryCount(), 2);
}

TEST_F(FinPIRegionFramesTest, ReversedSlotsCacheTheSameFrames) {
    FinPIRegion region(EREGION{{0, 3, 1, 0}, {0, 1, 2, kEnd}});
    ASSERT_TRUE(region.TGFCacheCreate());
    EXPECT_EQ(FXSim_LoadedFrameCount(), 4u);
    // Slot 1 is the region's lowest, so the cursor lands on staff 1 in measure 1 even though the
    // start slot is 3.
    ASSERT_TRUE(region.MoveFirstMeas(1));
    const FinPITGFPtr frame = region.CurrTGF(0, 0);
    ASSERT_FALSE(frame.IsNull());
    EXPECT_EQ(frame.Inst(), 1);
    EXPECT_EQ(frame.Meas(), 1);
}

TEST_F(FinPIRegionFramesTest, CachedFramesAreLentNotOwned) {
    FinPIRegion region(EREGION{{0, 1, 1, 0}, {0, 3, 2, kEnd}});
    ASSERT_TRUE(region.TGFCacheCreate());
    ASSERT_TRUE(region.MoveFirstMeas(2));
    ASSERT_TRUE(region.MoveNextMeas());
    {
        const FinPITGFPtr frame = region.CurrTGF(2, 0);
        ASSERT_FALSE(frame.IsNull());
        // A lent frame stays loaded after its pointer goes, because the cache still holds it.
        EXPECT_FALSE(frame.OwnsTGF());
        EXPECT_EQ(frame.Inst(), 2);
        EXPECT_EQ(frame.Layer(), 2);
        // Staff 2 has no layer-1 frame in measure 2.
        EXPECT_TRUE(region.CurrTGF(1, 0).IsNull());
        EXPECT_EQ(FXSim_LoadedFrameCount(), 4u);
    }
    EXPECT_EQ(FXSim_LoadedFrameCount(), 4u);
}

struct LayerCase {
    const char* label;
    twobyte layer;
    bool cached;
};

class CurrTGFLayerTest : public FinPIRegionFramesTest, public ::testing::WithParamInterface<LayerCase> {};

// A layer the host does not have gives no frame, with or without the cache.
TEST_P(CurrTGFLayerTest, RejectsALayerOutOfRange) {
    // This region covers only measure 2 in slots 1 and 2. The frame lookup and TGFCacheOneTGF must
    // both refuse the layer.
    FinPIRegion region(EREGION{{0, 1, 2, 0}, {0, 2, 2, kEnd}});
    if (GetParam().cached) {
        ASSERT_TRUE(region.TGFCacheCreate());
    }
    ASSERT_TRUE(region.MoveFirstMeas(1));
    EXPECT_TRUE(region.CurrTGF(GetParam().layer, 0).IsNull());
    EXPECT_TRUE(region.CurrTGF(GetParam().layer, 1).IsNull());
    FinPIGfhold holder(2, 2, 1);
    EXPECT_FALSE(region.TGFCacheOneTGF(2, 2, GetParam().layer, holder));
}

INSTANTIATE_TEST_SUITE_P(Layers, CurrTGFLayerTest,
                         ::testing::Values(LayerCase{"PastTheLastLayerLoaded", 4, false},
                                           LayerCase{"PastTheLastLayerCached", 4, true},
                                           LayerCase{"NegativeLayerLoaded", -1, false},
                                           LayerCase{"NegativeLayerCached", -1, true}),
                         CaseLabel);

TEST_F(FinPIRegionFramesTest, WithoutTheCacheTheCallerOwnsTheFrame) {
    FinPIRegion region(EREGION{{0, 1, 1, 0}, {0, 2, 2, kEnd}});
    ASSERT_TRUE(region.MoveFirstMeas(2));
    ASSERT_TRUE(region.MoveNextMeas());
    {
        const FinPITGFPtr frame = region.CurrTGF(2, 0);
        ASSERT_FALSE(frame.IsNull());
        EXPECT_TRUE(frame.OwnsTGF());
        // Only the frame this pointer owns is loaded, and it goes back when the pointer leaves the
        // scope.
        EXPECT_EQ(FXSim_LoadedFrameCount(), 1u);
        EXPECT_TRUE(region.CurrTGF(1, 0).IsNull());
        EXPECT_TRUE(region.CurrTGF(1, 1).IsNull());
    }
    EXPECT_EQ(FXSim_LoadedFrameCount(), 0u);
}

TEST_F(FinPIRegionFramesTest, NoFrameWithoutAValidCursor) {
    FinPIRegion region(EREGION{{0, 1, 1, 0}, {0, 2, 2, kEnd}});
    // No MoveFirstMeas has run, so the cursor is invalid. The null pointer still carries the
    // region's document.
    EXPECT_TRUE(region.CurrTGF(0, 1).IsNull());
    EXPECT_EQ(region.CurrTGF(0, 1).ID(), m_document);
}

TEST_F(FinPIRegionFramesTest, ChangingTheLayerModeDropsTheCache) {
    FinPIRegion region(EREGION{{0, 1, 1, 0}, {0, 3, 2, kEnd}});
    // Layer 0 alone holds three frames in the region. Setting the same mode again keeps the cache,
    // while another layer or a switch to multi-layer drops it. Init with unchanged bounds keeps a
    // multi-layer cache but drops one made in single-layer mode.
    region.SetSingleLayer(0);
    ASSERT_TRUE(region.TGFCacheCreate());
    EXPECT_EQ(FXSim_LoadedFrameCount(), 3u);
    region.SetSingleLayer(0);
    EXPECT_EQ(FXSim_LoadedFrameCount(), 3u);
    region.SetSingleLayer(2);
    EXPECT_EQ(FXSim_LoadedFrameCount(), 0u);
    ASSERT_TRUE(region.TGFCacheCreate());
    region.SetMultiLayer();
    EXPECT_EQ(FXSim_LoadedFrameCount(), 0u);
    ASSERT_TRUE(region.TGFCacheCreate());
    region.SetMultiLayer();
    EXPECT_EQ(FXSim_LoadedFrameCount(), 4u);
    const EREGION same = region.Region();
    region.Init(&same);
    EXPECT_EQ(FXSim_LoadedFrameCount(), 4u);
    region.SetSingleLayer(0);
    ASSERT_TRUE(region.TGFCacheCreate());
    region.Init(&same);
    EXPECT_EQ(FXSim_LoadedFrameCount(), 0u);
}

TEST_F(FinPIRegionFramesTest, ACopyLoadsItsOwnFrames) {
    FinPIRegion region(EREGION{{0, 1, 1, 0}, {0, 3, 2, kEnd}});
    ASSERT_TRUE(region.MoveFirstMeas(1));
    ASSERT_TRUE(region.TGFCacheCreate());
    // The copy keeps the cursor but not the cache, so its frame is loaded and owned, while the
    // original lends its cached one.
    const FinPIRegion copy(region);
    EXPECT_TRUE(copy.CurrTGF(0, 0).OwnsTGF());
    EXPECT_FALSE(region.CurrTGF(0, 0).OwnsTGF());
}

TEST_F(FinPIRegionFramesTest, AFrameTheHostDoesNotLoadEmptiesTheCache) {
    FinPIRegion region(EREGION{{0, 1, 1, 0}, {0, 3, 2, kEnd}});
    ASSERT_TRUE(region.InstCacheCreate());
    // The cached staves no longer match the host's list: the holders promise frames the host does not load.
    SetList(0, {3, 1, 2});
    // The cache is emptied rather than kept partly full, and no pending error is left.
    EXPECT_FALSE(region.TGFCacheCreate());
    EXPECT_EQ(FXSim_LoadedFrameCount(), 0u);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

TEST_F(FinPIRegionFramesTest, AFrameLoadTheHostRefusesEmptiesTheCache) {
    FinPIRegion region(EREGION{{0, 1, 1, 0}, {0, 3, 2, kEnd}});
    // The host refuses a frame load, so CacheCreate fails and gives back what it had loaded.
    // CurrTGF then falls back to loading a frame the caller owns.
    FXSim_FailCall("FX_LoadTGF", 0, 0, 3);
    EXPECT_FALSE(region.CacheCreate());
    EXPECT_EQ(FXSim_LoadedFrameCount(), 0u);
    ASSERT_TRUE(region.MoveFirstMeas(1));
    EXPECT_TRUE(region.CurrTGF(0, 0).OwnsTGF());
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

TEST_F(FinPIRegionFramesTest, DisposingGivesTheFramesBackInTheRegionsDocument) {
    {
        FinPIRegion region(EREGION{{0, 1, 1, 0}, {0, 3, 2, kEnd}});
        ASSERT_TRUE(region.TGFCacheCreate());
        // The new document is current here. The dispose must return the frames in the region's
        // document yet leave this one current.
        const utwobyte other = NewDocument(1, 1);
        region.TGFCacheDispose();
        EXPECT_EQ(FX_GetCurrentViriziDocument(0x11000000), other);
    }
    EXPECT_EQ(FXSim_LoadedFrameCount(), 0u);
}

TEST_F(FinPIRegionFramesTest, TGFIndexOfFramesInsideAndOutsideTheRegion) {
    FinPIRegion region(EREGION{{0, 1, 1, 0}, {0, 3, 2, kEnd}});
    const FinPITGFPtr inside(2, 2, 2, 0);
    ASSERT_FALSE(inside.IsNull());
    // For staff 2, measure 2, layer 2 the index is (2 − 1)·12 + (2 − 1)·4 + 2 = 18 in multi-layer
    // mode. In layer-2 mode it is (2 − 1)·3 + (2 − 1) = 4.
    EXPECT_EQ(region.TGFIndex(inside), 18);
    // Measure 3 is past the region, and a null pointer has no index.
    EXPECT_EQ(region.TGFIndex(FinPITGFPtr(1, 3, 0, 0)), -1);
    EXPECT_EQ(region.TGFIndex(FinPITGFPtr()), -1);
    region.SetSingleLayer(2);
    EXPECT_EQ(region.TGFIndex(inside), 4);
    // Layer 0 is not the region's one layer, so it has no index.
    EXPECT_EQ(region.TGFIndex(FinPITGFPtr(2, 2, 0, 0)), -1);
}

TEST_F(FinPIRegionFramesTest, TGFIndexOfAnotherListOrDocument) {
    SetList(5, {2, 1});
    const FinPIRegion region(EREGION{{0, 1, 1, 0}, {0, 3, 2, kEnd}});
    // A frame read through list 5 has no index, even though it comes from this document.
    const FinPITGFPtr otherList(FX_LoadTGF(5, 1, 2, 0, 1, 0x0A010000), 1);
    ASSERT_FALSE(otherList.IsNull());
    EXPECT_EQ(region.TGFIndex(otherList), -1);
    const utwobyte second = NewDocument(3, 4);
    ASSERT_TRUE(FXSim_SetFrame(second, 1, 1, 0, nullptr, 0));
    // The second document is current, so this frame comes from it. The same staff, measure and
    // layer are in range but still give -1.
    const FinPITGFPtr otherDocument(1, 1, 0, 0);
    ASSERT_FALSE(otherDocument.IsNull());
    EXPECT_EQ(region.TGFIndex(otherDocument), -1);
}

TEST_F(FinPIRegionFramesTest, FrameFlagsAreMadeOnFirstUseAndCollectBitsPerFrame) {
    FinPIRegion region(EREGION{{0, 1, 1, 0}, {0, 3, 2, kEnd}});
    const FinPITGFPtr flagged(2, 2, 2, 0);
    const FinPITGFPtr other(1, 2, 0, 0);
    ASSERT_FALSE(flagged.IsNull());
    ASSERT_FALSE(other.IsNull());
    // No flags exist before the first set. TGFFlagSet makes them and ORs bits into one frame's
    // word, so 1 | 4 gives 5 while other frames stay 0.
    EXPECT_EQ(region.TGFFlags(flagged), 0u);
    region.TGFFlagSet(flagged, 1);
    region.TGFFlagSet(flagged, 4);
    EXPECT_EQ(region.TGFFlags(flagged), 5u);
    EXPECT_EQ(region.TGFFlags(other), 0u);
    // The copy gets flag words of its own, so recreating the original's flags clears only the
    // original's.
    const FinPIRegion copy(region);
    EXPECT_EQ(copy.TGFFlags(flagged), 5u);
    region.TGFFlagsCreate();
    EXPECT_EQ(region.TGFFlags(flagged), 0u);
    EXPECT_EQ(copy.TGFFlags(flagged), 5u);
}

TEST_F(FinPIRegionFramesTest, AFrameOutsideTheRegionIsNeverFlagged) {
    FinPIRegion region(EREGION{{0, 1, 1, 0}, {0, 3, 2, kEnd}});
    const FinPITGFPtr outside(1, 3, 0, 0);
    ASSERT_FALSE(outside.IsNull());
    // Sets on frames outside the region or on null pointers are dropped, and both read 0.
    region.TGFFlagSet(outside, 1);
    region.TGFFlagSet(FinPITGFPtr(), 1);
    EXPECT_EQ(region.TGFFlags(outside), 0u);
    EXPECT_EQ(region.TGFFlags(FinPITGFPtr()), 0u);
    // Widened after the flags were made: the new measure has no word of its own yet.
    region.End().measure = 3;
    region.TGFFlagSet(outside, 1);
    EXPECT_EQ(region.TGFFlags(outside), 0u);
    region.TGFFlagsCreate();
    region.TGFFlagSet(outside, 1);
    EXPECT_EQ(region.TGFFlags(outside), 1u);
}

TEST_F(FinPIRegionFramesTest, InSingleLayerModeOnlyTheRegionsLayerIsFlagged) {
    FinPIRegion region(EREGION{{0, 1, 1, 0}, {0, 3, 2, kEnd}});
    region.SetSingleLayer(2);
    const FinPITGFPtr layer2(2, 2, 2, 0);
    const FinPITGFPtr layer0(2, 2, 0, 0);
    region.TGFFlagSet(layer2, 2);
    // Layer 0 lies outside the single-layer region, so this set is dropped.
    region.TGFFlagSet(layer0, 1);
    EXPECT_EQ(region.TGFFlags(layer2), 2u);
    EXPECT_EQ(region.TGFFlags(layer0), 0u);
    // Every other frame of the region keeps its own word.
    const FinPITGFPtr first(1, 1, 0, 0);
    region.SetSingleLayer(0);
    EXPECT_EQ(region.TGFFlags(first), 0u);
}

struct EntryCase {
    const char* name;
    EREGION region;
    // pos counts EDUs from the region's start position. grace of -256 picks the sixteenth grace
    // note placed at its measure's end.
    TimeEdu32 pos, grace;
    // checkInRegion set to 1 refuses an entry outside the region. meas and entryPos give the found
    // entry's measure and its position within that measure.
    tbool voice2, checkInRegion;
    bool found;
    twobyte meas;
    TimeEdu32 entryPos;
    bool grace2;  // the entry found is a grace note
    bool voice2Found;
};

// Whether the region reads its frames through its cache or loads each one itself.
enum class FrameSource { Loaded, Cached };

void PrintTo(FrameSource source, std::ostream* os) {
    *os << (source == FrameSource::Cached ? "Cached" : "Loaded");
}

class EntryAtTest : public FinPIRegionFramesTest,
                    public ::testing::WithParamInterface<std::tuple<EntryCase, FrameSource>> {};

TEST_P(EntryAtTest, FindsTheEntryAtARegionPosition) {
    const auto& [c, source] = GetParam();
    FinPIRegion region(c.region);
    if (source == FrameSource::Cached) {
        ASSERT_TRUE(region.TGFCacheCreate());
    }
    // The count is taken before the lookup and must match after the entry leaves scope, so EntryAt
    // keeps nothing loaded beyond the entry's life.
    const auto frames = FXSim_LoadedFrameCount();
    ASSERT_TRUE(region.MoveFirstMeas(1));
    {
        const FinPIEntryPtr entry = region.EntryAt(c.pos, c.grace, 0, c.voice2, c.checkInRegion);
        ASSERT_EQ(!entry.IsNull(), c.found);
        if (c.found) {
            EXPECT_EQ(entry.Meas(), c.meas);
            EXPECT_EQ(entry.GlobalPos(), c.entryPos);
            EXPECT_EQ(entry.IsGrace() != 0, c.grace2);
            EXPECT_EQ(entry.IsVoice2() != 0, c.voice2Found);
        }
    }
    EXPECT_EQ(FXSim_LoadedFrameCount(), frames);
}

// As these cases show, a measure spans 4096 EDUs, so 5120 is measure 2 at 1024 and 8192 is measure
// 3 at 0. Measure 1's grace sits at 4096, so grace -256 at 4096 finds it in measure 1 rather than
// on measure 2's downbeat. From a start of 1024, pos 1024 finds the entry at 2048. Asking for
// voice 2 at 9216, where there is none, returns the voice-1 entry at 1024.
const EntryCase kEntryCases[] = {
    {"InTheFirstMeasure", ScoreTest::Span(1, 0, 3, ScoreTest::kEnd), 1024, 0, 0, 1, true, 1, 1024, false,
     false},
    {"AtTheNextDownbeat", ScoreTest::Span(1, 0, 3, ScoreTest::kEnd), 4096, 0, 0, 1, true, 2, 0, false, false},
    {"GraceAtTheMeasureEnd", ScoreTest::Span(1, 0, 3, ScoreTest::kEnd), 4096, -256, 0, 1, true, 1, 4096, true,
     false},
    {"InALaterMeasure", ScoreTest::Span(1, 0, 3, ScoreTest::kEnd), 5120, 0, 0, 1, true, 2, 1024, false,
     false},
    {"NoEntryThere", ScoreTest::Span(1, 0, 3, ScoreTest::kEnd), 512, 0, 0, 1, false, 0, 0, false, false},
    {"VoiceOne", ScoreTest::Span(1, 0, 3, ScoreTest::kEnd), 8192, 0, 0, 1, true, 3, 0, false, false},
    {"VoiceTwo", ScoreTest::Span(1, 0, 3, ScoreTest::kEnd), 8192, 0, 1, 1, true, 3, 0, false, true},
    {"VoiceTwoWhereThereIsNone", ScoreTest::Span(1, 0, 3, ScoreTest::kEnd), 9216, 0, 1, 1, true, 3, 1024,
     false, false},
    {"GraceOfThePreviousMeasure", ScoreTest::Span(2, 0, 3, ScoreTest::kEnd), 0, -256, 0, 0, true, 1, 4096,
     true, false},
    {"GraceOfThePreviousMeasureIsOutside", ScoreTest::Span(2, 0, 3, ScoreTest::kEnd), 0, -256, 0, 1, false, 0,
     0, false, false},
    {"FromAStartPosition", ScoreTest::Span(1, 1024, 3, ScoreTest::kEnd), 1024, 0, 0, 1, true, 1, 2048, false,
     false},
    {"PastTheRegion", ScoreTest::Span(1, 0, 1, 2047), 2048, 0, 0, 1, false, 0, 0, false, false},
    {"PastTheRegionEnd", ScoreTest::Span(1, 0, 2, 2047), 4096 + 3072, 0, 0, 1, false, 0, 0, false, false},
    {"PastTheRegionEndUnchecked", ScoreTest::Span(1, 0, 2, 2047), 4096 + 3072, 0, 0, 0, true, 2, 3072, false,
     false},
};

// Each case runs with frames loaded per call and again through the cache, and both sources must
// give the same entry.
INSTANTIATE_TEST_SUITE_P(Positions, EntryAtTest,
                         ::testing::Combine(::testing::ValuesIn(kEntryCases),
                                            ::testing::Values(FrameSource::Loaded, FrameSource::Cached)),
                         CaseLabel);

TEST_F(FinPIRegionFramesTest, EntryAtWithoutAFrameClearsTheCursor) {
    FinPIRegion region(EREGION{{0, 2, 1, 0}, {0, 2, 3, kEnd}});
    ASSERT_TRUE(region.MoveFirstMeas(2));
    // Staff 2 has no frame in measure 1, so EntryAt fails and invalidates the cursor. Its whole
    // note at 4096, measure 2's downbeat, is then found and the cursor is valid again.
    EXPECT_TRUE(region.EntryAt(0, 0, 0, 0).IsNull());
    EXPECT_FALSE(region.IsCursorValid());
    ASSERT_TRUE(region.MoveFirstMeas(2));
    const FinPIEntryPtr entry = region.EntryAt(4096, 0, 0, 0);
    ASSERT_FALSE(entry.IsNull());
    EXPECT_EQ(entry.Inst(), 2);
    EXPECT_TRUE(region.IsCursorValid());
}

TEST_F(FinPIRegionFramesTest, EntryAtReadsTheRegionsDocument) {
    FinPIRegion region(ScoreTest::Span(1, 0, 3, kEnd));
    ASSERT_TRUE(region.MoveFirstMeas(1));
    const utwobyte other = NewDocument(3, 4);
    const FinPIEntryPtr entry = region.EntryAt(1024, 0, 0, 0);
    ASSERT_FALSE(entry.IsNull());
    EXPECT_EQ(entry.ID(), m_document);
    // EntryAt reads the region's document even though another is current, and it leaves that other
    // document current.
    EXPECT_EQ(FX_GetCurrentViriziDocument(0x11000000), other);
}

TEST_F(FinPIRegionFramesTest, ContainsEntryComparesSlotsMeasuresAndPositions) {
    const FinPIEntryPtr second(1, FinPITGFPtr(1, 1, 0, 0));
    ASSERT_FALSE(second.IsNull());
    // second is the entry at 1024 of staff 1, measure 1. A region starting and ending at 1024
    // holds it, so both bounds count as inside.
    EXPECT_TRUE(FinPIRegion(ScoreTest::Span(1, 1024, 1, 1024)).ContainsEntry(second, 0));
    EXPECT_FALSE(FinPIRegion(ScoreTest::Span(1, 1025, 2, 0)).ContainsEntry(second, 0));
    EXPECT_FALSE(FinPIRegion(ScoreTest::Span(1, 0, 1, 1023)).ContainsEntry(second, 0));
    EXPECT_TRUE(FinPIRegion(ScoreTest::Span(0, 0, 1, kEnd)).ContainsEntry(second, 0));
    const FinPIRegion lowerSlots(EREGION{{0, 3, 1, 0}, {0, 2, 1, kEnd}});
    // Slots 3 down to 2 leave staff 1 out. With a second argument of 1, the same entry is
    // accepted.
    EXPECT_FALSE(lowerSlots.ContainsEntry(second, 0));
    EXPECT_TRUE(lowerSlots.ContainsEntry(second, 1));
    EXPECT_FALSE(lowerSlots.ContainsEntry(FinPIEntryPtr(), 1));
    NewDocument(3, 4);
    // An entry of the first document is not inside a region made once another document is current.
    EXPECT_FALSE(FinPIRegion(ScoreTest::Span(1, 0, 1, kEnd)).ContainsEntry(second, 1));
}

TEST_F(FinPIRegionFramesTest, ShiftToAnEntryKeepsSlotCountAndDuration) {
    // This is the second half note of staff 2, measure 2, layer 2, at 2048. The region spans two
    // slots and 2048 EDUs (0 to 2047). So the shift gives slots 2 to 3, and the end is 2048 + 2047
    // = 4095.
    const FinPIEntryPtr entry(1, FinPITGFPtr(2, 2, 2, 0));
    ASSERT_FALSE(entry.IsNull());
    FinPIRegion region(ScoreTest::Span(1, 0, 1, 2047));
    ASSERT_TRUE(region.TGFCacheCreate());
    ASSERT_TRUE(region.ShiftRegionToStartAt(entry, 0, 0));
    EXPECT_EQ(region.Start(), Point(0, 2, 2, 2048));
    EXPECT_EQ(region.End(), Point(0, 3, 2, 4095));
    EXPECT_EQ(FXSim_LoadedFrameCount(), 1u);
}

TEST_F(FinPIRegionFramesTest, ShiftToAnEntryOfOneEduSkipsNormalizing) {
    // Index 4 is measure 1's grace note at 4096. The start keeps that position in measure 1, and
    // the end, two slots on, keeps the same position.
    const FinPIEntryPtr last(4, FinPITGFPtr(1, 1, 0, 0));
    ASSERT_FALSE(last.IsNull());
    FinPIRegion region(ScoreTest::Span(1, 0, 1, 0));
    ASSERT_TRUE(region.ShiftRegionToStartAt(last, 0, 0));
    EXPECT_EQ(region.Start(), Point(0, 1, 1, 4096));
    EXPECT_EQ(region.End(), Point(0, 2, 1, 4096));
}

TEST_F(FinPIRegionFramesTest, ShiftToAnEntryFailsWithoutSlotsAndLeavesTheRegion) {
    // List 5 holds staff 2 alone. Staff 1 is not in it, and staff 2 leaves no second slot for a
    // region two slots wide. Both shifts fail and the bounds stay as they were.
    SetList(5, {2});
    const FinPIEntryPtr entry(0, FinPITGFPtr(1, 2, 0, 0));
    FinPIRegion region(ScoreTest::Span(1, 0, 1, 2047));
    EXPECT_FALSE(region.ShiftRegionToStartAt(entry, 5, 0));
    const FinPIEntryPtr other(0, FinPITGFPtr(2, 2, 0, 0));
    EXPECT_FALSE(region.ShiftRegionToStartAt(other, 5, 0));
    EXPECT_EQ(region.Start(), Point(0, 1, 1, 0));
    EXPECT_EQ(region.End(), Point(0, 2, 1, 2047));
}

TEST_F(FinPIRegionFramesTest, SlotHasEntriesLooksAtTheRegionsMeasures) {
    const FinPIRegion first(ScoreTest::Span(1, 0, 1, kEnd));
    // Only measure 1 is covered. Staff 1 has a frame there, staff 2 only in measure 2, and staff 3
    // and slot 4 have none.
    EXPECT_TRUE(first.SlotHasEntries(1));
    EXPECT_FALSE(first.SlotHasEntries(2));
    EXPECT_FALSE(first.SlotHasEntries(3));
    EXPECT_FALSE(first.SlotHasEntries(4));
    const FinPIRegion later(ScoreTest::Span(2, 0, 4, kEnd));
    EXPECT_TRUE(later.SlotHasEntries(2));
    // Staff 1's frames stop at measure 3, so measure 4 has no entries.
    EXPECT_FALSE(FinPIRegion(ScoreTest::Span(4, 0, 4, kEnd)).SlotHasEntries(1));
}

}  // namespace
