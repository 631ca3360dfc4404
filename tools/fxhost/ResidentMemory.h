// The memory a process holds in RAM: now, and the most it has held since it started.
#pragma once

#include <cstddef>
#include <optional>

namespace resident {

// The bytes of the process resident now; nothing where the system does not say.
std::optional<std::size_t> Now();
// The most bytes the process has had resident at once so far, since it started its program.
std::optional<std::size_t> Peak();

}  // namespace resident
