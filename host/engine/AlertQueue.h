// Scripted answers to the host's plain message box, used in the order they were queued.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "FXTypes.h"

namespace fxengine {

class AlertQueue {
public:
    // expectedType < 0 accepts any type; no expected text accepts any text.
    void Queue(twobyte answer, twobyte expectedType, std::optional<std::string> expectedText);
    std::size_t Pending() const { return m_answers.size(); }
    // Takes the next answer. A missing answer, an alert other than the one expected, or an answer the
    // alert does not offer is reported; the alert is then answered with its cautious button.
    twobyte Answer(twobyte type, const std::string& text);
    void Clear() { m_answers.clear(); }

private:
    struct Scripted {
        twobyte answer;
        twobyte expectedType;
        std::optional<std::string> expectedText;
    };
    std::deque<Scripted> m_answers;
};

}  // namespace fxengine
