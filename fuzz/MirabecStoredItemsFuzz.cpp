// Mirabec's stored items as read back from the settings store, with any bytes and any length, of any item
// (the first byte picks it): a record is taken only in the current form, with every entry inside its total
// size, and one already in the current form is taken as it was stored; anything else is no record.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "FinPIException.h"
#include "FinPIUtil.h"
#include "FrameworkHost.h"
#include "FuzzSupport.h"
#include "Mirabec.h"

namespace {

constexpr std::size_t kMaxStored = 1 << 16;

// Walks the entries of a record read back; their end, or 0 when one lies outside the total.
std::size_t EntriesEnd(const Mirabec::PrefData& data) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&data);
    std::size_t at = Mirabec::PrefData::kHeaderSize;
    for (twobyte i = 0; i < data.count; ++i) {
        if (data.totalSize - at < Mirabec::ItemData::kHeadSize) {
            return 0;
        }
        Mirabec::ItemData entry{};
        std::memcpy(&entry, bytes + at, sizeof entry);
        at += sizeof entry;
        if (data.totalSize - at < entry.size) {
            return 0;
        }
        // Every byte of the entry is read, as a paste reads it: the sanitizer sees any byte outside.
        volatile unsigned sum = 0;
        for (std::size_t b = 0; b < entry.size; ++b) {
            sum = sum + bytes[at + b];
        }
        at += entry.size;
    }
    return at;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartFrameworkHost();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || size > kMaxStored) {
        return 0;
    }
    fuzz::ResetFrameworkState();
    const auto item = static_cast<short>(data[0] % Mirabec::kItemCount);
    const std::uint8_t* stored = data + 1;
    const std::size_t storedSize = size - 1;
    FinPIUtil::QLFX_PutSettings(Mirabec::kStoreCode, static_cast<short>(item + Mirabec::kFirstKeyNumber),
                                stored, static_cast<long>(storedSize), "Mirabec", 1);
    auto plugin = std::make_unique<Mirabec>(nullptr, Mirabec::kBaseID, 0, Mirabec::kName);
    Mirabec::PrefData* read = plugin->GetPrefItemFromCfg(item, 0);
    if (!read) {
        FinPIPendingError::Discard();
        return 0;
    }
    fuzz::Require(read->headerSize == Mirabec::PrefData::kHeaderSize &&
                      read->entryFormat == Mirabec::PrefData::kEntryFormat,
                  "a record read has the current form");
    fuzz::Require(read->count >= 0, "a record read has no negative count");
    const std::size_t end = EntriesEnd(*read);
    fuzz::Require(end != 0 && end <= read->totalSize, "every entry lies inside the record");
    utwobyte header = 0;
    std::memcpy(&header, stored + 2, sizeof header);
    utwobyte format = 0;
    if (storedSize >= 58) {
        std::memcpy(&format, stored + 56, sizeof format);
    }
    if (header == Mirabec::PrefData::kHeaderSize && format == Mirabec::PrefData::kEntryFormat) {
        fuzz::Require(read->totalSize == storedSize && std::memcmp(read, stored, storedSize) == 0,
                      "a record in the current form is taken as it was stored");
    }
    Mirabec::FreePrefData(read);
    FinPIPendingError::Discard();
    return 0;
}
