#include "FinPIGfholdForCache.h"

#include <cstring>

namespace {
constexpr ufourbyte kElementSize = 12;
}  // namespace

FinPIGfholdForCache::FinPIGfholdForCache(utwobyte inst, utwobyte meas)
    : FinPIViriziVarLen(EDTGfhold2004_TAG, inst, meas, 0, 0x09000000) {}

void FinPIGfholdForCache::SetEDataID(EDataID& id) const {
    id = EDataID{};
    id.detail.cmper1 = Cmper1();
    id.detail.cmper2 = Cmper2();
    id.detail.inci = Inci();
}

void FinPIGfholdForCache::GetFromEDataID(const EDataID& id) {
    SetCmper1(id.detail.cmper1);
    SetCmper2(id.detail.cmper2);
    SetInci(id.detail.inci);
}

tbool FinPIGfholdForCache::IsThis(const EDataID& id) const {
    return id.detail.cmper1 == Cmper1() && id.detail.cmper2 == Cmper2() && id.detail.inci == Inci();
}

tbool FinPIGfholdForCache::SetArrayAllocation(ufourbyte bytes) {
    return AllocPtr((bytes + kElementSize - 1) / kElementSize * kElementSize);
}

short FinPIGfholdForCache::LayerCount() const {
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
