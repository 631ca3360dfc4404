/*
 * Tests variable-length records of four kinds against a fresh document: plain blobs, buffers of
 * two-byte units, arrays of 12-byte elements and strings. The helpers write and read raw records
 * straight through FX_SaveEData and FX_LoadEData, with no record class in between. That lets each
 * test set up storage on its own, then compare a record object's buffer with what the store holds.
 * The tests cover loading, stepping to the next number, creating, copying into a buffer, including
 * from that buffer itself, and comparing with IsSame. They also cover caching, and how an array
 * splits into whole elements on save and drops stored elements past its end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "FinPIViriziCache.h"
#include "FinPIViriziString.h"
#include "FinPIViriziVarArray.h"
#include "RecordsTest.h"
#include "TestRecords.h"

namespace {

using case_names::PrintTo;
using Bytes = std::vector<std::uint8_t>;

// Multicharacter literals have implementation-defined values, but all they need here is to keep
// the three record kinds apart in the store.
constexpr EXTAG kBlobTag = 'Vblb';
constexpr EXTAG kArrayTag = 'Varr';
constexpr EXTAG kStringTag = 'otST';

// Passes the same flag value the raw helpers give the host calls, and calls Init after the base is
// built so the record starts at the given instance.
class VarLenBlob : public FinPIViriziVarLen {
public:
    explicit VarLenBlob(CMPER number, twobyte inci = 0)
        : FinPIViriziVarLen(kBlobTag, number, kNewCmper, inci, 0x11000000) {
        Init(inci);
    }
};

// A buffer of at least two bytes, as raw texts have.
class Units : public FinPIViriziVarLenTemplate<unsigned short> {
public:
    // Same tag and flag as VarLenBlob, but each buffer unit is an unsigned short, so sizes round
    // to two bytes.
    explicit Units(CMPER number) : FinPIViriziVarLenTemplate(kBlobTag, number, kNewCmper, 0, 0x11000000) {
        Init(0);
    }
};

// Elements of this array are 12 bytes, as the allocation and save tests show.
class Array : public FinPIViriziVarArray {
public:
    explicit Array(CMPER number, twobyte inci = 0)
        : FinPIViriziVarArray(kArrayTag, number, kNewCmper, inci, 0x11000000) {
        Init(inci);
    }
};

// Byte k is first + k, wrapping through the uint8_t cast: Counting(3, 254) is {254, 255, 0}.
Bytes Counting(std::size_t size, std::uint8_t first) {
    Bytes bytes(size);
    for (std::size_t k = 0; k < size; ++k) {
        bytes[k] = static_cast<std::uint8_t>(first + k);
    }
    return bytes;
}

// A record with no buffer reads as an empty vector, so it compares equal to Bytes{} rather than
// failing on a null pointer.
Bytes VarLenBufferOf(const FinPIViriziData& record) {
    const auto* first = static_cast<const std::uint8_t*>(record.DataBuffer());
    return first ? Bytes(first, first + record.DataSize()) : Bytes{};
}

class VarLenTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        // Each test gets a new document, so records from one test never reach the next.
        NewDocument();
    }
    static void PutBytes(EXTAG tag, CMPER number, twobyte inci, const Bytes& bytes) {
        EDataID id = OtherId(number, inci);
        // ASSERT_TRUE inside a void helper ends only this helper; the calling test goes on after a
        // failed write.
        ASSERT_TRUE(FX_SaveEData(tag, &id, bytes.data(), static_cast<ufourbyte>(bytes.size()), 0x11000000));
    }
    static Bytes GetBytes(EXTAG tag, CMPER number, twobyte inci) {
        EDataID id = OtherId(number, inci);
        ufourbyte size = 0;
        // The first call has no buffer and only asks for the size; a missing record ends here with
        // an empty result.
        if (!FX_LoadEData(tag, &id, nullptr, &size, 0x11000000)) {
            return {};
        }
        Bytes bytes(size);
        FX_LoadEData(tag, &id, bytes.data(), &size, 0x11000000);
        return bytes;
    }
    // The instances of number that hold an element, in order, and their first bytes.
    static std::vector<std::uint8_t> Elements(CMPER number) {
        std::vector<std::uint8_t> firsts;
        // Instances are scanned up to 19 and gaps are skipped, which is enough for the at most six
        // elements these tests store.
        for (twobyte inci = 0; inci < 20; ++inci) {
            const Bytes bytes = GetBytes(kArrayTag, number, inci);
            if (!bytes.empty()) {
                firsts.push_back(bytes[0]);
            }
        }
        return firsts;
    }
};

// The buffer grows from nothing to the record's 37 bytes on load.
TEST_F(VarLenTest, ALoadSizesTheBufferToTheRecord) {
    PutBytes(kBlobTag, 3, 0, Counting(37, 1));
    VarLenBlob blob(3);
    ASSERT_TRUE(blob.Load());
    EXPECT_EQ(VarLenBufferOf(blob), Counting(37, 1));
}

TEST_F(VarLenTest, AShortRecordIsReadIntoTheMinimumAllocation) {
    PutBytes(kBlobTag, 3, 0, Bytes{0x41});
    Units units(3);
    // The buffer already holds 8 bytes before the load; none of them may survive it.
    units.CopyViriziData(Counting(8, 1).data(), 8);
    ASSERT_TRUE(units.Load());
    // The 1-byte record fills a 2-byte minimum unit, and the byte past the record is zero.
    EXPECT_EQ(VarLenBufferOf(units), (Bytes{0x41, 0}));
}

TEST_F(VarLenTest, AMissingRecordDoesNotLoad) {
    VarLenBlob blob(9);
    EXPECT_FALSE(blob.Load());
    // A failed load leaves no buffer at all, not an empty allocation.
    EXPECT_EQ(blob.DataBuffer(), nullptr);
}

TEST_F(VarLenTest, LoadNextStepsToTheNextRecordAndItsSize) {
    PutBytes(kBlobTag, 3, 0, Counting(5, 1));
    PutBytes(kBlobTag, 6, 0, Counting(50, 9));
    VarLenBlob blob(3);
    ASSERT_TRUE(blob.Load());
    ASSERT_TRUE(blob.LoadNext());
    EXPECT_EQ(blob.Cmper1(), 6);
    EXPECT_EQ(VarLenBufferOf(blob), Counting(50, 9));
    // Past the last number, LoadNext fails and resets the object to a new number at instance 0.
    EXPECT_FALSE(blob.LoadNext());
    EXPECT_TRUE(blob.IsNewCmper());
    EXPECT_EQ(blob.Inci(), 0);
}

TEST_F(VarLenTest, ANewRecordIsInstanceZeroOfANumberToBeAssigned) {
    VarLenBlob blob(3, 4);
    // InitNew drops the instance 4 given to the constructor.
    blob.InitNew(-1);
    EXPECT_TRUE(blob.IsNewCmper());
    EXPECT_EQ(blob.Inci(), 0);
    ASSERT_TRUE(blob.CopyViriziData(Counting(20, 3).data(), 20));
    ASSERT_TRUE(blob.Commit());
    // Commit assigns a real number, and the data is stored under instance 0 of it.
    EXPECT_FALSE(blob.IsNewCmper());
    EXPECT_EQ(GetBytes(kBlobTag, blob.Cmper1(), 0), Counting(20, 3));
}

TEST_F(VarLenTest, ACopyResizesTheBuffer) {
    VarLenBlob blob(1);
    ASSERT_TRUE(blob.CopyViriziData(Counting(8, 1).data(), 8));
    ASSERT_TRUE(blob.CopyViriziData(Counting(30, 2).data(), 30));
    EXPECT_EQ(VarLenBufferOf(blob), Counting(30, 2));
    // A null source with size 0 frees the buffer instead of keeping an empty one.
    ASSERT_TRUE(blob.CopyViriziData(nullptr, 0));
    EXPECT_EQ(blob.DataBuffer(), nullptr);
}

TEST_F(VarLenTest, ARecordCanBeCopiedFromItsOwnBuffer) {
    VarLenBlob blob(1);
    ASSERT_TRUE(blob.CopyViriziData(Counting(30, 2).data(), 30));
    // Source and destination overlap: offset 10 of Counting(30, 2) holds 12, so the expected
    // result is Counting(12, 12), and the copy must read the old buffer before it is replaced.
    ASSERT_TRUE(blob.CopyViriziData(static_cast<const std::uint8_t*>(blob.DataBuffer()) + 10, 12));
    EXPECT_EQ(VarLenBufferOf(blob), Counting(12, 12));
}

struct VarLenSameCase {
    const char* name;
    Bytes first;
    Bytes second;
    bool same;
};

// Runs the VarLenTest fixture once per case below.
class VarLenSameTest : public VarLenTest, public ::testing::WithParamInterface<VarLenSameCase> {};

TEST_P(VarLenSameTest, ComparesBuffers) {
    VarLenBlob a(1);
    VarLenBlob b(2);
    a.CopyViriziData(GetParam().first.data(), static_cast<ufourbyte>(GetParam().first.size()));
    b.CopyViriziData(GetParam().second.data(), static_cast<ufourbyte>(GetParam().second.size()));
    FinPIViriziCache cache;
    // Both directions share one cache; IsSame must give the same answer either way.
    EXPECT_EQ(a.IsSame(b, cache) != 0, GetParam().same);
    EXPECT_EQ(b.IsSame(a, cache) != 0, GetParam().same);
}

INSTANTIATE_TEST_SUITE_P(Buffers, VarLenSameTest,
                         ::testing::Values(VarLenSameCase{"bothEmpty", {}, {}, true},
                                           VarLenSameCase{"oneEmpty", {}, {1}, false},
                                           VarLenSameCase{"equal", {1, 2, 3}, {1, 2, 3}, true},
                                           VarLenSameCase{"longer", {1, 2, 3}, {1, 2, 3, 0}, false},
                                           VarLenSameCase{"differentByte", {1, 2, 3}, {1, 2, 4}, false}),
                         CaseLabel);

TEST_F(VarLenTest, ARecordOfAnotherKindIsNotTheSame) {
    VarLenBlob blob(1);
    TextBlock text(1, 0);
    FinPIViriziCache cache;
    EXPECT_FALSE(blob.IsSame(text, cache));
    // Comparing with a record of another class returns false and leaves this error text pending.
    EXPECT_EQ(PendingText(), "dynamic_cast failed.");
}

TEST_F(VarLenTest, ACachedRecordLoadsWithItsSize) {
    VarLenBlob source(1);
    source.CopyViriziData(Counting(40, 5).data(), 40);
    FinPIViriziCache loose(FinPIViriziCache::kLooseDocument);
    // The source is cached under its own number in a loose cache, then read back by a separate
    // object of the same number.
    ASSERT_TRUE(source.CacheThis(loose, 0, 1));
    VarLenBlob target(1);
    EDataID recorded{};
    short hasTarget = 0;
    // recorded and hasTarget are only passed for LoadFromCache to use; the test checks just the
    // loaded bytes.
    ASSERT_TRUE(target.LoadFromCache(loose, recorded, hasTarget));
    EXPECT_EQ(VarLenBufferOf(target), Counting(40, 5));
}

// The bytes requested, the highest instance expected to hold data, and the allocation expected
// after rounding.
struct MaxInciCase {
    ufourbyte bytes;
    short maxInci;
    ufourbyte allocated;
};

class ArrayAllocationTest : public VarLenTest, public ::testing::WithParamInterface<MaxInciCase> {};

TEST_P(ArrayAllocationTest, CountsWholeElements) {
    Array array(1);
    // The allocation rounds up to whole 12-byte elements before any data is copied.
    array.SetArrayAllocation(GetParam().bytes);
    EXPECT_EQ(static_cast<ufourbyte>(array.DataSize()), GetParam().allocated);
    array.CopyViriziData(Counting(GetParam().bytes, 1).data(), GetParam().bytes);
    EXPECT_EQ(array.MaxActualInci(), GetParam().maxInci);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ArrayAllocationTest,
                         ::testing::Values(MaxInciCase{0, 0, 0}, MaxInciCase{1, 0, 12},
                                           MaxInciCase{12, 0, 12}, MaxInciCase{24, 1, 24},
                                           MaxInciCase{25, 2, 36}));

TEST_F(VarLenTest, AnArrayLoadsItsRunOfElements) {
    PutBytes(kArrayTag, 2, 0, Counting(12, 1));
    PutBytes(kArrayTag, 2, 1, Counting(12, 13));
    // Number 3 follows directly in the store; the load must stop at the end of number 2's own run.
    PutBytes(kArrayTag, 3, 0, Counting(12, 90));
    Array array(2);
    // GetSize counts the stored run, 2 × 12 = 24 bytes, before anything is loaded.
    EXPECT_EQ(array.GetSize(), 24);
    ASSERT_TRUE(array.Load());
    EXPECT_EQ(VarLenBufferOf(array), Counting(24, 1));
}

TEST_F(VarLenTest, ASavedArrayWritesWholeElementsAndDropsTheOldTail) {
    for (twobyte inci = 0; inci < 5; ++inci) {
        PutBytes(kArrayTag, 2, inci, Bytes(12, static_cast<std::uint8_t>(100 + inci)));
    }
    Array array(2);
    ASSERT_TRUE(array.Load());
    ASSERT_TRUE(array.CopyViriziData(Counting(30, 1).data(), 30));
    // 30 bytes become three elements; stored instances 3 and 4 must be removed.
    ASSERT_TRUE(array.Save());
    EXPECT_EQ(Elements(2), (std::vector<std::uint8_t>{1, 13, 25}));
    Bytes last = Counting(6, 25);
    // The third element holds bytes 25 to 30 and six zero bytes of padding.
    last.resize(12);
    EXPECT_EQ(GetBytes(kArrayTag, 2, 2), last);
}

TEST_F(VarLenTest, AnArrayThatStartsLaterDropsOnlyItsOwnTail) {
    for (twobyte inci = 0; inci < 6; ++inci) {
        PutBytes(kArrayTag, 2, inci, Bytes(12, static_cast<std::uint8_t>(100 + inci)));
    }
    Array array(2, 2);
    // The commit limit of 24 bytes keeps only two of the three buffered elements.
    array.SetCommitLimit(24);
    ASSERT_TRUE(array.CopyViriziData(Counting(36, 1).data(), 36));
    array.SetLoaded(1);
    EXPECT_EQ(array.BytesToCommit(), 24u);
    ASSERT_TRUE(array.Save());
    // Instances 0 and 1 come before this array and stay; 2 and 3 are rewritten; 4 and 5 are
    // dropped.
    EXPECT_EQ(Elements(2), (std::vector<std::uint8_t>{100, 101, 1, 13}));
}

TEST_F(VarLenTest, LoadNextStepsFromTheLastElementOfAnArrayThatStartsLater) {
    for (twobyte inci = 0; inci < 4; ++inci) {
        PutBytes(kArrayTag, 2, inci, Bytes(12, static_cast<std::uint8_t>(100 + inci)));
    }
    PutBytes(kArrayTag, 5, 0, Bytes(12, 50));
    Array array(2, 2);
    // Starting at instance 2, the load reads instances 2 and 3, giving 24 bytes.
    ASSERT_TRUE(array.Load());
    EXPECT_EQ(array.DataSize(), 24);
    // LoadNext skips past instance 3 to the next number, not to another element of number 2.
    ASSERT_TRUE(array.LoadNext());
    EXPECT_EQ(array.Cmper1(), 5);
    EXPECT_EQ(VarLenBufferOf(array), Bytes(12, 50));
    EXPECT_FALSE(array.LoadNext());
}

TEST_F(VarLenTest, ACreatedArrayIsReadBackFromItsFirstElement) {
    Array array(0xFFFF);
    array.InitNew(-1);
    ASSERT_TRUE(array.CopyViriziData(Counting(30, 1).data(), 30));
    ASSERT_TRUE(array.Commit());
    EXPECT_FALSE(array.IsNewCmper());
    EXPECT_EQ(array.Inci(), 0);
    // After commit the buffer has grown to whole elements: 30 bytes round up to 36.
    EXPECT_EQ(array.DataSize(), 36);
    EXPECT_EQ(Elements(array.Cmper1()), (std::vector<std::uint8_t>{1, 13, 25}));
}

TEST_F(VarLenTest, DeletingAnArrayRemovesEveryElement) {
    for (twobyte inci = 0; inci < 3; ++inci) {
        PutBytes(kArrayTag, 2, inci, Bytes(12, 1));
    }
    Array array(2);
    ASSERT_TRUE(array.Load());
    // Deleting removes all three elements and leaves the object as a new number.
    ASSERT_TRUE(array.Delete());
    EXPECT_TRUE(Elements(2).empty());
    EXPECT_TRUE(array.IsNewCmper());
}

TEST_F(VarLenTest, AStringIsItsTextUpToItsTerminator) {
    FinPIOtherString unloaded(kStringTag, 1, 0x09000000);
    // A string never loaded reads as empty text.
    EXPECT_STREQ(unloaded.StringVal(), "");
    // The byte after the terminator is stored but is not part of the text.
    PutBytes(kStringTag, 1, 0, Bytes{'O', 'b', 'o', 'e', 0, 'x'});
    FinPIOtherString oboe(kStringTag, 1, 0x09000000);
    ASSERT_TRUE(oboe.Load());
    EXPECT_STREQ(oboe.StringVal(), "Oboe");

    FinPIOtherString same(kStringTag, 2, 0x09000000);
    // The length 5 includes the terminator.
    same.CopyViriziData("Oboe", 5);
    FinPIViriziCache cache;
    EXPECT_TRUE(oboe.IsSame(same, cache));
    FinPIOtherString other(kStringTag, 3, 0x09000000);
    other.CopyViriziData("Horn", 5);
    EXPECT_FALSE(oboe.IsSame(other, cache));
}

TEST_F(VarLenTest, AStringWithoutTerminatorIsReadAsNoText) {
    FinPIOtherString unterminated(kStringTag, 1, 0x09000000);
    // Four bytes and no terminator give no text at all, not a clipped one.
    unterminated.CopyViriziData("Oboe", 4);
    EXPECT_STREQ(unterminated.StringVal(), "");
    VarLenBlob blob(1);
    FinPIViriziCache cache;
    // The blob is another class, so the comparison fails with the pending error.
    EXPECT_FALSE(unterminated.IsSame(blob, cache));
    EXPECT_EQ(PendingText(), "dynamic_cast failed.");
}

}  // namespace
