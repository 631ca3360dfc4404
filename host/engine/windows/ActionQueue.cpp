/*
 * A first-in, first-out queue of scripted actions kept in a deque; consumers look at the front
 * with Front or FrontMismatch before Take removes it.
 */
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

std::optional<std::string> ActionQueue::FrontMismatch(
    const std::function<bool(const ScriptedAction&)>& accepts, const std::string& waiting,
    const std::string& missing) const {
    const ScriptedAction* front = Front();
    if (!front) {
        return missing;
    }
    // An accepted front gives nothing back, which tells the caller it may Take it.
    if (accepts(*front)) {
        return std::nullopt;
    }
    // An action for a dialog is prefixed with its dialog number, so the message shows which window
    // the script expected.
    const std::string next = front->AddressesDialog() ? "for dialog " + std::to_string(front->dialog) + " (" +
                                                            front->Describe() + ")"
                                                      : front->Describe();
    return waiting + ", but the next action is " + next;
}

}  // namespace fxengine
