/*
 * Takes actions from the front of the queue, counts them by kind and tells why the front action is
 * not the one a caller needs. FrontMismatch tests only the front action with the caller's accepts,
 * never one further back.
 */
#include "ActionQueue.h"

#include <algorithm>

namespace fxengine {

ScriptedAction ActionQueue::Take() {
    // Moved out before pop_front destroys it; the front is used unchecked, so the queue must not
    // be empty.
    ScriptedAction front = std::move(m_actions.front());
    m_actions.pop_front();
    return front;
}

std::size_t ActionQueue::Count(FXSimActionKind kind) const {
    return static_cast<std::size_t>(std::ranges::count_if(
        m_actions, [kind](const ScriptedAction& action) { return action.kind == kind; }));
}

std::optional<std::string> ActionQueue::FrontMismatch(bool (*accepts)(const ScriptedAction&),
                                                      const std::string& expected, const std::string& missing,
                                                      const std::string& context) const {
    const ScriptedAction* front = Front();
    if (!front) {
        return missing;
    }
    if (accepts(*front)) {
        return std::nullopt;
    }
    return "expected " + expected + ", front action is " + front->Describe() + context;
}

}  // namespace fxengine
