/*
 * Reads the change list's records and builds lines from them. ScoreRecordsOf finds one tag's score
 * records by binary search. ReadChangedRecord takes the side held in a change when there is one;
 * otherwise it loads the record from the current document, which for an unchanged record is the
 * same before and after. WordAt and UnitsAt read fields without going past the bytes' end, and
 * WithFields and DescribedChange build the "added", "removed" and "->" forms of a line.
 */
#include "ChangedRecords.h"

#include <algorithm>
#include <cstring>

#include "FXFunctions.h"
#include "platform/TextEncoding.h"

namespace {

constexpr std::size_t kMaxRecord = 4096;

}  // namespace

std::span<const FXSimRecordChange> ScoreRecordsOf(const FXSimChanges& changes, EXTAG tag) {
    const FXSimRecordChange* const all = changes.records;
    // Three binary searches, each relying on the list's order: part 0 records first, and among
    // them tags ascending, so each tag's records sit together.
    const FXSimRecordChange* const score = std::partition_point(
        all, all + changes.recordCount, [](const FXSimRecordChange& record) { return record.part == 0; });
    const FXSimRecordChange* const first =
        std::partition_point(all, score, [tag](const FXSimRecordChange& record) { return record.tag < tag; });
    const FXSimRecordChange* const end = std::partition_point(
        first, score, [tag](const FXSimRecordChange& record) { return record.tag == tag; });
    return {first, end};
}

std::optional<RecordBytesRead> ReadChangedRecord(const ChangedRecords& changed, EXTAG tag, ufourbyte number,
                                                 bool before, bool detail) {
    if (const auto found = changed.find(number); found != changed.end()) {
        const FXSimRecordSide& side = before ? found->second->before : found->second->after;
        return side.present ? std::optional(RecordBytesRead(side.bytes, side.bytes + side.size))
                            : std::nullopt;
    }
    EDataID id{};
    if (detail) {
        // Example: number 0x00030005 gives cmper1 3 and cmper2 5.
        id.detail.cmper1 = static_cast<CMPER>(number >> 16);
        id.detail.cmper2 = static_cast<CMPER>(number & 0xFFFF);
    } else {
        id.other.cmper1 = static_cast<CMPER>(number);
    }
    RecordBytesRead bytes(kMaxRecord);
    auto size = static_cast<ufourbyte>(bytes.size());
    if (!FX_LoadEData(tag, &id, bytes.data(), &size, 0)) {
        return std::nullopt;
    }
    // The reported size is capped at the buffer's, so a larger size cannot extend the bytes past
    // the 4096 the buffer holds.
    bytes.resize(std::min<std::size_t>(size, kMaxRecord));
    return bytes;
}

twobyte WordAt(const RecordBytesRead& bytes, std::size_t offset) {
    twobyte word = 0;
    if (offset + sizeof word <= bytes.size()) {
        std::memcpy(&word, bytes.data() + offset, sizeof word);
    }
    return word;
}

std::string UnitsAt(const RecordBytesRead& bytes, std::size_t offset) {
    std::u16string units;
    // A trailing odd byte is ignored, and text that fails to convert gives "?".
    for (std::size_t at = offset; at + 2 <= bytes.size(); at += 2) {
        char16_t unit = 0;
        std::memcpy(&unit, bytes.data() + at, sizeof unit);
        if (unit == 0) {
            break;
        }
        units += unit;
    }
    return platform::text::toUtf8(units).value_or("?");
}

std::string WithFields(std::string line, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        line += (i == 0 ? ": " : ", ") + fields[i];
    }
    return line;
}

std::string DescribedChange(const FXSimRecordChange& record,
                            const std::function<std::string(bool before)>& describe) {
    if (!record.before.present || !record.after.present) {
        // With one side absent, the present one is described: before for a removal, after for an
        // addition.
        return describe(!record.after.present) + (record.after.present ? " added" : " removed");
    }
    const std::string was = describe(true);
    const std::string now = describe(false);
    return was == now ? was : was + " -> " + now;
}
