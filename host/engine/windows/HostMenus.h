// The host's menus as each host version lays them out: the menu bar's menus, their items with texts and
// command ids, and the submenus of the View menu (layers, zoom, sets of staves), of the measurement units
// and of the Document menu, which are reached only through their items. They are what a plug-in finds
// when it looks for an item by its menu and position.
#pragma once

#include <vector>

#include "FXTypes.h"
#include "platform/Menus.h"

namespace fxengine {

// The menus of the host version value (its high 16 bits choose the layout).
std::vector<platform::menus::MenuSpec> HostMenus(ufourbyte hostVersion);

// Gives the application the menus of the host version.
void InstallHostMenus(ufourbyte hostVersion);

// The command id of the item a menu reference -(menu id x 65536 + position) names, among the menus of the
// host version; 0 when there is no such item or it has no command id.
EXTAG CommandOfReference(ufourbyte hostVersion, fourbyte reference);

}  // namespace fxengine
