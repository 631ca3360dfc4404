// Host struct layouts in the C form of the control interface, made once per layout and kept for the
// engine's life.
#pragma once

#include "FXSimChanges.h"
#include "StructLayout.h"

namespace fxengine {

const FXSimStructLayout* ExportedLayout(const StructLayout& layout);

}  // namespace fxengine
