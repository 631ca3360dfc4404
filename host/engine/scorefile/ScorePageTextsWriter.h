// The parts and page texts shorthands a document is written with (ScorePageTextsReader.h reads them).
#pragma once

#include "DocumentContent.h"
#include "JsonText.h"

namespace fxengine {

// The part definitions base lacks, each with its name where the reader, making it now, would make exactly
// its raw text; the definitions' other fields are left for the records.
void WriteParts(const DocumentContent& document, DocumentContent& base, Json& file);
// The page texts base lacks that a shorthand gives at their place (the instance appended at their page,
// a page from 1 to 32767 or a range of such pages), each with its text where the reader, making it now,
// would make exactly its text block and raw text. Every other page text is left for the records.
void WritePageTexts(const DocumentContent& document, DocumentContent& base, Json& file);

}  // namespace fxengine
