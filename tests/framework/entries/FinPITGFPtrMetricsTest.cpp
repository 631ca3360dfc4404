/*
 * Tests how a frame handle gets measure metrics from a simulated host layout, through the metrics
 * cache, other layers, multimeasure rests and a temporary dummy entry for empty frames, and how
 * RebuildMetrics brings a handle and the host's layout back in step. Tests build frames with
 * SetFrame, may overwrite the host's measure metrics or remove a staff from its system, then
 * compare the returned EMeasureMetrics, the parked error and the number of frames still loaded.
 * Answers are cached, so a metrics override shows only after InitCache or RebuildMetrics empties
 * the cache, which the fixture also does around every test. Measuring an empty frame inserts and
 * deletes a dummy entry, and the tests check that the document is left as it was even when a host
 * save or load fails.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "EntriesTest.h"
#include "FinPIEntryPtr.h"
#include "FinPIHostAnswers.h"
#include "FinPIMetricsCache.h"
#include "FinPIStaffSystem.h"
#include "FinPITGFPtr.h"
#include "RecordIds.h"

namespace {

using case_names::PrintTo;

// Empties the metrics cache around every test so cached answers never carry across tests.
class FinPITGFPtrMetricsTest : public EntriesTest {
protected:
    void SetUp() override {
        EntriesTest::SetUp();
        FinPIMetricsCache::InitCache();
    }
    void TearDown() override {
        FinPIMetricsCache::InitCache();
        EntriesTest::TearDown();
    }
    // Where measure 1 of staff 1 begins on its page; later measures of system 1 follow it.
    Evpu32 FirstMeasureLeft() const {
        // A whole note fills measure 1 so that the layout gives it metrics.
        SetFrame(1, 1, 0, {Note(4096)});
        EMeasureMetrics mm{};
        EXPECT_TRUE(FinPITGFPtr(1, 1, 0, 0).GetMeasureMetrics(&mm, 0));
        return mm.left;
    }
    // Unit scales and a stretch of 10000 with the given width; metrics without a stretch count as
    // none, and a width of 0 counts as no metrics.
    static EMeasureMetrics Override(twobyte width) {
        EMeasureMetrics mm{};
        mm.width = width;
        mm.unscaledScale = 10000;
        mm.edgeScale = 10000;
        mm.stretch = 10000;
        return mm;
    }
};

TEST_F(FinPITGFPtrMetricsTest, MeasureMetricsComeFromTheLayout) {
    const Evpu32 first = FirstMeasureLeft();
    SetFrame(1, 2, 0, {Note(1024)});
    const FinPITGFPtr frame(1, 2, 0, 0);
    EMeasureMetrics mm{};
    ASSERT_TRUE(frame.GetMeasureMetrics(&mm, 0));
    EXPECT_EQ(mm.system, 1);
    EXPECT_EQ(mm.width, 480);
    // Each measure of system 1 is 480 wide, so measure 2 starts at first + 480; only the handle's
    // own frame remains loaded.
    EXPECT_EQ(+mm.left, first + 480);
    EXPECT_EQ(+mm.stretch, 10000);
    EXPECT_EQ(FXSim_LoadedFrameCount(), 1u);
}

TEST_F(FinPITGFPtrMetricsTest, TheCacheAnswersUntilItIsEmptied) {
    SetFrame(1, 2, 0, {Note(1024)});
    const FinPITGFPtr frame(1, 2, 0, 0);
    EMeasureMetrics mm{};
    ASSERT_TRUE(frame.GetMeasureMetrics(&mm, 0));
    const EMeasureMetrics changed = Override(300);
    ASSERT_TRUE(FXSim_SetMeasureMetrics(m_doc, 1, 2, &changed));
    ASSERT_TRUE(frame.GetMeasureMetrics(&mm, 0));
    // The host now says 300, but the cached 480 is returned until InitCache empties the cache.
    EXPECT_EQ(mm.width, 480);
    FinPIMetricsCache::InitCache();
    ASSERT_TRUE(frame.GetMeasureMetrics(&mm, 0));
    EXPECT_EQ(mm.width, 300);
    // A null output pointer still reports that metrics exist.
    EXPECT_TRUE(frame.GetMeasureMetrics(nullptr, 0));
}

TEST_F(FinPITGFPtrMetricsTest, AMeasureWithoutWidthHasNoMetrics) {
    SetFrame(1, 2, 0, {Note(1024)});
    const EMeasureMetrics empty = Override(0);
    ASSERT_TRUE(FXSim_SetMeasureMetrics(m_doc, 1, 2, &empty));
    EMeasureMetrics mm{};
    // Zero width means no metrics, and it is not treated as an error.
    EXPECT_FALSE(FinPITGFPtr(1, 2, 0, 0).GetMeasureMetrics(&mm, 0));
    EXPECT_EQ(Pending(), nullptr);
}

TEST_F(FinPITGFPtrMetricsTest, AStaffOptimizedOutOfItsSystemIsNotShownInPageView) {
    SetFrame(2, 2, 0, {Note(1024)});
    RemoveFromSystem(1, 2);
    const FinPITGFPtr frame(2, 2, 0, 0);
    // With the staff removed from its system the frame is hidden in page view, and metrics fail
    // with an error parked under no function name.
    EXPECT_FALSE(frame.IsPageViewVisible());
    EMeasureMetrics mm{};
    EXPECT_FALSE(frame.GetMeasureMetrics(&mm, 0));
    ASSERT_NE(Pending(), nullptr);
    EXPECT_EQ(Pending()->Code(), 29986);
    EXPECT_EQ(PendingFunction(), "");
}

TEST_F(FinPITGFPtrMetricsTest, AnEmptyFrameTakesTheMetricsOfAnotherLayer) {
    SetFrame(1, 2, 0, {});
    SetFrame(1, 2, 2, {Note(1024)});
    const EMeasureMetrics other = Override(360);
    ASSERT_TRUE(FXSim_SetMeasureMetrics(m_doc, 1, 2, &other));
    const FinPITGFPtr frame(1, 2, 0, 0);
    EMeasureMetrics mm{};
    ASSERT_TRUE(frame.GetMeasureMetrics(&mm, 0));
    // Layer 0 is empty, so the metrics come from the measure's layer with entries; the 360
    // override shows they were read from the host, and no extra frame stays loaded.
    EXPECT_EQ(mm.width, 360);
    EXPECT_EQ(FXSim_LoadedFrameCount(), 1u);
}

TEST_F(FinPITGFPtrMetricsTest, NoLayerWithEntriesGivesNoMetricsAndNoError) {
    SetFrame(1, 2, 0, {});
    SetFrame(1, 2, 1, {});
    const FinPITGFPtr frame(1, 2, 0, 0);
    EMeasureMetrics mm{};
    // With no layer holding entries there are no metrics, and no error is parked.
    EXPECT_FALSE(frame.GetMeasureMetrics(&mm, 0));
    EXPECT_EQ(Pending(), nullptr);
    EXPECT_EQ(FXSim_LoadedFrameCount(), 1u);
}

TEST_F(FinPITGFPtrMetricsTest, AnEmptyFrameIsMeasuredWithADummyEntryThatLeavesNoTrace) {
    const Evpu32 first = FirstMeasureLeft();
    SetFrame(1, 3, 0, {});
    FinPITGFPtr frame(1, 3, 0, 0);
    EMeasureMetrics mm{};
    // A dummy entry gives empty measure 3 metrics 480 wide at first + 2 * 480; afterwards neither
    // the document's frame nor the handle holds any entry.
    ASSERT_TRUE(frame.ForceGetMetricsWithInsertDelete(&mm));
    EXPECT_EQ(mm.width, 480);
    EXPECT_EQ(+mm.left, first + 2 * 480);
    EXPECT_EQ(FXSim_GetFrame(m_doc, 1, 3, 0, nullptr, 0), 0);
    EXPECT_EQ(frame.EntryCount(), 0);
    EXPECT_EQ(FXSim_LoadedFrameCount(), 1u);
    EXPECT_EQ(Pending(), nullptr);
}

TEST_F(FinPITGFPtrMetricsTest, AFrameWithEntriesNeedsNoDummy) {
    SetFrame(1, 3, 0, {Note(1024)});
    FinPITGFPtr frame(1, 3, 0, 0);
    const std::string before = FXSim_DumpDocument(m_doc);
    EMeasureMetrics mm{};
    // A frame with entries needs no dummy: the call returns false and the document dump is
    // unchanged.
    EXPECT_FALSE(frame.ForceGetMetricsWithInsertDelete(&mm));
    EXPECT_EQ(FXSim_DumpDocument(m_doc), before);
}

TEST_F(FinPITGFPtrMetricsTest, ABorrowedFrameIsRefusedBeforeAnythingIsInserted) {
    SetFrame(1, 3, 0, {});
    EXTGF2005a* loaded = FXBinding::LoadTGF(0, 1, 3, 0, 1);
    ASSERT_NE(loaded, nullptr);
    const std::string before = FXSim_DumpDocument(m_doc);
    {
        // The handle does not own a frame loaded by the caller, so the dummy method refuses before
        // inserting anything, and the caller still frees the frame.
        FinPITGFPtr borrowed(loaded, 0);
        EMeasureMetrics mm{};
        EXPECT_FALSE(borrowed.ForceGetMetricsWithInsertDelete(&mm));
    }
    EXPECT_EQ(PendingText(), "TGFPtr is not self-destroy.");
    EXPECT_EQ(loaded->entryCount, 0);
    EXPECT_EQ(FXSim_DumpDocument(m_doc), before);
    FXBinding::FreeTGF(loaded);
}

TEST_F(FinPITGFPtrMetricsTest, AFailedMeasurementStillTakesTheDummyAway) {
    SetFrame(1, 3, 0, {});
    // Removing staff 1 from system 1 makes the measurement fail once the dummy is in, yet the
    // document and the handle both end with no entries.
    RemoveFromSystem(1, 1);
    FinPITGFPtr frame(1, 3, 0, 0);
    EMeasureMetrics mm{};
    EXPECT_FALSE(frame.ForceGetMetricsWithInsertDelete(&mm));
    EXPECT_EQ(Pending()->Code(), 29986);
    EXPECT_EQ(FXSim_GetFrame(m_doc, 1, 3, 0, nullptr, 0), 0);
    EXPECT_EQ(frame.EntryCount(), 0);
    EXPECT_EQ(FXSim_LoadedFrameCount(), 1u);
}

struct HostFailureCase {
    const char* label;
    const char* call;
    // Which matching host call fails, counting from the one that starts the measurement.
    int nth;  // counted from the measurement's start
};

class DummyEntryFailureTest : public FinPITGFPtrMetricsTest,
                              public ::testing::WithParamInterface<HostFailureCase> {};

TEST_P(DummyEntryFailureTest, LeavesNoDummyEntryInTheDocument) {
    SetFrame(1, 3, 0, {});
    FinPITGFPtr frame(1, 3, 0, 0);
    // The failure is armed just before the measurement, so nth 1 and 2 select the save or load
    // made with the dummy or after removing it.
    FXSim_FailCall(GetParam().call, 0, 0, GetParam().nth);
    EMeasureMetrics mm{};
    EXPECT_FALSE(frame.ForceGetMetricsWithInsertDelete(&mm));
    EXPECT_NE(Pending(), nullptr);
    EXPECT_EQ(FXSim_GetFrame(m_doc, 1, 3, 0, nullptr, 0), 0);
    EXPECT_EQ(frame.EntryCount(), 0);
    EXPECT_EQ(FXSim_LoadedFrameCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Failures, DummyEntryFailureTest,
                         ::testing::Values(HostFailureCase{"SaveWithTheDummy", "FX_SaveTGF", 1},
                                           HostFailureCase{"SaveWithoutTheDummy", "FX_SaveTGF", 2},
                                           HostFailureCase{"ReloadWithTheDummy", "FX_LoadTGF", 1},
                                           HostFailureCase{"ReloadWithoutTheDummy", "FX_LoadTGF", 2}),
                         CaseLabel);

TEST_F(FinPITGFPtrMetricsTest, AMeasureInsideAMultimeasureRestIsMeasuredAtTheRestsStart) {
    const Evpu32 first = FirstMeasureLeft();
    EDTMultimeasureRest rest{};
    rest.endMeasure = 4;
    EDataID id{};
    id.other.cmper1 = 2;
    ASSERT_TRUE(
        FXBinding::SaveEData(EDTMultimeasureRest_TAG, &id, &rest, sizeof rest, EDTMultimeasureRest_VERSION));
    SetFrame(1, 2, 0, {Note(4096)});
    SetFrame(1, 3, 0, {Note(4096)});
    const EMeasureMetrics none{};
    // Measure 3 gets empty metrics, so the rest's start measure 2 supplies them, at first + 480.
    ASSERT_TRUE(FXSim_SetMeasureMetrics(m_doc, 1, 3, &none));
    FinPITGFPtr frame(1, 3, 0, 0);
    const FinPIStaffSystem system(1);
    EMeasureMetrics mm{};
    ASSERT_TRUE(frame.GetMeasureMetricsInclMultiRests(&mm, system));
    EXPECT_EQ(+mm.left, first + 480);
    EXPECT_EQ(FXSim_LoadedFrameCount(), 1u);
}

TEST_F(FinPITGFPtrMetricsTest, WithoutARestTheSearchEndsAtTheSystemsFirstMeasure) {
    SetFrame(1, 6, 0, {Note(4096)});
    SetFrame(1, 5, 0, {Note(4096)});
    const EMeasureMetrics none{};
    // Measure 6 has no metrics and no rest covers it; measure 5, the system's first, has entries,
    // yet no metrics are returned.
    ASSERT_TRUE(FXSim_SetMeasureMetrics(m_doc, 1, 6, &none));
    FinPITGFPtr frame(1, 6, 0, 0);
    const FinPIStaffSystem system(2);
    ASSERT_EQ(system.firstMeasure, 5);
    EMeasureMetrics mm{};
    EXPECT_FALSE(frame.GetMeasureMetricsInclMultiRests(&mm, system));
    EXPECT_EQ(FXSim_LoadedFrameCount(), 1u);
}

TEST_F(FinPITGFPtrMetricsTest, RebuildingMetricsEmptiesTheCache) {
    SetFrame(1, 2, 0, {Note(1024)});
    FinPITGFPtr frame(1, 2, 0, 0);
    EMeasureMetrics mm{};
    ASSERT_TRUE(frame.GetMeasureMetrics(&mm, 0));
    const EMeasureMetrics changed = Override(300);
    ASSERT_TRUE(FXSim_SetMeasureMetrics(m_doc, 1, 2, &changed));
    // RebuildMetrics(0) empties the cache, so the 300 override is read without calling InitCache.
    ASSERT_TRUE(frame.RebuildMetrics(0));
    ASSERT_TRUE(frame.GetMeasureMetrics(&mm, 0));
    EXPECT_EQ(mm.width, 300);
}

// A rebuild after which something may have changed since the frame was laid out last: the handle ends up
// with what the host holds, and the host lays the frame out again.
struct RebuildCase {
    const char* label;
    // Whether the test runs inside a FinPIHostAnswers::Step.
    bool inStep;
    // Argument to the second RebuildMetrics call.
    short save;
    // Changes, after the first rebuild, the frame the handle holds or what the host holds.
    void (*change)(FinPITGFPtr& frame, utwobyte document);
};

class FinPITGFPtrRebuildTest : public FinPITGFPtrMetricsTest,
                               public ::testing::WithParamInterface<RebuildCase> {
protected:
    void ExpectHeldAsSaved(const FinPITGFPtr& frame) const {
        // Compares the handle's entries slot by slot with the frame stored in the document:
        // number, duration and actual duration.
        const std::vector<EXENTRY> saved = Saved(1, 2, 0);
        ASSERT_EQ(frame.EntryCount(), static_cast<short>(saved.size()));
        for (std::size_t slot = 0; slot < saved.size(); ++slot) {
            const EXENTRY& held = frame.TGF()->entries[slot];
            EXPECT_EQ(+held.entryNumber, +saved[slot].entryNumber) << slot;
            EXPECT_EQ(+held.duration, +saved[slot].duration) << slot;
            EXPECT_EQ(+held.actualDuration, +saved[slot].actualDuration) << slot;
        }
    }
};

TEST_P(FinPITGFPtrRebuildTest, ARebuildAfterAChangeHoldsAndLaysOutWhatTheHostHolds) {
    const RebuildCase& c = GetParam();
    // The first entry may start a tuplet: one written later divides the time of the three.
    SetFrame(1, 2, 0, {Note(1024, FX_ENTRY_TUPLET_START), Note(1024), Note(1024)});
    std::optional<FinPIHostAnswers::Step> step;
    if (c.inStep) {
        // The step stays open until the test ends, covering both rebuilds.
        step.emplace();
    }
    FinPITGFPtr frame(1, 2, 0, 0);
    // The first rebuild gives a laid-out starting point; the layout count is taken after the
    // change, so the second rebuild must lay out again.
    ASSERT_TRUE(frame.RebuildMetrics(1));
    c.change(frame, m_doc);
    const std::size_t layouts = FXSim_FrameLayoutCount();
    ASSERT_TRUE(frame.RebuildMetrics(c.save));
    ExpectHeldAsSaved(frame);
    EXPECT_GT(FXSim_FrameLayoutCount(), layouts);
    EXPECT_EQ(Pending(), nullptr);
}

// The first three rows rebuild with save 1; the tuplet row changes only an attached record, so the
// held frame is unchanged yet must be laid out again. The last two change the host's frame and
// rebuild with save 0, so the handle must take it from the host.
INSTANTIATE_TEST_SUITE_P(
    Changes, FinPITGFPtrRebuildTest,
    ::testing::Values(
        RebuildCase{"entry edited in the handle", true, 1,
                    [](FinPITGFPtr& frame, utwobyte) { frame.TGF()->entries[1].duration = 512; }},
        RebuildCase{"entry edited in the handle and asked about", true, 1,
                    [](FinPITGFPtr& frame, utwobyte) {
                        frame.TGF()->entries[1].duration = 512;
                        // A cursor over the borrowed handle queries the stem direction while the
                        // edit is unsaved.
                        FinPIEntryPtr(1, frame.Borrowed()).StemDirection(0);
                    }},
        RebuildCase{"tuplet written", true, 1,
                    [](FinPITGFPtr& frame, utwobyte) {
                        EDTTuplet2005 tuplet{};
                        tuplet.count = 3;
                        tuplet.duration = 1024;
                        tuplet.refCount = 2;
                        tuplet.refDuration = 1024;
                        // The tuplet record is keyed by the first entry, which carries the
                        // tuplet-start flag.
                        EDataID id = EntryId(frame.TGF()->entries[0].entryNumber, 0);
                        ASSERT_TRUE(FXBinding::CreateEData(EDTTuplet2005_TAG, &id, &tuplet, sizeof tuplet,
                                                           EDTTuplet2005_VERSION));
                    }},
        RebuildCase{"frame saved through another handle", true, 0,
                    [](FinPITGFPtr&, utwobyte) {
                        // A second handle on the same frame edits and saves it, leaving the tested
                        // handle's copy out of date.
                        const FinPITGFPtr other(1, 2, 0, 0);
                        other.TGF()->entries[2].duration = 512;
                        ASSERT_TRUE(other.SaveTGF());
                    }},
        RebuildCase{"frame set by the host outside a step", false, 0,
                    [](FinPITGFPtr&, utwobyte document) {
                        const EXENTRY half = EntriesTest::Note(2048);
                        const EXENTRY entries[] = {half, half};
                        // The host's frame is replaced directly with two half notes, with no step
                        // open.
                        ASSERT_TRUE(FXSim_SetFrame(document, 1, 2, 0, entries, 2));
                    }}),
    CaseLabel);

TEST_F(FinPITGFPtrMetricsTest, ARebuildWithNothingNewLeavesTheHostAlone) {
    SetFrame(1, 2, 0, {Note(1024), Note(1024)});
    // Inside one step nothing changes after the first rebuild: with save and load set to fail,
    // both rebuilds still succeed, keep the same held frame pointer and cause no layout.
    const FinPIHostAnswers::Step step;
    FinPITGFPtr frame(1, 2, 0, 0);
    ASSERT_TRUE(frame.RebuildMetrics(1));
    const EXTGF2005a* held = frame.TGF();
    const std::size_t layouts = FXSim_FrameLayoutCount();
    FXSim_FailCall("FX_SaveTGF", 0, 0, 0);
    FXSim_FailCall("FX_LoadTGF", 0, 0, 0);
    EXPECT_TRUE(frame.RebuildMetrics(1));
    EXPECT_TRUE(frame.RebuildMetrics(0));
    EXPECT_EQ(frame.TGF(), held);
    EXPECT_EQ(FXSim_FrameLayoutCount(), layouts);
    EXPECT_EQ(Pending(), nullptr);
}

}  // namespace
