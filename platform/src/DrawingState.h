// The drawing state that list borders use: the pen and the last rectangle framed.
#pragma once

#include "platform/ListBoxes.h"

namespace platform::lists {

struct DrawingState {
    Pen pen;
    Framed lastFramed;
};

DrawingState& drawingState();

}  // namespace platform::lists
