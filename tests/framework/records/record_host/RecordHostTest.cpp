// Runs of 12-byte records against a host that records what it is given: this program is the host, and
// exports the record calls over a small store of its own. No engine library is loaded.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <iterator>
#include <map>
#include <tuple>
#include <vector>

#include "FXFunctions.h"
#include "FinPIUtil.h"

namespace {

using Record = std::array<unsigned char, 12>;
using Key = std::tuple<EXTAG, CMPER, twobyte>;

// The host's log entry for one call: its name, the size it was passed, and whether a buffer came
// with it.
struct Call {
    const char* name;
    ufourbyte size;
    bool buffer;
};

// Keys sort by tag, then number, then instance; the next and previous calls walk this order.
std::map<Key, Record> gStore;
std::vector<Call> gCalls;
// -1 allows any number of creates; a positive count lets that many succeed before creates fail.
int gCreatesLeft = -1;

Key KeyOf(EXTAG tag, const EDataID* id) {
    return {tag, id->other.cmper1, id->other.inci};
}

// Writes the found key back into the id, as a host call does, and copies at most one 12-byte
// record.
void Take(EDataID* id, const Key& key, const Record& record, void* buffer, ufourbyte size) {
    id->other.cmper1 = std::get<1>(key);
    id->other.inci = std::get<2>(key);
    if (buffer) {
        std::memcpy(buffer, record.data(), std::min<std::size_t>(size, record.size()));
    }
}

tbool Put(EXTAG tag, EDataID* id, const void* buffer, ufourbyte size) {
    Record record{};
    // Input shorter than a record leaves zeros in the rest of it; longer input is cut at 12 bytes.
    std::memcpy(record.data(), buffer, std::min<std::size_t>(size, record.size()));
    gStore[KeyOf(tag, id)] = record;
    return 1;
}

}  // namespace

extern "C" tbool FX_LoadEData(EXTAG tag, EDataID* id, void* buffer, ufourbyte* size, fourbyte) {
    // The size is logged before the lookup, so a failed load still shows what was asked for.
    gCalls.push_back({"load", *size, buffer != nullptr});
    const auto found = gStore.find(KeyOf(tag, id));
    if (found == gStore.end()) {
        return 0;
    }
    Take(id, found->first, found->second, buffer, *size);
    return 1;
}

extern "C" tbool FX_NextEData(EXTAG tag, EDataID* id, void* buffer, ufourbyte size, fourbyte) {
    gCalls.push_back({"next", size, buffer != nullptr});
    // upper_bound gives the first key after the current one; a key of another tag counts as the
    // end.
    const auto found = gStore.upper_bound(KeyOf(tag, id));
    if (found == gStore.end() || std::get<0>(found->first) != tag) {
        return 0;
    }
    Take(id, found->first, found->second, buffer, size);
    return 1;
}

extern "C" tbool FX_PreviousEData(EXTAG tag, EDataID* id, void* buffer, ufourbyte size, fourbyte) {
    gCalls.push_back({"previous", size, buffer != nullptr});
    // lower_bound finds the current key or the next one; the record before it is the previous one,
    // unless that is the start of the store or carries another tag.
    auto found = gStore.lower_bound(KeyOf(tag, id));
    if (found == gStore.begin() || std::get<0>(std::prev(found)->first) != tag) {
        return 0;
    }
    --found;
    Take(id, found->first, found->second, buffer, size);
    return 1;
}

extern "C" tbool FX_SaveEData(EXTAG tag, EDataID* id, const void* buffer, ufourbyte size, fourbyte) {
    gCalls.push_back({"save", size, buffer != nullptr});
    return Put(tag, id, buffer, size);
}

extern "C" tbool FX_CreateEData(EXTAG tag, EDataID* id, const void* buffer, ufourbyte size, fourbyte) {
    gCalls.push_back({"create", size, buffer != nullptr});
    // Decrementing from -1 never reaches 0, so the default never fails.
    if (gCreatesLeft == 0) {
        return 0;
    }
    --gCreatesLeft;
    return Put(tag, id, buffer, size);
}

namespace {

constexpr EXTAG kTag = 'otMP';

class RecordHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store, log and create limit are globals shared by every test, so each test starts
        // from empty.
        gStore.clear();
        gCalls.clear();
        gCreatesLeft = -1;
    }

    // Record {number, inci} holding 12 bytes that count up from first.
    static void PutRecord(CMPER number, twobyte inci, unsigned char first) {
        Record record;
        for (std::size_t k = 0; k < record.size(); ++k) {
            record[k] = static_cast<unsigned char>(first + k);
        }
        gStore[{kTag, number, inci}] = record;
    }
    static EDataID Id(CMPER number, twobyte inci) {
        EDataID id{};
        id.other.cmper1 = number;
        id.other.inci = inci;
        return id;
    }
    // Every call gave the host a whole record.
    static void ExpectWholeRecords() {
        for (const Call& call : gCalls) {
            EXPECT_EQ(call.size, 12u) << call.name;
            EXPECT_TRUE(call.buffer) << call.name;
        }
    }
};

TEST_F(RecordHostTest, ALoadOfTwoRecordsInto30BytesMoves24AndZeroesTheRest) {
    PutRecord(3, 0, 1);
    PutRecord(3, 1, 13);
    PutRecord(4, 0, 100);
    EDataID id = Id(3, 0);
    std::array<unsigned char, 30> buf;
    buf.fill(0xEE);
    // Two 12-byte records give 24 bytes; the next step lands on number 4, which is not part of the
    // run, so a previous call moves the id back to {3, 1}.
    EXPECT_EQ(FinPIUtil::QLFX_MiscOtherDataIO(FinPIUtil::IO_LOAD, kTag, id, buf.data(), 30), 24);
    for (std::size_t k = 0; k < 24; ++k) {
        EXPECT_EQ(buf[k], k + 1) << k;
    }
    for (std::size_t k = 24; k < 30; ++k) {
        // The six bytes with no record behind them are cleared, not left at 0xEE.
        EXPECT_EQ(buf[k], 0) << k;
    }
    ASSERT_EQ(gCalls.size(), 4u);
    EXPECT_STREQ(gCalls[0].name, "load");
    EXPECT_STREQ(gCalls[1].name, "next");
    EXPECT_STREQ(gCalls[2].name, "next");
    EXPECT_STREQ(gCalls[3].name, "previous");
    EXPECT_EQ(id.other.cmper1, 3);
    EXPECT_EQ(id.other.inci, 1);
    ExpectWholeRecords();
}

TEST_F(RecordHostTest, AShortLastChunkStillGivesTheHostAWholeRecord) {
    PutRecord(3, 0, 1);
    PutRecord(3, 1, 13);
    EDataID id = Id(3, 0);
    std::array<unsigned char, 16> buf;
    buf.fill(0xEE);
    // The second record fills only bytes 12 and 13, yet the host still receives a 12-byte buffer
    // for it.
    EXPECT_EQ(FinPIUtil::QLFX_MiscOtherDataIO(FinPIUtil::IO_LOAD, kTag, id, buf.data(), 14), 14);
    EXPECT_EQ(buf[13], 14);
    // Byte 14 lies past the requested 14 bytes and keeps its fill value.
    EXPECT_EQ(buf[14], 0xEE);
    ExpectWholeRecords();
}

TEST_F(RecordHostTest, WithoutABufferALoadOnlyCounts) {
    PutRecord(3, 0, 1);
    PutRecord(3, 1, 13);
    PutRecord(3, 2, 25);
    EDataID id = Id(3, 0);
    // With no buffer the size limit of 1000 does not matter; three records count 36 bytes.
    EXPECT_EQ(FinPIUtil::QLFX_MiscOtherDataIO(FinPIUtil::IO_LOAD, kTag, id, nullptr, 1000), 36);
    EXPECT_EQ(FinPIUtil::QLFX_MiscOtherDataIO(FinPIUtil::IO_LOADNEXT, kTag, id, nullptr, 1000), 0);
    ExpectWholeRecords();
}

TEST_F(RecordHostTest, WithoutABufferASaveOrCreateWritesNothing) {
    PutRecord(3, 0, 1);
    for (const auto io : {FinPIUtil::IO_SAVE, FinPIUtil::IO_CREATE}) {
        EDataID id = Id(3, 0);
        gCalls.clear();
        // No host call is made and the id keeps its instance.
        EXPECT_EQ(FinPIUtil::QLFX_MiscOtherDataIO(io, kTag, id, nullptr, 24), 0);
        EXPECT_TRUE(gCalls.empty());
        EXPECT_EQ(id.other.inci, 0);
    }
    EXPECT_EQ(gStore.size(), 1u);
}

TEST_F(RecordHostTest, ASaveWritesWholeRecordsWithTheLastOnePaddedWithZeros) {
    std::array<unsigned char, 30> data;
    for (std::size_t k = 0; k < data.size(); ++k) {
        data[k] = static_cast<unsigned char>(k + 1);
    }
    EDataID id = Id(7, 0);
    EXPECT_EQ(FinPIUtil::QLFX_MiscOtherDataIO(FinPIUtil::IO_SAVE, kTag, id, data.data(), 30), 30);
    // 30 bytes take three records: 12, 12 and 6.
    EXPECT_EQ(gCalls.size(), 3u);
    ExpectWholeRecords();
    const Record& last = gStore[{kTag, 7, 2}];
    EXPECT_EQ(last[5], 30);
    EXPECT_EQ(last[6], 0);
    EXPECT_EQ(last[11], 0);
    // The zero padding goes into the record sent to the host; the caller's data stays as it was.
    EXPECT_EQ(data[29], 30);
}

TEST_F(RecordHostTest, AFailedCreateClearsWhatItDidNotWrite) {
    // Only the first create succeeds.
    gCreatesLeft = 1;
    std::array<unsigned char, 24> data;
    data.fill(9);
    EDataID id = Id(7, 0);
    // Only the first 12 bytes are written; the failed second record's half of the caller's data is
    // zeroed.
    EXPECT_EQ(FinPIUtil::QLFX_MiscOtherDataIO(FinPIUtil::IO_CREATE, kTag, id, data.data(), 24), 12);
    EXPECT_EQ(data[11], 9);
    EXPECT_EQ(data[12], 0);
    EXPECT_EQ(data[23], 0);
    // The id is left at the instance whose create failed.
    EXPECT_EQ(id.other.inci, 1);
}

}  // namespace
