// Every list box of the process by its handle, with the window it belongs to.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ListBoxes.h"

namespace platform::lists {

struct Row {
    std::string text;  // Mac Roman bytes
    bool selected = false;
};

struct ListState {
    windows::Window window = nullptr;
    Rect view;
    std::vector<Row> rows{};
    std::optional<int> lastClicked{};  // where a Shift click extends from
};

class ListRegistry {
public:
    static ListRegistry& instance();

    ListBox add(ListState state);
    void remove(ListBox list);
    void removeListsOf(windows::Window window);
    // Null for a handle that is not an open list.
    ListState* find(ListBox list);

private:
    ListRegistry() = default;

    std::map<ListBox, ListState> m_lists;
};

}  // namespace platform::lists
