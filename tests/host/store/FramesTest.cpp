/*
 * Checks how the engine hands out frames as loaded copies and takes them back. FX_LoadTGF gives a
 * copy of one staff's measure layer that the caller may change, grow with FX_InsertEXENTRY or
 * shrink with FX_DeleteEXENTRY; FX_SaveTGF writes the whole copy back and FX_FreeTGF releases it.
 * Most cases start from the FramesTest fixture and compare what later calls store against entries
 * read apart from any load. Saves made between FX_StartFinaleEdit and FX_EndFinaleEdit form one
 * undo step only when they store something new, and cancel or undo must bring back the document
 * dump exactly. Other cases cover tuplets given to a load, refused and reported calls, and entries
 * kept byte for byte.
 */
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXRecords.h"
#include "FXSimChanges.h"
#include "FrameTestHelpers.h"
#include "RecordTestHelpers.h"

namespace {

// Entry flags for a note that opens a tuplet. A tuplet record counts only on an entry carrying
// FX_ENTRY_TUPLET_START, as ATupletRecordOnAnEntryWithoutTheFlagIsNotATuplet shows.
constexpr FLAG_32 kTupletStart = FX_ENTRY_NOTE | FX_ENTRY_TUPLET_START;

// A tuplet record: count notes of duration in the time of referenceCount of referenceDuration.
Bytes TupletRecord(std::uint16_t count, std::uint16_t duration, std::uint16_t referenceCount,
                   std::uint16_t referenceDuration) {
    // The four words are copied to the front of a 30-byte record in the host's byte order, and the
    // rest stays as Bytes(30) made it. For TupletRecord(3, 512, 2, 512), three notes of 512 are
    // played in the time of 2 × 512 = 1024.
    Bytes record(30);
    const std::uint16_t words[] = {count, duration, referenceCount, referenceDuration};
    std::memcpy(record.data(), words, sizeof words);
    return record;
}

using case_names::PrintTo;

// Fixture: a two-staff, three-measure document whose staff 1, measure 1, layer 0 holds two
// entries. saved keeps them as stored, with the entry numbers and elapsed times the engine gave
// them, so tests can compare loaded copies and later saves against them.
class FramesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        document = FXSim_NewDocument("frames", 2, 3);
        ASSERT_TRUE(SetFrame(document, 1, 1, 0, {MakeEntry(1024), MakeEntry(2048)}));
        saved = SavedEntries(document, 1, 1, 0);
        ASSERT_EQ(saved.size(), 2u);
    }

    std::string Dump() const { return FXSim_DumpDocument(document); }

    utwobyte document = 0;
    std::vector<EXENTRY> saved;
};

// With instrument list 0, slot 1 names staff 1 directly. The copy carries the stored entry
// numbers, and the second entry starts after the first one's 1024.
TEST_F(FramesTest, LoadNamesTheFrameAndCopiesItsEntries) {
    LoadedFrame frame(0, 1, 1, 0);
    ASSERT_NE(frame.get(), nullptr);
    EXPECT_EQ(frame->instrumentList, 0);
    EXPECT_EQ(frame->slot, 1);
    EXPECT_EQ(frame->staff, 1);
    EXPECT_EQ(frame->measure, 1);
    EXPECT_EQ(frame->layer, 0);
    ASSERT_EQ(frame->entryCount, 2);
    EXPECT_EQ(Unpacked(frame.entry(0).entryNumber), Unpacked(saved[0].entryNumber));
    EXPECT_EQ(frame.entry(1).duration, 2048);
    EXPECT_EQ(Unpacked(frame.entry(1).elapsed), 1024);
}

TEST_F(FramesTest, EachLoadIsAnIndependentCopy) {
    LoadedFrame first(0, 1, 1, 0);
    LoadedFrame second(0, 1, 1, 0);
    ASSERT_NE(first.get(), nullptr);
    ASSERT_NE(second.get(), nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(first->entries, second->entries);
    // FXSim_LoadedFrameCount counts copies not yet freed, so two loads of the same frame count as
    // two.
    EXPECT_EQ(FXSim_LoadedFrameCount(), 2u);

    // Changing and growing the first copy touches neither the second copy nor the stored frame,
    // which both keep 1024 and two entries.
    first.entry(0).duration = 512;
    ASSERT_NE(FX_InsertEXENTRY(first.get(), 0, 1, kFrameVersion), 0);
    EXPECT_EQ(second->entryCount, 2);
    EXPECT_EQ(second.entry(0).duration, 1024);
    EXPECT_EQ(SavedEntries(document, 1, 1, 0)[0].duration, 1024);
}

TEST_F(FramesTest, FreeingReleasesTheCopy) {
    EXTGF2005a* frame = FX_LoadTGF(0, 1, 1, 0, 1, kFrameVersion);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(FXSim_LoadedFrameCount(), 1u);
    FX_FreeTGF(frame, kFrameVersion);
    EXPECT_EQ(FXSim_LoadedFrameCount(), 0u);
}

TEST_F(FramesTest, EmptyFrameLoadsWithoutEntries) {
    ASSERT_TRUE(SetFrame(document, 2, 3, 1, {}));
    LoadedFrame frame(0, 2, 3, 1);
    ASSERT_NE(frame.get(), nullptr);
    EXPECT_EQ(frame->entryCount, 0);
}

TEST_F(FramesTest, FreeingTwiceIsReported) {
    // failures.expect() collects reported failures instead of failing the test. The second free of
    // the same copy must add exactly one report naming FX_FreeTGF and must not take the count
    // below zero.
    failures.expect();
    EXTGF2005a* frame = FX_LoadTGF(0, 1, 1, 0, 1, kFrameVersion);
    ASSERT_NE(frame, nullptr);
    FX_FreeTGF(frame, kFrameVersion);
    FX_FreeTGF(frame, kFrameVersion);
    ASSERT_EQ(failures.reports().size(), 1u);
    EXPECT_NE(failures.reports()[0].find("FX_FreeTGF"), std::string::npos);
    EXPECT_EQ(FXSim_LoadedFrameCount(), 0u);
}

TEST_F(FramesTest, CallsOnAPointerThatWasNeverLoadedAreReportedAndRefused) {
    failures.expect();
    // stranger is zeroed and was never handed out by FX_LoadTGF. Each call on it, and FX_FreeTGF
    // on null, is refused and reported in call order; rfind(name, 0) == 0 checks that each report
    // begins with its call's name.
    EXTGF2005a stranger{};
    FX_FreeTGF(&stranger, kFrameVersion);
    FX_FreeTGF(nullptr, kFrameVersion);
    EXPECT_EQ(FX_SaveTGF(&stranger, kFrameVersion), 0);
    EXPECT_EQ(FX_InsertEXENTRY(&stranger, 0, 1, kFrameVersion), 0);
    EXPECT_EQ(FX_DeleteEXENTRY(&stranger, 0, 1, kFrameVersion), 0);
    const std::vector<std::string> calls{"FX_FreeTGF", "FX_FreeTGF", "FX_SaveTGF", "FX_InsertEXENTRY",
                                         "FX_DeleteEXENTRY"};
    ASSERT_EQ(failures.reports().size(), calls.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(failures.reports()[i].rfind(calls[i], 0), 0u) << failures.reports()[i];
    }
}

TEST_F(FramesTest, SaveWritesTheWholeEntryArrayBack) {
    LoadedFrame frame(0, 1, 1, 0);
    ASSERT_NE(frame.get(), nullptr);
    frame.entry(0).duration = 512;
    frame.entry(0).posOffset = -7;
    frame.entry(1).flags |= FX_ENTRY_BEAM_START;
    frame.entry(1).noteCount = 1;
    frame.entry(1).notes[0].harmLevel = 3;
    ASSERT_NE(FX_SaveTGF(frame.get(), kFrameVersion), 0);

    const auto after = SavedEntries(document, 1, 1, 0);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].duration, 512);
    EXPECT_EQ(after[0].posOffset, -7);
    EXPECT_EQ(Unpacked(after[1].flags), FX_ENTRY_NOTE | FX_ENTRY_BEAM_START);
    EXPECT_EQ(after[1].notes[0].harmLevel, 3);
    // The save works out elapsed times from the durations. The first entry now lasts 512, so the
    // second starts at 512, both in the store and in the copy that was saved.
    EXPECT_EQ(Unpacked(after[1].elapsed), 512);
    EXPECT_EQ(Unpacked(frame.entry(1).elapsed), 512);  // the copy sees the timing it was saved with
}

TEST_F(FramesTest, SaveIsRefusedWhileAnotherDocumentIsCurrent) {
    LoadedFrame frame(0, 1, 1, 0);
    ASSERT_NE(frame.get(), nullptr);
    frame.entry(0).duration = 256;
    // A new document becomes current, as the next line asserts. The copy of the fixture's frame is
    // then refused and the store keeps 1024, until the fixture's document is made current again.
    const utwobyte other = FXSim_NewDocument("other", 1, 1);
    ASSERT_EQ(FX_GetCurrentViriziDocument(kVersion), other);
    EXPECT_EQ(FX_SaveTGF(frame.get(), kFrameVersion), 0);
    EXPECT_EQ(SavedEntries(document, 1, 1, 0)[0].duration, 1024);

    ASSERT_NE(FX_SetCurrentViriziDocument(document, kVersion), 0);
    EXPECT_NE(FX_SaveTGF(frame.get(), kFrameVersion), 0);
    EXPECT_EQ(SavedEntries(document, 1, 1, 0)[0].duration, 256);
}

TEST_F(FramesTest, SaveOfAFrameRemovedSinceTheLoadIsRefused) {
    LoadedFrame frame(0, 1, 1, 0);
    ASSERT_NE(frame.get(), nullptr);
    // The copy outlives its frame. Saving it must not bring the frame back, so GetFrame still
    // reports -1 for a missing frame.
    ASSERT_NE(FXSim_RemoveFrame(document, 1, 1, 0), 0);
    EXPECT_EQ(FX_SaveTGF(frame.get(), kFrameVersion), 0);
    EXPECT_EQ(FXSim_GetFrame(document, 1, 1, 0, nullptr, 0), -1);
}

TEST_F(FramesTest, InsertedEntriesAreBlankWithFreshNumbers) {
    LoadedFrame frame(0, 1, 1, 0);
    ASSERT_NE(frame.get(), nullptr);
    // Inserting two entries at index 1 leaves the old ones at indexes 0 and 3. After sorting,
    // adjacent_find and count check that all four numbers differ and that none is zero.
    ASSERT_NE(FX_InsertEXENTRY(frame.get(), 1, 2, kFrameVersion), 0);
    ASSERT_EQ(frame->entryCount, 4);
    EXPECT_EQ(Unpacked(frame.entry(0).entryNumber), Unpacked(saved[0].entryNumber));
    EXPECT_EQ(Unpacked(frame.entry(3).entryNumber), Unpacked(saved[1].entryNumber));
    std::vector<ufourbyte> numbers;
    for (int i = 0; i < 4; ++i) {
        numbers.push_back(Unpacked(frame.entry(i).entryNumber));
    }
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 0u), 0);
    for (int i : {1, 2}) {
        // Apart from its fresh number, each inserted entry must be all zero bytes.
        EXENTRY blank{};
        blank.entryNumber = frame.entry(i).entryNumber;
        EXPECT_EQ(std::memcmp(&frame.entry(i), &blank, sizeof blank), 0) << i;
    }
    ASSERT_NE(FX_SaveTGF(frame.get(), kFrameVersion), 0);
    EXPECT_EQ(SavedEntries(document, 1, 1, 0).size(), 4u);
}

TEST_F(FramesTest, FreshNumbersAreUniqueAmongCopiesAndFixtureNumbers) {
    // The fixture entry is given the number 500. Fresh numbers from either copy must exceed it and
    // must differ from each other, even though they come from different frames.
    ASSERT_TRUE(SetFrame(document, 2, 1, 0, {MakeEntry(1024, FX_ENTRY_NOTE, 500)}));
    LoadedFrame first(0, 1, 1, 0);
    LoadedFrame second(0, 2, 1, 0);
    ASSERT_NE(FX_InsertEXENTRY(first.get(), 0, 1, kFrameVersion), 0);
    ASSERT_NE(FX_InsertEXENTRY(second.get(), 0, 1, kFrameVersion), 0);
    EXPECT_GT(Unpacked(first.entry(0).entryNumber), 500u);
    EXPECT_GT(Unpacked(second.entry(0).entryNumber), 500u);
    EXPECT_NE(Unpacked(first.entry(0).entryNumber), Unpacked(second.entry(0).entryNumber));
}

TEST_F(FramesTest, DeleteRemovesEntriesFromTheCopy) {
    LoadedFrame frame(0, 1, 1, 0);
    // Deleting entry 0 changes only the copy until the save. After the save, the one entry left is
    // the old second entry, now starting at elapsed 0 because it comes first.
    ASSERT_NE(FX_DeleteEXENTRY(frame.get(), 0, 1, kFrameVersion), 0);
    ASSERT_EQ(frame->entryCount, 1);
    EXPECT_EQ(Unpacked(frame.entry(0).entryNumber), Unpacked(saved[1].entryNumber));
    EXPECT_EQ(SavedEntries(document, 1, 1, 0).size(), 2u);
    ASSERT_NE(FX_SaveTGF(frame.get(), kFrameVersion), 0);
    const auto after = SavedEntries(document, 1, 1, 0);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(Unpacked(after[0].entryNumber), Unpacked(saved[1].entryNumber));
    EXPECT_EQ(Unpacked(after[0].elapsed), 0);
}

// One insert or delete call on a copy of two entries. accepted says whether the call should
// succeed; a refused call must leave the count at 2.
struct RangeCase {
    const char* name;
    bool insert;
    twobyte index;
    twobyte count;
    bool accepted;
};

class FrameRangeTest : public EngineTestWithParam<RangeCase> {};

TEST_P(FrameRangeTest, InsertAndDeleteStayInsideTheCopy) {
    const RangeCase& c = GetParam();
    const utwobyte document = FXSim_NewDocument("range", 1, 1);
    ASSERT_TRUE(SetFrame(document, 1, 1, 0, {MakeEntry(1024), MakeEntry(1024)}));
    LoadedFrame frame(0, 1, 1, 0);
    ASSERT_NE(frame.get(), nullptr);
    // Both functions take the same arguments, so one pointer serves either kind of case.
    const auto call = c.insert ? FX_InsertEXENTRY : FX_DeleteEXENTRY;
    EXPECT_EQ(call(frame.get(), c.index, c.count, kFrameVersion) != 0, c.accepted);
    // For example, DeleteAll expects 2 - 2 = 0, InsertAtEnd expects 2 + 1 = 3, and InsertNothing
    // is accepted and stays at 2.
    const int expected = c.accepted ? 2 + (c.insert ? c.count : -c.count) : 2;
    EXPECT_EQ(frame->entryCount, expected);
}

// An insert may use an index equal to the count, which appends. A delete's index plus count must
// not pass the count: DeleteAll (0 + 2) is allowed, DeletePastEnd (1 + 2) is refused. A negative
// index or count is refused.
INSTANTIATE_TEST_SUITE_P(Ranges, FrameRangeTest,
                         ::testing::Values(RangeCase{"InsertAtEnd", true, 2, 1, true},
                                           RangeCase{"InsertNothing", true, 0, 0, true},
                                           RangeCase{"InsertPastEnd", true, 3, 1, false},
                                           RangeCase{"InsertNegativeIndex", true, -1, 1, false},
                                           RangeCase{"InsertNegativeCount", true, 0, -1, false},
                                           RangeCase{"DeleteAll", false, 0, 2, true},
                                           RangeCase{"DeletePastEnd", false, 1, 2, false},
                                           RangeCase{"DeleteNegativeIndex", false, -1, 1, false}),
                         CaseLabel);

// The arguments to one FX_LoadTGF call that names no frame.
struct NullCase {
    const char* name;
    utwobyte list;
    twobyte slot;
    twobyte measure;
    twobyte layer;
};

class FrameLoadNullTest : public EngineTestWithParam<NullCase> {};

TEST_P(FrameLoadNullTest, LoadGivesNothing) {
    const NullCase& c = GetParam();
    const utwobyte document = FXSim_NewDocument("null", 2, 2);
    ASSERT_TRUE(SetFrame(document, 1, 1, 0, {MakeEntry(1024)}));
    ASSERT_TRUE(SetFrame(document, 2, 2, 0, {MakeEntry(1024)}));
    // Removing the holder of staff 2, measure 2 takes its frame with it, so HolderRemoved names a
    // place whose frame existed before.
    ASSERT_NE(FXSim_RemoveFrameHolder(document, 2, 2), 0);
    // A refused load must leave no copy counted.
    EXPECT_EQ(FX_LoadTGF(c.list, c.slot, c.measure, c.layer, 1, kFrameVersion), nullptr);
    EXPECT_EQ(FXSim_LoadedFrameCount(), 0u);
}

// In a two-staff, two-measure document, slot 3 has no staff, list 9 has no rows, measure 3 is past
// the end, and layer 1 of staff 1, measure 1 was never set.
INSTANTIATE_TEST_SUITE_P(
    Places, FrameLoadNullTest,
    ::testing::Values(NullCase{"SlotWithoutStaff", 0, 3, 1, 0}, NullCase{"SlotZero", 0, 0, 1, 0},
                      NullCase{"ListWithoutRows", 9, 1, 1, 0}, NullCase{"MissingMeasure", 0, 1, 3, 0},
                      NullCase{"MeasureZero", 0, 1, 0, 0}, NullCase{"LayerWithoutFrame", 0, 1, 1, 1},
                      NullCase{"HolderRemoved", 0, 2, 2, 0}),
    CaseLabel);

TEST_F(FramesTest, TupletInformationComesOnlyWithNewerHosts) {
    ASSERT_TRUE(SetFrame(
        document, 2, 1, 0,
        {MakeEntry(1024), MakeEntry(512, kTupletStart), MakeEntry(512), MakeEntry(512), MakeEntry(1024)}));
    const auto entries = SavedEntries(document, 2, 1, 0);
    const Bytes triplet = TupletRecord(3, 512, 2, 512);
    // Two records, incis 0 and 1, sit on the flagged entry 1. Each spans slots 1 to 3, the three
    // 512 entries.
    ASSERT_TRUE(Save(EDTTuplet2005_TAG, EntryId(entries[1].entryNumber, 0), triplet));
    ASSERT_TRUE(Save(EDTTuplet2005_TAG, EntryId(entries[1].entryNumber, 1), triplet));

    // FXSim_SetHostVersion sets the host version the engine goes by. At the lower value a load
    // gives no tuplets; at the higher one it gives both records.
    FXSim_SetHostVersion(0x0A000000);
    {
        LoadedFrame frame(0, 2, 1, 0);
        EXPECT_EQ(frame->tupletCount, 0);
    }
    FXSim_SetHostVersion(0x0A000001);
    LoadedFrame frame(0, 2, 1, 0);
    ASSERT_EQ(frame->tupletCount, 2);
    for (twobyte inci : {0, 1}) {
        EXPECT_EQ(frame->tuplets[inci].firstSlot, 1);
        EXPECT_EQ(frame->tuplets[inci].lastSlot, 3);
        EXPECT_EQ(frame->tuplets[inci].inci, inci);
    }
}

// A tuplet that the frame's entries do not fill ends at the frame's last entry of its voice: it never runs
// on past the barline. One that covers no notated time has no end (-1) and leaves the timing alone, whatever
// time it would take.
TEST_F(FramesTest, TupletsEndAtTheBarlineAndEmptyOnesHaveNoEnd) {
    // Entry 0 starts a tuplet over three plain 1024 entries. Entry 3 starts a triplet, but the
    // frame gives it only two of its three notes.
    ASSERT_TRUE(SetFrame(document, 2, 1, 0,
                         {MakeEntry(1024, kTupletStart), MakeEntry(1024), MakeEntry(1024),
                          MakeEntry(512, kTupletStart), MakeEntry(512)}));
    auto entries = SavedEntries(document, 2, 1, 0);
    const Bytes triplet = TupletRecord(3, 512, 2, 512);
    ASSERT_TRUE(Save(EDTTuplet2005_TAG, EntryId(entries[3].entryNumber, 0), triplet));
    const Bytes empty = TupletRecord(0, 512, 2, 512);
    // The record with a count of 0 makes the tuplet on entry 0 cover no notated time.
    ASSERT_TRUE(Save(EDTTuplet2005_TAG, EntryId(entries[0].entryNumber, 0), empty));
    // The frame is set again after the records are saved, so the engine works out its timing with
    // the tuplets in place.
    ASSERT_TRUE(SetFrame(document, 2, 1, 0, entries));
    entries = SavedEntries(document, 2, 1, 0);
    // The empty tuplet leaves each entry at 1024, so entry 3 starts at 3 × 1024 = 3072. The
    // triplet fits three notes into 2 × 512 = 1024, so each lasts 1024 / 3 = 341 and entry 4
    // starts at 3072 + 341.
    EXPECT_EQ(TimeEdu32{entries[1].elapsed}, 1024);
    EXPECT_EQ(TimeEdu32{entries[3].elapsed}, 3072);
    EXPECT_EQ(TimeEdu32{entries[4].elapsed}, 3072 + 341);
    EXPECT_EQ(TimeEdu32{entries[4].actualDuration}, 341);

    LoadedFrame frame(0, 2, 1, 0);
    ASSERT_EQ(frame->tupletCount, 2);
    // The empty tuplet reports lastSlot -1. The triplet stops at slot 4, the frame's last entry,
    // not at a later slot.
    EXPECT_EQ(twobyte{frame->tuplets[0].firstSlot}, 0);
    EXPECT_EQ(twobyte{frame->tuplets[0].lastSlot}, -1);
    EXPECT_EQ(twobyte{frame->tuplets[1].firstSlot}, 3);
    EXPECT_EQ(twobyte{frame->tuplets[1].lastSlot}, 4);
}

// Tuplet records count only on an entry flagged as starting a tuplet: without the flag the entries keep
// their plain timing and a load reports no tuplet.
TEST_F(FramesTest, ATupletRecordOnAnEntryWithoutTheFlagIsNotATuplet) {
    // The same triplet record is saved, but entry 0 lacks the flag, so every entry keeps 512 of
    // plain timing.
    ASSERT_TRUE(SetFrame(document, 2, 1, 0, {MakeEntry(512), MakeEntry(512), MakeEntry(512)}));
    auto entries = SavedEntries(document, 2, 1, 0);
    const Bytes triplet = TupletRecord(3, 512, 2, 512);
    ASSERT_TRUE(Save(EDTTuplet2005_TAG, EntryId(entries[0].entryNumber, 0), triplet));
    ASSERT_TRUE(SetFrame(document, 2, 1, 0, entries));
    entries = SavedEntries(document, 2, 1, 0);
    EXPECT_EQ(TimeEdu32{entries[1].elapsed}, 512);
    EXPECT_EQ(TimeEdu32{entries[2].actualDuration}, 512);
    LoadedFrame frame(0, 2, 1, 0);
    EXPECT_EQ(frame->tupletCount, 0);
}

TEST_F(FramesTest, ALoadAfterAFreeHoldsNothingOfTheFreedCopy) {
    ASSERT_TRUE(SetFrame(document, 2, 1, 0, {MakeEntry(512, kTupletStart), MakeEntry(512), MakeEntry(512)}));
    const auto entries = SavedEntries(document, 2, 1, 0);
    const Bytes triplet = TupletRecord(3, 512, 2, 512);
    ASSERT_TRUE(Save(EDTTuplet2005_TAG, EntryId(entries[0].entryNumber, 0), triplet));
    // Each round loads the tuplet frame, then changes, grows and scribbles over its copy before
    // freeing it. The plain frame loaded next must show no tuplets, a null tuplets pointer, and
    // entries byte-equal to saved.
    for (int round = 0; round < 3; ++round) {
        {
            LoadedFrame tuplets(0, 2, 1, 0);
            ASSERT_NE(tuplets.get(), nullptr);
            ASSERT_EQ(tuplets->tupletCount, 1);
            tuplets.entry(0).duration = 256;
            ASSERT_NE(FX_InsertEXENTRY(tuplets.get(), 0, 2, kFrameVersion), 0);
            // The caller scribbles over entries the next load fills again.
            std::memset(tuplets->entries, 0x5A, 2 * sizeof(EXENTRY));
        }
        LoadedFrame plain(0, 1, 1, 0);
        ASSERT_NE(plain.get(), nullptr);
        EXPECT_EQ(plain->slot, 1);
        EXPECT_EQ(plain->staff, 1);
        EXPECT_EQ(plain->tupletCount, 0);
        EXPECT_EQ(plain->tuplets, nullptr);
        ASSERT_EQ(plain->entryCount, 2);
        for (int e = 0; e < 2; ++e) {
            EXPECT_EQ(std::memcmp(&plain.entry(e), &saved[static_cast<std::size_t>(e)], sizeof(EXENTRY)), 0);
        }
        // Only the plain copy is live here, because the tuplet copy was freed at the end of its
        // block.
        EXPECT_EQ(FXSim_LoadedFrameCount(), 1u);
    }
    // No round saved anything, so the stored first entry still lasts 512.
    EXPECT_EQ(SavedEntries(document, 2, 1, 0)[0].duration, 512);
}

TEST_F(FramesTest, LoadWithoutOpenDocumentGivesNothing) {
    // Once the fixture's document is closed, no frame can be named, even one that was there.
    ASSERT_NE(FXSim_CloseDocument(document), 0);
    EXPECT_EQ(FX_LoadTGF(0, 1, 1, 0, 1, kFrameVersion), nullptr);
}

TEST_F(FramesTest, SystemSlotListsNameFramesToo) {
    ASSERT_TRUE(SetFrame(document, 2, 1, 0, {MakeEntry(512)}));
    LoadedFrame reloaded(1, 2, 1, 0);  // system 1 lists staff 2 in its second slot
    ASSERT_NE(reloaded.get(), nullptr);
    EXPECT_EQ(reloaded->staff, 2);
    // The copy records the list it was named through, not list 0.
    EXPECT_EQ(reloaded->instrumentList, 1);
    EXPECT_EQ(reloaded.entry(0).duration, 512);
}

TEST_F(FramesTest, CancelRestoresFramesExactly) {
    const std::string before = Dump();
    ASSERT_NE(FX_StartFinaleEdit("Respace", kVersion), 0);
    {
        LoadedFrame frame(0, 1, 1, 0);
        frame.entry(0).duration = 3072;
        ASSERT_NE(FX_InsertEXENTRY(frame.get(), 2, 1, kFrameVersion), 0);
        ASSERT_NE(FX_SaveTGF(frame.get(), kFrameVersion), 0);
    }
    ASSERT_NE(Dump(), before);
    // Cancelling drops the whole edit: the changed duration and the inserted third entry.
    FX_CancelFinaleEdit(kVersion);
    EXPECT_EQ(Dump(), before);
}

TEST_F(FramesTest, SavedFramesAreUndoneWithTheirEdit) {
    const std::string before = Dump();
    ASSERT_NE(FX_StartFinaleEdit("Shorten", kVersion), 0);
    {
        LoadedFrame frame(0, 1, 1, 0);
        frame.entry(1).duration = 1024;
        ASSERT_NE(FX_SaveTGF(frame.get(), kFrameVersion), 0);
    }
    ASSERT_NE(FX_EndFinaleEdit(kVersion), 0);
    // A single saved copy makes exactly one undo step, and undoing it restores the dump.
    ASSERT_EQ(FXSim_UndoStepCount(document), 1u);
    ASSERT_NE(FXSim_Undo(document), 0);
    EXPECT_EQ(Dump(), before);
}

TEST_F(FramesTest, LoadingAndInsertingWithoutSavingChangesNothing) {
    ASSERT_NE(FX_StartFinaleEdit("Look", kVersion), 0);
    {
        LoadedFrame frame(0, 1, 1, 0);
        // The insert changes only the copy, which is freed without a save. Nothing is stored, so
        // the edit leaves no undo step.
        ASSERT_NE(FX_InsertEXENTRY(frame.get(), 0, 1, kFrameVersion), 0);
    }
    ASSERT_NE(FX_EndFinaleEdit(kVersion), 0);
    EXPECT_EQ(FXSim_UndoStepCount(document), 0u);
}

TEST_F(FramesTest, DumpListsEachFrameWithItsEntries) {
    const std::string dump = Dump();
    // The line for staff 1, measure 1, layer 0 begins "frame 1 1 0: number " and gives the entry
    // count, followed by indented entry lines. Once the only frame is removed, no "frame " line is
    // left.
    const auto at = dump.find("frame 1 1 0: number ");
    ASSERT_NE(at, std::string::npos) << dump;
    EXPECT_NE(dump.find(", 2 entries\n  ", at), std::string::npos);
    ASSERT_NE(FXSim_RemoveFrame(document, 1, 1, 0), 0);
    EXPECT_EQ(Dump().find("frame "), std::string::npos);
}

TEST_F(FramesTest, FixtureFramesNeedAStaffMeasureAndLayerThatExist) {
    // Staff 3 and measure 4 lie outside the fixture's 2-by-3 document. Layer 4 and layer -1 are
    // refused at the default limit, and 60000 names no document. FXSim_SetMaxLayers(8) then allows
    // layer 7.
    EXPECT_FALSE(SetFrame(document, 3, 1, 0, {}));
    EXPECT_FALSE(SetFrame(document, 1, 4, 0, {}));
    EXPECT_FALSE(SetFrame(document, 1, 1, 4, {}));
    EXPECT_FALSE(SetFrame(document, 1, 1, -1, {}));
    EXPECT_FALSE(SetFrame(60000, 1, 1, 0, {}));
    FXSim_SetMaxLayers(8);
    EXPECT_TRUE(SetFrame(document, 1, 1, 7, {}));
}

TEST_F(FramesTest, GetFrameTellsAMissingFrameFromAnEmptyOne) {
    // -1 means no frame, 0 an empty frame, and any other value the entry count. With room for one
    // entry the call still returns the full count of 2 and copies only the first entry.
    EXPECT_EQ(FXSim_GetFrame(document, 1, 2, 0, nullptr, 0), -1);
    ASSERT_TRUE(SetFrame(document, 1, 2, 0, {}));
    EXPECT_EQ(FXSim_GetFrame(document, 1, 2, 0, nullptr, 0), 0);
    EXENTRY first{};
    EXPECT_EQ(FXSim_GetFrame(document, 1, 1, 0, &first, 1), 2);
    EXPECT_EQ(Unpacked(first.entryNumber), Unpacked(saved[0].entryNumber));
}

// Entries whose bytes a line cannot give: the engine keeps each byte a caller saves, whatever the note
// count says.
struct StoredBytesCase {
    const char* name;
    // The note count set on entry 1 may lie outside 0 to 12, as 300 and -4 do; the engine stores
    // it as given.
    twobyte noteCount;
    std::vector<int> notesSet;  // the notes given bytes
    twobyte unused;
};

class StoredBytesTest : public EngineTestWithParam<StoredBytesCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        document = FXSim_NewDocument("bytes", 1, 1);
        ASSERT_TRUE(SetFrame(document, 1, 1, 0, {MakeEntry(1024), MakeEntry(1024)}));
    }
    utwobyte document = 0;
};

TEST_P(StoredBytesTest, EveryByteSavedLoadsBackAndIsSeenAsAChange) {
    const StoredBytesCase& c = GetParam();
    LoadedFrame frame(0, 1, 1, 0);
    ASSERT_NE(frame.get(), nullptr);
    EXENTRY& entry = frame.entry(1);
    entry.noteCount = c.noteCount;
    entry.unused = c.unused;
    for (const int note : c.notesSet) {
        // Each listed note gets values from its index. For example, note 5 gets harmLevel -1,
        // harmAlter 5, noteID 0x7F05, and flags 0x80000001 >> (5 % 3) = 0x20000000.
        entry.notes[note].harmLevel = static_cast<twobyte>(note - 6);
        entry.notes[note].harmAlter = static_cast<twobyte>(note);
        entry.notes[note].noteID = static_cast<twobyte>(0x7F00 + note);
        entry.notes[note].flags = 0x80000001u >> (note % 3);
    }
    ASSERT_NE(FX_StartFinaleEdit("Bytes", kVersion), 0);
    ASSERT_NE(FX_SaveTGF(frame.get(), kFrameVersion), 0);
    ASSERT_NE(FX_EndFinaleEdit(kVersion), 0);
    // The save counts as a change, one undo step, even when it differs only in bytes past the note
    // count.
    EXPECT_EQ(FXSim_UndoStepCount(document), 1u);

    LoadedFrame reloaded(0, 1, 1, 0);
    ASSERT_NE(reloaded.get(), nullptr);
    ASSERT_EQ(reloaded->entryCount, 2);
    for (int index = 0; index < 2; ++index) {
        // A fresh load gives back both entries exactly as the copy held them after its save, and
        // the stored second entry matches too.
        EXPECT_EQ(std::memcmp(&reloaded.entry(index), &frame.entry(index), sizeof(EXENTRY)), 0) << index;
    }
    const auto saved = SavedEntries(document, 1, 1, 0);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(std::memcmp(&saved[1], &frame.entry(1), sizeof(EXENTRY)), 0);
}

INSTANTIATE_TEST_SUITE_P(Entries, StoredBytesTest,
                         ::testing::Values(StoredBytesCase{"NotesBeyondTheCount", 1, {0, 5, 11}, 0},
                                           StoredBytesCase{"OnlyTheLastNote", 0, {11}, 0},
                                           StoredBytesCase{
                                               "EveryNote", 12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0},
                                           StoredBytesCase{"CountBeyondTwelve", 300, {2}, 0},
                                           StoredBytesCase{"NegativeCount", -4, {1}, 0},
                                           StoredBytesCase{"UnusedField", 0, {}, -2}),
                         CaseLabel);

// A frame saved once, then again with one byte of an entry changed: whichever byte it is, the second save is
// stored as the copy got it back. (The timing fields are worked out by the save, so they are left alone.)
TEST_F(FramesTest, ASaveDifferingFromTheStoredFrameInAnyByteIsStored) {
    ASSERT_TRUE(SetFrame(document, 1, 1, 0, {MakeEntry(1024, FX_ENTRY_NOTE, 0, {2, 5}), MakeEntry(2048)}));
    // Bytes from elapsed up to unused are skipped, because the save works them out. Every other
    // byte of entry 0 is flipped with 0xA5, one at a time, each on a fresh load.
    for (std::size_t byte = 0; byte < sizeof(EXENTRY); ++byte) {
        if (byte >= offsetof(EXENTRY, elapsed) && byte < offsetof(EXENTRY, unused)) {
            continue;
        }
        LoadedFrame frame(0, 1, 1, 0);
        ASSERT_NE(frame.get(), nullptr);
        // The first save stores the loaded copy unchanged, so the second save differs from the
        // store only in the flipped byte.
        ASSERT_NE(FX_SaveTGF(frame.get(), kFrameVersion), 0) << byte;
        auto* bytes = reinterpret_cast<unsigned char*>(&frame.entry(0));
        bytes[byte] = static_cast<unsigned char>(bytes[byte] ^ 0xA5);
        ASSERT_NE(FX_SaveTGF(frame.get(), kFrameVersion), 0) << byte;
        const std::vector<EXENTRY> stored = SavedEntries(document, 1, 1, 0);
        ASSERT_EQ(stored.size(), 2u);
        EXPECT_EQ(std::memcmp(&stored[0], &frame.entry(0), sizeof(EXENTRY)), 0) << byte;
        EXPECT_EQ(std::memcmp(&stored[1], &frame.entry(1), sizeof(EXENTRY)), 0) << byte;
    }
}

// The same for any byte of the notes of an entry with no note and of one with every note.
TEST_F(FramesTest, ASaveDifferingInAnyNoteByteOfAnEntryWithNoneOrEveryNoteIsStored) {
    // Entry 0 has no notes and entry 1 has all twelve. Every byte from notes up to elapsed is
    // flipped on each entry in turn.
    ASSERT_TRUE(SetFrame(document, 1, 1, 0,
                         {MakeEntry(1024, FX_ENTRY_NOTE, 0, {}),
                          MakeEntry(1024, FX_ENTRY_NOTE, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})}));
    for (int changed = 0; changed < 2; ++changed) {
        for (std::size_t byte = offsetof(EXENTRY, notes); byte < offsetof(EXENTRY, elapsed); ++byte) {
            LoadedFrame frame(0, 1, 1, 0);
            ASSERT_NE(frame.get(), nullptr);
            ASSERT_NE(FX_SaveTGF(frame.get(), kFrameVersion), 0) << changed << " " << byte;
            auto* bytes = reinterpret_cast<unsigned char*>(&frame.entry(changed));
            bytes[byte] = static_cast<unsigned char>(bytes[byte] ^ 0xA5);
            ASSERT_NE(FX_SaveTGF(frame.get(), kFrameVersion), 0) << changed << " " << byte;
            const std::vector<EXENTRY> stored = SavedEntries(document, 1, 1, 0);
            ASSERT_EQ(stored.size(), 2u);
            EXPECT_EQ(std::memcmp(&stored[0], &frame.entry(0), sizeof(EXENTRY)), 0) << changed << " " << byte;
            EXPECT_EQ(std::memcmp(&stored[1], &frame.entry(1), sizeof(EXENTRY)), 0) << changed << " " << byte;
        }
    }
}

TEST_F(FramesTest, SavingTheSameBytesAgainIsNoChange) {
    ASSERT_NE(FX_StartFinaleEdit("Same", kVersion), 0);
    {
        LoadedFrame frame(0, 1, 1, 0);
        // Saving a copy that matches the store byte for byte is no change, so the edit leaves no
        // undo step.
        ASSERT_NE(FX_SaveTGF(frame.get(), kFrameVersion), 0);
    }
    ASSERT_NE(FX_EndFinaleEdit(kVersion), 0);
    EXPECT_EQ(FXSim_UndoStepCount(document), 0u);
}

// A frame on a staff numbered below every staff with frames, then removed again: the store is as it was.
TEST_F(FramesTest, FramesOnAnyStaffAndMeasureAreFoundAndRemovedCleanly) {
    // A 40-staff, 300-measure document with frames at staff 40, measure 300 and at staff 20,
    // measure 1. The added frame at staff 3 lies below both.
    const utwobyte wide = FXSim_NewDocument("wide", 40, 300);
    ASSERT_TRUE(SetFrame(wide, 40, 300, 0, {MakeEntry(1024)}));
    ASSERT_TRUE(SetFrame(wide, 20, 1, 1, {MakeEntry(512)}));
    const std::string before = FXSim_DumpDocument(wide);
    // FXSim_MarkDocument starts a record of changes. After the add it lists one frame with no
    // before state; after the remove it is empty again, because the frame came and went.
    ASSERT_NE(FXSim_MarkDocument(wide), 0);
    ASSERT_TRUE(SetFrame(wide, 3, 150, 0, {MakeEntry(2048)}));
    const FXSimChanges* added = FXSim_ChangesSinceMark(wide);
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(added->frameCount, 1u);
    EXPECT_EQ(added->frames[0].staff, 3);
    EXPECT_EQ(added->frames[0].before.present, 0);
    EXPECT_EQ(SavedEntries(wide, 40, 300, 0)[0].duration, 1024);
    EXPECT_EQ(SavedEntries(wide, 20, 1, 1)[0].duration, 512);
    EXPECT_EQ(SavedEntries(wide, 3, 150, 0)[0].duration, 2048);
    // The neighbouring measure and staff stay without frames, so the new frame was not filed under
    // either.
    EXPECT_EQ(FXSim_GetFrame(wide, 3, 149, 0, nullptr, 0), -1);
    EXPECT_EQ(FXSim_GetFrame(wide, 39, 300, 0, nullptr, 0), -1);
    ASSERT_NE(FXSim_RemoveFrame(wide, 3, 150, 0), 0);
    EXPECT_EQ(FXSim_DumpDocument(wide), before);
    const FXSimChanges* none = FXSim_ChangesSinceMark(wide);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->frameCount, 0u);
}

TEST_F(FramesTest, ResetReleasesCopiesStillLoaded) {
    ASSERT_NE(FX_LoadTGF(0, 1, 1, 0, 1, kFrameVersion), nullptr);
    // FXSim_Reset releases the copy left loaded by the line above, which was never freed.
    FXSim_Reset();
    EXPECT_EQ(FXSim_LoadedFrameCount(), 0u);
}

// Whichever copy was loaded or used last, a freed one is refused and a live one is taken.
TEST_F(FramesTest, AFreedCopyIsRefusedWhicheverCopyWasUsedLast) {
    failures.expect();
    EXTGF2005a* first = FX_LoadTGF(0, 1, 1, 0, 1, kFrameVersion);
    EXTGF2005a* second = FX_LoadTGF(0, 1, 1, 0, 1, kFrameVersion);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(FX_SaveTGF(first, kFrameVersion), 0);  // used last
    FX_FreeTGF(first, kFrameVersion);
    // A save or free on a freed copy is refused and reported, two reports in all. The live second
    // copy still saves after the first is freed.
    EXPECT_EQ(FX_SaveTGF(first, kFrameVersion), 0);
    EXPECT_NE(FX_SaveTGF(second, kFrameVersion), 0);
    FX_FreeTGF(second, kFrameVersion);
    EXPECT_EQ(FX_SaveTGF(second, kFrameVersion), 0);
    EXPECT_EQ(failures.reports().size(), 2u);
    EXPECT_EQ(FXSim_LoadedFrameCount(), 0u);
}

// Copies held by the hundred, freed out of order and loaded again, are each found and freed once; a
// pointer into a live copy but not at its start is no copy.
TEST_F(FramesTest, ManyCopiesHeldAtOnceAreEachFreedOnce) {
    failures.expect();
    constexpr std::size_t kCopies = 300;
    std::vector<EXTGF2005a*> copies;
    for (std::size_t index = 0; index < kCopies; ++index) {
        copies.push_back(FX_LoadTGF(0, 1, 1, 0, 1, kFrameVersion));
        ASSERT_NE(copies.back(), nullptr);
    }
    EXPECT_EQ(FXSim_LoadedFrameCount(), kCopies);
    // Every third copy, from the last, is freed; then new loads take their places, in the other order.
    for (std::size_t index = kCopies; index-- > 0;) {
        // index-- > 0 walks from 299 down to 0, so indexes 0, 3, up to 297 are freed: 100 copies,
        // leaving 200 live.
        if (index % 3 == 0) {
            FX_FreeTGF(copies[index], kFrameVersion);
        }
    }
    // Loading again into the same 100 indexes brings the count back to 300.
    for (std::size_t index = 0; index < kCopies; index += 3) {
        copies[index] = FX_LoadTGF(0, 1, 1, 0, 1, kFrameVersion);
        ASSERT_NE(copies[index], nullptr);
    }
    EXPECT_EQ(FXSim_LoadedFrameCount(), kCopies);
    // This pointer lies alignof(EXTGF2005a) bytes past the start of a live copy, so it is no copy.
    // Saving through it is refused and makes the first report.
    auto* inside =
        reinterpret_cast<EXTGF2005a*>(reinterpret_cast<char*>(copies[kCopies / 2]) + alignof(EXTGF2005a));
    EXPECT_EQ(FX_SaveTGF(inside, kFrameVersion), 0);
    // Each copy saves and is freed once, so the count falls to 0. Freeing copies.front() again
    // then makes the second report.
    for (EXTGF2005a* copy : copies) {
        ASSERT_EQ(copy->entryCount, 2);
        EXPECT_NE(FX_SaveTGF(copy, kFrameVersion), 0);
        FX_FreeTGF(copy, kFrameVersion);
    }
    EXPECT_EQ(FXSim_LoadedFrameCount(), 0u);
    FX_FreeTGF(copies.front(), kFrameVersion);
    ASSERT_EQ(failures.reports().size(), 2u);
    EXPECT_EQ(failures.reports()[0].rfind("FX_SaveTGF", 0), 0u) << failures.reports()[0];
    EXPECT_EQ(failures.reports()[1].rfind("FX_FreeTGF", 0), 0u) << failures.reports()[1];
}

}  // namespace
