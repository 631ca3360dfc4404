/*
 * Reads the tuplet records stored on an entry, one per instance counted from 0, and turns them
 * into Tuplet values or into per-frame EXTUPLETINFO rows that say which entries each tuplet
 * covers. TupletInfo walks the frame's entries, reads the tuplets of each entry that starts one,
 * and asks TupletEnd for the last entry covered. NewTupletRecord builds a new record from the
 * tuplet preferences.
 */
#include "Tuplets.h"

#include <algorithm>

#include "EntryFlags.h"
#include "EntryRecordLayouts.h"
#include "RecordFields.h"

namespace fxengine {

namespace {

std::optional<Tuplet> TupletAt(const TagRecords& records, ufourbyte entryNumber, std::uint16_t inci) {
    const RecordBytes* bytes = records.Find({.number = entryNumber, .inci = inci});
    if (!bytes) {
        return std::nullopt;
    }
    // The 16-bit fields are widened before multiplying, so the products cannot overflow: a count
    // of 3 with a duration of 256 gives notated 768.
    const std::int64_t count = ReadField<std::uint16_t>(*bytes, tuplet::kCount);
    const std::int64_t referenceCount = ReadField<std::uint16_t>(*bytes, tuplet::kReferenceCount);
    return Tuplet{.inci = static_cast<twobyte>(inci),
                  .notated = count * ReadField<std::uint16_t>(*bytes, tuplet::kDuration),
                  .actual = referenceCount * ReadField<std::uint16_t>(*bytes, tuplet::kReferenceDuration)};
}

}  // namespace

std::vector<Tuplet> TupletsOnEntry(const TagRecords& records, ufourbyte entryNumber) {
    std::vector<Tuplet> tuplets;
    // Instances are read from 0 up to the first missing one. The cap keeps inci within twobyte
    // range for the cast in TupletAt.
    for (std::uint16_t inci = 0; inci < 0x7FFF; ++inci) {
        const auto tuplet = TupletAt(records, entryNumber, inci);
        if (!tuplet) {
            break;
        }
        tuplets.push_back(*tuplet);
    }
    return tuplets;
}

std::optional<Tuplet> FirstTupletOnEntry(const TagRecords& records, ufourbyte entryNumber) {
    return TupletAt(records, entryNumber, 0);
}

RecordBytes NewTupletRecord(const RecordStore& records, twobyte count, twobyte duration, twobyte refCount,
                            twobyte refDuration) {
    EDTTuplet2005 tuplet{};
    // The preference has the tuplet's layout; its words from +8 on are the defaults of a new tuplet.
    const RecordBytes* preference = records.Find(EDTTupletPrefs2005_TAG, {});
    constexpr std::size_t kDefaults = offsetof(EDTTuplet2005, endSlotOrFlags);
    static_assert(sizeof(EDTTupletPrefs2005) == sizeof(EDTTuplet2005), "the preference mirrors the record");
    // Defaults are copied only when the preference has exactly the record's size; otherwise every
    // field except the four set below stays 0. Bytes before kDefaults are never taken from the
    // preference.
    if (preference && preference->size() == sizeof tuplet) {
        std::copy(preference->begin() + kDefaults, preference->end(),
                  reinterpret_cast<std::uint8_t*>(&tuplet) + kDefaults);
    }
    tuplet.count = count;
    tuplet.duration = duration;
    tuplet.refCount = refCount;
    tuplet.refDuration = refDuration;
    return RecordBytesOf(tuplet);
}

std::size_t TupletEnd(std::span<const EXENTRY> entries, std::size_t first, std::int64_t notated) {
    // The first entry fixes the voice. Entries of the other voice and grace entries are skipped
    // and add nothing. Example: notated 768 over same-voice entries of 256 stops at the third one.
    // If the voice runs out first, the last entry counted is returned. first must be a valid
    // index.
    const bool voice2 = IsVoice2(entries[first]);
    std::size_t last = first;
    std::int64_t sum = 0;
    for (std::size_t index = first; index < entries.size(); ++index) {
        const EXENTRY& entry = entries[index];
        if (IsVoice2(entry) != voice2 || IsGrace(entry)) {
            continue;
        }
        last = index;
        sum += entry.duration;
        if (sum >= notated) {
            break;
        }
    }
    return last;
}

void TupletInfo(const RecordStore& records, std::span<const EXENTRY> entries,
                std::vector<EXTUPLETINFO>& info) {
    info.clear();
    const TagRecords& tuplets = records.RecordsOf(tuplet::kTag);
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (!StartsTuplet(entries[index])) {
            continue;
        }
        // The entry's tuplets in instance order, read one by one: no list of them is made.
        for (std::uint16_t inci = 0; inci < 0x7FFF; ++inci) {
            const auto tuplet = TupletAt(tuplets, entries[index].entryNumber, inci);
            if (!tuplet) {
                break;
            }
            EXTUPLETINFO record{};
            record.firstSlot = static_cast<twobyte>(index);
            // An empty tuplet covers no entries, so it gets -1 instead of an end index.
            record.lastSlot = tuplet->IsEmpty()
                                  ? twobyte{-1}
                                  : static_cast<twobyte>(TupletEnd(entries, index, tuplet->notated));
            record.inci = tuplet->inci;
            info.push_back(record);
        }
    }
}

std::vector<EXTUPLETINFO> TupletInfo(const RecordStore& records, std::span<const EXENTRY> entries) {
    std::vector<EXTUPLETINFO> info;
    TupletInfo(records, entries, info);
    return info;
}

}  // namespace fxengine
