// The engine's one ordered queue of scripted user actions: dialog actions, clock moves, alert answers and
// font choices, each taken from the front by whatever needs it next.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "ScriptedAction.h"

namespace fxengine {

class ActionQueue {
public:
    void Push(ScriptedAction action) { m_actions.push_back(std::move(action)); }
    // nullptr when the queue is empty.
    const ScriptedAction* Front() const { return m_actions.empty() ? nullptr : &m_actions.front(); }
    // Removes the front action, which must exist, and gives it back.
    ScriptedAction Take();
    std::size_t Size() const { return m_actions.size(); }
    std::size_t Count(FXSimActionKind kind) const;
    // Why the front action is not one that accepts takes, nothing when it is: missing for an empty queue,
    // else "<waiting>, but the next action is for dialog 20001 (click 20001 item 1)", or "... is alert
    // answer 1" for an action that addresses no dialog.
    std::optional<std::string> FrontMismatch(const std::function<bool(const ScriptedAction&)>& accepts,
                                             const std::string& waiting, const std::string& missing) const;
    void Clear() { m_actions.clear(); }

private:
    std::deque<ScriptedAction> m_actions;
};

}  // namespace fxengine
