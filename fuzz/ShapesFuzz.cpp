// Shape records with any bytes: compared both ways, copied directly and through a record cache, and their
// instructions and path data listed. Offsets, counts and sizes in a shape's header come from the
// document; none may lead a read outside the record.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FinPIException.h"
#include "FinPIShape.h"
#include "FinPIViriziCache.h"
#include "FrameworkHost.h"
#include "FuzzSupport.h"

namespace {

// A shape holding bytes in a buffer of exactly their length (an empty text leaves it without one).
void Fill(FinPIShape& shape, const std::string& bytes) {
    shape.CopyViriziData(bytes.data(), static_cast<ufourbyte>(bytes.size()));
}

// Every listed element lies within the record.
void CheckLists(const FinPIShape& shape) {
    const auto* begin = static_cast<const std::uint8_t*>(shape.DataBuffer());
    const auto* end = begin + shape.DataSize();
    const long instructionSize = shape.InstructionSize();
    for (int i = 0; const void* at = shape.Instruction(i); ++i) {
        const auto* element = static_cast<const std::uint8_t*>(at);
        fuzz::Require(element >= begin && element + instructionSize <= end, "an instruction lies within");
    }
    const long pathDataSize = shape.PathDataSize();
    for (int i = 0; const void* at = shape.PathData(i); ++i) {
        const auto* element = static_cast<const std::uint8_t*>(at);
        fuzz::Require(element >= begin && element + pathDataSize <= end, "a path datum lies within");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartFrameworkHost();
    return 0;
}

// Two shapes: the first takes as many bytes as the first word says, the second the rest.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ResetFrameworkState();
    fuzz::Input input(data, size);
    const std::string first = input.Bytes(input.Word());
    const std::string second = input.Rest();
    FinPIShape a(1);
    FinPIShape b(2);
    Fill(a, first);
    Fill(b, second);
    CheckLists(a);
    CheckLists(b);
    FinPIViriziCache unused(FinPIViriziCache::kLooseDocument);
    fuzz::Require(a.IsSame(b, unused) == b.IsSame(a, unused), "shapes compare the same both ways");

    FinPIShape copy(3);
    copy.CopyAttributes(a);
    fuzz::Require(copy.DataSize() == a.DataSize() &&
                      (a.DataSize() == 0 || std::memcmp(copy.DataBuffer(), a.DataBuffer(),
                                                        static_cast<std::size_t>(a.DataSize())) == 0),
                  "a copied shape holds the same bytes");
    fuzz::Require(copy.IsSame(a, unused) == a.IsSame(a, unused), "a copy compares as the original");

    // Through a cache, as a shape travels to another document.
    FinPIViriziCache loose(FinPIViriziCache::kLooseDocument);
    if (a.DataSize() > 0 && a.CacheField(a.DataBuffer(), static_cast<ufourbyte>(a.DataSize()), loose)) {
        FinPIShape cached(1);
        EDataID target{};
        short hasTarget = 0;
        fuzz::Require(cached.LoadFromCache(loose, target, hasTarget) != 0, "a cached shape loads");
        fuzz::Require(
            cached.DataSize() == a.DataSize() &&
                std::memcmp(cached.DataBuffer(), a.DataBuffer(), static_cast<std::size_t>(a.DataSize())) == 0,
            "a shape read from a cache holds the same bytes");
    }
    FinPIPendingError::Discard();
    return 0;
}
