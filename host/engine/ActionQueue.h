// The engine's one ordered queue of scripted user actions: dialog actions, clock moves, alert answers and
// font choices, each taken from the front by whatever needs it next.
#pragma once

#include <cstddef>
#include <deque>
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
    // else "expected <expected>, front action is <the action's description><context>".
    std::optional<std::string> FrontMismatch(bool (*accepts)(const ScriptedAction&),
                                             const std::string& expected, const std::string& missing,
                                             const std::string& context = {}) const;
    void Clear() { m_actions.clear(); }

private:
    std::deque<ScriptedAction> m_actions;
};

}  // namespace fxengine
