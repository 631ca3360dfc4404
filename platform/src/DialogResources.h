// The dialog members of a resource file, "dialogs" and "itemLists", in the form Resources.h shows.
// Coordinates are integers from -32768 to 32767. A fault is reported at its place
// ("itemLists.20001[2].rect"), where [n] counts items and pop-up entries from 1.
#pragma once

#include <map>
#include <vector>

#include "ResourceValues.h"
#include "platform/DialogSpecs.h"

namespace platform::resources {

std::map<int, DialogTemplate> readDialogs(const json& section);

// Items get their kind's range when the file gives none: check boxes and radio buttons 0..1 (0..2
// tri-state), pop-ups 1..count with value 1 (0..0 without entries), other kinds 0..0.
std::map<int, std::vector<ItemSpec>> readItemLists(const json& section);

}  // namespace platform::resources
