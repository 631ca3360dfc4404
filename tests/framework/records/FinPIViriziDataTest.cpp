/*
 * Exercises the record wrapper's life cycle against the simulated host: addressing, loading,
 * stepping through records, creating, saving, deleting, committing, comparing and copying. Each
 * test makes a fresh document current with NewDocument and seeds records with Put or FX_SaveEData.
 * It then drives one wrapper and checks both the wrapper's state (Cmper1, Inci, IsLoaded, IsNew)
 * and the document itself through Get, Exists or a FXSim_DumpDocument snapshot. Host failures are
 * armed with FXSim_FailCall before the call under test. Refusals are read back through the parked
 * error accessors Pending, PendingFunction, PendingText, PendingCode and PendingTag.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "FXSim.h"
#include "FinPIViriziCache.h"
#include "RecordsTest.h"
#include "TestRecords.h"

namespace {

using case_names::PrintTo;

// Keeps the id of the document made current in SetUp, so tests that later make another document
// current can still compare a wrapper's DocumentID with it.
class RecordLifeCycleTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        m_document = NewDocument();
    }

    // Sets identifier to 1, so the struct is not all zero even when staff is 0; the Commit tests
    // rely on that difference.
    static EDTSeparatePlacement PlacementOf(twobyte staff) {
        EDTSeparatePlacement placement{};
        placement.staff = staff;
        placement.identifier = 1;
        return placement;
    }
    // Places the struct under measure and inci through OtherId, passing the struct version to Put
    // explicitly.
    static void PutPlacement(CMPER measure, twobyte inci, twobyte staff) {
        Put(EDTSeparatePlacement_TAG, OtherId(measure, inci), PlacementOf(staff),
            EDTSeparatePlacement_VERSION);
    }
    static EDTTextBlock2004 TextOf(twobyte number) {
        EDTTextBlock2004 text{};
        text.textNumber = number;
        return text;
    }

    utwobyte m_document = 0;
};

// A constructed wrapper only addresses its record: the tag, numbers, instance and the current
// document are set, nothing is read, and the struct starts all zero.
TEST_F(RecordLifeCycleTest, ConstructionAddressesTheRecordUnloadedInTheCurrentDocument) {
    const Group group(3, 4, 1);
    EXPECT_EQ(group.Tag(), EXTAG{EDTGroupSpec_TAG});
    EXPECT_EQ(group.Cmper1(), 3);
    EXPECT_EQ(group.Cmper2(), 4);
    EXPECT_EQ(group.Inci(), 1);
    EXPECT_EQ(group.LayoutVersion(), 0x09000000u);
    EXPECT_EQ(group.DocumentID(), m_document);
    EXPECT_FALSE(group.IsLoaded());
    EXPECT_TRUE(group.IsEmpty());

    const TextBlock text(5, 0);
    // A wrapper built from two numbers gets 0xFFFF as its second record number.
    EXPECT_EQ(text.Cmper2(), 0xFFFF);
}

// After one successful Load, further Loads return the held data without a host read. Init clears
// the struct and the loaded state, so the next Load goes back to the host.
TEST_F(RecordLifeCycleTest, LoadReadsTheRecordOnceUntilInitAddressesItAgain) {
    Put(EDTTextBlock2004_TAG, OtherId(3, 0), TextOf(7));
    TextBlock text(3, 0);
    ASSERT_TRUE(text.Load());
    EXPECT_EQ(text.textNumber, 7);

    // Arms the first FX_LoadEData for this tag to fail. The Load just below still succeeds with 7,
    // so it made no host read, and the armed failure hits the read after Init instead.
    FXSim_FailCall("FX_LoadEData", 0, EDTTextBlock2004_TAG, 0);
    EXPECT_TRUE(text.Load());
    EXPECT_EQ(text.textNumber, 7);

    text.Init(0);
    EXPECT_EQ(text.textNumber, 0);
    EXPECT_FALSE(text.Load());
}

// A record absent from the document makes Load return false without parking any error.
TEST_F(RecordLifeCycleTest, LoadOfAMissingRecordFailsWithoutAnError) {
    TextBlock text(99, 0);
    EXPECT_FALSE(text.Load());
    EXPECT_FALSE(text.IsLoaded());
    EXPECT_EQ(Pending(), nullptr);
}

// LoadInci and LoadCmper change the address first and then read. A failed read clears the struct,
// which is why staff drops to 0 for the absent 6/1.
TEST_F(RecordLifeCycleTest, LoadInciAndLoadCmperReaddressBeforeReading) {
    PutPlacement(4, 0, 1);
    PutPlacement(4, 1, 2);
    PutPlacement(6, 0, 3);
    Placement placement(4, 0);
    ASSERT_TRUE(placement.Load());
    ASSERT_TRUE(placement.LoadInci(1));
    EXPECT_EQ(placement.staff, 2);
    ASSERT_TRUE(placement.LoadCmper(6, 0));
    EXPECT_EQ(placement.staff, 3);
    EXPECT_FALSE(placement.LoadCmper(6, 1));
    EXPECT_EQ(placement.staff, 0);
}

// No Put is made: the new document already holds measures 1 to 8 with four beats each. When the
// walk ends, the wrapper is unloaded and Inci is -1, while Cmper1 stays on the last record, 8.
TEST_F(RecordLifeCycleTest, LoadNextWalksEveryRecordOfTheTagInOrder) {
    Measure measure(0, 0);
    std::vector<CMPER> seen;
    while (measure.LoadNext()) {
        EXPECT_EQ(measure.beats, 4);
        seen.push_back(measure.Cmper1());
    }
    EXPECT_EQ(seen, (std::vector<CMPER>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_FALSE(measure.IsLoaded());
    EXPECT_EQ(measure.Inci(), -1);
    EXPECT_EQ(measure.Cmper1(), 8);
}

// Stepping past the only detail record keeps both record numbers and sets Inci to -1, which IsNew
// then reports as a new record.
TEST_F(RecordLifeCycleTest, LoadNextPastTheLastRecordKeepsBothRecordNumbers) {
    Put(EDTGroupSpec_TAG, DetailId(1, 2, 0), EDTGroupSpec{}, EDTGroupSpec_VERSION);
    Group group(1, 2, 0);
    ASSERT_TRUE(group.Load());
    EXPECT_FALSE(group.LoadNext());
    EXPECT_FALSE(group.IsLoaded());
    EXPECT_EQ(group.Cmper1(), 1);
    EXPECT_EQ(group.Cmper2(), 2);
    EXPECT_EQ(group.Inci(), -1);
    EXPECT_TRUE(group.IsNew());
}

// LoadNext searches onward from the held address. Starting at the absent 5/0, it finds 6/0 instead
// of failing.
TEST_F(RecordLifeCycleTest, LoadNextStartsFromTheIdHeldEvenWhenNoRecordHasIt) {
    PutPlacement(4, 0, 1);
    PutPlacement(4, 1, 2);
    PutPlacement(6, 0, 3);
    Placement placement(5, 0);
    ASSERT_TRUE(placement.LoadNext());
    EXPECT_EQ(placement.Cmper1(), 6);
    EXPECT_EQ(placement.Inci(), 0);
    EXPECT_EQ(placement.staff, 3);
}

// The second record is stored raw and is shorter than the struct. After LoadNext, the fields past
// its end must read 0, not the 8 and 10 left from record 1.
TEST_F(RecordLifeCycleTest, LoadNextLeavesNothingOfTheRecordBeforeInAShorterOne) {
    EDTSeparatePlacement full = PlacementOf(1);
    full.word8 = 8;
    full.word10 = 10;
    Put(EDTSeparatePlacement_TAG, OtherId(1, 0), full, EDTSeparatePlacement_VERSION);
    // Staff then identifier, in the same order as the brace-initialised structs elsewhere, so
    // staff reads 2.
    const twobyte shortRecord[2] = {2, 1};
    EDataID id = OtherId(2, 0);
    ASSERT_TRUE(FX_SaveEData(EDTSeparatePlacement_TAG, &id, shortRecord, sizeof shortRecord,
                             EDTSeparatePlacement_VERSION));

    Placement placement(1, 0);
    ASSERT_TRUE(placement.Load());
    ASSERT_TRUE(placement.LoadNext());
    EXPECT_EQ(placement.staff, 2);
    EXPECT_EQ(placement.word8, 0);
    EXPECT_EQ(placement.word10, 0);
}

// Inci -1 starts before the first instance. The loop yields 4/0 and 4/1, stops before 5/0, and
// leaves Inci at -1 with Cmper1 still 4.
TEST_F(RecordLifeCycleTest, LoadNextInciStepsThroughTheInstancesOfOneNumber) {
    PutPlacement(4, 0, 1);
    PutPlacement(4, 1, 2);
    PutPlacement(5, 0, 3);
    Placement placement(4, -1);
    std::vector<twobyte> staves;
    while (placement.LoadNextInci()) {
        staves.push_back(placement.staff);
    }
    EXPECT_EQ(staves, (std::vector<twobyte>{1, 2}));
    EXPECT_EQ(placement.Inci(), -1);
    EXPECT_EQ(placement.Cmper1(), 4);
}

// LoadLastInci finds the highest instance of Cmper1, here 2/2. When Cmper1 has none, as for 4, it
// falls back to the last instance of the record before, 2/2 with staff 3, not to the later 5/0.
TEST_F(RecordLifeCycleTest, LoadLastInciFindsTheLastInstanceOrTheRecordBefore) {
    PutPlacement(2, 0, 1);
    PutPlacement(2, 1, 2);
    PutPlacement(2, 2, 3);
    PutPlacement(5, 0, 4);
    Placement placement(2, 0);
    ASSERT_TRUE(placement.LoadLastInci());
    EXPECT_EQ(placement.Cmper1(), 2);
    EXPECT_EQ(placement.Inci(), 2);

    placement.SetCmper1(4);
    ASSERT_TRUE(placement.LoadLastInci());
    EXPECT_EQ(placement.Cmper1(), 2);
    EXPECT_EQ(placement.staff, 3);
}

// LoadPrevCmper1(5) finds the last instance of the highest number below 5, which is 2/1. Nothing
// lies below 2, so the second call fails, leaves Cmper1 at 2 and marks the wrapper new.
TEST_F(RecordLifeCycleTest, LoadPrevCmper1FindsTheRecordBeforeTheNumber) {
    PutPlacement(2, 0, 1);
    PutPlacement(2, 1, 2);
    PutPlacement(5, 0, 4);
    Placement placement(0, 0);
    ASSERT_TRUE(placement.LoadPrevCmper1(5));
    EXPECT_EQ(placement.Cmper1(), 2);
    EXPECT_EQ(placement.Inci(), 1);

    EXPECT_FALSE(placement.LoadPrevCmper1(2));
    EXPECT_EQ(placement.Cmper1(), 2);
    EXPECT_TRUE(placement.IsNew());
}

// One call that needs a data buffer, paired with the function name it must park when the buffer is
// missing.
struct StepCase {
    const char* label;
    const char* function;
    tbool (*step)(Bufferless&);
};

// Names each case in test output by the function it calls.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.function;
}

class BufferlessStepTest : public RecordsTest, public ::testing::WithParamInterface<StepCase> {};

// A wrapper with no data buffer fails each listed call and parks the no-buffer text under that
// call's own function name.
TEST_P(BufferlessStepTest, ParksNoBufferUnderItsOwnName) {
    // This fixture has no SetUp of its own, so the test makes a document current itself.
    NewDocument();
    Bufferless record;
    EXPECT_FALSE(GetParam().step(record));
    EXPECT_EQ(PendingFunction(), GetParam().function);
    EXPECT_EQ(PendingText(), "No data buffer exists.");
}

INSTANTIATE_TEST_SUITE_P(
    Steps, BufferlessStepTest,
    ::testing::Values(StepCase{"LoadPrevCmper1", "FinPIViriziData::LoadPrevCmper1",
                               [](Bufferless& r) { return r.LoadPrevCmper1(1); }},
                      StepCase{"LoadLastInci", "FinPIViriziData::LoadLastInci",
                               [](Bufferless& r) { return r.LoadLastInci(); }},
                      StepCase{"Create", "FinPIViriziData::Create", [](Bufferless& r) { return r.Create(); }},
                      StepCase{"Save", "FinPIViriziData::Save", [](Bufferless& r) { return r.Save(); }}),
    CaseLabel);

// Unlike the calls in BufferlessStepTest, Load and LoadNext on a bufferless record fail without
// parking an error.
TEST_F(RecordLifeCycleTest, BufferlessRecordsCannotLoadOrStep) {
    Bufferless record;
    EXPECT_FALSE(record.Load());
    EXPECT_FALSE(record.LoadNext());
    EXPECT_EQ(Pending(), nullptr);
}

// InitNew(-1) marks the wrapper new. Create then takes the number the host hands out, 3 after the
// existing 1 and 2, and sets Inci to 0. The wrapper ends loaded and no longer new, and the written
// record holds 9.
TEST_F(RecordLifeCycleTest, CreateOfANewRecordTakesTheNumberTheHostAssigns) {
    Put(EDTTextBlock2004_TAG, OtherId(1, 0), TextOf(1));
    Put(EDTTextBlock2004_TAG, OtherId(2, 0), TextOf(2));
    TextBlock text(0, 0);
    text.InitNew(-1);
    EXPECT_TRUE(text.IsNew());
    text.textNumber = 9;
    ASSERT_TRUE(text.Create());
    EXPECT_TRUE(text.IsLoaded());
    EXPECT_EQ(text.Cmper1(), 3);
    EXPECT_EQ(text.Inci(), 0);
    EXPECT_FALSE(text.IsNew());
    EXPECT_EQ(Get<EDTTextBlock2004>(EDTTextBlock2004_TAG, OtherId(3, 0))->textNumber, 9);
}

// With Inci -1, Create appends after the existing instances 0 and 1, so the record lands at 4/2.
TEST_F(RecordLifeCycleTest, CreateWithoutAnInstanceAppendsAfterTheLastOne) {
    PutPlacement(4, 0, 1);
    PutPlacement(4, 1, 2);
    Placement placement(4, -1);
    placement.staff = 7;
    ASSERT_TRUE(placement.Create());
    EXPECT_EQ(placement.Inci(), 2);
    EXPECT_EQ(Get<EDTSeparatePlacement>(EDTSeparatePlacement_TAG, OtherId(4, 2), EDTSeparatePlacement_VERSION)
                  ->staff,
              7);
}

// Create refuses a wrapper that is already loaded and parks the reason.
TEST_F(RecordLifeCycleTest, CreateOfALoadedRecordIsRefused) {
    Put(EDTTextBlock2004_TAG, OtherId(3, 0), TextOf(7));
    TextBlock text(3, 0);
    ASSERT_TRUE(text.Load());
    EXPECT_FALSE(text.Create());
    EXPECT_EQ(PendingFunction(), "FinPIViriziData::Create");
    EXPECT_EQ(PendingText(), "Attempted to Create but already Loaded.");
}

// The host function to fail, with nth choosing which of its calls fails.
struct RefusedCall {
    const char* label;
    const char* call;
    int nth;
};

void PrintTo(const RefusedCall& c, std::ostream* os) {
    *os << c.call << " call " << c.nth;
}

class RefusedCreateTest : public RecordsTest, public ::testing::WithParamInterface<RefusedCall> {};

// The host may refuse the create itself or the read that follows it.
TEST_P(RefusedCreateTest, ParksCreateFailedWithTheTag) {
    NewDocument();
    FXSim_FailCall(GetParam().call, 0, EDTTextBlock2004_TAG, GetParam().nth);
    TextBlock text(0, 0);
    text.InitNew(-1);
    text.textNumber = 1;
    EXPECT_FALSE(text.Create());
    EXPECT_FALSE(text.IsLoaded());
    // Both failures park the same code and the record's tag, and leave the wrapper unloaded.
    EXPECT_EQ(PendingCode(), 29997);
    EXPECT_EQ(PendingFunction(), "FinPIViriziData::Create");
    EXPECT_EQ(PendingTag(), EXTAG{EDTTextBlock2004_TAG});
}

INSTANTIATE_TEST_SUITE_P(Calls, RefusedCreateTest,
                         ::testing::Values(RefusedCall{"CreateRefused", "FX_CreateEData", 0},
                                           RefusedCall{"ReadAfterTheCreateRefused", "FX_LoadEData", 1}),
                         CaseLabel);

// Save requires a prior load. Without one it parks the reason and nothing reaches the document.
TEST_F(RecordLifeCycleTest, SaveOfARecordNeverLoadedIsRefused) {
    TextBlock text(3, 0);
    text.textNumber = 4;
    EXPECT_FALSE(text.Save());
    EXPECT_EQ(PendingFunction(), "FinPIViriziData::Save");
    EXPECT_EQ(PendingText(), "Attempted to Save but never Loaded.");
    EXPECT_FALSE(Exists(EDTTextBlock2004_TAG, OtherId(3, 0)));
}

// A save refused by the host parks code 29996 with the tag, and the stored record keeps its old
// value 7.
TEST_F(RecordLifeCycleTest, SaveRefusedByTheHostParksSaveFailedWithTheTag) {
    Put(EDTTextBlock2004_TAG, OtherId(3, 0), TextOf(7));
    TextBlock text(3, 0);
    ASSERT_TRUE(text.Load());
    FXSim_FailCall("FX_SaveEData", 0, EDTTextBlock2004_TAG, 0);
    text.textNumber = 8;
    EXPECT_FALSE(text.Save());
    EXPECT_EQ(PendingCode(), 29996);
    EXPECT_EQ(PendingFunction(), "FinPIViriziData::Save");
    EXPECT_EQ(PendingTag(), EXTAG{EDTTextBlock2004_TAG});
    EXPECT_EQ(Get<EDTTextBlock2004>(EDTTextBlock2004_TAG, OtherId(3, 0))->textNumber, 7);
}

// SetLoaded(1) lets Save run without a Load. With Inci -1, the host assigns the instance, 1 after
// the existing 4/0, and the wrapper takes it.
TEST_F(RecordLifeCycleTest, SaveOfANewInstanceTakesTheIdTheHostReturns) {
    PutPlacement(4, 0, 1);
    Placement placement(4, -1);
    placement.SetLoaded(1);
    placement.staff = 5;
    ASSERT_TRUE(placement.Save());
    EXPECT_EQ(placement.Inci(), 1);
    EXPECT_EQ(Get<EDTSeparatePlacement>(EDTSeparatePlacement_TAG, OtherId(4, 1), EDTSeparatePlacement_VERSION)
                  ->staff,
              5);
}

// After deleting 4/0, the host closes the gap: the former 4/1 with staff 2 is found at 4/0 and 4/1
// no longer exists. The wrapper ends unloaded and new.
TEST_F(RecordLifeCycleTest, DeleteRemovesTheRecordAndLeavesTheWrapperNew) {
    PutPlacement(4, 0, 1);
    PutPlacement(4, 1, 2);
    Placement placement(4, 0);
    ASSERT_TRUE(placement.Load());
    ASSERT_TRUE(placement.Delete());
    EXPECT_FALSE(placement.IsLoaded());
    EXPECT_TRUE(placement.IsNew());
    EXPECT_EQ(Get<EDTSeparatePlacement>(EDTSeparatePlacement_TAG, OtherId(4, 0), EDTSeparatePlacement_VERSION)
                  ->staff,
              2);
    EXPECT_FALSE(Exists(EDTSeparatePlacement_TAG, OtherId(4, 1)));
}

// Deleting an absent record fails without parking an error and leaves the wrapper's Inci as it
// was.
TEST_F(RecordLifeCycleTest, DeleteOfAMissingRecordFailsWithoutAnError) {
    Placement placement(4, 0);
    EXPECT_FALSE(placement.Delete());
    EXPECT_EQ(Pending(), nullptr);
    EXPECT_EQ(placement.Inci(), 0);
}

// What Commit does with a record, by whether it was loaded and whether its struct is all zero.
struct CommitCase {
    const char* label;
    // Whether the wrapper loads the seeded 4/0 first; otherwise it addresses the absent 6/0.
    bool loaded;
    // Whether staff and identifier are both set to 0, which leaves the whole struct zero.
    bool empty;
    bool exists;     // the record is in the document afterwards
    twobyte staff;   // and holds this staff
    bool anyChange;  // the document changed at all
};

void PrintTo(const CommitCase& c, std::ostream* os) {
    *os << (c.loaded ? "loaded" : "unloaded") << (c.empty ? " empty" : " filled");
}

class CommitTest : public RecordsTest, public ::testing::WithParamInterface<CommitCase> {};

// The four cases trace as follows. Unloaded and empty writes nothing. Loaded and empty deletes
// 4/0. Unloaded and filled creates 6/0 with staff 9. Loaded and filled saves staff 9 over 3.
// Commit returns true in all four.
TEST_P(CommitTest, SavesCreatesOrDeletesByState) {
    const auto& c = GetParam();
    NewDocument();
    Put(EDTSeparatePlacement_TAG, OtherId(4, 0), EDTSeparatePlacement{3, 1, 0, 0, 0, 0},
        EDTSeparatePlacement_VERSION);
    Placement placement(c.loaded ? 4 : 6, 0);
    if (c.loaded) {
        ASSERT_TRUE(placement.Load());
    }
    placement.staff = c.empty ? 0 : 9;
    placement.identifier = c.empty ? 0 : 1;
    // A dump of the whole document taken before Commit catches any change at all, so the case that
    // writes nothing is tested too.
    const std::string before = FXSim_DumpDocument(placement.DocumentID());

    EXPECT_TRUE(placement.Commit());
    const EDataID id = OtherId(c.loaded ? 4 : 6, 0);
    EXPECT_EQ(Exists(EDTSeparatePlacement_TAG, id), c.exists);
    if (c.exists) {
        EXPECT_EQ(
            Get<EDTSeparatePlacement>(EDTSeparatePlacement_TAG, id, EDTSeparatePlacement_VERSION)->staff,
            c.staff);
    }
    EXPECT_EQ(before != FXSim_DumpDocument(placement.DocumentID()), c.anyChange);
}

INSTANTIATE_TEST_SUITE_P(States, CommitTest,
                         ::testing::Values(CommitCase{"UnloadedEmpty", false, true, false, 0, false},
                                           CommitCase{"LoadedEmpty", true, true, false, 0, true},
                                           CommitCase{"UnloadedFilled", false, false, true, 9, true},
                                           CommitCase{"LoadedFilled", true, false, true, 9, true}),
                         CaseLabel);

// Init(0) zeroes the struct of ClearedEnduction but leaves the struct of KeptEnduction as it was.
TEST_F(RecordLifeCycleTest, InitClearsTheStructUnlessTheClassKeepsIt) {
    KeptEnduction kept(1, 2, 0);
    ClearedEnduction cleared(1, 2, 0);
    kept.percent = 80;
    cleared.percent = 80;
    kept.Init(0);
    cleared.Init(0);
    EXPECT_EQ(kept.percent, 80);
    EXPECT_EQ(cleared.percent, 0);
}

// InitNew(-1) addresses both record numbers as 0xFFFF and marks the record new; InitZero then
// addresses 0/0 with instance 0.
TEST_F(RecordLifeCycleTest, InitNewAndInitZeroReaddressTheRecord) {
    Group group(3, 4, 1);
    group.InitNew(-1);
    EXPECT_EQ(group.Cmper1(), 0xFFFF);
    EXPECT_EQ(group.Cmper2(), 0xFFFF);
    EXPECT_TRUE(group.IsNew());
    group.InitZero();
    EXPECT_EQ(group.Cmper1(), 0);
    EXPECT_EQ(group.Cmper2(), 0);
    EXPECT_EQ(group.Inci(), 0);
}

// IsSame ignores the address, here 1/0 against 2/0, and compares only the struct bytes. One
// changed word breaks the match.
TEST_F(RecordLifeCycleTest, IsSameComparesSizeAndEveryByte) {
    FinPIViriziCache cache;
    Placement a(1, 0);
    Placement b(2, 0);
    a.staff = b.staff = 3;
    EXPECT_TRUE(a.IsSame(b, cache));
    EXPECT_TRUE(a.IsSameExact(b, cache));
    b.word10 = 1;
    EXPECT_FALSE(a.IsSame(b, cache));

    // A 10-byte struct whose bytes are the start of the 12-byte one.
    ClearedEnduction shorter(1, 1, 0);
    shorter.percent = 3;
    EXPECT_EQ(shorter.DataSize(), 10);
    Placement longer(1, 0);
    longer.staff = 3;
    // Structs of different sizes never match, in either direction, even though the 10 bytes match
    // the start of the 12.
    EXPECT_FALSE(longer.IsSame(shorter, cache));
    EXPECT_FALSE(shorter.IsSame(longer, cache));
}

// CopyViriziData is given 16 bytes but keeps only the struct's 12, so word10, the sixth word,
// holds 6.
TEST_F(RecordLifeCycleTest, CopiesMoveAtMostTheStructSize) {
    Placement placement(1, 0);
    const twobyte source[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    placement.CopyViriziData(source, sizeof source);
    EXPECT_EQ(placement.word10, 6);

    twobyte out[8] = {};
    // Copies 4 bytes, which is two words, so out[2] stays 0.
    placement.GetViriziData(out, 4);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 2);
    EXPECT_EQ(out[2], 0);

    Placement copy(2, 0);
    // CopyAttributes copies the struct but not the address, so copy keeps Cmper1 2 while taking
    // xOffset 3.
    EXPECT_TRUE(copy.CopyAttributes(placement));
    EXPECT_EQ(copy.xOffset, 3);
    EXPECT_EQ(copy.Cmper1(), 2);
}

// A record of one document written while another document is current.
struct ForeignWrite {
    const char* name;
    // Whether the record is loaded while its own document is still current.
    bool loadFirst;
    tbool (*write)(Placement&);
    bool exists;  // the record is in its own document afterwards
};

class ForeignDocumentWriteTest : public RecordsTest, public ::testing::WithParamInterface<ForeignWrite> {};

// The wrapper is addressed, and in most cases loaded, under its own document, then a second
// document becomes current. Each write must reach the record's own document. The second document
// must stay current and unchanged, and the wrapper's DocumentID must not move.
TEST_P(ForeignDocumentWriteTest, GoesToTheRecordsDocumentAndRestoresTheCurrentOne) {
    const auto& c = GetParam();
    const utwobyte own = NewDocument();
    Put(EDTSeparatePlacement_TAG, OtherId(4, 0), EDTSeparatePlacement{3, 1, 0, 0, 0, 0},
        EDTSeparatePlacement_VERSION);
    Placement placement(4, 0);
    if (c.loadFirst) {
        ASSERT_TRUE(placement.Load());
    }
    const utwobyte other = NewDocument();
    ASSERT_EQ(FX_GetCurrentViriziDocument(FX_INTERFACE_VERSION), other);
    const std::string otherBefore = FXSim_DumpDocument(other);

    EXPECT_TRUE(c.write(placement)) << c.name;
    EXPECT_EQ(FX_GetCurrentViriziDocument(FX_INTERFACE_VERSION), other);
    EXPECT_EQ(placement.DocumentID(), own);
    EXPECT_EQ(FXSim_DumpDocument(other), otherBefore);
    // The own document is made current again before Exists and Get check the result.
    ASSERT_TRUE(FX_SetCurrentViriziDocument(own, FX_INTERFACE_VERSION));
    // When the record must be gone, 4/0 is checked; otherwise the instance the wrapper now holds.
    EXPECT_EQ(Exists(EDTSeparatePlacement_TAG, OtherId(4, c.exists ? placement.Inci() : 0)), c.exists);
    if (c.exists) {
        EXPECT_EQ(Get<EDTSeparatePlacement>(EDTSeparatePlacement_TAG, OtherId(4, placement.Inci()),
                                            EDTSeparatePlacement_VERSION)
                      ->staff,
                  5);
    }
}

INSTANTIATE_TEST_SUITE_P(Writes, ForeignDocumentWriteTest,
                         ::testing::Values(ForeignWrite{"Save", true,
                                                        [](Placement& p) {
                                                            p.staff = 5;
                                                            return p.Save();
                                                        },
                                                        true},
                                           ForeignWrite{"Create", false,
                                                        [](Placement& p) {
                                                            // Inci -1 makes Create append after the seeded 4/0
                                                            // instead of refusing a loaded record.
                                                            p.SetInci(-1);
                                                            p.staff = 5;
                                                            return p.Create();
                                                        },
                                                        true},
                                           ForeignWrite{"Delete", true,
                                                        [](Placement& p) { return p.Delete(); }, false},
                                           ForeignWrite{"Commit", true,
                                                        [](Placement& p) {
                                                            p.staff = 5;
                                                            return p.Commit();
                                                        },
                                                        true},
                                           ForeignWrite{"CommitEmpty", true,
                                                        [](Placement& p) {
                                                            // With staff and identifier at 0 the loaded struct
                                                            // is all zero, so Commit deletes the record.
                                                            p.staff = 0;
                                                            p.identifier = 0;
                                                            return p.Commit();
                                                        },
                                                        false}),
                         CaseLabel);

// When the host cannot switch to the record's document, Save parks code 29996, writes nothing, and
// the other document stays current and unchanged.
TEST_F(RecordLifeCycleTest, AWriteIntoADocumentThatCannotBeMadeCurrentIsRefused) {
    Put(EDTSeparatePlacement_TAG, OtherId(4, 0), EDTSeparatePlacement{3, 1, 0, 0, 0, 0},
        EDTSeparatePlacement_VERSION);
    Placement placement(4, 0);
    ASSERT_TRUE(placement.Load());
    const utwobyte other = NewDocument();
    const std::string otherBefore = FXSim_DumpDocument(other);
    FXSim_FailCall("FX_SetCurrentViriziDocument", 0, 0, 0);

    placement.staff = 5;
    EXPECT_FALSE(placement.Save());
    EXPECT_EQ(PendingCode(), 29996);
    EXPECT_EQ(FX_GetCurrentViriziDocument(FX_INTERFACE_VERSION), other);
    EXPECT_EQ(FXSim_DumpDocument(other), otherBefore);
}

// A plain Load reads the current document, where 3/0 is absent. LoadWithDocumentSwitch reads the
// wrapper's own document and leaves the other document current afterwards.
TEST_F(RecordLifeCycleTest, LoadWithDocumentSwitchReadsTheRecordsDocument) {
    Put(EDTTextBlock2004_TAG, OtherId(3, 0), TextOf(7));
    TextBlock text(3, 0);
    const utwobyte other = NewDocument();

    EXPECT_FALSE(TextBlock(3, 0).Load());
    ASSERT_TRUE(text.LoadWithDocumentSwitch());
    EXPECT_EQ(text.textNumber, 7);
    EXPECT_EQ(text.DocumentID(), m_document);
    EXPECT_EQ(FX_GetCurrentViriziDocument(FX_INTERFACE_VERSION), other);
}

// The document is bound at Load, not at construction: text was built under the first document, yet
// after loading from the second its DocumentID is the second.
TEST_F(RecordLifeCycleTest, ALoadTakesTheCurrentDocument) {
    TextBlock text(3, 0);
    const utwobyte other = NewDocument();
    Put(EDTTextBlock2004_TAG, OtherId(3, 0), TextOf(7));
    ASSERT_TRUE(text.Load());
    EXPECT_EQ(text.DocumentID(), other);
}

}  // namespace
