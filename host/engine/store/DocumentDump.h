// The canonical text of a document's content: equal exactly when the contents are equal.
#pragma once

#include <string>

#include "Document.h"

namespace fxengine {

// One line for the window state, one per font ("font 1: Maestro"), per measure key ("key 3: -2 minor") and
// per staff time signature ("time 2 5: 3 x 1024", staff and measure), then one line per record in tag and
// key order:
// "'SOMS' 1 0: 00 00 00 00 04 00 00 04 ...", then each frame by staff, measure and layer with its number
// and one line per entry: "frame 1 2 0: number 3, 1 entries" and "  <the entry's bytes>".
std::string DumpDocument(const Document& document);

}  // namespace fxengine
