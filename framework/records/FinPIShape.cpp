/*
 * Loads a shape record, decodes its header into instruction and path-data lists checked against
 * the record's size, and compares two shapes. A shape whose raw header record reports no data
 * loads as a zeroed header. Each accessor calls ReadLists afresh, so it is bounded by whatever the
 * buffer currently holds. IsSame compares sizes and header bytes, treating word 0 only as zero or
 * not. It then compares chosen fields of each list element, or the remaining bytes whole when the
 * lists cannot be read.
 */
#include "FinPIShape.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "FinPIException.h"

namespace {

constexpr ufourbyte kHeaderSize = sizeof(EDTShape);
// The fields compared in an instruction (a word at 0, a byte at 3, a word at 4) and in a path datum (a
// float at 0, a word at 4 and, in longer data, a flag byte at 8).
constexpr ufourbyte kInstructionFields = 6;
constexpr ufourbyte kPathDataFields = 8;
constexpr ufourbyte kPathDataFlagAt = 8;

// Copies through memcpy, so any byte offset works for any T. The caller keeps at + sizeof(T)
// within the buffer.
template <class T>
T ReadAt(const unsigned char* bytes, std::size_t at) {
    T value;
    std::memcpy(&value, bytes + at, sizeof value);
    return value;
}

}  // namespace

struct FinPIShape::Lists {
    ufourbyte instructionOffset = 0;
    ufourbyte instructionCount = 0;
    ufourbyte instructionSize = 0;
    ufourbyte pathDataOffset = 0;
    ufourbyte pathDataCount = 0;
    ufourbyte pathDataSize = 0;
};

FinPIShape::FinPIShape(utwobyte number)
    : FinPIViriziVarLenTemplate(EDTShape_TAG, number, kNewCmper, 0, EDTShape_VERSION) {
    Init(0);
}

// fresh receives the serialized value and scratch is passed alongside it. A result of 0 is a
// success only when the value is an empty serialized value, in which case number becomes 0.
tbool FinPIShape::PutSerializedDependent(const void* data, long size, twobyte& number) {
    FinPIShape fresh(kNewCmper);
    FinPIShape scratch(kNewCmper);
    const utwobyte made = fresh.PutAndCommitValueForSerialization(data, size, scratch, 0);
    if (made == 0 && !fresh.IsEmptySerializedValue(data, size)) {
        return 0;
    }
    number = static_cast<twobyte>(made);
    return 1;
}

// An already loaded shape returns 1 without rereading.
tbool FinPIShape::Load() {
    if (IsLoaded()) {
        return 1;
    }
    FinPIRawShape raw(Cmper1());
    if (!raw.Load()) {
        return 0;
    }
    if (!raw.IsEmptyShape()) {
        return FinPIViriziVarLen::Load();
    }
    // An empty shape gets a zeroed header. Its instruction offset of 0 is below kHeaderSize, so
    // ReadLists rejects it and the shape has no lists.
    if (!AllocPtr(kHeaderSize)) {
        return 0;
    }
    std::memset(Ptr(), 0, kHeaderSize);
    SetLoaded(1);
    TakeCurrentDocument();
    return 1;
}

// The checks run in an order that keeps each subtraction from wrapping. For example, offsets 70
// and 100 with size 140, three instructions and five path data give elements of 30/3 = 10 and 40/5
// = 8 bytes. Bytes left over from the division are ignored.
bool FinPIShape::ReadLists(Lists& lists) const {
    const ufourbyte size = Size();
    if (size < kHeaderSize) {
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(Ptr());
    lists.instructionOffset = ReadAt<ufourbyte>(bytes, offsetof(EDTShape, instructionOffset));
    lists.pathDataOffset = ReadAt<ufourbyte>(bytes, offsetof(EDTShape, pathDataOffset));
    lists.instructionCount = ReadAt<ufourbyte>(bytes, offsetof(EDTShape, instructionCount));
    lists.pathDataCount = ReadAt<ufourbyte>(bytes, offsetof(EDTShape, pathDataCount));
    if (lists.instructionOffset < kHeaderSize || lists.instructionOffset > lists.pathDataOffset ||
        lists.pathDataOffset > size) {
        return false;
    }
    const ufourbyte instructionBytes = lists.pathDataOffset - lists.instructionOffset;
    const ufourbyte pathDataBytes = size - lists.pathDataOffset;
    lists.instructionSize = lists.instructionCount == 0 ? 0 : instructionBytes / lists.instructionCount;
    lists.pathDataSize = lists.pathDataCount == 0 ? 0 : pathDataBytes / lists.pathDataCount;
    // Elements must hold the fields SameInstructions and SamePathData read: 6 bytes for an
    // instruction and 8 for a path datum.
    return (lists.instructionCount == 0 || lists.instructionSize >= kInstructionFields) &&
           (lists.pathDataCount == 0 || lists.pathDataSize >= kPathDataFields);
}

long FinPIShape::InstructionSize() const {
    Lists lists;
    return ReadLists(lists) ? static_cast<long>(lists.instructionSize) : 0;
}

long FinPIShape::PathDataSize() const {
    Lists lists;
    return ReadLists(lists) ? static_cast<long>(lists.pathDataSize) : 0;
}

// Since count times element size never exceeds the list's bytes, an index below the count stays
// inside the record.
const void* FinPIShape::Instruction(int i) const {
    Lists lists;
    if (!ReadLists(lists) || i < 0 || static_cast<ufourbyte>(i) >= lists.instructionCount) {
        return nullptr;
    }
    return static_cast<const unsigned char*>(Ptr()) + lists.instructionOffset +
           static_cast<std::size_t>(i) * lists.instructionSize;
}

const void* FinPIShape::PathData(int i) const {
    Lists lists;
    if (!ReadLists(lists) || i < 0 || static_cast<ufourbyte>(i) >= lists.pathDataCount) {
        return nullptr;
    }
    return static_cast<const unsigned char*>(Ptr()) + lists.pathDataOffset +
           static_cast<std::size_t>(i) * lists.pathDataSize;
}

// Expects other to have the same lists, as IsSame ensures through equal headers. Byte 2 and any
// byte past 5 are not compared.
bool FinPIShape::SameInstructions(const FinPIShape& other, const Lists& lists) const {
    for (ufourbyte i = 0; i < lists.instructionCount; ++i) {
        const auto* mine = static_cast<const unsigned char*>(Instruction(static_cast<int>(i)));
        const auto* theirs = static_cast<const unsigned char*>(other.Instruction(static_cast<int>(i)));
        if (ReadAt<utwobyte>(mine, 0) != ReadAt<utwobyte>(theirs, 0) || mine[3] != theirs[3] ||
            ReadAt<utwobyte>(mine, 4) != ReadAt<utwobyte>(theirs, 4)) {
            return false;
        }
    }
    return true;
}

// The word at 4 is read as four bytes. The flag byte counts only as zero or nonzero, and only when
// elements are longer than 8 bytes.
bool FinPIShape::SamePathData(const FinPIShape& other, const Lists& lists) const {
    for (ufourbyte i = 0; i < lists.pathDataCount; ++i) {
        const auto* mine = static_cast<const unsigned char*>(PathData(static_cast<int>(i)));
        const auto* theirs = static_cast<const unsigned char*>(other.PathData(static_cast<int>(i)));
        // Compared as numbers: +0 equals -0 and a NaN equals nothing.
        if (!(ReadAt<float>(mine, 0) == ReadAt<float>(theirs, 0)) ||
            ReadAt<ufourbyte>(mine, 4) != ReadAt<ufourbyte>(theirs, 4)) {
            return false;
        }
        if (lists.pathDataSize > kPathDataFields &&
            (mine[kPathDataFlagAt] == 0) != (theirs[kPathDataFlagAt] == 0)) {
            return false;
        }
    }
    return true;
}

// Raises when other is not a shape. Sizes that differ mean different shapes, and two empty buffers
// are the same.
tbool FinPIShape::IsSame(const FinPIViriziData& other, FinPIViriziCache&) const {
    const auto* shape = dynamic_cast<const FinPIShape*>(&other);
    if (!shape) {
        return Raise(
            FinPIAppError("virtual tbool FinPIShape::IsSame(const FinPIViriziData&, FinPIViriziCache&) const",
                          "dynamic_cast failed."));
    }
    const ufourbyte size = Size();
    if (size != shape->Size()) {
        return 0;
    }
    if (size < 1) {
        return 1;
    }
    const auto* mine = static_cast<const unsigned char*>(Ptr());
    const auto* theirs = static_cast<const unsigned char*>(shape->Ptr());
    // Word 0 counts only as zero or not; a buffer too short for it is compared whole.
    const ufourbyte wordEnd = std::min<ufourbyte>(size, sizeof(utwobyte));
    if (size >= sizeof(utwobyte) && (ReadAt<utwobyte>(mine, 0) == 0) != (ReadAt<utwobyte>(theirs, 0) == 0)) {
        return 0;
    }
    if (size < sizeof(utwobyte) && mine[0] != theirs[0]) {
        return 0;
    }
    // Compares the header bytes after word 0. With a size of 1, wordEnd and headerEnd are both 1,
    // so nothing more is compared.
    const ufourbyte headerEnd = std::min(size, kHeaderSize);
    if (std::memcmp(mine + wordEnd, theirs + wordEnd, headerEnd - wordEnd) != 0) {
        return 0;
    }
    // Equal headers give both shapes the same lists; data the header does not describe is compared whole.
    Lists lists;
    // The lists are read from this shape only, since equal sizes and headers give the other shape
    // the same result.
    if (!ReadLists(lists)) {
        return std::memcmp(mine + headerEnd, theirs + headerEnd, size - headerEnd) == 0;
    }
    return SameInstructions(*shape, lists) && SamePathData(*shape, lists);
}
