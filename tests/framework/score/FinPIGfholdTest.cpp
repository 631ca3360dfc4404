/*
 * Tests for FinPIGfhold, the record for one staff in one measure that holds a clef, flags, a clef
 * percentage and a frame number for each of the host's layers. The tests check how the frame
 * answers follow the host's layer count, which may change between reads. They check that a missing
 * holder parks a load error when constructed, but not when read again into a reused object with
 * ReadFramesOf. They also check that copies own their frame array, and how the clef percentage
 * flag and LastClef behave for a single clef and for a clef list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "EntriesTest.h"
#include "FinPIGfhold.h"

namespace {

class FinPIGfholdTest : public EntriesTest {
protected:
    // The document's clef-change percentage ('ot13' word 2).
    static twobyte DocumentClefPercent() {
        // The load's result is not checked; the record starts zeroed. Its first six words are
        // copied out and word 2 is returned.
        EDTOther12 record{};
        EDataID id{};
        id.other.cmper1 = 0xFFFE;
        ufourbyte size = sizeof record;
        FXBinding::LoadEData('ot13', &id, &record, &size, 0x11000000);
        twobyte words[6] = {};
        std::memcpy(words, &record, sizeof words);
        return words[2];
    }
    // Makes the measure's clef a list of clef changes: {clef, position} per change.
    void MakeClefList(twobyte staff, twobyte measure, CMPER list,
                      std::initializer_list<std::pair<twobyte, twobyte>> changes) const {
        // Each change is stored under the list number with inci counting up from 0. Every change
        // has percent 75, and only the last one gets flags 0x000A; with three changes, that is
        // inci 2. A failing ASSERT returns from this helper only, not from the test.
        twobyte inci = 0;
        for (const auto& [clef, position] : changes) {
            EDTClefExtra change{};
            change.clefIndex = clef;
            change.position = position;
            change.percent = 75;
            change.flags = inci == static_cast<twobyte>(changes.size() - 1) ? 0x000A : 0;
            EDataID id{};
            id.other.cmper1 = list;
            id.other.inci = inci++;
            ASSERT_TRUE(
                FXBinding::SaveEData(EDTClefExtra_TAG, &id, &change, sizeof change, EDTClefExtra_VERSION));
        }
        // The holder's clef is pointed at the list number and marked as a list, then committed, so
        // later holder reads resolve through the list.
        FinPIGfhold holder(static_cast<utwobyte>(staff), static_cast<utwobyte>(measure), 1);
        holder.SetClef(static_cast<twobyte>(list));
        holder.SetFlag(FX_GFHOLD_CLEF_LIST);
        ASSERT_TRUE(holder.Commit());
    }
};

TEST_F(FinPIGfholdTest, AMeasureWithoutFramesHasNone) {
    const FinPIGfhold holder(1, 3, 1);
    ASSERT_TRUE(holder.IsLoaded());
    EXPECT_FALSE(holder.HasFrame());
    EXPECT_FALSE(holder.IsMultiLayer());
}

TEST_F(FinPIGfholdTest, FramesInTwoLayersMakeAMultiLayerHolder) {
    // Frames are set in layers 1 and 3. A frame with no entries still gets a frame number.
    SetFrame(1, 3, 1, {Note(1024)});
    SetFrame(1, 3, 3, {});
    const FinPIGfhold holder(1, 3, 1);
    EXPECT_TRUE(holder.HasFrame());
    EXPECT_TRUE(holder.IsMultiLayer());
    EXPECT_EQ(holder.FrameID(0), 0);
    EXPECT_NE(holder.FrameID(1), 0);
    EXPECT_EQ(holder.FrameID(2), 0);
    EXPECT_NE(holder.FrameID(3), 0);
}

TEST_F(FinPIGfholdTest, LayersOutsideTheHostsLayersHaveNoFrame) {
    SetFrame(1, 3, 0, {Note(1024)});
    const FinPIGfhold holder(1, 3, 1);
    // With four layers, only 0 to 3 are valid; -1 and 4 answer 0 instead of reading outside the
    // array.
    EXPECT_EQ(holder.FrameID(-1), 0);
    EXPECT_EQ(holder.FrameID(4), 0);
}

TEST_F(FinPIGfholdTest, AnUnloadedHolderAnswersAsEmpty) {
    SetFrame(1, 3, 0, {Note(1024)});
    SetFrame(1, 3, 1, {Note(1024)});
    FinPIGfhold holder(1, 3, 1);
    // Init(0) leaves the holder unloaded, so every query answers as empty even though frames
    // exist.
    holder.Init(0);
    EXPECT_FALSE(holder.IsLoaded());
    EXPECT_FALSE(holder.HasFrame());
    EXPECT_FALSE(holder.IsMultiLayer());
    EXPECT_EQ(holder.FrameID(0), 0);
}

TEST_F(FinPIGfholdTest, AMissingHolderParksTheLoadError) {
    // With the holder at staff 2, measure 5 removed, the constructor parks a FinPILoadEDataFailed
    // that names itself and the holder's tag.
    ASSERT_TRUE(FXSim_RemoveFrameHolder(m_doc, 2, 5));
    const FinPIGfhold holder(2, 5, 1);
    EXPECT_FALSE(holder.IsLoaded());
    const auto* error = dynamic_cast<const FinPILoadEDataFailed*>(Pending());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(PendingFunction(), "FinPIGfhold::FinPIGfhold");
    EXPECT_EQ(error->Tag(), static_cast<EXTAG>(EDTGfhold2004_TAG));
}

TEST_F(FinPIGfholdTest, HoldersReadOneAfterAnotherIntoOneObjectAreWhatFramesOfReads) {
    SetFrame(1, 3, 1, {Note(1024)});
    SetFrame(1, 3, 3, {});
    {
        FinPIGfhold flagged(2, 4, 1);
        flagged.SetFlag(FinPIGfhold::kSkippedFlag);
        flagged.SetClef(3);
        ASSERT_TRUE(flagged.Commit());
    }
    ASSERT_TRUE(FXSim_RemoveFrameHolder(m_doc, 2, 5));
    FinPIGfhold reused(0, 0, 0);
    // The sequence mixes holders with frames, a flagged holder without frames, the removed holder,
    // and (1, 3) read a second time. So any state left from one read into the reused object would
    // show up as a mismatch against a fresh FramesOf.
    for (const auto& [staff, measure] :
         {std::pair<utwobyte, utwobyte>{1, 3}, {2, 4}, {2, 5}, {1, 2}, {1, 3}}) {
        reused.ReadFramesOf(staff, measure);
        const FinPIGfhold fresh = FinPIGfhold::FramesOf(staff, measure);
        EXPECT_EQ(reused.Inst(), staff);
        EXPECT_EQ(reused.Meas(), measure);
        EXPECT_EQ(reused.IsLoaded(), fresh.IsLoaded());
        EXPECT_EQ(reused.Flag(), fresh.Flag());
        EXPECT_EQ(reused.Clef(), fresh.Clef());
        EXPECT_EQ(reused.HasFrame(), fresh.HasFrame());
        for (short layer = 0; layer < 4; ++layer) {
            EXPECT_EQ(reused.FrameID(layer), fresh.FrameID(layer)) << staff << "/" << measure << "/" << layer;
        }
    }
    // Neither ReadFramesOf nor FramesOf parks an error for the missing holder, unlike the
    // constructor.
    EXPECT_EQ(Pending(), nullptr);
    reused.ReadFramesOf(1, 3);
    EXPECT_TRUE(reused.IsMultiLayer());
    reused.ReadFramesOf(2, 4);
    EXPECT_NE(reused.Flag() & FinPIGfhold::kSkippedFlag, 0);
    EXPECT_EQ(reused.Clef(), 3);
    EXPECT_FALSE(reused.HasFrame());
    reused.ReadFramesOf(2, 5);
    EXPECT_FALSE(reused.IsLoaded());
    EXPECT_FALSE(reused.HasFrame());
}

TEST_F(FinPIGfholdTest, AHolderReadAgainFollowsTheHostsLayersAsTheyGrowAndShrink) {
    // The frame in layer 7 is visible only while the host reports 8 layers. Each read sizes its
    // answer by the layer count at that moment.
    FXSim_SetMaxLayers(8);
    SetFrame(1, 2, 7, {Note(1024)});
    SetFrame(1, 3, 1, {Note(1024)});
    FXSim_SetMaxLayers(4);
    FinPIGfhold reused(0, 0, 0);
    reused.ReadFramesOf(1, 2);
    EXPECT_FALSE(reused.HasFrame());
    FXSim_SetMaxLayers(8);
    reused.ReadFramesOf(1, 2);
    EXPECT_NE(reused.FrameID(7), 0);
    // The numbers of the holder read before are not kept: layer 7 of measure 3 has no frame.
    reused.ReadFramesOf(1, 3);
    EXPECT_EQ(reused.FrameID(7), 0);
    EXPECT_NE(reused.FrameID(1), 0);
    EXPECT_FALSE(reused.IsMultiLayer());
    FXSim_SetMaxLayers(4);
    reused.ReadFramesOf(1, 2);
    EXPECT_EQ(reused.FrameID(7), 0);
    EXPECT_FALSE(reused.HasFrame());
}

TEST_F(FinPIGfholdTest, WithMoreLayersTheHostFillsEveryLayer) {
    FXSim_SetMaxLayers(8);
    SetFrame(1, 2, 7, {Note(1024)});
    const FinPIGfhold holder(1, 2, 1);
    EXPECT_NE(holder.FrameID(7), 0);
    EXPECT_FALSE(holder.IsMultiLayer());
}

// A copy, whether constructed or assigned, gets its own frameNumbers array, so it still answers
// after the original is destroyed.
TEST_F(FinPIGfholdTest, CopiesOwnTheirFrameNumbers) {
    SetFrame(1, 3, 0, {Note(1024)});
    SetFrame(1, 3, 2, {Note(1024)});
    auto original = std::make_unique<FinPIGfhold>(1, 3, 1);
    const FinPIGfhold copy(*original);
    FinPIGfhold assigned(2, 1, 0);
    assigned = *original;
    EXPECT_NE(copy.frameNumbers, original->frameNumbers);
    EXPECT_NE(assigned.frameNumbers, original->frameNumbers);
    original.reset();
    EXPECT_TRUE(copy.IsMultiLayer());
    EXPECT_NE(copy.FrameID(2), 0);
    EXPECT_TRUE(assigned.IsMultiLayer());
    EXPECT_EQ(assigned.Inst(), 1);
}

TEST_F(FinPIGfholdTest, RawCopiesReachOnlyTheThreeWords) {
    SetFrame(1, 3, 0, {Note(1024)});
    SetFrame(1, 3, 1, {Note(1024)});
    const FinPIGfhold source(1, 3, 1);
    FinPIGfhold target(2, 4, 1);
    utwobyte* own = target.frameNumbers;
    // A raw copy moves only the data buffer's words. The target keeps its own array and its own
    // frames: it has none at staff 2, measure 4, so it is not multi-layer.
    target.CopyViriziData(source.DataBuffer(), static_cast<ufourbyte>(source.DataSize()));
    EXPECT_EQ(target.frameNumbers, own);
    EXPECT_FALSE(target.IsMultiLayer());
    target.CopyButSaveIDs(nullptr, target.DataSize());
    EXPECT_EQ(target.frameNumbers, own);
    EXPECT_EQ(target.Clef(), 0);
}

// A clef of 0 is still written, and the holder still loads afterwards.
TEST_F(FinPIGfholdTest, CommitSavesTheWordsEvenWhenTheyAreZero) {
    FinPIGfhold holder(1, 2, 1);
    holder.SetClef(3);
    ASSERT_TRUE(holder.Commit());
    EXPECT_EQ(FinPIGfhold(1, 2, 1).Clef(), 3);
    holder.SetClef(0);
    ASSERT_TRUE(holder.Commit());
    const FinPIGfhold reread(1, 2, 1);
    EXPECT_TRUE(reread.IsLoaded());
    EXPECT_EQ(reread.Clef(), 0);
}

TEST_F(FinPIGfholdTest, ClefPercentMarksOnlyADifferentPercentage) {
    const twobyte own = DocumentClefPercent();
    FinPIGfhold holder(1, 2, 1);
    // Setting the document's own percentage does not mark the holder, but a different one does.
    // Setting it back does not clear the mark; only ClearClefPercent does, which also returns the
    // document's value.
    holder.SetClefPercent(own);
    EXPECT_FALSE(holder.Flag() & FinPIGfhold::kOwnClefPercentFlag);
    holder.SetClefPercent(static_cast<twobyte>(own + 10));
    EXPECT_TRUE(holder.Flag() & FinPIGfhold::kOwnClefPercentFlag);
    holder.SetClefPercent(own);
    EXPECT_TRUE(holder.Flag() & FinPIGfhold::kOwnClefPercentFlag);
    holder.ClearClefPercent();
    EXPECT_FALSE(holder.Flag() & FinPIGfhold::kOwnClefPercentFlag);
    EXPECT_EQ(holder.ClefPercent(), own);
}

TEST_F(FinPIGfholdTest, LastClefOfASingleClefIsTheStoredClef) {
    FinPIGfhold holder(1, 2, 1);
    holder.SetClef(3);
    // For a single clef, LastClef returns the stored clef, the holder's flags and its percentage
    // through the out parameters.
    holder.SetFlag(0x20);
    utwobyte flags = 0;
    twobyte pct = 0;
    EXPECT_EQ(holder.LastClef(nullptr, &flags, &pct), 3);
    EXPECT_EQ(flags, 0x20);
    EXPECT_EQ(pct, holder.ClefPercent());
}

TEST_F(FinPIGfholdTest, LastClefOfAClefListIsItsLastChange) {
    // The last of the three changes is clef 1 at position 2048. Its percent of 75 is reported
    // along with the last-clef and own-percent flags, and no error is parked.
    MakeClefList(1, 2, 7, {{0, 0}, {3, 1024}, {1, 2048}});
    const FinPIGfhold holder(1, 2, 1);
    utwobyte flags = 0;
    twobyte pct = 0;
    EXPECT_EQ(holder.LastClef(nullptr, &flags, &pct), 1);
    EXPECT_EQ(flags & (FinPIGfhold::kLastClefFlag | FinPIGfhold::kOwnClefPercentFlag),
              FinPIGfhold::kLastClefFlag | FinPIGfhold::kOwnClefPercentFlag);
    EXPECT_EQ(pct, 75);
    EXPECT_EQ(Pending(), nullptr);
}

TEST_F(FinPIGfholdTest, LastClefOfAMissingListParksTheErrorAndAnswersZero) {
    FinPIGfhold holder(1, 2, 1);
    // List 9 has no change records, so LastClef answers 0 and the failed list load is parked under
    // FinPIClefChange::LoadCmper.
    holder.SetClef(9);
    holder.SetFlag(FX_GFHOLD_CLEF_LIST);
    ASSERT_TRUE(holder.Commit());
    EXPECT_EQ(holder.LastClef(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(PendingFunction(), "FinPIClefChange::LoadCmper");
    EXPECT_EQ(PendingText(), "Unable to load effective clef for prior gfHold");
}

}  // namespace
