#include "ActionQueue.h"

#include <algorithm>

namespace fxengine {

ScriptedAction ActionQueue::Take() {
    ScriptedAction front = std::move(m_actions.front());
    m_actions.pop_front();
    return front;
}

std::size_t ActionQueue::Count(FXSimActionKind kind) const {
    return static_cast<std::size_t>(std::ranges::count_if(
        m_actions, [kind](const ScriptedAction& action) { return action.kind == kind; }));
}

}  // namespace fxengine
