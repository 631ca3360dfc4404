// The undo steps of one document, oldest first, and the steps undone since its last edit, which redo
// takes back in the order they were undone.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "DocumentContent.h"

namespace fxengine {

class UndoHistory {
public:
    struct Step {
        std::string name;  // UTF-8
        // The content on the other side of the step: from before its edit while it can be undone, from
        // after it once it is undone.
        DocumentContent other;
    };

    // A new step; what was undone before it can no longer be redone.
    void Add(std::string name, DocumentContent before) {
        m_steps.push_back({std::move(name), std::move(before)});
        m_undone.clear();
    }
    void ForgetUndone() { m_undone.clear(); }
    std::size_t Count() const { return m_steps.size(); }
    const Step* At(std::size_t index) const { return index < m_steps.size() ? &m_steps[index] : nullptr; }
    // Puts the content from before the newest step in place of content, and keeps content for a redo;
    // the step's name, nothing when there is no step.
    std::optional<std::string> Undo(DocumentContent& content) { return Move(m_steps, m_undone, content); }
    // Puts back the content from after the step undone last; its name, nothing when none is left.
    std::optional<std::string> Redo(DocumentContent& content) { return Move(m_undone, m_steps, content); }

private:
    static std::optional<std::string> Move(std::vector<Step>& from, std::vector<Step>& to,
                                           DocumentContent& content);

    std::vector<Step> m_steps;
    std::vector<Step> m_undone;
};

}  // namespace fxengine
