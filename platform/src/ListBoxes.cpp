#include "platform/ListBoxes.h"

#include <algorithm>

#include "ListRegistry.h"

namespace platform::lists {
namespace {

ListState* find(ListBox list) {
    return ListRegistry::instance().find(list);
}

Row* findRow(ListBox list, int row) {
    ListState* state = find(list);
    if (!state || row < 0 || row >= static_cast<int>(state->rows.size())) {
        return nullptr;
    }
    return &state->rows[static_cast<std::size_t>(row)];
}

// The row under a point of the window's content; nothing outside the view or below the last row.
std::optional<int> rowAt(const ListState& state, Point point) {
    const Rect& view = state.view;
    if (point.h < view.left || point.h >= view.right || point.v < view.top || point.v >= view.bottom) {
        return std::nullopt;
    }
    const int row = (point.v - view.top) / kRowHeight;
    return row < static_cast<int>(state.rows.size()) ? std::optional<int>(row) : std::nullopt;
}

}  // namespace

ListBox create(windows::Window window, Rect view) {
    if (!windows::exists(window)) {
        return nullptr;
    }
    return ListRegistry::instance().add(ListState{.window = window, .view = view});
}

void dispose(ListBox list) {
    ListRegistry::instance().remove(list);
}

bool exists(ListBox list) {
    return find(list) != nullptr;
}

windows::Window windowOf(ListBox list) {
    const ListState* state = find(list);
    return state ? state->window : nullptr;
}

Rect view(ListBox list) {
    const ListState* state = find(list);
    return state ? state->view : Rect{};
}

// -1 when there is no such list.
int appendRow(ListBox list, const std::string& text) {
    ListState* state = find(list);
    if (!state) {
        return -1;
    }
    state->rows.push_back(Row{.text = text});
    return static_cast<int>(state->rows.size()) - 1;
}

int rowCount(ListBox list) {
    const ListState* state = find(list);
    return state ? static_cast<int>(state->rows.size()) : 0;
}

std::string rowText(ListBox list, int row) {
    const Row* found = findRow(list, row);
    return found ? found->text : std::string();
}

void setRowSelected(ListBox list, int row, bool selected) {
    if (Row* found = findRow(list, row)) {
        found->selected = selected;
    }
}

bool isRowSelected(ListBox list, int row) {
    const Row* found = findRow(list, row);
    return found && found->selected;
}

int selectedCount(ListBox list) {
    const ListState* state = find(list);
    if (!state) {
        return 0;
    }
    return static_cast<int>(
        std::count_if(state->rows.begin(), state->rows.end(), [](const Row& row) { return row.selected; }));
}

// Shift adds the rows from the last clicked row (or just the clicked one, before any click) to the
// clicked row; Command toggles the clicked row; Shift wins when both are held. Every click on a row
// makes it the last clicked row.
bool click(ListBox list, Point point, std::uint32_t modifiers) {
    ListState* state = find(list);
    const auto row = state ? rowAt(*state, point) : std::nullopt;
    if (!row) {
        return false;
    }
    auto& rows = state->rows;
    if ((modifiers & kExtendModifier) != 0) {
        const int from = state->lastClicked.value_or(*row);
        for (int at = std::min(from, *row); at <= std::max(from, *row); ++at) {
            rows[static_cast<std::size_t>(at)].selected = true;
        }
    } else if ((modifiers & kToggleModifier) != 0) {
        rows[static_cast<std::size_t>(*row)].selected = !rows[static_cast<std::size_t>(*row)].selected;
    } else {
        for (int at = 0; at < static_cast<int>(rows.size()); ++at) {
            rows[static_cast<std::size_t>(at)].selected = at == *row;
        }
    }
    state->lastClicked = *row;
    return true;
}

// Drawing is not modelled: what a redraw would show is the state the other calls read.
void redraw(ListBox) {}

}  // namespace platform::lists
