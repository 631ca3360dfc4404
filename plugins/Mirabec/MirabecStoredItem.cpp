/*
 * Brings a stored item record, read as raw bytes, into the current layout that the rest of the
 * plug-in walks as PrefData. CheckHeader first requires the declared size to match both the buffer
 * and the bytes read, and requires a header size and entry head length that this code knows.
 * ToCurrentForm then either accepts a current record in place once EntriesFit has walked its
 * entries, or builds a new block with the current header and a full head on every entry. It frees
 * the input only when that succeeds. EntryAt is the bounded step used to walk entries by offset.
 */
#include "MirabecStoredItem.h"

#include <cstdint>
#include <cstring>

namespace {

using PrefData = Mirabec::PrefData;
using ItemData = Mirabec::ItemData;
using Fault = MirabecStoredItem::Fault;

// Header sizes earlier versions wrote: without an entry format (56), with a head length (58), with a
// legacy entry size (60); and the current one.
constexpr ufourbyte kBareHeader = 56;
constexpr ufourbyte kFormatHeader = 58;
constexpr ufourbyte kEntrySizeHeader = 60;
constexpr ufourbyte kCurrentHeader = PrefData::kHeaderSize;
// Head lengths of an entry: none, number only, number and size.
constexpr ufourbyte kNoHead = 0;
constexpr ufourbyte kNumberHead = 2;
constexpr ufourbyte kFullHead = ItemData::kHeadSize;

constexpr std::size_t kLegacyTotalAt = 0;
constexpr std::size_t kHeaderSizeAt = 2;
constexpr std::size_t kEntryFormatAt = 56;
constexpr std::size_t kEntrySizeAt = 58;
constexpr std::size_t kTotalAt = 60;
constexpr std::size_t kCountAt = 64;

template <class T>
T Read(const unsigned char* bytes, std::size_t at) {
    T value{};
    std::memcpy(&value, bytes + at, sizeof value);
    return value;
}

template <class T>
void Write(unsigned char* bytes, std::size_t at, T value) {
    std::memcpy(bytes + at, &value, sizeof value);
}

bool KnownHeader(ufourbyte header) {
    return header == kBareHeader || header == kFormatHeader || header == kEntrySizeHeader ||
           header == kCurrentHeader;
}

bool KnownHead(ufourbyte head) {
    return head == kNoHead || head == kNumberHead || head == kFullHead;
}

// Checks the size and the header; sets the header size and entry head length of a readable record.
Fault CheckHeader(const unsigned char* bytes, ufourbyte size, ufourbyte read, ufourbyte& header,
                  ufourbyte& head) {
    if (size < kHeaderSizeAt + sizeof(utwobyte)) {
        return Fault::SizeMismatch;
    }
    header = Read<utwobyte>(bytes, kHeaderSizeAt);
    // The declared size: the u32 at 60 in a header that has it, else the i16 at 0.
    std::int64_t declared = 0;
    // Headers longer than 60 bytes carry a 32-bit total at 60. Older ones have only the signed
    // 16-bit total at 0, so a legacy total above 32767 reads as negative and cannot match.
    if (header > kEntrySizeHeader) {
        if (size < kTotalAt + sizeof(ufourbyte)) {
            return Fault::SizeMismatch;
        }
        declared = Read<ufourbyte>(bytes, kTotalAt);
    } else {
        declared = Read<twobyte>(bytes, kLegacyTotalAt);
    }
    // The declared total must equal both the allocated size and what the store returned: for
    // example, size 120 with read 118 fails here.
    if (declared != size || declared != read) {
        return Fault::SizeMismatch;
    }
    // Size checks come before the version check, so a newer record with a wrong size is reported
    // as a size mismatch.
    if (header > kCurrentHeader) {
        return Fault::Newer;
    }
    if (size < header) {
        return Fault::SizeMismatch;
    }
    if (!KnownHeader(header)) {
        return Fault::Unreadable;
    }
    // A bare 56-byte header has no format field, so its entries are taken as headless.
    head = header > kBareHeader ? Read<utwobyte>(bytes, kEntryFormatAt) : kNoHead;
    if (head > PrefData::kEntryFormat) {
        return Fault::Newer;
    }
    return KnownHead(head) ? Fault::None : Fault::Unreadable;
}

}  // namespace

const ItemData* MirabecStoredItem::EntryAt(const PrefData& data, ufourbyte offset) {
    const ufourbyte total = data.totalSize;
    if (offset > total || total - offset < ItemData::kHeadSize) {
        return nullptr;
    }
    const auto* entry =
        reinterpret_cast<const ItemData*>(reinterpret_cast<const unsigned char*>(&data) + offset);
    // Written as total - offset - head < size so that nothing wraps below 0, because offset is
    // already known to be at most total and the head is known to fit.
    return total - offset - ItemData::kHeadSize < entry->size ? nullptr : entry;
}

bool MirabecStoredItem::EntriesFit(const PrefData& data) {
    if (data.count < 0 || data.totalSize < PrefData::kHeaderSize) {
        return false;
    }
    ufourbyte offset = PrefData::kHeaderSize;
    for (twobyte i = 0; i < data.count; ++i) {
        const ItemData* entry = EntryAt(data, offset);
        if (!entry) {
            return false;
        }
        offset += ItemData::kHeadSize + entry->size;
    }
    return true;
}

MirabecStoredItem::Fault MirabecStoredItem::ToCurrentForm(unsigned char* bytes, ufourbyte size,
                                                          ufourbyte read, twobyte fixedSize,
                                                          CMPER firstNumber, PrefData*& result) {
    result = nullptr;
    ufourbyte header = 0;
    ufourbyte head = 0;
    if (const Fault fault = CheckHeader(bytes, size, read, header, head); fault != Fault::None) {
        return fault;
    }
    // Already current, so no copy is made and result points at the caller's bytes.
    if (header == kCurrentHeader && head == PrefData::kEntryFormat) {
        auto* current = reinterpret_cast<PrefData*>(bytes);
        if (current->count < 0) {
            return Fault::Unreadable;
        }
        if (!EntriesFit(*current)) {
            return Fault::SourceOverrun;
        }
        result = current;
        return Fault::None;
    }

    // The size of every entry whose head carries none, and the number of entries; all in 32 bits and more.
    const std::int64_t entrySize = header > kFormatHeader ? Read<twobyte>(bytes, kEntrySizeAt) : fixedSize;
    if (entrySize < 0) {
        return Fault::Unreadable;
    }
    std::int64_t count = 0;
    const std::int64_t total = size;
    if (header > kEntrySizeHeader) {
        count = Read<twobyte>(bytes, kCountAt);
    } else {
        if (entrySize + head == 0) {
            return Fault::Unreadable;
        }
        // Worked example: header 58, head 2, fixedSize 10 and total 94 give count (94 - 58) / 12 =
        // 3, and any trailing partial entry is dropped by the division.
        count = (total - header) / (entrySize + head);
    }
    if (count < 0) {
        return Fault::Unreadable;
    }
    // grow is 0 for full heads and positive otherwise, so each entry widens by the head bytes it
    // lacked while the header widens to the current size.
    const std::int64_t grow = kFullHead - head;
    const std::int64_t newSize = (kCurrentHeader - header) + total + count * grow;
    if (newSize < kCurrentHeader || newSize > 0xFFFFFFFF) {
        return Fault::Unreadable;
    }

    PrefData* converted = Mirabec::NewPrefData(static_cast<ufourbyte>(newSize));
    if (!converted) {
        return Fault::NoMemory;
    }
    auto* target = reinterpret_cast<unsigned char*>(converted);
    std::memcpy(target, bytes, header);
    converted->totalSize = static_cast<ufourbyte>(newSize);
    converted->headerSize = PrefData::kHeaderSize;
    converted->entryFormat = PrefData::kEntryFormat;
    // Headers of up to 60 bytes have no count field of their own, so the legacy fields are cleared
    // and the computed count is stored; longer headers keep the count copied above.
    if (header < kTotalAt + 1) {
        converted->legacyTotalSize = 0;
        converted->legacyEntrySize = 0;
        converted->count = static_cast<twobyte>(count);
    }

    // Every entry is checked against both ends before it is copied.
    std::int64_t from = header;
    std::int64_t to = kCurrentHeader;
    for (std::int64_t i = 0; i < count; ++i) {
        // Every step is checked against total and newSize in 64 bits, so a corrupt entry size
        // cannot push from or to past either block.
        if (total - from < static_cast<std::int64_t>(head)) {
            Mirabec::FreePrefData(converted);
            return Fault::SourceOverrun;
        }
        ItemData entryHead{};
        if (head == kNoHead) {
            // Headless entries are numbered in order from firstNumber, so a firstNumber of 5 gives
            // 5, 6 and 7 for three entries.
            entryHead.number = static_cast<CMPER>(firstNumber + i);
        } else {
            std::memcpy(&entryHead, bytes + from, head);
        }
        if (head < kFullHead) {
            entryHead.size = static_cast<utwobyte>(entrySize);
        }
        const std::int64_t data = entryHead.size;
        if (total - from - head < data) {
            Mirabec::FreePrefData(converted);
            return Fault::SourceOverrun;
        }
        if (newSize - to < kFullHead + data) {
            Mirabec::FreePrefData(converted);
            return Fault::DestinationOverrun;
        }
        std::memcpy(target + to, &entryHead, sizeof entryHead);
        std::memcpy(target + to + kFullHead, bytes + from + head, static_cast<std::size_t>(data));
        from += head + data;
        to += kFullHead + data;
    }
    // Success frees the input, which must therefore come from NewPrefData, and hands back the new
    // block; every failure path above leaves the input to the caller.
    Mirabec::FreePrefData(reinterpret_cast<PrefData*>(bytes));
    result = converted;
    return Fault::None;
}
