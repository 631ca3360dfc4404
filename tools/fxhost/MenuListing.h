// The listing of bundles' menu items that `fxhost list` prints.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "FXTypes.h"

// Loads and starts each bundle, prints its menu items with their help texts, form values and enable
// states, and terminates it. Failures are explained on err; returns false when any bundle failed. With
// timings, each bundle's listing ends with the time its loading, init and enumeration took:
// "  load, init and enumerate: 0.42 ms of CPU time, 0.51 ms on the clock".
bool ListMenuItems(const std::vector<std::string>& bundlePaths, ufourbyte hostVersion, std::ostream& out,
                   std::ostream& err, bool timings = false);
