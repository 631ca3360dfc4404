/*
 * Lays out a cached frame holder's buffer as six bytes of words followed by two bytes per layer.
 * It reads and writes them with memcpy, so no alignment is assumed.
 */
#include "FinPIGfholdForCache.h"

#include <cstring>

namespace {
constexpr ufourbyte kElementSize = 12;
}  // namespace

FinPIGfholdForCache::FinPIGfholdForCache(utwobyte inst, utwobyte meas)
    : FinPIViriziVarLen(EDTGfhold2004_TAG, inst, meas, 0, 0x09000000) {}

tbool FinPIGfholdForCache::SetArrayAllocation(ufourbyte bytes) {
    // Example: 10 bytes become (10 + 11) / 12 * 12 = 12.
    return AllocPtr((bytes + kElementSize - 1) / kElementSize * kElementSize);
}

short FinPIGfholdForCache::LayerCount() const {
    // A buffer smaller than the words holds no layers; an odd leftover byte is dropped by the
    // division.
    return DataSize() < static_cast<long>(kWordsSize)
               ? 0
               : static_cast<short>((static_cast<ufourbyte>(DataSize()) - kWordsSize) / sizeof(utwobyte));
}

utwobyte FinPIGfholdForCache::FrameNumber(short layer) const {
    utwobyte number = 0;
    std::memcpy(&number, static_cast<const unsigned char*>(DataBuffer()) + kWordsSize + 2 * layer,
                sizeof number);
    return number;
}

void FinPIGfholdForCache::SetFrameNumber(short layer, utwobyte number) {
    std::memcpy(static_cast<unsigned char*>(DataBuffer()) + kWordsSize + 2 * layer, &number, sizeof number);
}
