// The score and its linked parts as views of one document. Pages, staff systems, slot lists and staff
// reductions exist once per view: the score's are the document's records, each part's are its own store.
// Every other record is shared by all views.
#pragma once

#include "Document.h"
#include "DocumentContent.h"
#include "FXSim.h"
#include "FXTypes.h"
#include "RecordStore.h"

namespace fxengine {

// Whether each view keeps its own records of the tag.
bool IsPerViewTag(EXTAG tag);

// The store through which record calls of the tag write in the document's current part: the part's own
// store for a per-view tag (made and laid out first when the part has none yet), the shared records for
// every other tag and in the score. Null for a per-view tag in a part that is not defined.
RecordStore* RecordsInView(Document& document, EXTAG tag);
// The same for reading; a part that has no view reads an empty store.
const RecordStore& RecordsInView(const Document& document, EXTAG tag);

// Makes the view of a defined part that has none yet, laid out; true when the part has a view.
bool EnsureView(DocumentContent& content, twobyte part, const FXSimLayoutParams& params);

// Makes a view for every part the part definitions list and drops the views of parts no longer listed; a
// new view starts with the score's staff order. Then lays every part's view out as the score's is.
void LayOutParts(DocumentContent& content, const FXSimLayoutParams& params);

}  // namespace fxengine
