// Measure-number regions and bookmarks as a score file lists them: readable by their measures, numbering
// style and texts, and by their names.
#pragma once

#include "DocumentContent.h"
#include "JsonText.h"

namespace fxengine {

// "numbering": [{"region": 1, "measures": "1-8", "first": 1, "style": "digits", "prefix": "m. ",
// "suffix": "", "settings": {...}}, ...] for each region the form carries exactly (a record of the
// region's size, whose measures run forward from 1); style, prefix and suffix only where a name or a text
// states them exactly, the rest of the record under "settings". Each is added to base.
void WriteNumbering(const DocumentContent& content, DocumentContent& base, Json& file);
// "bookmarks": [{"bookmark": 1, "name": "Coda", "text": 3, "settings": {...}}, ...] for each bookmark of
// the stored form whose name is a raw text of its own that reads as UTF-8; with its raw text it is added
// to base.
void WriteBookmarks(const DocumentContent& content, DocumentContent& base, Json& file);

}  // namespace fxengine
