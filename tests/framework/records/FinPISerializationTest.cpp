/*
 * Checks the serialized block format of records and how blocks are written, read, checked, cached
 * and committed. A block is a 12-byte header (version, total, first-field offset, in-field data
 * offset, field count) followed by numbered fields. Each field is a 6-byte header of number and
 * size, then its data, then a zero pad byte when the size is odd. Field 1 is the struct, and from
 * version 2 field 2 is the layout version, followed by dependents or nested blocks. Test records
 * add dependents, note their loads or refuse earlier versions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "FXSim.h"
#include "FinPIChordPrefs.h"
#include "FinPIInstrumentUsed.h"
#include "FinPILayer.h"
#include "FinPIMultiMeasRestPrefs.h"
#include "FinPIPageFormatPrefs.h"
#include "FinPISerializedBlock.h"
#include "FinPIShape.h"
#include "FinPISmartShapePrefs.h"
#include "FinPITiePrefs.h"
#include "FinPITupletPrefs.h"
#include "FinPIViriziCache.h"
#include "FinPIViriziString.h"
#include "FinPIViriziVarArray.h"
#include "NestingText.h"
#include "RecordsTest.h"
#include "TestRecords.h"

namespace {

using case_names::PrintTo;
using Bytes = std::vector<std::uint8_t>;

// Unaligned native-order writes at a byte offset, used to patch a block's header words.
template <class T>
void WriteAt(Bytes& bytes, std::size_t at, T value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

// The matching read, used to check header words and field sizes at their offsets.
template <class T>
T ReadAt(const Bytes& bytes, std::size_t at) {
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

// The block of an object, or nothing when it cannot be written.
Bytes BlockOf(const FinPISerializableObject& object) {
    // The size is asked for first. A size of 0 or a failed write gives an empty vector, which the
    // round-trip tests assert against.
    Bytes block(static_cast<std::size_t>(object.GetSerializedSize()));
    if (block.empty() || !object.GetSerialized(block.data(), static_cast<long>(block.size()))) {
        return {};
    }
    return block;
}

Bytes StructOf(const FinPIViriziData& record) {
    // Copies DataSize bytes from the live struct; a record with no buffer gives an empty vector.
    const auto* first = static_cast<const std::uint8_t*>(record.DataBuffer());
    return first ? Bytes(first, first + record.DataSize()) : Bytes{};
}

// Fills a record's struct (a variable-length one gets 100 bytes) with bytes that tell their places apart.
void Fill(FinPIViriziData& record, std::uint8_t seed) {
    // Byte k is seed + 3k mod 256, so seed 1 gives 1, 4, 7, and so on, and a shifted byte breaks
    // any comparison. A DataSize of 0 marks a variable-length record, which gets 100 bytes.
    Bytes pattern(record.DataSize() > 0 ? static_cast<std::size_t>(record.DataSize()) : 100);
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        pattern[k] = static_cast<std::uint8_t>(seed + k * 3);
    }
    ASSERT_TRUE(record.CopyViriziData(pattern.data(), static_cast<ufourbyte>(pattern.size())));
}

// A text block with a 5-byte dependent that can be made to fail.
class TailedText : public TextBlock {
public:
    TailedText() : TextBlock(1, 0) {}
    // Dependent 2 is 5 bytes. A size query with a null buffer always answers 5, while a write
    // fails when failing is set or the buffer is short, so GetSerializedSize and GetSerialized can
    // be made to disagree.
    long GetSerializedDependentStruct(short n, utwobyte, void* buf, long size) const override {
        if (n != 2) {
            return 0;
        }
        if (buf && (failing || size < 5)) {
            return 0;
        }
        if (buf) {
            std::memcpy(buf, tail.data(), 5);
        }
        return 5;
    }
    tbool PutSerializedDependentStruct(short n, utwobyte, const void* data, long size) override {
        if (n != 2) {
            return 0;
        }
        // Stores what PutSerialized hands over, so a test can compare the tails after a round
        // trip.
        tail.assign(static_cast<const char*>(data), static_cast<std::size_t>(size));
        return 1;
    }

    std::string tail = "abcde";
    bool failing = false;
};

// A text block with two dependents, the first of an odd size, so that the second follows a pad byte.
class TwoTailedText : public TextBlock {
public:
    TwoTailedText() : TextBlock(1, 0) {}
    // Maps dependents 2 and 3 to tails 0 and 1. The first tail is 5 bytes, so the block pads it,
    // and the second field starts one byte later than the size alone suggests.
    long GetSerializedDependentStruct(short n, utwobyte, void* buf, long size) const override {
        const int k = TailIndex(n);
        if (k < 0) {
            return 0;
        }
        const std::string& tail = tails[static_cast<std::size_t>(k)];
        const auto length = static_cast<long>(tail.size());
        if (buf && size < length) {
            return 0;
        }
        if (buf) {
            std::memcpy(buf, tail.data(), tail.size());
        }
        return length;
    }
    tbool PutSerializedDependentStruct(short n, utwobyte, const void* data, long size) override {
        const int k = TailIndex(n);
        if (k < 0) {
            return 0;
        }
        tails[static_cast<std::size_t>(k)].assign(static_cast<const char*>(data),
                                                  static_cast<std::size_t>(size));
        return 1;
    }

    std::array<std::string, 2> tails{"abcde", "wxyz"};

private:
    static int TailIndex(short n) { return n == 2 ? 0 : n == 3 ? 1 : -1; }
};

// A text block that notes the layout version at which each of its loads is made.
class LoadNotingText : public TextBlock {
public:
    // A new record under number 0xFFFF, set up like the other PutAndCommitSerialized targets. Each
    // Load logs the layout version in force at that moment.
    LoadNotingText() : TextBlock(0xFFFF, 0) { InitNew(-1); }
    tbool Load() override {
        // Logged before the base Load, so a load that fails still counts.
        loads.push_back(LayoutVersion());
        return TextBlock::Load();
    }

    std::vector<ufourbyte> loads;
};

class NoEarlierText : public TextBlock {
public:
    NoEarlierText() : TextBlock(1, 0) {}
    // Refuses blocks of an earlier serialization version than its own.
    tbool SupportsEarlierSerializationVersion() const override { return 0; }
};

// Each test gets a fresh document, so committed records and numbers never carry over between
// tests.
class SerializationTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        m_document = NewDocument();
    }
    utwobyte m_document = 0;
};

TEST_F(SerializationTest, ARecordBlockIsAHeaderTheStructAndItsLayoutVersion) {
    TextBlock text(1, 0);
    Fill(text, 1);
    const Bytes block = BlockOf(text);
    // 54 = 12 header + 6 + 26 struct + 6 + 4 layout version, with no pad because both sizes are
    // even.
    ASSERT_EQ(block.size(), 54u);
    EXPECT_EQ(ReadAt<utwobyte>(block, 0), 2);
    EXPECT_EQ(ReadAt<ufourbyte>(block, 2), 54u);
    // Offset 6 holds where the first field starts (12), offset 8 where a field's data starts
    // within it (6), and offset 10 the field count.
    EXPECT_EQ(ReadAt<utwobyte>(block, 6), 12);
    EXPECT_EQ(ReadAt<utwobyte>(block, 8), 6);
    EXPECT_EQ(ReadAt<twobyte>(block, 10), 2);
    EXPECT_EQ(ReadAt<twobyte>(block, 12), 1);
    EXPECT_EQ(ReadAt<ufourbyte>(block, 14), 26u);
    EXPECT_EQ(Bytes(block.begin() + 18, block.begin() + 44), StructOf(text));
    // Field 2 starts at 44 = 12 + 6 + 26 and carries the 4-byte layout version at 50.
    EXPECT_EQ(ReadAt<twobyte>(block, 44), 2);
    EXPECT_EQ(ReadAt<ufourbyte>(block, 46), 4u);
    EXPECT_EQ(ReadAt<ufourbyte>(block, 50), static_cast<ufourbyte>(EDTTextBlock2004_VERSION));
}

TEST_F(SerializationTest, AnOddFieldIsPaddedWithAZeroByte) {
    TailedText text;
    // Prefilled with 0xEE, so the pad byte must actually be written as zero rather than left
    // alone.
    std::vector<std::uint8_t> block(static_cast<std::size_t>(text.GetSerializedSize()), 0xEE);
    // 66 = 54 + 6 + 5 + 1 pad byte, for dependent 2 written as field 3.
    ASSERT_EQ(block.size(), 66u);
    ASSERT_TRUE(text.GetSerialized(block.data(), static_cast<long>(block.size())));
    EXPECT_EQ(ReadAt<twobyte>(block, 10), 3);
    EXPECT_EQ(ReadAt<twobyte>(block, 54), 3);
    EXPECT_EQ(ReadAt<ufourbyte>(block, 56), 5u);
    EXPECT_EQ(std::string(block.begin() + 60, block.begin() + 65), "abcde");
    EXPECT_EQ(block[65], 0);
}

TEST_F(SerializationTest, ABlockThatDoesNotFitWritesNothing) {
    TextBlock text(1, 0);
    // One byte short of 54: the write must fail before touching the buffer, which keeps every
    // 0xEE.
    Bytes block(53, 0xEE);
    EXPECT_FALSE(text.GetSerialized(block.data(), static_cast<long>(block.size())));
    EXPECT_EQ(block, Bytes(53, 0xEE));
}

TEST_F(SerializationTest, AFieldThatFailsToWriteFailsTheBlock) {
    TailedText text;
    text.failing = true;
    // The size query still counts the failing dependent, so only the write reveals the failure.
    EXPECT_EQ(text.GetSerializedSize(), 66);
    Bytes block(66);
    EXPECT_FALSE(text.GetSerialized(block.data(), static_cast<long>(block.size())));
}

TEST_F(SerializationTest, ADependentTravelsWithItsRecord) {
    TailedText source;
    Fill(source, 9);
    source.tail = "vwxyz";
    const Bytes block = BlockOf(source);
    TailedText target;
    ASSERT_TRUE(target.PutSerialized(block.data(), static_cast<long>(block.size())));
    EXPECT_EQ(target.tail, "vwxyz");
    EXPECT_EQ(StructOf(target), StructOf(source));
}

TEST_F(SerializationTest, AFieldAfterAnOddOneIsReadPastThePadByte) {
    TwoTailedText source;
    Fill(source, 9);
    source.tails = {"vwxyz", "1234"};
    const Bytes block = BlockOf(source);
    // The header, the struct, the layout version, 5 bytes and their pad, 4 bytes.
    ASSERT_EQ(block.size(), 12u + 32u + 10u + 12u + 10u);
    TwoTailedText target;
    target.tails = {"", ""};
    // Empty tails in the target prove that both come from the block. The second tail's field
    // starts at 66, just past the pad at 65.
    ASSERT_TRUE(target.PutSerialized(block.data(), static_cast<long>(block.size())));
    EXPECT_EQ(target.tails, source.tails);
    EXPECT_EQ(StructOf(target), StructOf(source));
}

TEST_F(SerializationTest, ANestedBlockTravelsInsideItsField) {
    NestingText source;
    Fill(source, 3);
    // The inner record gets its own pattern, so any mix-up between the two structs shows.
    Fill(source.inner, 40);
    const Bytes block = BlockOf(source);
    NestingText target;
    ASSERT_TRUE(target.PutSerialized(block.data(), static_cast<long>(block.size())));
    EXPECT_EQ(StructOf(target.inner), StructOf(source.inner));
    EXPECT_EQ(StructOf(target), StructOf(source));

    FinPIViriziCache loose(FinPIViriziCache::kLooseDocument);
    NestingText cached;
    // In a loose cache, the nested record is stored under its own id, Other 2 with inci 0, holding
    // its 26 struct bytes.
    ASSERT_TRUE(cached.PutSerializedToCache(block.data(), static_cast<long>(block.size()), loose));
    EDataID inner = OtherId(2, 0);
    EXPECT_EQ(loose.GetCachedViriziSize(loose.DocumentID(), EDTTextBlock2004_TAG, inner, 2, 4), 26u);
}

// Version rules: a block of version v into a class of version 2.
struct VersionCase {
    const char* name;
    utwobyte version;
    // Whether the target class accepts earlier versions; accepted is the outcome the put must
    // give.
    bool earlierAccepted;
    bool accepted;
};

class SerializationVersionTest : public SerializationTest, public ::testing::WithParamInterface<VersionCase> {
protected:
    // Takes a valid version-2 block and rewrites only its version word, except for the field-count
    // change below.
    Bytes BlockOfVersion() {
        TextBlock source(1, 0);
        Fill(source, 5);
        Bytes block = BlockOf(source);
        WriteAt(block, 0, GetParam().version);
        // A version 1 block has no layout version field: its second field is a dependent.
        if (GetParam().version < 2) {
            WriteAt<twobyte>(block, 10, 1);
        }
        return block;
    }
    template <class Put>
    void Expect(Put put, const char* function) {
        // The pending error is cleared first, so a refusal can be traced to this put, by its code
        // and the function named.
        ClearPending();
        EXPECT_EQ(put(), GetParam().accepted);
        if (!GetParam().accepted) {
            EXPECT_EQ(PendingCode(), 29989);
            EXPECT_EQ(PendingFunction(), function);
        }
    }
};

TEST_P(SerializationVersionTest, OnlyVersionsTheClassAcceptsArePut) {
    const Bytes block = BlockOfVersion();
    const auto length = static_cast<long>(block.size());
    auto put = [&](auto& target) { return target.PutSerialized(block.data(), length) != 0; };
    if (GetParam().earlierAccepted) {
        TextBlock target(1, 0);
        Expect([&] { return put(target); }, "FinPISerializableObject::PutSerialized");
    } else {
        NoEarlierText target;
        Expect([&] { return put(target); }, "FinPISerializableObject::PutSerialized");
    }
}

TEST_P(SerializationVersionTest, TheCacheTakesTheSameVersionsAsTheRecord) {
    const Bytes block = BlockOfVersion();
    const auto length = static_cast<long>(block.size());
    FinPIViriziCache loose(FinPIViriziCache::kLooseDocument);
    auto put = [&](auto& target) { return target.PutSerializedToCache(block.data(), length, loose) != 0; };
    if (GetParam().earlierAccepted) {
        TextBlock target(1, 0);
        Expect([&] { return put(target); }, "FinPISerializableObject::PutSerializedToCache");
    } else {
        NoEarlierText target;
        Expect([&] { return put(target); }, "FinPISerializableObject::PutSerializedToCache");
    }
    // The loose cache gets an entry exactly when the put is accepted.
    EXPECT_EQ(loose.IsEmpty(), !GetParam().accepted);
}

// Version 3 is refused by both classes, version 1 only by the class refusing earlier versions, and
// version 2 by neither.
INSTANTIATE_TEST_SUITE_P(Versions, SerializationVersionTest,
                         ::testing::Values(VersionCase{"earlier", 1, true, true},
                                           VersionCase{"same", 2, true, true},
                                           VersionCase{"later", 3, true, false},
                                           VersionCase{"earlierRefused", 1, false, false},
                                           VersionCase{"sameWithoutEarlier", 2, false, true}),
                         CaseLabel);

// Blocks that claim bytes they do not hold: each is refused and changes nothing.
struct MalformedCase {
    const char* name;
    std::function<void(Bytes& block, long& length)> spoil;
};

class MalformedBlockTest : public SerializationTest, public ::testing::WithParamInterface<MalformedCase> {
protected:
    // A nesting text's block: header, struct field at 12, layout field at 44, nested block at 54 (its
    // data at 60, its own fields from 72), 114 bytes.
    Bytes ValidBlock() {
        NestingText source;
        Fill(source, 3);
        Fill(source.inner, 40);
        return BlockOf(source);
    }
};

TEST_P(MalformedBlockTest, IsRefusedAndChangesNothing) {
    Bytes block = ValidBlock();
    ASSERT_EQ(block.size(), 114u);
    long length = static_cast<long>(block.size());
    // spoil edits either the bytes or the length passed in, one flaw per case.
    GetParam().spoil(block, length);

    NestingText target;
    // The target is filled with other patterns, so any partial put shows up as a changed struct.
    Fill(target, 77);
    Fill(target.inner, 99);
    const Bytes before = StructOf(target);
    const Bytes innerBefore = StructOf(target.inner);
    EXPECT_FALSE(target.PutSerialized(block.data(), length));
    // The outer struct field comes before the nested block, so when only the nested block is bad,
    // the outer fields may already have been put.
    if (before != StructOf(target)) {
        // Only a block whose own fields are sound may have put them before the nested one failed.
        EXPECT_EQ(std::string(GetParam().name).rfind("nested", 0), 0u);
    }
    // A refused block never changes the nested record.
    EXPECT_EQ(StructOf(target.inner), innerBefore);

    FinPIViriziCache loose(FinPIViriziCache::kLooseDocument);
    NestingText cached;
    // The cache refuses the same blocks.
    EXPECT_FALSE(cached.PutSerializedToCache(block.data(), length, loose));
}

// Using the layout above: a total of 8 is below the 12-byte header, 14 moves the first field off
// 12, 4 puts data inside a 6-byte field header, a count of 4 exceeds the 3 fields, and 200 bytes
// of field 1 run past 114. The nested cases patch the inner block's header, which starts at 60.
INSTANTIATE_TEST_SUITE_P(
    Blocks, MalformedBlockTest,
    ::testing::Values(
        MalformedCase{"shorterThanItsTotal", [](Bytes&, long& length) { --length; }},
        MalformedCase{"totalBelowAHeader", [](Bytes& b, long&) { WriteAt<ufourbyte>(b, 2, 8); }},
        MalformedCase{"totalBeyondTheBytes", [](Bytes& b, long&) { WriteAt<ufourbyte>(b, 2, 0xFFFFFFF0); }},
        MalformedCase{"firstFieldElsewhere", [](Bytes& b, long&) { WriteAt<utwobyte>(b, 6, 14); }},
        MalformedCase{"dataOffsetInsideTheFieldHeader", [](Bytes& b, long&) { WriteAt<utwobyte>(b, 8, 4); }},
        MalformedCase{"dataOffsetBeyondTheBlock", [](Bytes& b, long&) { WriteAt<utwobyte>(b, 8, 0xFFFF); }},
        MalformedCase{"negativeCount", [](Bytes& b, long&) { WriteAt<twobyte>(b, 10, -1); }},
        MalformedCase{"moreFieldsThanItHolds", [](Bytes& b, long&) { WriteAt<twobyte>(b, 10, 4); }},
        MalformedCase{"fieldDataBeyondTheBlock", [](Bytes& b, long&) { WriteAt<ufourbyte>(b, 14, 200); }},
        // Data that ends within the bytes given but past the block's own total.
        MalformedCase{"fieldDataPastTheTotal", [](Bytes& b, long&) { WriteAt<ufourbyte>(b, 2, 110); }},
        MalformedCase{"fieldSizeWrapsAround", [](Bytes& b, long&) { WriteAt<ufourbyte>(b, 14, 0xFFFFFFFF); }},
        MalformedCase{"lastFieldCutShort",
                      [](Bytes& b, long& length) {
                          // Total and length agree at 100, so the header checks pass and only the
                          // nested field at 54, whose data runs to 114, is cut off.
                          WriteAt<ufourbyte>(b, 2, 100);
                          length = 100;
                      }},
        MalformedCase{"nestedTotalBeyondItsField",
                      [](Bytes& b, long&) { WriteAt<ufourbyte>(b, 60 + 2, 60); }},
        MalformedCase{"nestedFieldBeyondItsField",
                      [](Bytes& b, long&) { WriteAt<ufourbyte>(b, 60 + 14, 40); }}),
    CaseLabel);

// A serializable object whose fields claim the given sizes and hold no data, for the limits of a block's
// length.
class ClaimedSizes : public FinPISerializableObject {
public:
    // Sizes are indexed from field 1, and numbers past the list claim 0, which ends the fields.
    explicit ClaimedSizes(std::vector<long> sizes) : m_sizes(std::move(sizes)) {}
    utwobyte GetSerializationVersion() const override { return 1; }
    long GetFieldSize(short field, utwobyte) const override {
        const auto k = static_cast<std::size_t>(field - 1);
        return k < m_sizes.size() ? m_sizes[k] : 0;
    }
    // No data stands behind the claimed sizes; only GetSerializedSize is exercised.
    tbool GetField(short, utwobyte, void*, long) const override { return 0; }
    tbool PutField(short, utwobyte, const void*, long) override { return 0; }
    void InitForPutSerialized() override {}

private:
    std::vector<long> m_sizes;
};

TEST(SerializedBlockFieldTest, AFieldTakesItsHeaderItsDataAndAPadByteWithinTheLargestBlock) {
    // The largest block length a four-byte total can hold once the block header is counted.
    const ufourbyte largest = std::numeric_limits<ufourbyte>::max() - FinPISerializedBlock::kHeaderSize;
    // A size of 0 gives the 6-byte header alone, 4 gives 10, and 5 gives 12 with its pad; a
    // negative size has no length. The largest case gives largest - 1, and one byte more no longer
    // fits.
    const struct {
        long size;
        std::optional<ufourbyte> length;
    } cases[] = {{0, 6u},
                 {4, 10u},
                 {5, 12u},
                 {-1, std::nullopt},
                 // The largest field leaves room for a header before it in a four-byte total.
                 {static_cast<long>(largest) - 7, largest - 1},
                 {static_cast<long>(largest) - 6, std::nullopt}};
    for (const auto& c : cases) {
        // Streaming c.size on failure tells which case broke.
        EXPECT_EQ(FinPISerializedBlock::FieldLength(c.size), c.length) << c.size;
    }
}

// A block's total is a four-byte count: fields that add up to 4 GiB or more give no block.
struct TotalCase {
    const char* name;
    std::vector<long> sizes;
    long total;
};

class BlockTotalTest : public ::testing::TestWithParam<TotalCase> {};

TEST_P(BlockTotalTest, IsTheSumOfTheFieldsBelowFourGiB) {
    // Sizes are per field: 26 and 5 give 12 + (6 + 26) + (6 + 5 + 1) = 56.
    EXPECT_EQ(ClaimedSizes(GetParam().sizes).GetSerializedSize(), GetParam().total);
}

constexpr long kTwoGiB = 1L << 31;
constexpr long kFourGiB = 1L << 32;

// An empty field ends the fields, so the 2 GiB field after it is not counted. Fields of 2 GiB - 6
// and 2 GiB - 20 take 2 GiB and 2 GiB - 14, which plus 12 makes 4 GiB - 2. Raising the second
// field to 2 GiB - 18 reaches exactly 4 GiB, which already gives 0.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BlockTotalTest,
    ::testing::Values(TotalCase{"small", {26, 5}, 12 + 32 + 12},
                      TotalCase{"fieldsAfterAnEmptyOneAreNotCounted", {26, 0, kTwoGiB}, 12 + 32},
                      TotalCase{"twoBytesShortOfFourGiB", {kTwoGiB - 6, kTwoGiB - 20}, kFourGiB - 2},
                      TotalCase{"fourGiB", {kTwoGiB - 6, kTwoGiB - 18}, 0},
                      TotalCase{"oneFieldOfFourGiB", {kFourGiB - 18}, 0},
                      TotalCase{"beyondFourGiB", {kTwoGiB, kTwoGiB, kTwoGiB}, 0}),
    CaseLabel);

TEST_F(SerializationTest, ALayoutVersionIsTakenOnlyWhole) {
    TextBlock text(1, 0);
    const ufourbyte own = EDTTextBlock2004_VERSION;
    const ufourbyte earlier = 0x09000000;
    const ufourbyte later = own + 0x01000000;
    // 3 or 5 bytes are not a whole layout version, and a later version is unknown: all three are
    // refused and leave own in place.
    EXPECT_FALSE(text.PutField(2, 2, &own, 3));
    const std::uint8_t five[5] = {};
    EXPECT_FALSE(text.PutField(2, 2, five, 5));
    EXPECT_FALSE(text.PutField(2, 2, &later, sizeof later));
    EXPECT_EQ(text.LayoutVersion(), own);
    // An earlier version is taken, and own can then be restored.
    EXPECT_TRUE(text.PutField(2, 2, &earlier, sizeof earlier));
    EXPECT_EQ(text.LayoutVersion(), earlier);
    EXPECT_TRUE(text.PutField(2, 2, &own, sizeof own));
    EXPECT_EQ(text.LayoutVersion(), own);
}

// A variable-length record of any size.
class Blob : public FinPIViriziVarLen {
public:
    explicit Blob(CMPER number) : FinPIViriziVarLen('Vblb', number, kNewCmper, 0, 0x11000000) { Init(0); }
};

TEST_F(SerializationTest, SizesAreNotCutToSixteenBits) {
    Blob source(1);
    const Bytes large(40000, 0x5A);
    // 40000 is above the largest signed 16-bit value, so the round trip only holds if sizes stay
    // wider than 16 bits all the way through.
    ASSERT_TRUE(source.CopyViriziData(large.data(), static_cast<ufourbyte>(large.size())));
    const Bytes block = BlockOf(source);
    // 12 header + 6 + 40000 struct + 10 for the layout version field.
    ASSERT_EQ(block.size(), 12u + 40006u + 10u);
    Blob target(1);
    ASSERT_TRUE(target.PutSerialized(block.data(), static_cast<long>(block.size())));
    EXPECT_EQ(StructOf(target), large);
}

// Round trips of every serializable record class: a block of a filled record put into a fresh one gives
// the same contents, except words that hold record numbers of the document, which stay.
struct RoundTripCase {
    const char* name;
    std::function<void()> check;
};

template <class T, class Make>
void ExpectRoundTrip(Make make, std::vector<std::size_t> keptWords = {},
                     const std::function<void(T&)>& prepare = nullptr) {
    // make is called twice, so source and target are separate fresh records.
    T source = make();
    Fill(source, 11);
    if (prepare) {
        prepare(source);
    }
    const Bytes block = BlockOf(source);
    ASSERT_FALSE(block.empty());
    T target = make();
    // The target gets a different pattern first, so words it keeps can be told apart from copied
    // ones.
    Fill(target, 200);
    Bytes expected = StructOf(source);
    // keptWords are 16-bit word indexes: word k covers bytes 2k and 2k + 1, read from the target
    // before the put.
    for (const std::size_t word : keptWords) {
        std::memcpy(expected.data() + word * 2, StructOf(target).data() + word * 2, 2);
    }
    ASSERT_TRUE(target.PutSerialized(block.data(), static_cast<long>(block.size())));
    EXPECT_EQ(StructOf(target), expected);
    EXPECT_EQ(target.LayoutVersion(), source.LayoutVersion());
    // Serializing the target again gives a block of the same size, so no field was lost or added.
    EXPECT_EQ(BlockOf(target).size(), block.size());
}

class RoundTripTest : public SerializationTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(RoundTripTest, ABlockPutIntoAFreshRecordGivesTheSameRecord) {
    GetParam().check();
}

// Only smartShapePrefs keeps words, 0 to 3, which are its record numbers; every other class must
// come back byte for byte.
INSTANTIATE_TEST_SUITE_P(
    Classes, RoundTripTest,
    ::testing::Values(
        RoundTripCase{"textBlock", [] { ExpectRoundTrip<TextBlock>([] { return TextBlock(1, 0); }); }},
        RoundTripCase{"measure", [] { ExpectRoundTrip<Measure>([] { return Measure(2, 0); }); }},
        RoundTripCase{"detail", [] { ExpectRoundTrip<Group>([] { return Group(0, 1, 0); }); }},
        RoundTripCase{"placement", [] { ExpectRoundTrip<Placement>([] { return Placement(1, 2); }); }},
        // Without a shape: the shape travels as a value, tested with the shapes.
        RoundTripCase{"multimeasureRestPrefs",
                      [] {
                          ExpectRoundTrip<FinPIMultiMeasRestPrefs>(
                              [] { return FinPIMultiMeasRestPrefs(); }, {},
                              [](FinPIMultiMeasRestPrefs& p) { p.shape = 0; });
                      }},
        RoundTripCase{
            "smartShapePrefs",
            [] {
                ExpectRoundTrip<FinPISmartShapePrefs>([] { return FinPISmartShapePrefs(); }, {0, 1, 2, 3});
            }},
        RoundTripCase{"layer", [] { ExpectRoundTrip<FinPILayer>([] { return FinPILayer(0); }); }},
        RoundTripCase{"tiePrefs", [] { ExpectRoundTrip<FinPITiePrefs>([] { return FinPITiePrefs(); }); }},
        RoundTripCase{"tupletPrefs",
                      [] { ExpectRoundTrip<FinPITupletPrefs>([] { return FinPITupletPrefs(); }); }},
        RoundTripCase{"pageFormatPrefs",
                      [] { ExpectRoundTrip<FinPIPageFormatPrefs>([] { return FinPIPageFormatPrefs(1); }); }},
        RoundTripCase{"chordPrefs",
                      [] { ExpectRoundTrip<FinPIChordPrefs>([] { return FinPIChordPrefs(); }); }},
        RoundTripCase{"variableLength", [] { ExpectRoundTrip<Blob>([] { return Blob(1); }); }},
        RoundTripCase{"shape", [] { ExpectRoundTrip<FinPIShape>([] { return FinPIShape(1); }); }},
        RoundTripCase{"array",
                      [] {
                          ExpectRoundTrip<FinPIViriziVarArray>([] {
                              return FinPIViriziVarArray('Varr', 1, FinPIViriziData::kNewCmper, 0,
                                                         0x11000000);
                          });
                      }},
        RoundTripCase{"string",
                      [] {
                          ExpectRoundTrip<FinPIOtherString>(
                              [] { return FinPIOtherString('otST', 1, 0x09000000); });
                      }}),
    CaseLabel);

TEST_F(SerializationTest, APreferenceWrapperCarriesItsMemberRecordsAsNestedBlocks) {
    FinPITiePrefs source;
    Fill(source, 1);
    // Each member record gets its own pattern, so a field that lands in the wrong member shows.
    Fill(source.Ties(), 20);
    Fill(source.Placements(), 60);
    Fill(source.Contours(), 120);
    // Fields 2 and 4 carry the whole nested blocks of the ties and the contours, and field 5 does
    // not exist.
    EXPECT_EQ(source.GetFieldSize(2, 1), source.Ties().GetSerializedSize());
    EXPECT_EQ(source.GetFieldSize(4, 1), source.Contours().GetSerializedSize());
    EXPECT_EQ(source.GetFieldSize(5, 1), 0);
    const Bytes block = BlockOf(source);
    FinPITiePrefs target;
    ASSERT_TRUE(target.PutSerialized(block.data(), static_cast<long>(block.size())));
    EXPECT_EQ(StructOf(target), StructOf(source));
    EXPECT_EQ(StructOf(target.Ties()), StructOf(source.Ties()));
    EXPECT_EQ(StructOf(target.Placements()), StructOf(source.Placements()));
    EXPECT_EQ(StructOf(target.Contours()), StructOf(source.Contours()));
}

TEST_F(SerializationTest, TupletPreferencesOfTheOlderLayoutLeaveTheNewWordUnset) {
    FinPITupletPrefs source;
    Fill(source.Tuplets(), 3);
    source.Tuplets().ChangeToStruct(0x09000000);
    // The tuplets are changed to the older layout with endSlotOrFlags set, so a zero in the target
    // cannot be a leftover.
    ASSERT_NE(source.Tuplets().endSlotOrFlags, 0);
    const Bytes block = BlockOf(source);
    FinPITupletPrefs target;
    ASSERT_TRUE(target.PutSerialized(block.data(), static_cast<long>(block.size())));
    // The target leaves the newer word at 0 and reports layout 0x0A000000, while the shared word 2
    // still travels.
    EXPECT_EQ(target.Tuplets().endSlotOrFlags, 0);
    EXPECT_EQ(target.Tuplets().LayoutVersion(), 0x0A000000u);
    EXPECT_EQ(target.Tuplets().words0[2], source.Tuplets().words0[2]);
}

TEST_F(SerializationTest, AnInstrumentListRowTravelsAsItsOwnTwoFields) {
    FinPIInstrumentUsed source(1, 1, 0);
    source.SetToValues(5, -300);
    const Bytes block = BlockOf(source);
    // The header plus two fields of 6 + 2 bytes each.
    ASSERT_EQ(block.size(), 12u + 8u + 8u);
    // A target at another number still takes the values; distance is compared as a twobyte to keep
    // the sign of -300.
    FinPIInstrumentUsed target(1, 2, 0);
    ASSERT_TRUE(target.PutSerialized(block.data(), static_cast<long>(block.size())));
    EXPECT_EQ(target.staff, 5);
    EXPECT_EQ(static_cast<twobyte>(target.distance), -300);
}

TEST_F(SerializationTest, LoadAndGetSerializedGivesTheSizeOrTheBlock) {
    TextBlock text(3, 0);
    Fill(text, 21);
    ASSERT_TRUE(text.Commit());
    TextBlock reader(3, 0);
    // A null buffer asks only for the size: committed record 3 needs a 54-byte block.
    const long size = reader.LoadAndGetSerialized(nullptr, 0);
    EXPECT_EQ(size, 54);
    Bytes block(static_cast<std::size_t>(size));
    TextBlock again(3, 0);
    EXPECT_EQ(again.LoadAndGetSerialized(block.data(), 0), 54);
    EXPECT_EQ(Bytes(block.begin() + 18, block.begin() + 44), StructOf(text));
    TextBlock missing(40, 0);
    // Record 40 was never committed, so the call answers 0.
    EXPECT_EQ(missing.LoadAndGetSerialized(nullptr, 0), 0);
}

TEST_F(SerializationTest, PutAndCommitSerializedTakesAnEqualRecordOrMakesOne) {
    TextBlock source(1, 0);
    Fill(source, 31);
    const Bytes block = BlockOf(source);
    const auto length = static_cast<long>(block.size());

    // The scratch wrapper takes the block under its own number.
    TextBlock first(0xFFFF, 0);
    first.InitNew(-1);
    TextBlock scratch(1, 0);
    // No equal record exists yet, so one is made, and its number is kept in made.
    ASSERT_TRUE(first.PutAndCommitSerialized(block.data(), length, 0, 1, 0, &scratch, 0));
    const CMPER made = first.Cmper1();
    EXPECT_EQ(StructOf(first), StructOf(source));

    TextBlock second(0xFFFF, 0);
    second.InitNew(-1);
    TextBlock scratch2(1, 0);
    ASSERT_TRUE(second.PutAndCommitSerialized(block.data(), length, 0, 1, 0, &scratch2, 0));
    // The same block again reuses made, and FX_NextEData finding nothing after it shows that no
    // second record was created.
    EXPECT_EQ(second.Cmper1(), made);
    EDataID next = OtherId(made, 0);
    EDTTextBlock2004 buffer{};
    EXPECT_FALSE(FX_NextEData(EDTTextBlock2004_TAG, &next, &buffer, sizeof buffer, EDTTextBlock2004_VERSION));
}

TEST_F(SerializationTest, PutAndCommitSerializedSearchesAtTheBlocksLayoutAndThenGoesBackToItsOwn) {
    const ufourbyte earlier = 0x09000000;
    TextBlock source(0xFFFF, 0);
    source.InitNew(-1);
    Fill(source, 31);
    ASSERT_TRUE(source.Commit());
    // Committed at its own layout and then changed to the earlier one, so the block carries
    // 0x09000000.
    source.ChangeToStruct(earlier);
    const Bytes block = BlockOf(source);
    const auto length = static_cast<long>(block.size());

    // The equal record is looked for, and taken, at the block's layout.
    LoadNotingText found;
    TextBlock scratch(1, 0);
    ASSERT_TRUE(found.PutAndCommitSerialized(block.data(), length, 0, 1, 0, &scratch, 0));
    EXPECT_EQ(found.Cmper1(), source.Cmper1());
    ASSERT_FALSE(found.loads.empty());
    EXPECT_EQ(found.loads, std::vector<ufourbyte>(found.loads.size(), earlier));
    EXPECT_EQ(found.LayoutVersion(), earlier);

    // Without an equal record the wrapper loads at its own layout again, and then takes the block's.
    Bytes unmatched = block;
    // Byte 18 is the first struct byte, so the committed record no longer matches.
    unmatched[18] ^= 0xFF;
    LoadNotingText made;
    TextBlock scratch2(1, 0);
    ASSERT_TRUE(made.PutAndCommitSerialized(unmatched.data(), length, 1, 1, 0, &scratch2, 0));
    EXPECT_NE(made.Cmper1(), source.Cmper1());
    ASSERT_GE(made.loads.size(), 2u);
    EXPECT_EQ(made.loads.front(), earlier);
    // The load asked for before the put (the record made is read back later, at the block's layout).
    const auto own = std::find(made.loads.begin(), made.loads.end(), EDTTextBlock2004_VERSION);
    ASSERT_NE(own, made.loads.end());
    // Every load before the first own-layout load happened at the block's layout.
    EXPECT_EQ(std::count(made.loads.begin(), own, earlier), own - made.loads.begin());
    EXPECT_EQ(made.LayoutVersion(), earlier);
}

TEST_F(SerializationTest, ACachedBlockKeepsItsLayoutVersion) {
    const ufourbyte earlier = 0x09000000;
    TextBlock source(1, 0);
    Fill(source, 31);
    source.ChangeToStruct(earlier);
    const Bytes block = BlockOf(source);
    FinPIViriziCache loose(FinPIViriziCache::kLooseDocument);
    TextBlock cached(1, 0);
    ASSERT_TRUE(cached.PutSerializedToCache(block.data(), static_cast<long>(block.size()), loose));
    TextBlock reader(1, 0);
    EDataID target{};
    short hasTarget = 0;
    // The record loaded back from the loose cache keeps the earlier layout and the same struct
    // bytes.
    ASSERT_TRUE(reader.LoadFromCache(loose, target, hasTarget));
    EXPECT_EQ(reader.LayoutVersion(), earlier);
    EXPECT_EQ(StructOf(reader), StructOf(source));
}

TEST_F(SerializationTest, PutAndCommitSerializedShowsABlockItCannotPut) {
    TextBlock target(0xFFFF, 0);
    // Twenty 0xFF bytes cannot be put. The queued answer closes the alert, and no error is left
    // pending afterwards.
    const Bytes block(20, 0xFF);
    FXSim_QueueAlertAnswer(1, 0, "FinPIViriziData::PutAndCommitSerialized: PutSerialized failed.");
    EXPECT_FALSE(
        target.PutAndCommitSerialized(block.data(), static_cast<long>(block.size()), 0, 1, 0, nullptr, 0));
    EXPECT_EQ(Alerts(),
              std::vector<std::string>{"0 FinPIViriziData::PutAndCommitSerialized: PutSerialized failed."});
    EXPECT_EQ(Pending(), nullptr);
}

TEST_F(SerializationTest, NoRecordIsTheOneByteValueZero) {
    TextBlock none(0, 0);
    std::uint8_t value = 0xEE;
    // Record number 0 serializes as a single zero byte.
    EXPECT_EQ(none.LoadAndGetValueForSerialization(&value, 1), 1);
    EXPECT_EQ(value, 0);
    TextBlock fresh(0xFFFF, 0);
    TextBlock scratch(0xFFFF, 0);
    // A one-byte zero, or no bytes, makes no record: the answer is 0 and fresh stays unloaded.
    EXPECT_EQ(fresh.PutAndCommitValueForSerialization(&value, 1, scratch, 0), 0);
    EXPECT_EQ(fresh.PutAndCommitValueForSerialization(&value, 0, scratch, 1), 0);
    EXPECT_FALSE(fresh.IsLoaded());
}

TEST_F(SerializationTest, OnlyNoBytesOrTheOneByteZeroStandForNoRecord) {
    const FinPIOtherString string('otST', 1, 0x09000000);
    const struct {
        Bytes value;
        bool empty;
    } cases[] = {{{}, true}, {{0}, true}, {{5}, false}, {{0, 0}, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(string.IsEmptySerializedValue(c.value.data(), static_cast<long>(c.value.size())) != 0,
                  c.empty)
            << c.value.size() << " bytes";
    }

    const std::uint8_t five = 5;
    FinPIOtherString made('otST', 0xFFFF, 0x09000000);
    made.InitNew(-1);
    FinPIOtherString scratch('otST', 0xFFFF, 0x09000000);
    // A one-byte value of 5 makes a new string record whose struct is that single byte.
    const utwobyte number = made.PutAndCommitValueForSerialization(&five, 1, scratch, 1);
    ASSERT_NE(number, 0);
    FinPIOtherString reread('otST', number, 0x09000000);
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(StructOf(reread), Bytes{5});
}

TEST_F(SerializationTest, AValueIsWrittenOnlyIntoABufferWithRoomForIt) {
    TextBlock none(0, 0);
    std::uint8_t untouched = 0xEE;
    // A zero-size buffer still gets the length 1, but no byte is written.
    EXPECT_EQ(none.LoadAndGetValueForSerialization(&untouched, 0), 1);
    EXPECT_EQ(untouched, 0xEE);

    TextBlock source(0xFFFF, 0);
    source.InitNew(-1);
    Fill(source, 50);
    ASSERT_TRUE(source.Commit());
    TextBlock reader(source.Cmper1(), 0);
    Bytes value(26, 0xEE);
    // 25 bytes cannot hold the 26-byte struct, so 0 is returned and the buffer is left untouched.
    EXPECT_EQ(reader.LoadAndGetValueForSerialization(value.data(), 25), 0);
    EXPECT_EQ(value, Bytes(26, 0xEE));
}

TEST_F(SerializationTest, AValueComesBackAsAnEqualRecordUnlessReuseIsRefused) {
    TextBlock source(0xFFFF, 0);
    source.InitNew(-1);
    Fill(source, 50);
    ASSERT_TRUE(source.Commit());
    TextBlock reader(source.Cmper1(), 0);
    Bytes value(26);
    ASSERT_EQ(reader.LoadAndGetValueForSerialization(value.data(), 26), 26);
    EXPECT_EQ(value, StructOf(source));

    TextBlock reused(0xFFFF, 0);
    TextBlock scratch(0xFFFF, 0);
    // With 0 as the last argument, the equal committed record is found and its number returned.
    EXPECT_EQ(reused.PutAndCommitValueForSerialization(value.data(), 26, scratch, 0), source.Cmper1());
    TextBlock made(0xFFFF, 0);
    made.InitNew(-1);
    // With 1, a new record is made even though an equal one exists.
    const utwobyte number = made.PutAndCommitValueForSerialization(value.data(), 26, scratch, 1);
    EXPECT_NE(number, 0);
    EXPECT_NE(number, source.Cmper1());
}

TEST_F(SerializationTest, CacheFieldCachesUnderTheRecordsOwnId) {
    FinPIViriziCache loose(FinPIViriziCache::kLooseDocument);
    TextBlock none(0, 0);
    const Bytes data(26, 7);
    // Record 0 has nothing to cache: the call succeeds and the cache stays empty.
    EXPECT_TRUE(none.CacheField(data.data(), 26, loose));
    EXPECT_TRUE(loose.IsEmpty());
    TextBlock text(4, 0);
    EXPECT_TRUE(text.CacheField(data.data(), 26, loose));
    EDataID id = OtherId(4, 0);
    // Record 4 is cached under Other id 4, 0, holding the 26 bytes given.
    EXPECT_EQ(loose.GetCachedViriziSize(loose.DocumentID(), EDTTextBlock2004_TAG, id, 4, 4), 26u);
}

TEST_F(SerializationTest, ABlockShorterThanAHeaderPutsNothingIntoACache) {
    FinPIViriziCache loose(FinPIViriziCache::kLooseDocument);
    TextBlock text(1, 0);
    const Bytes block(11, 0);
    // Eleven bytes cannot hold the 12-byte header. The call returns true but caches nothing,
    // unlike the malformed blocks above, which fail.
    EXPECT_TRUE(text.PutSerializedToCache(block.data(), 11, loose));
    EXPECT_TRUE(loose.IsEmpty());
}

}  // namespace
