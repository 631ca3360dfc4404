// Shape records with any bytes: compared both ways, copied directly and through a record cache, and their
// instructions and path data listed; then stored in a document, loaded from it, and loaded, cached,
// compared and copied into another document as the frame of a text block. Offsets, counts and sizes in a
// shape's header come from the document; none may lead a read outside the record.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "FinPIException.h"
#include "FinPIShape.h"
#include "FinPIText.h"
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

constexpr CMPER kShape = 4;
constexpr CMPER kBlock = 3;
constexpr CMPER kRawText = 5;

// The shape as it loads: its bytes, followed by zeros up to a header when it is shorter than one, or a
// header of zeros when the host says it has nothing to draw.
bool LoadsAsStored(const FinPIShape& shape, const std::string& bytes) {
    const auto* first = static_cast<const std::uint8_t*>(shape.DataBuffer());
    const auto size = static_cast<std::size_t>(std::max(shape.DataSize(), 0L));
    const auto zero = [](std::uint8_t b) { return b == 0; };
    if (size == std::max(bytes.size(), sizeof(EDTShape)) &&
        std::memcmp(first, bytes.data(), bytes.size()) == 0 &&
        std::all_of(first + bytes.size(), first + size, zero)) {
        return true;
    }
    return size == sizeof(EDTShape) && FinPIRawShape(kShape).IsEmptyShape() &&
           std::all_of(first, first + size, zero);
}

// The shape and a text block framed by it in a new document; false when the host keeps no such shape.
bool StoreFramedText(const std::string& bytes) {
    EDataID id{};
    id.other.cmper1 = kShape;
    if (bytes.empty() || !FX_SaveEData(EDTShape_TAG, &id, bytes.data(), static_cast<ufourbyte>(bytes.size()),
                                       EDTShape_VERSION)) {
        return false;
    }
    const char16_t text[] = u"Frame";
    id.other.cmper1 = kRawText;
    fuzz::Require(FX_SaveEData('txbl', &id, text, sizeof text - sizeof text[0], 0x11000000) != 0,
                  "a raw text is stored");
    EDTTextBlock2004 block{};
    block.textNumber = kRawText;
    block.shape = kShape;
    block.textKind = ('b' << 8) | 'l';
    id.other.cmper1 = kBlock;
    fuzz::Require(FX_SaveEData(EDTTextBlock2004_TAG, &id, &block, sizeof block, 0x11000000) != 0,
                  "a text block is stored");
    return true;
}

// The shape loaded from a document, and copied with the text block it frames into another document,
// twice: the second copy takes the shape the first made.
void FromDocument(const std::string& bytes) {
    const utwobyte source = FXSim_NewDocument("shapes", 1, 1);
    fuzz::Require(source != 0, "a document opens");
    if (!StoreFramedText(bytes)) {
        return;
    }
    FinPIShape stored(kShape);
    fuzz::Require(stored.Load() != 0, "a stored shape loads");
    CheckLists(stored);
    fuzz::Require(LoadsAsStored(stored, bytes), "a shape loads as it was stored");

    FinPIText framed('txbl', kBlock, 1);
    fuzz::Require(framed.IsLoaded() != 0, "the framed text block loads");
    FinPIViriziCache cache(source);
    fuzz::Require(framed.CacheThis(cache, 1, 1) != 0, "a text block is cached with its frame");
    FinPIPendingError::Discard();

    fuzz::Require(FXSim_NewDocument("copies", 1, 1) != 0, "a document opens");
    FinPIText fromCache('txbl', kBlock, 0);
    EDataID target{};
    short hasTarget = 0;
    fuzz::Require(fromCache.LoadFromCache(cache, target, hasTarget) != 0, "a cached text block loads");
    twobyte firstFrame = 0;
    for (int time = 0; time < 2; ++time) {
        FinPIText copy;
        if (!copy.CopyWithDependents(fromCache, cache, 0, 1, nullptr, 1)) {
            FinPIPendingError::Discard();
            continue;
        }
        fuzz::Require(copy.shape != 0, "a framed text block is copied with a frame");
        FinPIShape copied(static_cast<utwobyte>(copy.shape));
        fuzz::Require(copied.Load() != 0, "a copied frame loads");
        CheckLists(copied);
        // The copy is the source's bytes, or a shape of the document that draws the same and was taken
        // instead of a new one. (Data shorter than a header loads padded with zeros, which the host may
        // then take for a shape with nothing to draw: only its reads are checked.)
        if (bytes.size() >= sizeof(EDTShape)) {
            FinPIViriziCache unused(FinPIViriziCache::kLooseDocument);
            const bool sameBytes = copied.DataSize() == stored.DataSize() &&
                                   std::memcmp(copied.DataBuffer(), stored.DataBuffer(),
                                               static_cast<std::size_t>(stored.DataSize())) == 0;
            fuzz::Require(sameBytes || copied.IsSame(stored, unused) != 0,
                          "a copied frame draws as its source");
        }
        copy.IsSame(fromCache, cache);
        fuzz::Require(time == 0 || firstFrame == 0 || copy.shape == firstFrame,
                      "a second copy takes the frame the first made");
        firstFrame = copy.shape;
        FinPIPendingError::Discard();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartFrameworkHost();
    return 0;
}

// Two shapes: the first takes as many bytes as the first word says, the second the rest. The first is
// then stored in a document.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ResetFrameworkState();
    FXSim_Reset();
    FXSim_SetFailureHandler(&fuzz::RequireNoRefusedCall);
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

    FromDocument(first);
    FinPIPendingError::Discard();
    FXSim_Reset();
    return 0;
}
