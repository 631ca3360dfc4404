// The engine's layout pass: measures grouped into staff systems, and systems onto pages.
#pragma once

#include "Document.h"
#include "FXSim.h"
#include "RecordStore.h"

namespace fxengine {

// Lays the document out anew with the engine's layout parameters. It decides which measures each staff
// system holds and which system starts each page with music, makes the systems and pages that are
// missing and deletes the ones no longer needed; every other field of existing systems and pages stays.
// Documents are laid out when they are created or opened and when a layout update is asked for, never
// otherwise.
void LayOut(Document& document);
// The same pass over a document's records with the given parameters.
void LayOutRecords(RecordStore& records, const FXSimLayoutParams& params);
// A page as the layout makes it for the page number, from the shared records' page format (a new
// document's when they have none).
RecordBytes NewPageOf(const RecordStore& shared, int number);
// The same pass over the systems, slot lists and pages of one view, with the measures and the page
// format of the shared records.
void LayOutView(RecordStore& view, const RecordStore& shared, const FXSimLayoutParams& params);

}  // namespace fxengine
