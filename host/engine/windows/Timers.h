// The engine's simulated clock and the dialogs' running timers. Time moves only when the control interface
// says so; a timer is due once per whole period.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "FXTypes.h"

namespace fxengine {

struct DueTimer {
    OpaqueWindowPtr* dialog;
    fourbyte id;
};

class Timers {
public:
    std::uint64_t Now() const { return m_now; }
    // Starts timer id of the dialog (period above 0), or restarts it when it runs: first due one period
    // from now.
    void Set(OpaqueWindowPtr* dialog, fourbyte id, ufourbyte period);
    // False when the timer does not run.
    bool Kill(OpaqueWindowPtr* dialog, fourbyte id);
    void StopAll(OpaqueWindowPtr* dialog);
    // The timer due first at or before until (timers due together in the order they were set). The clock
    // moves to its due time and the timer is next due one period later.
    std::optional<DueTimer> TakeDue(std::uint64_t until);
    void MoveClockTo(std::uint64_t now) { m_now = now; }
    // Stops every timer and turns the clock back to 0.
    void Clear();

private:
    struct Timer {
        OpaqueWindowPtr* dialog;
        fourbyte id;
        ufourbyte period;
        std::uint64_t due;
        std::uint64_t order;  // when it was set, for timers due at the same time
    };
    std::vector<Timer> m_timers;
    std::uint64_t m_now = 0;
    std::uint64_t m_setCount = 0;
};

}  // namespace fxengine
