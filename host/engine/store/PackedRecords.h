// Records kept inside the consecutive 12-byte records of another tag. Font entry n ('pfdf', 6 bytes) is
// bytes 6n..6n+5 of the 'ot24' records {0xFFFE, 0}, {0xFFFE, 1}, ... read end to end, and clef definition
// n ('gbcf', 20 bytes) bytes 20n..20n+19 of the clef table's 'ot95' records: the record calls on the
// packed tag read and write the host tag's bytes, so both views always agree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "FXTypes.h"
#include "RecordReads.h"
#include "RecordStore.h"

namespace fxengine {

struct PackedLink {
    EXTAG tag;            // the packed records, preference ids {n}
    EXTAG host;           // the 12-byte records that hold them, ids {0xFFFE, inci}
    std::size_t size;     // bytes of one packed record
    std::uint32_t first;  // the lowest number that exists
};

// The link of a packed tag, nullptr for any other tag.
const PackedLink* PackedLinkOf(EXTAG tag);

// A packed record exists when its number is at least the first and the host records from inci 0 up to
// the one holding its last byte all exist.
std::optional<RecordBytes> LoadPacked(const RecordStore& records, const PackedLink& link,
                                      std::uint32_t number);
// The same through reads that note the host records looked at.
std::optional<RecordBytes> LoadPacked(RecordReads& reads, const PackedLink& link, std::uint32_t number);
// Writes the bytes given (at most the packed size) over the record's; host records it needs are created
// with zero bytes. False for a number below the first or beyond what host records can hold.
bool SavePacked(RecordStore& records, const PackedLink& link, std::uint32_t number, const RecordBytes& bytes);
// The first existing number above number, or the last below it.
std::optional<std::uint32_t> StepPacked(const RecordStore& records, const PackedLink& link,
                                        std::uint32_t number, bool forward);

}  // namespace fxengine
