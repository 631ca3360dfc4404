/*
 * Checks how a shape record's bytes are loaded, created, located and compared. ShapeBytes builds a
 * record whose 66-byte header holds, at offsets 50, 54, 58 and 62, the offset of the instruction
 * list, the offset of the path data and the two counts. The tests store such a record through
 * PutShape or hand it straight to a shape through Holding, then read it back with Load or compare
 * two shapes with IsSame and a FinPIViriziCache. The expectations show entry sizes derived from
 * the offsets and counts, only some fields of each entry compared, and a byte-for-byte comparison
 * whenever the header does not fit the record.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "FXSim.h"
#include "FinPIMultiMeasRestPrefs.h"
#include "FinPIShape.h"
#include "FinPIViriziCache.h"
#include "RecordsTest.h"
#include "TestRecords.h"

namespace {

using case_names::PrintTo;
using Bytes = std::vector<std::uint8_t>;

// Copies the value's bytes in the machine's own byte order with no bounds check, so at plus sizeof
// value must lie within bytes.
template <class T>
void WriteShapeWord(Bytes& bytes, std::size_t at, T value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

// A shape's data: a header of recognisable bytes, instructions of instructionSize bytes and path data of
// pathDataSize bytes (each filled with its index), the given coordinates first in each path datum.
Bytes ShapeBytes(std::uint32_t instructions, std::uint32_t instructionSize, std::vector<float> coordinates,
                 std::uint32_t pathDataSize) {
    // With the 66-byte header the instructions start at 66, so 2 instructions of 6 bytes put the
    // path data at 78, and one 12-byte path datum makes a record of 90 bytes.
    const std::uint32_t pathDataAt = 66 + instructions * instructionSize;
    Bytes bytes(pathDataAt + coordinates.size() * pathDataSize);
    // Filler values run from 1 to 5, so no byte starts as zero; the cases that turn a field to
    // zero, or flip one bit of it, rely on this.
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        bytes[k] = static_cast<std::uint8_t>(k % 5 + 1);
    }
    // These header words overwrite the filler: the instruction list's offset at 50, the path
    // data's offset at 54, then the instruction count at 58 and the path data count at 62.
    WriteShapeWord<std::uint32_t>(bytes, 50, 66);
    WriteShapeWord<std::uint32_t>(bytes, 54, pathDataAt);
    WriteShapeWord<std::uint32_t>(bytes, 58, instructions);
    WriteShapeWord<std::uint32_t>(bytes, 62, static_cast<std::uint32_t>(coordinates.size()));
    for (std::size_t k = 0; k < coordinates.size(); ++k) {
        // Only the first four bytes of each path datum become the coordinate and the rest keep the
        // filler, so pathDataSize must be at least 4.
        WriteShapeWord(bytes, pathDataAt + k * pathDataSize, coordinates[k]);
    }
    return bytes;
}

Bytes BufferOf(const FinPIViriziData& record) {
    const auto* first = static_cast<const std::uint8_t*>(record.DataBuffer());
    // A record with no buffer gives an empty vector instead of building one from a null pointer.
    return first ? Bytes(first, first + record.DataSize()) : Bytes{};
}

class ShapeTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        m_document = NewDocument();
    }
    // Stores the bytes directly as the 'SOSD' record with inci 0, so Load is tested against data
    // FinPIShape did not write; a failed save is fatal but returns only from this helper.
    static void PutShape(CMPER number, const Bytes& bytes) {
        EDataID id = OtherId(number, 0);
        ASSERT_TRUE(
            FX_SaveEData('SOSD', &id, bytes.data(), static_cast<ufourbyte>(bytes.size()), 0x09000000));
    }
    // Gives a shape numbered 1 the bytes without storing them, so the comparisons work on data
    // that no record holds.
    static FinPIShape Holding(const Bytes& bytes) {
        FinPIShape shape(1);
        EXPECT_TRUE(shape.CopyViriziData(bytes.data(), static_cast<ufourbyte>(bytes.size())));
        return shape;
    }
    utwobyte m_document = 0;
};

// Instructions sit at 66 and 72 and the one path datum at 78, so the sizes come out as 12 / 2 = 6
// and 12 / 1 = 12; index 2 and index -1 fall outside the lists and give null.
TEST_F(ShapeTest, AShapeWithDataLoadsItWhole) {
    const Bytes bytes = ShapeBytes(2, 6, {1.5F}, 12);
    PutShape(4, bytes);
    FinPIShape shape(4);
    ASSERT_TRUE(shape.Load());
    EXPECT_EQ(BufferOf(shape), bytes);
    EXPECT_EQ(shape.InstructionSize(), 6);
    EXPECT_EQ(shape.PathDataSize(), 12);
    EXPECT_EQ(shape.Instruction(1), static_cast<const std::uint8_t*>(shape.DataBuffer()) + 72);
    EXPECT_EQ(shape.PathData(0), static_cast<const std::uint8_t*>(shape.DataBuffer()) + 78);
    EXPECT_EQ(shape.Instruction(2), nullptr);
    EXPECT_EQ(shape.PathData(-1), nullptr);
}

// The stored header carries non-zero filler and offsets of 66, yet the loaded buffer is 66 zero
// bytes; two such shapes compare the same, and the shape still does not count as empty.
TEST_F(ShapeTest, AnEmptyShapeLoadsAsAHeaderOfZeros) {
    PutShape(4, ShapeBytes(0, 0, {}, 0));
    PutShape(5, ShapeBytes(0, 0, {}, 0));
    FinPIShape first(4);
    FinPIShape second(5);
    ASSERT_TRUE(first.Load());
    ASSERT_TRUE(second.Load());
    EXPECT_EQ(BufferOf(first), Bytes(66, 0));
    FinPIViriziCache cache;
    EXPECT_TRUE(first.IsSame(second, cache));
    EXPECT_FALSE(first.IsEmpty());
}

TEST_F(ShapeTest, AShapeWithoutItsHeaderRecordDoesNotLoad) {
    // Number 8 was never stored, so there is no record to load.
    FinPIShape shape(8);
    EXPECT_FALSE(shape.Load());
}

TEST_F(ShapeTest, ANewShapeIsCreatedAndReadBack) {
    // kNewCmper with InitNew(-1) lets Commit store the shape under a number that Cmper1 then
    // reports for the second read.
    FinPIShape shape(FinPIViriziData::kNewCmper);
    shape.InitNew(-1);
    const Bytes bytes = ShapeBytes(1, 6, {2.0F, 3.0F}, 8);
    ASSERT_TRUE(shape.CopyViriziData(bytes.data(), static_cast<ufourbyte>(bytes.size())));
    ASSERT_TRUE(shape.Commit());
    FinPIShape reread(shape.Cmper1());
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(BufferOf(reread), bytes);
}

// Two shapes made from one and changed by a mutation of the second's bytes.
struct SameCase {
    const char* name;
    // Mutates the copy of the original bytes; same says whether the two shapes must still compare
    // equal in both directions.
    std::function<void(Bytes&)> change;
    bool same;
};

class ShapeSameTest : public ShapeTest, public ::testing::WithParamInterface<SameCase> {};

TEST_P(ShapeSameTest, ComparesTheDrawing) {
    // Instructions of 8 bytes sit at 66 and 74, path data of 12 bytes at 82 and 94, and the record
    // ends at 106; the case offsets below come from this layout.
    const Bytes original = ShapeBytes(2, 8, {0.0F, 4.5F}, 12);
    Bytes changed = original;
    GetParam().change(changed);
    const FinPIShape a = Holding(original);
    const FinPIShape b = Holding(changed);
    FinPIViriziCache cache;
    // Both orders are checked, so a difference that only one side detects still fails the case.
    EXPECT_EQ(a.IsSame(b, cache) != 0, GetParam().same);
    EXPECT_EQ(b.IsSame(a, cache) != 0, GetParam().same);
}

// The cases map what IsSame compares: the header word at 0 only as zero or non-zero, other header
// bytes exactly, each instruction's byte 0, byte 3 and the word at 4 but not byte 2 or byte 7,
// each path datum's first float by value (so -0.0 equals 0.0), its word at 4, its byte 8 only as
// zero or non-zero, and the record's length.
INSTANTIATE_TEST_SUITE_P(
    Changes, ShapeSameTest,
    ::testing::Values(
        SameCase{"nothing", [](Bytes&) {}, true},
        SameCase{"wordZeroOtherNonZero", [](Bytes& b) { WriteShapeWord<std::uint16_t>(b, 0, 7); }, true},
        SameCase{"wordZeroToZero", [](Bytes& b) { WriteShapeWord<std::uint16_t>(b, 0, 0); }, false},
        SameCase{"headerByte", [](Bytes& b) { b[20] ^= 1; }, false},
        SameCase{"instructionCode", [](Bytes& b) { b[66 + 8] ^= 1; }, false},
        SameCase{"instructionByteTwoIsNotCompared", [](Bytes& b) { b[66 + 2] ^= 1; }, true},
        SameCase{"instructionByteThree", [](Bytes& b) { b[66 + 3] ^= 1; }, false},
        SameCase{"instructionWordFour", [](Bytes& b) { b[66 + 5] ^= 1; }, false},
        SameCase{"instructionTailIsNotCompared", [](Bytes& b) { b[66 + 7] ^= 1; }, true},
        SameCase{"minusZeroCoordinate", [](Bytes& b) { WriteShapeWord(b, 82, -0.0F); }, true},
        SameCase{"coordinate", [](Bytes& b) { WriteShapeWord(b, 82 + 12, 4.25F); }, false},
        SameCase{"pathDataWord", [](Bytes& b) { b[82 + 4] ^= 1; }, false},
        SameCase{"pathDataFlagNonZeroToOtherNonZero", [](Bytes& b) { b[82 + 8] = 9; }, true},
        SameCase{"pathDataFlagToZero", [](Bytes& b) { b[82 + 8] = 0; }, false},
        SameCase{"longer", [](Bytes& b) { b.push_back(0); }, false}),
    CaseLabel);

TEST_F(ShapeTest, AnEightBytePathDatumHasNoFlag) {
    // Two path data of 8 bytes and a byte after them that belongs to neither.
    Bytes original = ShapeBytes(1, 6, {1.0F, 2.0F}, 8);
    original.push_back(0);
    Bytes changed = original;
    changed.back() = 1;
    const FinPIShape a = Holding(original);
    const FinPIShape b = Holding(changed);
    ASSERT_EQ(a.PathDataSize(), 8);
    FinPIViriziCache cache;
    EXPECT_TRUE(a.IsSame(b, cache));
    EXPECT_TRUE(b.IsSame(a, cache));
}

TEST_F(ShapeTest, ACoordinateThatIsNotANumberEqualsNothing) {
    // Coordinates are compared as floats and NaN is unequal to itself, so two shapes holding the
    // very same bytes still differ.
    const Bytes bytes = ShapeBytes(0, 0, {std::numeric_limits<float>::quiet_NaN()}, 8);
    const FinPIShape a = Holding(bytes);
    const FinPIShape b = Holding(bytes);
    FinPIViriziCache cache;
    EXPECT_FALSE(a.IsSame(b, cache));
}

// Headers whose offsets and counts do not fit the record: no list is read from them, and the shapes
// compare byte for byte.
struct LayoutCase {
    const char* name;
    // Header offset to overwrite: 50, 54, 58 or 62.
    std::size_t at;
    std::uint32_t value;
};

class ShapeLayoutTest : public ShapeTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ShapeLayoutTest, ListsOutsideTheRecordAreNotRead) {
    // Before the overwrite this record has instructions at 66 and 72, path data at 78 and 86, and
    // 94 bytes in all.
    Bytes bytes = ShapeBytes(2, 6, {1.0F, 2.0F}, 8);
    WriteShapeWord(bytes, GetParam().at, GetParam().value);
    const FinPIShape a = Holding(bytes);
    EXPECT_EQ(a.Instruction(0), nullptr);
    EXPECT_EQ(a.PathData(0), nullptr);
    EXPECT_EQ(a.InstructionSize(), 0);
    EXPECT_EQ(a.PathDataSize(), 0);
    FinPIViriziCache cache;
    // With no lists read, IsSame compares bytes: an identical copy is the same, and flipping the
    // last byte, a byte of the second coordinate, makes it differ.
    EXPECT_TRUE(a.IsSame(Holding(bytes), cache));
    Bytes changed = bytes;
    changed.back() ^= 1;
    EXPECT_FALSE(a.IsSame(Holding(changed), cache));
}

INSTANTIATE_TEST_SUITE_P(Headers, ShapeLayoutTest,
                         ::testing::Values(LayoutCase{"instructionsInsideTheHeader", 50, 10},
                                           LayoutCase{"instructionsAfterPathData", 50, 90},
                                           LayoutCase{"pathDataBeyondTheEnd", 54, 0xFFFFFF00},
                                           // The record holds 94 bytes.
                                           LayoutCase{"pathDataEightBytesPastTheEnd", 54, 102},
                                           LayoutCase{"pathDataOneBytePastTheEnd", 54, 95},
                                           LayoutCase{"tooManyInstructions", 58, 0x7FFFFFFF},
                                           // 12 bytes of instructions in 3 leave 4 for each, fewer
                                           // than the 6 compared.
                                           LayoutCase{"instructionsShorterThanTheComparedFields", 58, 3},
                                           // 16 bytes of path data in 3 leave 5 for each, fewer
                                           // than the 8 compared.
                                           LayoutCase{"pathDataShorterThanTheComparedFields", 62, 3},
                                           LayoutCase{"tooManyPathData", 62, 100}),
                         CaseLabel);

TEST_F(ShapeTest, AShorterBufferThanAHeaderIsComparedWhole) {
    // Three bytes cannot hold the 66-byte header, so no list is found and every byte is compared.
    const FinPIShape a = Holding(Bytes{1, 0, 5});
    FinPIViriziCache cache;
    EXPECT_TRUE(a.IsSame(Holding(Bytes{1, 0, 5}), cache));
    EXPECT_FALSE(a.IsSame(Holding(Bytes{1, 0, 6}), cache));
    EXPECT_EQ(a.Instruction(0), nullptr);
}

TEST_F(ShapeTest, ARecordOfAnotherKindIsNotAShape) {
    const FinPIShape a = Holding(ShapeBytes(0, 0, {}, 0));
    TextBlock text(1, 0);
    FinPIViriziCache cache;
    // A text block is not a shape, so the comparison yields false and leaves the failed cast's
    // message as the pending text.
    EXPECT_FALSE(a.IsSame(text, cache));
    EXPECT_EQ(PendingText(), "dynamic_cast failed.");
}

// The multimeasure-rest defaults carry their shape with them into another document.
TEST_F(ShapeTest, MultimeasureRestDefaultsBringTheirShapeIntoAnotherDocument) {
    const Bytes drawing = ShapeBytes(1, 6, {7.5F}, 8);
    PutShape(3, drawing);
    FinPIMultiMeasRestPrefs source;
    ASSERT_TRUE(source.Load());
    source.shape = 3;
    source.width = 444;
    ASSERT_TRUE(source.Commit());
    FinPIMultiMeasRestPrefs reader;
    // The first call, with no buffer, returns the size the serialized block needs; the second
    // fills the block and must return that same size.
    std::vector<std::uint8_t> block(static_cast<std::size_t>(reader.LoadAndGetSerialized(nullptr, 0)));
    ASSERT_FALSE(block.empty());
    FinPIMultiMeasRestPrefs writer;
    ASSERT_EQ(writer.LoadAndGetSerialized(block.data(), 0), static_cast<long>(block.size()));

    // The fresh document lacks shape 3, so putting the block must bring the shape's bytes along
    // with the other fields.
    NewDocument();
    // The block is put twice, and the second put must take the shape made by the first instead of
    // adding another.
    for (int time = 0; time < 2; ++time) {
        FinPIMultiMeasRestPrefs target;
        ASSERT_TRUE(target.PutAndCommitSerialized(block.data(), static_cast<long>(block.size()), 1, 1, 1,
                                                  nullptr, 0));
        FinPIMultiMeasRestPrefs reread;
        ASSERT_TRUE(reread.Load());
        EXPECT_EQ(reread.width, 444);
        ASSERT_NE(reread.shape, 0);
        FinPIShape shape(static_cast<utwobyte>(reread.shape));
        ASSERT_TRUE(shape.Load());
        EXPECT_EQ(BufferOf(shape), drawing);
        // The second time the shape made the first time is taken again.
        EDataID next = OtherId(static_cast<CMPER>(reread.shape), 0);
        std::uint8_t buffer[200];
        EXPECT_FALSE(FX_NextEData('SOSD', &next, buffer, sizeof buffer, 0x09000000));
    }
}

TEST_F(ShapeTest, AShapeValueThatCannotBeMadeFailsItsField) {
    FinPIMultiMeasRestPrefs prefs;
    ASSERT_TRUE(prefs.Load());
    // The simulator refuses to create a 'SOSD' record, so a field carrying shape data cannot be
    // put.
    FXSim_FailCall("FX_CreateEData", 0, 'SOSD', 0);
    const Bytes drawing = ShapeBytes(1, 6, {7.5F}, 8);
    EXPECT_FALSE(prefs.PutSerializedDependentStruct(2, 2, drawing.data(), static_cast<long>(drawing.size())));
    // A single zero byte is accepted without making any shape and leaves shape at 0.
    const std::uint8_t none = 0;
    EXPECT_TRUE(prefs.PutSerializedDependentStruct(2, 2, &none, 1));
    EXPECT_EQ(prefs.shape, 0);
}

}  // namespace
