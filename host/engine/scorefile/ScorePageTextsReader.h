// The parts and page texts shorthands of a score file, applied to the document read so far.
#pragma once

#include "DocumentContent.h"
#include "JsonReader.h"

namespace fxengine {

// [{"part": 1, "name": "Flute"}, ...]: a part definition ({part, 0}, not defined yet) naming a new raw
// text ('txbl') with the name; without "name" its name text is 0.
bool ReadParts(JsonValue value, JsonReader& reader, DocumentContent& content);

// [{"page": 2, "text": "Title", "block": {...}, "settings": {...}}, ...]: a page text on one page (stored
// under it), or with "pages": "3-" or "3-5" on a range of pages (stored under page 0, "3-" to the last
// page), as the record stores its pages, appended after the page's other texts. "text" makes a new raw
// text and a text block showing it, whose fields "block" changes; "settings" changes the page text's.
bool ReadPageTexts(JsonValue value, JsonReader& reader, DocumentContent& content);

}  // namespace fxengine
