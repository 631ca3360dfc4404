/*
 * Checks FinPIVarLenStruct, a buffer whose size is counted in bytes whatever its element type.
 * Resizing with AllocPtr keeps the bytes that still fit and zeroes the new ones. CopyPtr and
 * Realloc take a source that may lie inside the buffer itself. InitNewPtr runs only when nothing
 * was kept. Copy construction and assignment give each object a buffer of its own, while moving
 * hands the same pointer over and leaves the source empty.
 */
#include "FinPIVarLenStruct.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace {

// The buffer's bytes, whatever its element type.
template <typename T, int N>
std::vector<unsigned char> Bytes(const FinPIVarLenStruct<T, N>& buffer) {
    // Going through void* lets the same helper read a buffer whose element type is void, which
    // cannot be indexed.
    const auto* p = static_cast<const unsigned char*>(static_cast<const void*>(buffer.Ptr()));
    return std::vector<unsigned char>(p, p + buffer.Size());
}

// 1, 2, 3 ... as many bytes as asked.
std::vector<unsigned char> Counting(std::size_t bytes) {
    std::vector<unsigned char> v(bytes);
    std::iota(v.begin(), v.end(), static_cast<unsigned char>(1));
    return v;
}

template <typename T>
void Fill(FinPIVarLenStruct<T>& buffer, std::size_t bytes) {
    // Zero bytes must not reach CopyPtr, which refuses a size of 0 and would fail the ASSERT
    // below.
    if (bytes == 0) {
        return;
    }
    const auto source = Counting(bytes);
    // An ASSERT inside this void helper returns only from the helper, so the calling test goes on
    // after a failed fill.
    ASSERT_TRUE(buffer.CopyPtr(static_cast<const T*>(static_cast<const void*>(source.data())),
                               static_cast<ufourbyte>(bytes)));
}

// Resizing: the bytes that still fit are kept, new bytes are zero, and 0 bytes leaves no buffer.
struct ResizeCase {
    const char* name;
    ufourbyte from;
    ufourbyte to;
    std::vector<unsigned char> after;
};

template <typename T>
class VarLenStructResizeTest : public ::testing::Test {};

using Elements = ::testing::Types<char, unsigned char, unsigned short, short, void>;
TYPED_TEST_SUITE(VarLenStructResizeTest, Elements);

TYPED_TEST(VarLenStructResizeTest, KeepsWhatFitsAndZeroesTheRest) {
    // Grow traced: Fill gives bytes 1 to 10, AllocPtr(20) keeps those ten and adds ten zeros.
    // Shrink keeps 1 to 4.
    const std::vector<ResizeCase> cases = {
        {"Grow", 10, 20, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"Shrink", 10, 4, {1, 2, 3, 4}},
        {"FromNothing", 0, 6, {0, 0, 0, 0, 0, 0}},
        {"ToNothing", 10, 0, {}},
        {"NothingToNothing", 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FinPIVarLenStruct<TypeParam> buffer;
        Fill(buffer, c.from);
        // AllocPtr gives a null result for a size of 0 and leaves no buffer behind.
        EXPECT_EQ(bool(buffer.AllocPtr(c.to)), c.to > 0);
        EXPECT_EQ(buffer.Ptr() != nullptr, c.to > 0);
        EXPECT_EQ(buffer.Size(), c.to);
        EXPECT_EQ(Bytes(buffer), c.after);
    }
}

// A buffer whose new contents are 0xEE bytes, to show when the first contents are given.
class MarkedBuffer : public FinPIVarLenStruct<unsigned char> {
public:
    void InitNewPtr() override {
        std::fill(Ptr(), Ptr() + Size(), 0xEE);
        ++initialised;
    }
    int initialised = 0;
};

TEST(VarLenStructTest, GivesFirstContentsOnlyWhenNothingWasKept) {
    MarkedBuffer buffer;
    // Allocating from nothing calls InitNewPtr, so all three bytes are 0xEE and the count becomes
    // 1.
    ASSERT_TRUE(buffer.AllocPtr(3));
    EXPECT_EQ(Bytes(buffer), (std::vector<unsigned char>{0xEE, 0xEE, 0xEE}));
    // Growing keeps the three marked bytes and zeroes the two new ones; no InitNewPtr call, so the
    // count stays 1.
    ASSERT_TRUE(buffer.AllocPtr(5));
    EXPECT_EQ(Bytes(buffer), (std::vector<unsigned char>{0xEE, 0xEE, 0xEE, 0, 0}));
    EXPECT_EQ(buffer.initialised, 1);

    const unsigned char source[] = {7, 8};
    // Without a source, Realloc keeps what fits, so these are the first two bytes of the old five.
    buffer.Realloc(nullptr, 2);
    EXPECT_EQ(Bytes(buffer), (std::vector<unsigned char>{0xEE, 0xEE}));
    // With a source nothing is kept; the count reaching 2 shows new contents were made before the
    // source's 7 and 8 went in.
    buffer.Realloc(source, 2);
    EXPECT_EQ(Bytes(buffer), (std::vector<unsigned char>{7, 8}));
    EXPECT_EQ(buffer.initialised, 2);
}

TEST(VarLenStructTest, CopyPtrTakesTheSourceOrKeepsTheContentsWithoutOne) {
    FinPIVarLenStruct<unsigned char> buffer;
    const unsigned char source[] = {9, 8, 7};
    ASSERT_TRUE(buffer.CopyPtr(source, 3));
    EXPECT_EQ(Bytes(buffer), (std::vector<unsigned char>{9, 8, 7}));
    // A null source behaves like a resize: 9, 8, 7 stay and the fourth byte is zero.
    ASSERT_TRUE(buffer.CopyPtr(nullptr, 4));
    EXPECT_EQ(Bytes(buffer), (std::vector<unsigned char>{9, 8, 7, 0}));
    // Zero bytes is refused and also frees the buffer.
    EXPECT_FALSE(buffer.CopyPtr(source, 0));
    EXPECT_EQ(buffer.Ptr(), nullptr);
}

TEST(VarLenStructTest, CopyPtrReadsASourceInsideItsOwnBufferBeforeFreeingIt) {
    FinPIVarLenStruct<unsigned char> buffer;
    Fill(buffer, 6);
    // The source starts two bytes into the buffer's own storage, so bytes 3 to 6 must be read
    // before the old storage is freed.
    ASSERT_TRUE(buffer.CopyPtr(buffer.Ptr() + 2, 4));
    EXPECT_EQ(Bytes(buffer), (std::vector<unsigned char>{3, 4, 5, 6}));
    // From {3, 4, 5, 6}, starting one byte in and taking two bytes gives {4, 5}.
    buffer.Realloc(buffer.Ptr() + 1, 2);
    EXPECT_EQ(Bytes(buffer), (std::vector<unsigned char>{4, 5}));
}

TEST(VarLenStructTest, ReallocOfNothingFreesTheBuffer) {
    FinPIVarLenStruct<unsigned char> buffer;
    Fill(buffer, 4);
    buffer.Realloc(nullptr, 0);
    EXPECT_EQ(buffer.Ptr(), nullptr);
    EXPECT_EQ(buffer.Size(), 0u);
}

TEST(VarLenStructTest, DeallocLeavesNoBuffer) {
    FinPIVarLenStruct<short> buffer;
    ASSERT_TRUE(buffer.AllocPtr(8));
    buffer.DeallocPtr();
    EXPECT_EQ(buffer.Ptr(), nullptr);
    EXPECT_EQ(buffer.Size(), 0u);
}

TEST(VarLenStructTest, AssignmentCopiesIntoABufferOfItsOwn) {
    FinPIVarLenStruct<unsigned char> source;
    Fill(source, 5);
    FinPIVarLenStruct<unsigned char> target;
    Fill(target, 9);
    // The target's own 9 bytes are replaced by a separate 5-byte copy of the source.
    target = source;
    EXPECT_EQ(Bytes(target), Counting(5));
    EXPECT_NE(target.Ptr(), source.Ptr());
    // A write through the target must leave the source's bytes unchanged.
    target.Ptr()[0] = 99;
    EXPECT_EQ(Bytes(source), Counting(5));

    // Assigning an empty buffer frees the target's storage and sets its size back to 0.
    target = FinPIVarLenStruct<unsigned char>();
    EXPECT_EQ(target.Ptr(), nullptr);
    EXPECT_EQ(target.Size(), 0u);
}

TEST(VarLenStructTest, SelfAssignmentChangesNothing) {
    FinPIVarLenStruct<unsigned char> buffer;
    Fill(buffer, 5);
    const unsigned char* before = buffer.Ptr();
    // The reference performs a self-assignment without writing `buffer = buffer` directly.
    auto& alias = buffer;
    buffer = alias;
    // An unchanged pointer shows that self-assignment did not reallocate.
    EXPECT_EQ(buffer.Ptr(), before);
    EXPECT_EQ(Bytes(buffer), Counting(5));
}

TEST(VarLenStructTest, CopyConstructionCopiesTheBytes) {
    FinPIVarLenStruct<unsigned short> original;
    Fill(original, 6);
    {
        FinPIVarLenStruct<unsigned short> copy(original);
        EXPECT_NE(copy.Ptr(), original.Ptr());
        EXPECT_EQ(Bytes(copy), Counting(6));
        // Ptr() is unsigned short* here, so this zeroes the copy's first two bytes only.
        copy.Ptr()[0] = 0;
    }
    EXPECT_EQ(Bytes(original), Counting(6)) << "the copy's end leaves the original whole";

    const FinPIVarLenStruct<unsigned short> empty;
    const FinPIVarLenStruct<unsigned short> copyOfEmpty(empty);
    EXPECT_EQ(copyOfEmpty.Ptr(), nullptr);
    EXPECT_EQ(copyOfEmpty.Size(), 0u);
}

TEST(VarLenStructTest, MovingHandsTheBufferOver) {
    FinPIVarLenStruct<char> original;
    Fill(original, 3);
    const char* buffer = original.Ptr();
    // Moving hands over the pointer itself rather than copying the bytes.
    FinPIVarLenStruct<char> moved(std::move(original));
    EXPECT_EQ(moved.Ptr(), buffer);
    EXPECT_EQ(moved.Size(), 3u);
    EXPECT_EQ(original.Ptr(), nullptr);
    EXPECT_EQ(original.Size(), 0u);

    FinPIVarLenStruct<char> target;
    Fill(target, 7);
    // Move assignment drops the target's 7 bytes and takes over the pointer that started in
    // original.
    target = std::move(moved);
    EXPECT_EQ(target.Ptr(), buffer);
    EXPECT_EQ(Bytes(target), Counting(3));
}

}  // namespace
