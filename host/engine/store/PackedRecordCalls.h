// The record calls on a packed tag ('pfdf'), answered from the host records that hold its records.
#pragma once

#include <optional>

#include "Document.h"
#include "FXTypes.h"
#include "PackedRecords.h"

namespace fxengine {

// As FX_LoadEData: copies what fits of the packed record and reports its size.
tbool LoadPackedRecord(const Document& document, const PackedLink& link, const EDataID& id, void* buffer,
                       ufourbyte* size);
// As FX_NextEData and FX_PreviousEData.
tbool StepPackedRecord(const Document& document, const PackedLink& link, bool forward, EDataID& id,
                       void* buffer, ufourbyte size);
// As FX_SaveEData, or FX_CreateEData when create is set (which refuses a record that exists).
tbool WritePackedRecord(Document& document, const PackedLink& link, bool create, const EDataID& id,
                        const RecordBytes& bytes);

}  // namespace fxengine
