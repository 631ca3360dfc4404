// Tags that hold many records: the order in which the host steps through them, instances moved by
// creates and deletes along a long run of instances, and edits that change such tags here and there.
#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXFunctions.h"
#include "RecordTestHelpers.h"

namespace {

using case_names::PrintTo;

constexpr int kNumbers = 40;
constexpr int kIncis = 12;
constexpr int kRecords = kNumbers * kIncis;
// The number that gets a long run of instances of its own.
constexpr CMPER kLongRun = kNumbers + 1;
constexpr int kLongRunIncis = 300;

struct Record {
    int number;
    int inci;
    int marker;
    bool operator==(const Record&) const = default;
};

void PrintTo(const Record& r, std::ostream* os) {
    *os << "{" << r.number << " " << r.inci << " " << r.marker << "}";
}

Bytes Marker(int marker) {
    return {static_cast<std::uint8_t>(marker & 0xFF), static_cast<std::uint8_t>(marker >> 8)};
}

int MarkerOf(const std::uint8_t (&bytes)[2]) {
    return bytes[0] | bytes[1] << 8;
}

class ManyRecordsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        document = FXSim_NewDocument("many", 1, 1);
        // Saved in a scrambled order (7 and kRecords share no factor); record k is {1 + k / kIncis, k %
        // kIncis}, marked k.
        for (int step = 0; step < kRecords; ++step) {
            const int k = step * 7 % kRecords;
            ASSERT_TRUE(Save(kPlainTag,
                             OtherId(static_cast<CMPER>(1 + k / kIncis), static_cast<twobyte>(k % kIncis)),
                             Marker(k)));
        }
        for (int inci = 0; inci < kLongRunIncis; ++inci) {
            ASSERT_TRUE(
                Save(kPlainTag, OtherId(kLongRun, static_cast<twobyte>(inci)), Marker(kRecords + inci)));
        }
    }

    // Every record of the tag, stepping forward from before the first.
    static std::vector<Record> Forward() {
        std::vector<Record> records;
        EDataID id = OtherId(0, 0);
        std::uint8_t bytes[2] = {};
        while (FX_NextEData(kPlainTag, &id, bytes, sizeof bytes, kVersion)) {
            const Words words = WordsOf(id);
            records.push_back({words[0], words[1], MarkerOf(bytes)});
        }
        return records;
    }

    // Every record of the tag, stepping backward from after the last.
    static std::vector<Record> Backward() {
        std::vector<Record> records;
        EDataID id = OtherId(0xFFFD, 0);
        std::uint8_t bytes[2] = {};
        while (FX_PreviousEData(kPlainTag, &id, bytes, sizeof bytes, kVersion)) {
            const Words words = WordsOf(id);
            records.insert(records.begin(), {words[0], words[1], MarkerOf(bytes)});
        }
        return records;
    }

    static std::vector<Record> Saved() {
        std::vector<Record> records;
        for (int k = 0; k < kRecords; ++k) {
            records.push_back({1 + k / kIncis, k % kIncis, k});
        }
        for (int inci = 0; inci < kLongRunIncis; ++inci) {
            records.push_back({kLongRun, inci, kRecords + inci});
        }
        return records;
    }

    // Each record loads under its key with its marker, and the instance after the long run loads nothing.
    static void ExpectEachLoads(const std::vector<Record>& records) {
        int longRun = 0;
        for (const Record& r : records) {
            EXPECT_EQ(Load(kPlainTag, OtherId(static_cast<CMPER>(r.number), static_cast<twobyte>(r.inci))),
                      Marker(r.marker))
                << r.number << " " << r.inci;
            longRun += r.number == kLongRun ? 1 : 0;
        }
        EXPECT_FALSE(Exists(kPlainTag, OtherId(kLongRun, static_cast<twobyte>(longRun))));
    }

    std::string Dump() const { return FXSim_DumpDocument(document); }

    utwobyte document = 0;
};

TEST_F(ManyRecordsTest, StepsThroughEveryRecordInKeyOrderBothWays) {
    EXPECT_EQ(Forward(), Saved());
    EXPECT_EQ(Backward(), Saved());
    ExpectEachLoads(Saved());
}

// Saves after the last record, over it and in among records saved in key order each land in their place.
TEST_F(ManyRecordsTest, SavesAtTheEndOverTheLastAndAmongRecordsSavedInOrderKeepKeyOrder) {
    std::vector<Record> expected = Saved();
    const auto save = [&](int number, int inci, int marker) {
        ASSERT_TRUE(
            Save(kPlainTag, OtherId(static_cast<CMPER>(number), static_cast<twobyte>(inci)), Marker(marker)));
        const Record record{number, inci, marker};
        const auto at = std::ranges::find_if(
            expected, [&](const Record& r) { return r.number == number && r.inci == inci; });
        if (at != expected.end()) {
            *at = record;
        } else {
            expected.insert(std::ranges::upper_bound(expected, record,
                                                     [](const Record& a, const Record& b) {
                                                         return std::pair(a.number, a.inci) <
                                                                std::pair(b.number, b.inci);
                                                     }),
                            record);
        }
    };
    save(kLongRun, kLongRunIncis - 1, 5000);  // over the last record
    save(kLongRun + 1, 0, 5001);              // after it
    save(kLongRun + 1, 0, 5002);              // over the new last record
    save(kLongRun, 150, 5003);                // over one in the middle of the run saved in order
    save(kLongRun, kLongRunIncis + 5, 5004);  // between the run and the last record
    save(kNumbers, kIncis, 5005);             // before the run
    EXPECT_EQ(Forward(), expected);
    EXPECT_EQ(Backward(), expected);
    for (const Record& r : expected) {
        EXPECT_EQ(Load(kPlainTag, OtherId(static_cast<CMPER>(r.number), static_cast<twobyte>(r.inci))),
                  Marker(r.marker))
            << r.number << " " << r.inci;
    }
}

// A pass in key order that saves over every record and puts a new one after the last instance of each
// number, as a score's lines are read over records, leaves each record in its place.
TEST_F(ManyRecordsTest, APassInKeyOrderOverAndAfterEachNumbersRecordsKeepsKeyOrder) {
    std::vector<Record> expected;
    int marker = 6000;
    for (int number = 1; number <= kLongRun; ++number) {
        const int incis = number == kLongRun ? kLongRunIncis : kIncis;
        for (int inci = 0; inci <= incis; ++inci, ++marker) {
            ASSERT_TRUE(Save(kPlainTag, OtherId(static_cast<CMPER>(number), static_cast<twobyte>(inci)),
                             Marker(marker)));
            expected.push_back({number, inci, marker});
        }
    }
    EXPECT_EQ(Forward(), expected);
    EXPECT_EQ(Backward(), expected);
    ExpectEachLoads(expected);
}

TEST_F(ManyRecordsTest, RecordsLeftAfterManyDeletesAreEachFound) {
    std::vector<Record> left;
    for (const Record& r : Saved()) {
        if (r.number % 2 == 0 || r.number == kLongRun) {
            left.push_back(r);
        }
    }
    // Deleting instance 0 again and again moves the later ones down until the number has none.
    for (int number = 1; number <= kNumbers; number += 2) {
        for (int inci = 0; inci < kIncis; ++inci) {
            EDataID id = OtherId(static_cast<CMPER>(number), 0);
            ASSERT_NE(FX_DeleteEData(kPlainTag, &id, kVersion), 0);
        }
    }
    EXPECT_EQ(Forward(), left);
    ExpectEachLoads(left);
    for (int number = 1; number <= kNumbers; number += 2) {
        EXPECT_FALSE(Exists(kPlainTag, OtherId(static_cast<CMPER>(number), 0)));
    }
}

struct RunCase {
    const char* name;
    int inci;
};

class ManyRecordsRunTest : public ManyRecordsTest, public ::testing::WithParamInterface<RunCase> {
protected:
    // The saved records with those of the long run from inci on moved by delta.
    static std::vector<Record> Moved(int inci, int delta) {
        std::vector<Record> records = Saved();
        for (Record& r : records) {
            if (r.number == kLongRun && r.inci >= inci) {
                r.inci += delta;
            }
        }
        return records;
    }
};

TEST_P(ManyRecordsRunTest, CreateAtAnInstanceMovesTheLaterOnesUp) {
    const int inci = GetParam().inci;
    EDataID id = OtherId(kLongRun, static_cast<twobyte>(inci));
    const Bytes created = Marker(0xFFFF);
    ASSERT_NE(FX_CreateEData(kPlainTag, &id, created.data(), 2, kVersion), 0);
    std::vector<Record> expected = Moved(inci, +1);
    expected.insert(expected.begin() + kRecords + inci, {kLongRun, inci, 0xFFFF});
    EXPECT_EQ(Forward(), expected);
    EXPECT_EQ(Backward(), expected);
    ExpectEachLoads(expected);
}

TEST_P(ManyRecordsRunTest, DeleteMovesTheLaterOnesDown) {
    const int inci = GetParam().inci;
    EDataID id = OtherId(kLongRun, static_cast<twobyte>(inci));
    ASSERT_NE(FX_DeleteEData(kPlainTag, &id, kVersion), 0);
    std::vector<Record> expected = Moved(inci + 1, -1);
    expected.erase(expected.begin() + kRecords + inci);
    EXPECT_EQ(Forward(), expected);
    EXPECT_EQ(Backward(), expected);
    ExpectEachLoads(expected);
}

INSTANTIATE_TEST_SUITE_P(Places, ManyRecordsRunTest,
                         ::testing::Values(RunCase{"First", 0}, RunCase{"Middle", kLongRunIncis / 2},
                                           RunCase{"Last", kLongRunIncis - 1}),
                         CaseLabel);

TEST_F(ManyRecordsTest, CancelAndUndoRestoreChangesAllOverTheTag) {
    const std::string original = Dump();
    const auto changeAllOver = [] {
        for (int number = 1; number <= kNumbers; number += 3) {
            ASSERT_TRUE(Save(kPlainTag, OtherId(static_cast<CMPER>(number), 5), Marker(9000 + number)));
        }
        for (int inci = kLongRunIncis - 1; inci >= 0; inci -= 37) {
            EDataID id = OtherId(kLongRun, static_cast<twobyte>(inci));
            ASSERT_NE(FX_DeleteEData(kPlainTag, &id, kVersion), 0);
        }
        EDataID id = OtherId(kLongRun, 10);
        const Bytes created = Marker(1);
        ASSERT_NE(FX_CreateEData(kPlainTag, &id, created.data(), 2, kVersion), 0);
    };
    ASSERT_NE(FX_StartFinaleEdit("Cancelled", kVersion), 0);
    changeAllOver();
    ASSERT_NE(Dump(), original);
    FX_CancelFinaleEdit(kVersion);
    EXPECT_EQ(Dump(), original);
    EXPECT_EQ(Forward(), Saved());
    ExpectEachLoads(Saved());

    ASSERT_NE(FX_StartFinaleEdit("Kept", kVersion), 0);
    changeAllOver();
    const std::string changed = Dump();
    ASSERT_NE(FX_EndFinaleEdit(kVersion), 0);
    ASSERT_EQ(FXSim_UndoStepCount(document), 1u);
    ASSERT_TRUE(FXSim_Undo(document));
    EXPECT_EQ(Dump(), original);
    EXPECT_EQ(Forward(), Saved());
    ExpectEachLoads(Saved());
    EXPECT_NE(changed, original);
}

TEST_F(ManyRecordsTest, EditThatSavesEveryRecordUnchangedAddsNoStep) {
    ASSERT_NE(FX_StartFinaleEdit("Unchanged", kVersion), 0);
    for (const Record& r : Saved()) {
        ASSERT_TRUE(Save(kPlainTag, OtherId(static_cast<CMPER>(r.number), static_cast<twobyte>(r.inci)),
                         Marker(r.marker)));
    }
    ASSERT_NE(FX_EndFinaleEdit(kVersion), 0);
    EXPECT_EQ(FXSim_UndoStepCount(document), 0u);
}

}  // namespace
