// Shapes as a score file lists them: each shape's header words, its instructions as words and its path
// data as a coordinate, a word and the words after them, so that a reader sees the drawing.
#pragma once

#include <functional>

#include "DocumentContent.h"
#include "JsonText.h"

namespace fxengine {

// The shapes of the document whose data differs from base's and is laid out as a list can show it
// (lists right after the header, even-sized elements, coordinates that read back exactly), in number
// order, handed to put until it answers false. Each one handed on is put into base too, so that the
// records section, written against base, leaves it out; other shapes stay there as bytes.
void PutShapes(const DocumentContent& content, RecordStore& base,
               const std::function<bool(const Json&)>& put);
// The same as the member "shapes" of the object open, one shape a line; nothing when no shape is listed.
void PutShapes(const DocumentContent& content, RecordStore& base, JsonStream& stream);

}  // namespace fxengine
