// The measure-number regions and bookmarks of a score file read into a document's content.
#pragma once

#include "DocumentContent.h"
#include "JsonReader.h"

namespace fxengine {

// As WriteNumbering lists them; a region number appears once.
bool ReadNumbering(JsonValue value, JsonReader& reader, DocumentContent& content);
// As WriteBookmarks lists them; a bookmark and a raw text appear once, and the raw text must be new.
bool ReadBookmarks(JsonValue value, JsonReader& reader, DocumentContent& content);

}  // namespace fxengine
