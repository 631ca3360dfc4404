#include "Handles.h"

namespace platform::handles {
namespace {

// Far from small integers, so that an item number passed by mistake is never taken for a handle.
constexpr std::uintptr_t kFirstValue = 0x10000;
constexpr std::uintptr_t kStep = 0x10;

}  // namespace

std::uintptr_t nextValue() {
    static std::uintptr_t value = kFirstValue;
    const std::uintptr_t given = value;
    value += kStep;
    return given;
}

}  // namespace platform::handles
