#include "PackedRecords.h"
#include "FXRecords.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace fxengine {
namespace {

constexpr std::uint32_t kDocumentNumber = 0xFFFE;
constexpr std::size_t kHostSize = 12;
// Instances run up to 0xFFFE: the highest byte the host records can hold.
constexpr std::size_t kHostRecords = 0xFFFF;

// The largest packed record.
constexpr std::size_t kMaxPackedSize = 20;

constexpr std::array kLinks{
    PackedLink{.tag = EViriziFont_TAG, .host = 'ot24', .size = 6, .first = 1},
    PackedLink{.tag = EDTClefDef2012_TAG, .host = 'ot95', .size = sizeof(EDTClefDef2012), .first = 0},
};

static_assert(std::ranges::all_of(kLinks,
                                  [](const PackedLink& link) { return link.size <= kMaxPackedSize; }));

RecordKey HostKey(std::size_t inci) {
    return {.number = kDocumentNumber, .second = 0, .inci = static_cast<std::uint16_t>(inci)};
}

// Host records from inci 0 on, up to the first missing one.
std::size_t HostRun(const RecordStore& records, const PackedLink& link) {
    std::size_t count = 0;
    while (count < kHostRecords && records.Find(link.host, HostKey(count))) {
        ++count;
    }
    return count;
}

// Numbers below this one have all their bytes in the run of host records.
std::uint32_t EndOfPacked(const RecordStore& records, const PackedLink& link) {
    return static_cast<std::uint32_t>(HostRun(records, link) * kHostSize / link.size);
}

// A packed record exists when the host records from inci 0 up to the one holding its last byte all do.
template <class Find>
std::optional<RecordBytes> LoadPackedWith(Find find, const PackedLink& link, std::uint32_t number) {
    const std::size_t begin = static_cast<std::size_t>(number) * link.size;
    const std::size_t end = begin + link.size;
    if (number < link.first || end > kHostRecords * kHostSize) {
        return std::nullopt;
    }
    // The host records that hold the packed record's bytes, from the one holding its first byte.
    std::array<const RecordBytes*, kMaxPackedSize / kHostSize + 2> holding{};
    for (std::size_t inci = 0; inci * kHostSize < end; ++inci) {
        const RecordBytes* host = find(HostKey(inci));
        if (!host) {
            return std::nullopt;
        }
        if (inci >= begin / kHostSize) {
            holding[inci - begin / kHostSize] = host;
        }
    }
    RecordBytes bytes(link.size);
    for (std::size_t at = 0; at < link.size; ++at) {
        const std::size_t offset = begin + at;
        const RecordBytes& host = *holding[offset / kHostSize - begin / kHostSize];
        // A host record stored shorter than 12 bytes reads as zero past its end.
        bytes[at] = offset % kHostSize < host.size() ? host[offset % kHostSize] : 0;
    }
    return bytes;
}

}  // namespace

const PackedLink* PackedLinkOf(EXTAG tag) {
    const auto* found =
        std::find_if(kLinks.begin(), kLinks.end(), [tag](const PackedLink& link) { return link.tag == tag; });
    return found == kLinks.end() ? nullptr : found;
}

std::optional<RecordBytes> LoadPacked(const RecordStore& records, const PackedLink& link,
                                      std::uint32_t number) {
    return LoadPackedWith([&](const RecordKey& key) { return records.Find(link.host, key); }, link, number);
}

std::optional<RecordBytes> LoadPacked(RecordReads& reads, const PackedLink& link, std::uint32_t number) {
    return LoadPackedWith([&](const RecordKey& key) { return reads.Find(link.host, key); }, link, number);
}

bool SavePacked(RecordStore& records, const PackedLink& link, std::uint32_t number,
                const RecordBytes& bytes) {
    const std::size_t end = (static_cast<std::size_t>(number) + 1) * link.size;
    if (number < link.first || end > kHostRecords * kHostSize) {
        return false;
    }
    for (std::size_t inci = HostRun(records, link); inci * kHostSize < end; ++inci) {
        RecordKey key = HostKey(inci);
        if (!records.Find(link.host, key)) {
            records.Save(link.host, key, RecordBytes(kHostSize));
        }
    }
    const std::size_t count = std::min(bytes.size(), link.size);
    for (std::size_t at = 0; at < count; ++at) {
        const std::size_t offset = number * link.size + at;
        RecordKey key = HostKey(offset / kHostSize);
        RecordBytes host = *records.Find(link.host, key);
        host.resize(std::max(host.size(), kHostSize));
        host[offset % kHostSize] = bytes[at];
        records.Save(link.host, key, std::move(host));
    }
    return true;
}

std::optional<std::uint32_t> StepPacked(const RecordStore& records, const PackedLink& link,
                                        std::uint32_t number, bool forward) {
    const std::uint32_t end = EndOfPacked(records, link);
    if (end <= link.first) {
        return std::nullopt;
    }
    if (forward) {
        const std::uint32_t next = std::max(link.first, number + 1);
        return next < end ? std::optional(next) : std::nullopt;
    }
    if (number <= link.first) {
        return std::nullopt;
    }
    return std::min(number - 1, end - 1);
}

}  // namespace fxengine
