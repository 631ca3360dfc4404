// A frame holder carried through the record cache, whose records hold no pointers.
#include <algorithm>
#include <cstring>

#include "FXBinding.h"
#include "FinPIGfhold.h"
#include "FinPIGfholdForCache.h"
#include "FinPIViriziCache.h"

tbool FinPIGfhold::CacheThis(FinPIViriziCache& cache, short withDependents, short keepExisting) const {
    FinPIGfholdForCache carried(Inst(), Meas());
    // A negative host count becomes 0, so the buffer then holds the three words only.
    const short layers = std::max<twobyte>(FXBinding::GetMaxLayers(), 0);
    // Example: 4 layers need 6 + 8 = 14 bytes, which SetArrayAllocation rounds up to 24.
    if (!carried.SetArrayAllocation(FinPIGfholdForCache::kWordsSize + 2u * static_cast<ufourbyte>(layers))) {
        return 0;
    }
    const twobyte words[] = {clefIndex, static_cast<twobyte>(flags), clefPercent};
    std::memcpy(carried.Words(), words, FinPIGfholdForCache::kWordsSize);
    for (short layer = 0; layer < layers; ++layer) {
        // FrameID gives 0 for layers beyond those read, so an unloaded holder caches zeros.
        carried.SetFrameNumber(layer, static_cast<utwobyte>(FrameID(layer)));
    }
    return carried.FinPIViriziData::CacheThis(cache, withDependents, keepExisting);
}

tbool FinPIGfhold::LoadFromCache(FinPIViriziCache& cache, EDataID& target, short& hasTarget) {
    // An already loaded holder keeps its contents and reports success.
    if (IsLoaded()) {
        return 1;
    }
    FinPIGfholdForCache carried(Inst(), Meas());
    if (!carried.LoadFromCache(cache, target, hasTarget) ||
        carried.DataSize() < static_cast<long>(FinPIGfholdForCache::kWordsSize)) {
        return 0;
    }
    twobyte words[3];
    std::memcpy(words, carried.Words(), FinPIGfholdForCache::kWordsSize);
    clefIndex = words[0];
    flags = static_cast<utwobyte>(words[1]);
    clefPercent = words[2];
    // Sized to the host's current layer count, which may differ from the count in the cache.
    SizeFrameNumbers();
    // A cache made while the host had fewer layers leaves the others without frames.
    const auto layers =
        static_cast<short>(std::min<std::size_t>(m_frameNumbers.size(), carried.LayerCount()));
    std::fill(m_frameNumbers.begin(), m_frameNumbers.end(), 0);
    for (short layer = 0; layer < layers; ++layer) {
        m_frameNumbers[static_cast<std::size_t>(layer)] = carried.FrameNumber(layer);
    }
    SetLoaded(1);
    SetID(cache.DocumentID());
    return 1;
}
