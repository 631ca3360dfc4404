/*
 * Undo and redo share this one routine: it moves the newest step from one stack to the other and
 * swaps its stored content with the live document.
 */
#include "UndoHistory.h"

#include <utility>

namespace fxengine {

std::optional<std::string> UndoHistory::Move(std::vector<Step>& from, std::vector<Step>& to,
                                             DocumentContent& content) {
    if (from.empty()) {
        return std::nullopt;
    }
    Step step = std::move(from.back());
    from.pop_back();
    std::swap(step.other, content);
    to.push_back(std::move(step));
    return to.back().name;
}

}  // namespace fxengine
