// The keys held down; only the test controls change them.
#pragma once

#include <set>

namespace platform::keyboard {

std::set<int>& keysDown();

}  // namespace platform::keyboard
