/*
 * Keeps the open edits as a stack in a vector, innermost at the back, each with the content
 * snapshot taken when it opened.
 */
#include "EditBrackets.h"

#include <algorithm>

namespace fxengine {

void EditBrackets::Open(utwobyte document, std::string name, DocumentContent before) {
    m_open.push_back({document, std::move(name), std::move(before)});
}

std::optional<EditBrackets::OpenEdit> EditBrackets::CloseInnermost() {
    if (m_open.empty()) {
        return std::nullopt;
    }
    OpenEdit innermost = std::move(m_open.back());
    m_open.pop_back();
    // Only the closing that leaves no edit open counts: three nested edits add one.
    if (m_open.empty()) {
        ++m_outermostClosings;
    }
    return innermost;
}

std::size_t EditBrackets::CountFor(utwobyte document) const {
    return static_cast<std::size_t>(std::ranges::count_if(
        m_open, [document](const OpenEdit& edit) { return edit.document == document; }));
}

std::size_t EditBrackets::Drop(utwobyte document) {
    return std::erase_if(m_open, [document](const OpenEdit& edit) { return edit.document == document; });
}

}  // namespace fxengine
