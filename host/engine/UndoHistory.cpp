/*
 * Pops the newest undo step off the history and moves its content out to the caller.
 */
#include "UndoHistory.h"

namespace fxengine {

std::optional<UndoHistory::Step> UndoHistory::TakeLast() {
    if (m_steps.empty()) {
        return std::nullopt;
    }
    Step last = std::move(m_steps.back());
    m_steps.pop_back();
    return last;
}

}  // namespace fxengine
