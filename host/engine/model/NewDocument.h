// A new document's content, made in one place: FXSim_NewDocument opens a document with it, and a score
// file's base stands for it.
#pragma once

#include "DocumentContent.h"
#include "FXSim.h"
#include "FXTypes.h"

namespace fxengine {

// Staves 1..staves in slots 1..staves of list 0, measures 1..measures in 4/4 with a frame holder for every
// staff, the defaults of a new document for the given number of layers, laid out with the parameters.
DocumentContent NewDocumentContent(twobyte staves, twobyte measures, twobyte layers,
                                   const FXSimLayoutParams& layout);

}  // namespace fxengine
