/*
 * Answers load, step and write calls on a packed tag from the host records that hold it. Each call
 * turns the EDataID into a record number by the tag's id form, then reads or writes through
 * LoadPacked, StepPacked or SavePacked; only a successful write is reported as a change to the
 * document.
 */
#include "PackedRecordCalls.h"

#include <algorithm>
#include <cstring>

#include "Edits.h"
#include "Formatting.h"
#include "IdForm.h"
#include "RecordKey.h"

namespace fxengine {
namespace {

// Copies at most size bytes; a null buffer or an empty record copies nothing.
void CopyOut(const RecordBytes& bytes, void* buffer, std::size_t size) {
    const std::size_t count = std::min(bytes.size(), size);
    if (buffer && count != 0) {
        std::memcpy(buffer, bytes.data(), count);
    }
}

std::uint32_t NumberOf(const PackedLink& link, const EDataID& id) {
    return KeyFromId(IdFormOf(link.tag), id).number;
}

}  // namespace

tbool LoadPackedRecord(const Document& document, const PackedLink& link, const EDataID& id, void* buffer,
                       ufourbyte* size) {
    const auto bytes = LoadPacked(document.Records(), link, NumberOf(link, id));
    if (!bytes) {
        return 0;
    }
    // size is the buffer's room going in and the record's full size coming out: a 6-byte record
    // with *size 4 copies 4 bytes and sets *size to 6. With a null size nothing is copied, yet 1
    // comes back.
    if (size) {
        CopyOut(*bytes, buffer, *size);
        *size = static_cast<ufourbyte>(bytes->size());
    }
    return 1;
}

tbool StepPackedRecord(const Document& document, const PackedLink& link, bool forward, EDataID& id,
                       void* buffer, ufourbyte size) {
    const auto number = StepPacked(document.Records(), link, NumberOf(link, id), forward);
    if (!number) {
        return 0;
    }
    // The id is rewritten only after a step succeeds, so a failed step leaves it as it was.
    WriteKeyToId(IdFormOf(link.tag), {.number = *number}, id);
    // StepPacked returns only numbers whose bytes lie in the run of host records, so this load
    // finds the record.
    CopyOut(*LoadPacked(document.Records(), link, *number), buffer, size);
    return 1;
}

tbool WritePackedRecord(Document& document, const PackedLink& link, bool create, const EDataID& id,
                        const RecordBytes& bytes) {
    const std::uint32_t number = NumberOf(link, id);
    // Create refuses a number whose record already loads; save writes it either way.
    if (create && LoadPacked(document.Records(), link, number)) {
        return 0;
    }
    if (!SavePacked(document.Records(), link, number, bytes)) {
        return 0;
    }
    // The change is noted only after the bytes are saved; the text names the operation, the packed
    // tag and number, and the host tag.
    NoteChange(document, [&] {
        return std::string(create ? "create " : "save ") + TagText(link.tag) + " " + std::to_string(number) +
               " in " + TagText(link.host);
    });
    return 1;
}

}  // namespace fxengine
