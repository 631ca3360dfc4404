/*
 * Keeps running timers in an unsorted list and finds the earliest due by linear search, breaking
 * ties by the order they were set; TakeDue moves the clock as each timer fires.
 */
#include "Timers.h"

#include <algorithm>
#include <tuple>

namespace fxengine {

void Timers::Set(OpaqueWindowPtr* dialog, fourbyte id, ufourbyte period) {
    Kill(dialog, id);
    // The counter gives a later set a later place among timers due together.
    m_timers.push_back({dialog, id, period, m_now + period, ++m_setCount});
}

bool Timers::Kill(OpaqueWindowPtr* dialog, fourbyte id) {
    return std::erase_if(m_timers,
                         [&](const Timer& timer) { return timer.dialog == dialog && timer.id == id; }) > 0;
}

void Timers::StopAll(OpaqueWindowPtr* dialog) {
    std::erase_if(m_timers, [dialog](const Timer& timer) { return timer.dialog == dialog; });
}

std::optional<DueTimer> Timers::TakeDue(std::uint64_t until) {
    const auto first = std::ranges::min_element(
        m_timers, {}, [](const Timer& timer) { return std::tuple(timer.due, timer.order); });
    if (first == m_timers.end() || first->due > until) {
        return std::nullopt;
    }
    m_now = first->due;
    // For example a period-100 timer set at clock 0 fires at 100, then 200; repeated TakeDue(250)
    // calls yield it twice.
    first->due += first->period;
    return DueTimer{first->dialog, first->id};
}

void Timers::Clear() {
    m_timers.clear();
    m_now = 0;
}

}  // namespace fxengine
