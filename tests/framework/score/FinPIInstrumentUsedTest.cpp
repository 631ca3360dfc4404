/*
 * Exercises FinPIInstrumentUsed rows, each keyed by a list number and a slot counted from 1. The
 * tests cover loading with errors parked rather than thrown, the defaults of an unloaded row,
 * offsets between neighbouring slots, shifting, deleting and copying slots, and field
 * serialization. The fixture seeds list 5 through Save. The Rows helper reads a list back by
 * loading slots from 1 until the first one that fails, so each expectation compares whole lists.
 * FXSim_FailCall makes a chosen store call fail, which shows what a partly finished write leaves
 * behind.
 */
#include "FinPIInstrumentUsed.h"

#include <string>
#include <vector>

#include "FXSim.h"
#include "FinPIException.h"
#include "FinPIStaffSystem.h"
#include "ScoreTest.h"

namespace {

// Three staves, eight measures; list 5 holds staves 3, 1, 2 at distances -50, -300, -650.
class FinPIInstrumentUsedTest : public ScoreTest {
protected:
    // SetList must run before the distances. SetDistance loads the slot it changes, so each row
    // keeps the staff SetList gave it.
    void SetUp() override {
        ScoreTest::SetUp();
        NewDocument(3, 8);
        SetList(5, {3, 1, 2});
        SetDistance(5, 1, -50);
        SetDistance(5, 2, -300);
        SetDistance(5, 3, -650);
    }

    // The third argument 1 loads the slot, so Save rewrites the existing row. A failed ASSERT here
    // returns only from this void helper, not from the test.
    static void SetDistance(CMPER list, twobyte slot, fourbyte distance) {
        FinPIInstrumentUsed row(list, slot, 1);
        row.distance = distance;
        ASSERT_TRUE(row.Save());
    }

    // (staff, distance) of every slot of a list.
    static std::vector<std::pair<twobyte, fourbyte>> Rows(CMPER list) {
        std::vector<std::pair<twobyte, fourbyte>> rows;
        // Slots are read in order from 1, and the first slot that fails to load ends the returned
        // list.
        for (twobyte slot = 1;; ++slot) {
            // Built with 0, the row starts unloaded, and Load then decides whether the slot
            // exists.
            FinPIInstrumentUsed row(list, slot, 0);
            if (!row.Load()) {
                return rows;
            }
            rows.push_back({twobyte{row.staff}, fourbyte{row.distance}});
        }
    }
};

TEST_F(FinPIInstrumentUsedTest, ANewRowHoldsTheDefaults) {
    const FinPIInstrumentUsed row(9, 1, 0);
    // With 0 as the third argument the constructor does not load, so these are the values an
    // unsaved row starts with. Slot 1 appears as Inci 0.
    EXPECT_FALSE(row.IsLoaded());
    EXPECT_EQ(row.Cmper1(), 9);
    EXPECT_EQ(row.Inci(), 0);
    EXPECT_EQ(row.word12, 1);
    EXPECT_EQ(row.word14, 0);
    EXPECT_EQ(row.word18, 32767);
    EXPECT_EQ(fourbyte{row.long20}, 0x7FFFFFFF);
    EXPECT_EQ(row.staff, 0);
}

TEST_F(FinPIInstrumentUsedTest, TheSystemsFirstSlot) {
    // A row built from a staff system takes the system's number as its list and starts at slot 1,
    // unloaded.
    const FinPIInstrumentUsed row{FinPIStaffSystem(2)};
    EXPECT_EQ(row.Cmper1(), 2);
    EXPECT_EQ(row.Slot(), 1);
    EXPECT_FALSE(row.IsLoaded());
    EXPECT_EQ(fourbyte{row.long20}, 0x7FFFFFFF);
}

TEST_F(FinPIInstrumentUsedTest, LoadsASlotAndParksAMissingOne) {
    const FinPIInstrumentUsed row(5, 2, 1);
    EXPECT_TRUE(row.IsLoaded());
    EXPECT_EQ(row.staff, 1);
    EXPECT_EQ(fourbyte{row.distance}, -300);
    // A successful load leaves no pending error.
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);

    // Slot 4 does not exist in list 5. The constructor does not throw: it parks a
    // FinPILoadEDataFailed naming itself and the record tag, and the row stays unloaded.
    const FinPIInstrumentUsed missing(5, 4, 1);
    EXPECT_FALSE(missing.IsLoaded());
    const auto* error = dynamic_cast<const FinPILoadEDataFailed*>(FinPIPendingError::Peek());
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error->FunctionName(), "FinPIInstrumentUsed::FinPIInstrumentUsed");
    EXPECT_EQ(error->Tag(), static_cast<EXTAG>(EDTInstrumentUsed_TAG));
}

TEST_F(FinPIInstrumentUsedTest, RelativeOffsetsCountFromTheSlotAbove) {
    // Each result is the slot's distance minus the distance of the slot above, with slot 1 counted
    // from 0: -300 - (-50) = -250 and -650 - (-300) = -350.
    EXPECT_EQ(FinPIInstrumentUsed(5, 1, 1).RelativeOffset(), -50);
    EXPECT_EQ(FinPIInstrumentUsed(5, 2, 1).RelativeOffset(), -250);
    EXPECT_EQ(FinPIInstrumentUsed(5, 3, 1).RelativeOffset(), -350);

    FinPIInstrumentUsed row(5, 3, 1);
    // Setting works the other way round: slot 2's -300 plus -100 gives -400, while slot 1 simply
    // takes the value.
    row.SetRelativeOffset(-100);
    EXPECT_EQ(fourbyte{row.distance}, -400);
    FinPIInstrumentUsed first(5, 1, 1);
    first.SetRelativeOffset(-20);
    EXPECT_EQ(fourbyte{first.distance}, -20);
}

TEST_F(FinPIInstrumentUsedTest, ShiftByMovesEverySlotBelow) {
    const FinPIInstrumentUsed row(5, 1, 1);
    // Slot 1 keeps -50 while slots 2 and 3 both move by -10, so slot 3's offset from slot 2 stays
    // -350.
    ASSERT_TRUE(row.ShiftBy(-10));
    EXPECT_EQ(Rows(5), (std::vector<std::pair<twobyte, fourbyte>>{{3, -50}, {1, -310}, {2, -660}}));
    // The last slot has no slot below it to move, so ShiftBy still succeeds and leaves the list as
    // it was.
    ASSERT_TRUE(FinPIInstrumentUsed(5, 3, 1).ShiftBy(7));
    EXPECT_EQ(Rows(5), (std::vector<std::pair<twobyte, fourbyte>>{{3, -50}, {1, -310}, {2, -660}}));
}

TEST_F(FinPIInstrumentUsedTest, ShiftByReportsAFailedSave) {
    // With this save failing, ShiftBy returns false after slot 2 was already written as -310. Slot
    // 3 keeps -650, and the written slot is not restored.
    FXSim_FailCall("FX_SaveEData", 0, EDTInstrumentUsed_TAG, 2);
    EXPECT_FALSE(FinPIInstrumentUsed(5, 1, 1).ShiftBy(-10));
    EXPECT_EQ(Rows(5), (std::vector<std::pair<twobyte, fourbyte>>{{3, -50}, {1, -310}, {2, -650}}));
}

TEST_F(FinPIInstrumentUsedTest, DeleteRemovesOnlyAnExistingSlot) {
    FinPIInstrumentUsed missing(5, 4, 0);
    // A missing slot is not deleted, and the three rows stay.
    EXPECT_FALSE(missing.Delete());
    EXPECT_EQ(Rows(5).size(), 3u);
    FinPIInstrumentUsed first(5, 1, 0);
    ASSERT_TRUE(first.Delete());
    // Deleting slot 1 moves the later rows up, keeping their staves and distances.
    EXPECT_EQ(Rows(5), (std::vector<std::pair<twobyte, fourbyte>>{{1, -300}, {2, -650}}));
}

TEST_F(FinPIInstrumentUsedTest, DuplicateThisViewCopiesAnotherList) {
    SetList(6, {2});
    FinPIInstrumentUsed row(6, 1, 0);
    // Called on a row of list 6, it makes list 6 a copy of every row of list 5, so slot 1's staff
    // 2 becomes 3. The source list is left as it was.
    ASSERT_TRUE(row.DuplicateThisView(5));
    EXPECT_EQ(Rows(6), Rows(5));
    EXPECT_EQ(Rows(5), (std::vector<std::pair<twobyte, fourbyte>>{{3, -50}, {1, -300}, {2, -650}}));
}

TEST_F(FinPIInstrumentUsedTest, DuplicateThisViewOntoItselfChangesNothing) {
    FinPIInstrumentUsed row(5, 2, 0);
    // Copying a list onto itself succeeds without duplicating or losing rows.
    ASSERT_TRUE(row.DuplicateThisView(5));
    EXPECT_EQ(Rows(5), (std::vector<std::pair<twobyte, fourbyte>>{{3, -50}, {1, -300}, {2, -650}}));
}

TEST_F(FinPIInstrumentUsedTest, DuplicateThisViewReportsAFailedCreate) {
    // With this create failing, the call reports false and list 6 holds only the first row copied
    // from list 5.
    FXSim_FailCall("FX_CreateEData", 0, EDTInstrumentUsed_TAG, 2);
    FinPIInstrumentUsed row(6, 1, 0);
    EXPECT_FALSE(row.DuplicateThisView(5));
    EXPECT_EQ(Rows(6), (std::vector<std::pair<twobyte, fourbyte>>{{3, -50}}));
}

TEST_F(FinPIInstrumentUsedTest, SerializesTheStaffAndTheLowHalfOfTheDistance) {
    FinPIInstrumentUsed row(5, 1, 1);
    // -70000 needs more than 16 bits, so the serialized distance carries only its low half.
    row.distance = -70000;
    EXPECT_EQ(row.GetSerializationVersion(), 1);
    EXPECT_EQ(row.GetFieldSize(1, 1), 2);
    EXPECT_EQ(row.GetFieldSize(2, 1), 2);
    // Only fields 1 (staff) and 2 (distance) have a size; field 3 has size 0 and GetField refuses
    // it.
    EXPECT_EQ(row.GetFieldSize(3, 1), 0);
    twobyte value = 0;
    ASSERT_TRUE(row.GetField(1, 1, &value, sizeof value));
    EXPECT_EQ(value, 3);
    ASSERT_TRUE(row.GetField(2, 1, &value, sizeof value));
    // As 32 bits, -70000 is 0xFFFEEE90; its low half 0xEE90 reads as the twobyte -4464.
    EXPECT_EQ(value, static_cast<twobyte>(-70000 & 0xFFFF));
    EXPECT_FALSE(row.GetField(3, 1, &value, sizeof value));
}

TEST_F(FinPIInstrumentUsedTest, PutFieldSignExtendsTheDistance) {
    FinPIInstrumentUsed row(5, 1, 1);
    const twobyte staff = 7;
    const twobyte distance = -10;
    ASSERT_TRUE(row.PutField(1, 1, &staff, sizeof staff));
    // The twobyte -10 is widened with its sign, so distance reads -10 rather than 65526.
    ASSERT_TRUE(row.PutField(2, 1, &distance, sizeof distance));
    EXPECT_EQ(row.staff, 7);
    EXPECT_EQ(fourbyte{row.distance}, -10);
    // A put with size 0 returns true, even for field 9. A real size on field 3 fails and leaves
    // staff as it was.
    EXPECT_TRUE(row.PutField(1, 1, &staff, 0));
    EXPECT_TRUE(row.PutField(9, 1, &staff, 0));
    EXPECT_FALSE(row.PutField(3, 1, &staff, sizeof staff));
    EXPECT_EQ(row.staff, 7);
    // Preparing for serialized puts does not reset a field that is already set.
    row.InitForPutSerialized();
    EXPECT_EQ(row.staff, 7);
}

}  // namespace
