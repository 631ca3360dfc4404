/*
 * Keeps every list box's state in a map keyed by a freshly issued handle. Lists can be looked up,
 * removed one at a time, or removed together with their window.
 */
#include "ListRegistry.h"

#include "Handles.h"

namespace platform::lists {

ListRegistry& ListRegistry::instance() {
    // Allocated once and never freed.
    static auto* registry = new ListRegistry();
    return *registry;
}

ListBox ListRegistry::add(ListState state) {
    const ListBox list = handles::next<OpaqueListHandle>();
    m_lists.emplace(list, std::move(state));
    return list;
}

void ListRegistry::remove(ListBox list) {
    m_lists.erase(list);
}

void ListRegistry::removeListsOf(windows::Window window) {
    // Drops every list whose window matches in one pass.
    std::erase_if(m_lists, [window](const auto& entry) { return entry.second.window == window; });
}

ListState* ListRegistry::find(ListBox list) {
    const auto found = m_lists.find(list);
    // The pointer stays valid until that list is removed.
    return found == m_lists.end() ? nullptr : &found->second;
}

}  // namespace platform::lists
