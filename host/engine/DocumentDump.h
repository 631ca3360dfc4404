// The canonical text of a document's content: equal exactly when the contents are equal.
#pragma once

#include <string>

#include "Document.h"

namespace fxengine {

// One line for the window state, then one line per record in tag and key order:
// "'SOMS' 1 0: 00 00 00 00 04 00 00 04 ...".
std::string DumpDocument(const Document& document);

}  // namespace fxengine
