#include "DrawingState.h"

namespace platform::lists {

DrawingState& drawingState() {
    static auto* state = new DrawingState();
    return *state;
}

Pen pen() {
    return drawingState().pen;
}

void setPen(Pen pen) {
    drawingState().pen = pen;
}

// Framing draws on a window: a handle that is not an open window draws nothing.
void frameRect(windows::Window window, Rect rect) {
    if (windows::exists(window)) {
        drawingState().lastFramed = Framed{.window = window, .rect = rect, .pen = drawingState().pen};
    }
}

Framed lastFramed() {
    return drawingState().lastFramed;
}

}  // namespace platform::lists
