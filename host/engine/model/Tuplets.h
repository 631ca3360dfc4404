// Tuplets, as the tuplet records on their first entries describe them, and the entries they cover.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "FXFrames.h"
#include "RecordStore.h"

namespace fxengine {

struct Tuplet {
    twobyte inci = 0;
    std::int64_t notated = 0;  // count x duration: the notated time the tuplet covers
    std::int64_t actual = 0;   // reference count x reference duration: the time it takes

    // A tuplet that covers no notated time has no entries and does not change their timing. One that covers
    // notated time but takes none (a reference count of 0) is real: its entries take no time (actual
    // duration 0) and the entries after it start where its first entry starts.
    bool IsEmpty() const { return notated <= 0; }
};

// The tuplets that start on the entry, in instance order, among the records of the tuplet tag.
std::vector<Tuplet> TupletsOnEntry(const TagRecords& records, ufourbyte entryNumber);
// The first of them; nothing when the entry has none.
std::optional<Tuplet> FirstTupletOnEntry(const TagRecords& records, ufourbyte entryNumber);

// Index of the last entry covered by a tuplet that starts at `first`: the following non-grace entries of
// the same voice, until their notated durations add up to `notated` (or the voice ends).
std::size_t TupletEnd(std::span<const EXENTRY> entries, std::size_t first, std::int64_t notated);

// The record of a new tuplet: count entries of duration EDU in the time of refCount of refDuration, and the
// rest (placement, brackets, flags) as the tuplet preferences hold it for new tuplets.
RecordBytes NewTupletRecord(const RecordStore& records, twobyte count, twobyte duration, twobyte refCount,
                            twobyte refDuration);

// Where each tuplet of the entries starts and ends (0-based entry slots; the end of an empty tuplet is -1)
// and its instance. A tuplet ends at the end of its frame when the frame's entries do not fill it.
std::vector<EXTUPLETINFO> TupletInfo(const RecordStore& records, std::span<const EXENTRY> entries);
// The same into info, which keeps its room: a frame copy loaded again and again allocates nothing for it.
void TupletInfo(const RecordStore& records, std::span<const EXENTRY> entries,
                std::vector<EXTUPLETINFO>& info);

}  // namespace fxengine
