// The regions the host reports for a document.
#pragma once

#include "Document.h"
#include "FXTypes.h"

namespace fxengine {

inline constexpr TimeEdu32 kEndOfMeasure = 0x7FFFFFFF;

// From slot 1, measure 1, position 0 to the last slot of the shown list, the last measure, its end.
EREGION WholeDocumentRegion(const Document& document);

}  // namespace fxengine
