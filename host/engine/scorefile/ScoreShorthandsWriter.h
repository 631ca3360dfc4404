// The shorthands a document is written with. Each adds its member to the file when the document needs it
// and applies it to the document read so far (the base), as the reader will.
#pragma once

#include "DocumentContent.h"
#include "JsonText.h"

namespace fxengine {

// The time signatures of the base's measures, as changes from a measure on.
void WriteTimes(const DocumentContent& document, DocumentContent& base, Json& file);
// The keys of the measures, as changes from a measure on.
void WriteKeys(const DocumentContent& document, DocumentContent& base, Json& file);
// The first clefs of the base's staves, their full names where the name's raw text and text block are the
// ones the reader creates, and the positions of their names where they are the staves' own.
void WriteStaves(const DocumentContent& document, DocumentContent& base, Json& file);
// The abbreviated names of the base's staves where the reader, making them after the groups' names, makes
// exactly their raw texts and text blocks: added to the staves' items.
void WriteStaffAbbreviations(const DocumentContent& document, DocumentContent& base, Json& file);

}  // namespace fxengine
