/*
 * Presents each run tag's whole record as its host tag's 12-byte records {n, 0} to {n, records -
 * 1} laid end to end. Every call turns the id into a record number through the run tag's id form,
 * reads or writes the host records in the store, and writes the number it used back into the id
 * where it moves or assigns one. Loading pads missing or short pieces with zeros, writing always
 * writes every piece, and deleting removes the pieces last to first.
 */
#include "RunRecords.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "Edits.h"
#include "Formatting.h"
#include "IdForm.h"
#include "RecordKey.h"

namespace fxengine {
namespace {

constexpr std::size_t kHostSize = 12;
constexpr std::uint32_t kNewNumber = 0xFFFF;
// Numbers the host never gives a record.
constexpr std::uint32_t kFirstReserved = 0xFFFE;

constexpr std::array kLinks{
    RunLink{.tag = 'O\002oc', .host = 'otoc', .records = 2},
    RunLink{.tag = 'SOFN', .host = 'otFN', .records = 9},
};

// The second word is always 0; inci fits 16 bits since no link has more than 9 records.
RecordKey HostKey(std::uint32_t number, std::size_t inci) {
    return {.number = number, .second = 0, .inci = static_cast<std::uint16_t>(inci)};
}

std::uint32_t NumberOf(const RunLink& link, const EDataID& id) {
    return KeyFromId(IdFormOf(link.tag), id).number;
}

// Copies at most size bytes; a null buffer or an empty record copies nothing, and the part of a
// larger buffer past the record is left untouched.
void CopyOut(const RecordBytes& bytes, void* buffer, std::size_t size) {
    const std::size_t count = std::min(bytes.size(), size);
    if (buffer && count != 0) {
        std::memcpy(buffer, bytes.data(), count);
    }
}

}  // namespace

const RunLink* RunLinkOf(EXTAG tag) {
    const auto* found =
        std::find_if(kLinks.begin(), kLinks.end(), [tag](const RunLink& link) { return link.tag == tag; });
    return found == kLinks.end() ? nullptr : found;
}

std::optional<RecordBytes> LoadRun(const RecordStore& records, const RunLink& link, std::uint32_t number) {
    if (!records.Find(link.host, HostKey(number, 0))) {
        return std::nullopt;
    }
    // For 'SOFN', 9 × 12 = 108 zeroed bytes; a host record shorter than 12 bytes leaves zeros
    // after it, and a longer one is cut at 12.
    RecordBytes bytes(link.records * kHostSize);
    for (std::size_t inci = 0; inci < link.records; ++inci) {
        if (const RecordBytes* host = records.Find(link.host, HostKey(number, inci))) {
            std::copy_n(host->begin(), std::min(host->size(), kHostSize),
                        bytes.begin() + static_cast<std::ptrdiff_t>(inci * kHostSize));
        }
    }
    return bytes;
}

tbool LoadRunRecord(const Document& document, const RunLink& link, const EDataID& id, void* buffer,
                    ufourbyte* size) {
    const auto bytes = LoadRun(document.Records(), link, NumberOf(link, id));
    if (!bytes) {
        return 0;
    }
    // size carries the buffer's capacity in and the whole record's size out, even when fewer bytes
    // fit; with a null size nothing is copied, yet the call still reports the record found.
    if (size) {
        CopyOut(*bytes, buffer, *size);
        *size = static_cast<ufourbyte>(bytes->size());
    }
    return 1;
}

tbool StepRunRecord(const Document& document, const RunLink& link, bool forward, EDataID& id, void* buffer,
                    ufourbyte size) {
    const RecordStore& records = document.Records();
    const std::uint32_t from = NumberOf(link, id);
    // The first record of the next run after the number, or of the last run before it.
    const auto found = forward ? records.After(link.host, HostKey(from, 0xFFFF))
                               : records.Before(link.host, HostKey(from, 0));
    // Forward, the key (from, 0xFFFF) lies past every inci of run from, so After lands on inci 0
    // of a later run; backward, Before (from, 0) lands on the last piece of an earlier run, whose
    // number names it. If that run has no inci 0, LoadRun fails and the step returns 0.
    if (!found) {
        return 0;
    }
    const std::uint32_t number = found->key.number;
    const auto bytes = LoadRun(records, link, number);
    if (!bytes) {
        return 0;
    }
    WriteKeyToId(IdFormOf(link.tag), {.number = number}, id);
    CopyOut(*bytes, buffer, size);
    return 1;
}

tbool WriteRunRecord(Document& document, const RunLink& link, bool create, EDataID& id,
                     const RecordBytes& bytes) {
    RecordStore& records = document.Records();
    std::uint32_t number = NumberOf(link, id);
    // Before (0xFFFE, 0) finds the highest host record below the reserved numbers: with runs up to
    // 7 the new run is 8, and with none it is 1.
    if (create && number == kNewNumber) {
        const auto last = records.Before(link.host, HostKey(kFirstReserved, 0));
        number = last ? last->key.number + 1 : 1;
    }
    // Rejects reserved numbers, bytes longer than the whole record (over 24 for 'O\002oc'), and a
    // create onto a run that already exists; a save onto a missing run writes it.
    if (number >= kFirstReserved || bytes.size() > link.records * kHostSize ||
        (create && records.Find(link.host, HostKey(number, 0)))) {
        return 0;
    }
    for (std::size_t inci = 0; inci < link.records; ++inci) {
        RecordBytes host(kHostSize);
        // For example, 30 bytes into a 9-piece run: piece 0 takes bytes 0–12, piece 1 12–24, piece
        // 2 24–30 then zeros, and pieces 3–8 start at min(30, 36) = 30 and stay all zero,
        // overwriting older contents.
        const std::size_t begin = std::min(bytes.size(), inci * kHostSize);
        const std::size_t end = std::min(bytes.size(), begin + kHostSize);
        std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(begin),
                  bytes.begin() + static_cast<std::ptrdiff_t>(end), host.begin());
        RecordKey key = HostKey(number, inci);
        // Returns at the first failed save, before the id is written or the change is noted.
        if (!records.Save(link.host, key, std::move(host))) {
            return 0;
        }
    }
    WriteKeyToId(IdFormOf(link.tag), {.number = number}, id);
    // Logs, for example, "create <tag> 8 in <host>".
    NoteChange(document, [&] {
        return std::string(create ? "create " : "save ") + TagText(link.tag) + " " + std::to_string(number) +
               " in " + TagText(link.host);
    });
    return 1;
}

tbool DeleteRunRecord(Document& document, const RunLink& link, const EDataID& id) {
    RecordStore& records = document.Records();
    const std::uint32_t number = NumberOf(link, id);
    if (!records.Find(link.host, HostKey(number, 0))) {
        return 0;
    }
    // Remove moves the later instances of the same numbers down, so removing {n, 0} first would
    // shift the rest into it; going from the last inci down, each removal has no later piece of
    // this run to shift. A missing piece just fails to remove.
    for (std::size_t inci = link.records; inci-- > 0;) {
        records.Remove(link.host, HostKey(number, inci));
    }
    NoteChange(document, [&] { return "delete " + TagText(link.tag) + " " + std::to_string(number); });
    return 1;
}

}  // namespace fxengine
