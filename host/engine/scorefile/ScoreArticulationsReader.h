// Articulation definitions, articulations and note-attached expressions of a score file read into a
// document's content.
#pragma once

#include "DocumentContent.h"
#include "JsonReader.h"

namespace fxengine {

// [{"definition": 1, "main": {"character": 58530, "font": 1}, "alternate": {"shape": 3}, "settings":
// {...}}, ...]: each definition once, from 1 up to 65533; a form is a character or a shape, each with
// its font (0 when left out); "alternate" left out is the character 0; settings are the record's other
// fields, over what the forms give.
bool ReadArticulationDefinitions(JsonValue value, JsonReader& reader, DocumentContent& content);
// After the frames: [{"staff": 1, "measure": 2, "layer": 0, "entry": 4, "definition": 1, "settings":
// {...}}, ...], each an articulation appended to the entry, which gets the flag that says it has them;
// "layer" left out is the first.
bool ReadArticulations(JsonValue value, JsonReader& reader, DocumentContent& content);
// After the frames: [{"staff": 1, "measure": 2, "entry": 4, "text": 3, "offsets": [0, 36], "settings":
// {...}}, ...], each an expression ("text" or "shape" names its definition) appended to the entry, which
// gets the second flag that says it has them.
bool ReadNoteExpressions(JsonValue value, JsonReader& reader, DocumentContent& content);

}  // namespace fxengine
