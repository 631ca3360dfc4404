// Records that the host keeps as runs of 12-byte records of another tag under the same record number:
// record n of 'O\x02oc' (24 bytes) is the 'otoc' records {n, 0} and {n, 1} end to end, and record n of
// 'SOFN' (108 bytes) the 'otFN' records {n, 0} to {n, 8}. The record calls on the run tag read and write
// the 12-byte records, so both views always agree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "Document.h"
#include "FXTypes.h"
#include "RecordStore.h"

namespace fxengine {

struct RunLink {
    EXTAG tag;            // the whole records, ids {n, 0}
    EXTAG host;           // the 12-byte records that hold them, ids {n, inci}
    std::size_t records;  // 12-byte records in one whole record
};

// The link of a run tag, nullptr for any other tag.
const RunLink* RunLinkOf(EXTAG tag);

// The whole record n exists when its first 12-byte record does; records of the run that are missing read
// as zero bytes.
std::optional<RecordBytes> LoadRun(const RecordStore& records, const RunLink& link, std::uint32_t number);

// As FX_LoadEData, FX_NextEData / FX_PreviousEData, FX_SaveEData / FX_CreateEData and FX_DeleteEData on a
// run tag. A write stores the bytes given (at most the whole size, the rest zero) as the run's records;
// a create at record number 0xFFFF takes the number after the highest one.
tbool LoadRunRecord(const Document& document, const RunLink& link, const EDataID& id, void* buffer,
                    ufourbyte* size);
tbool StepRunRecord(const Document& document, const RunLink& link, bool forward, EDataID& id, void* buffer,
                    ufourbyte size);
tbool WriteRunRecord(Document& document, const RunLink& link, bool create, EDataID& id,
                     const RecordBytes& bytes);
tbool DeleteRunRecord(Document& document, const RunLink& link, const EDataID& id);

}  // namespace fxengine
