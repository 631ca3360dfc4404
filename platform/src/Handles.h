// Handles given out for windows, controls, menus and lists: numbers dressed as pointers. They are only
// ever looked up in a registry, never dereferenced, and never reused, so a stale handle finds nothing.
#pragma once

#include <cstdint>

namespace platform::handles {

// A value no handle of the process has had before, never null.
std::uintptr_t nextValue();

template <typename Opaque>
Opaque* next() {
    return reinterpret_cast<Opaque*>(nextValue());
}

}  // namespace platform::handles
