// What changed in a document since its mark, in the terms of a score file.
#pragma once

#include "Document.h"

namespace fxengine {

// Whether the document differs from its mark in anything its score file holds; false without a mark.
bool ChangedSinceMark(const Document& document);

// The content with only the records and frames that differ from other's (different there, or missing);
// its measure facts, fonts and window as they are.
DocumentContent DifferingContent(const DocumentContent& content, const DocumentContent& other);

}  // namespace fxengine
