// The undo steps of one document, oldest first; each keeps the content from before its edit.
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
        DocumentContent before;
    };

    void Add(std::string name, DocumentContent before) {
        m_steps.push_back({std::move(name), std::move(before)});
    }
    std::size_t Count() const { return m_steps.size(); }
    const Step* At(std::size_t index) const { return index < m_steps.size() ? &m_steps[index] : nullptr; }
    // Removes and returns the newest step, nothing when there is none.
    std::optional<Step> TakeLast();

private:
    std::vector<Step> m_steps;
};

}  // namespace fxengine
