// The edits open right now, innermost last. Each belongs to the document current at its start and keeps
// that document's content from then.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DocumentContent.h"
#include "FXTypes.h"

namespace fxengine {

class EditBrackets {
public:
    struct OpenEdit {
        utwobyte document;
        std::string name;  // UTF-8
        DocumentContent before;
    };

    void Open(utwobyte document, std::string name, DocumentContent before);
    // Removes and returns the innermost edit, nothing when none is open.
    std::optional<OpenEdit> CloseInnermost();
    const OpenEdit* Innermost() const { return m_open.empty() ? nullptr : &m_open.back(); }
    // How many times the outermost open edit has closed: a plug-in's passes over the score are then done,
    // and what higher rooms keep for them (the metrics cache) is dropped when this changes.
    std::uint64_t OutermostClosings() const { return m_outermostClosings; }
    std::size_t CountFor(utwobyte document) const;
    bool IsOpenFor(utwobyte document) const { return CountFor(document) != 0; }
    // Forgets the edits of a document that goes away; returns how many there were.
    std::size_t Drop(utwobyte document);
    void Clear() { m_open.clear(); }

private:
    std::vector<OpenEdit> m_open;
    std::uint64_t m_outermostClosings = 0;
};

}  // namespace fxengine
