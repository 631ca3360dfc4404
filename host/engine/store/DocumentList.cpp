/*
 * Keeps the open documents in an id-ordered map that owns each one, and caches a pointer to the
 * current one so Find skips the map lookup. Open picks ids by walking forward from the last one
 * handed out. Close and CloseAll count closings and re-point the current document through
 * MakeCurrent after erasing, so the cached pointer never outlives its document.
 */
#include "DocumentList.h"

#include <limits>
#include <optional>

namespace fxengine {

Document* DocumentList::Open(std::string name) {
    const std::optional<utwobyte> id = NextFreeId();
    if (!id) {
        return nullptr;
    }
    m_lastId = *id;
    auto& slot = m_open[m_lastId];
    slot = std::make_unique<Document>(m_lastId, std::move(name));
    return slot.get();
}

bool DocumentList::Close(utwobyte id) {
    if (m_open.erase(id) == 0) {
        return false;
    }
    ++m_closings;
    if (m_current == id) {
        MakeCurrent(m_open.empty() ? 0 : m_open.begin()->first);
    }
    return true;
}

void DocumentList::CloseAll() {
    m_open.clear();
    ++m_closings;
    MakeCurrent(0);
}

Document* DocumentList::FindOpen(utwobyte id) {
    const auto found = m_open.find(id);
    return found == m_open.end() ? nullptr : found->second.get();
}

bool DocumentList::SetCurrent(utwobyte id) {
    if (!m_open.contains(id)) {
        return false;
    }
    MakeCurrent(id);
    return true;
}

void DocumentList::MakeCurrent(utwobyte id) {
    m_current = id;
    m_currentDocument = FindOpen(id);
}

std::optional<utwobyte> DocumentList::NextFreeId() const {
    // The framework reads document ids as signed 16-bit values: an id above the highest positive one would
    // read as none.
    constexpr utwobyte kLast = std::numeric_limits<twobyte>::max();
    utwobyte id = m_lastId;
    for (utwobyte tried = 0; tried < kLast; ++tried) {
        // Wraps from 0x7FFF back to 1, never to 0: with 1 and 2 open and m_lastId at 0x7FFF, this
        // tries 1 and 2, then returns 3; kLast tries visit each id once.
        id = id >= kLast ? 1 : id + 1;
        if (!m_open.contains(id)) {
            return id;
        }
    }
    return std::nullopt;
}

utwobyte DocumentList::NextAfter(utwobyte id) const {
    const auto next = m_open.upper_bound(id);
    return next == m_open.end() ? 0 : next->first;
}

}  // namespace fxengine
