// The host's menu commands on what the document window shows: page view or scroll view, the zoom, the
// scroll view's set of staves; and the layout update.
#pragma once

#include <optional>

#include "Document.h"
#include "FXTypes.h"

namespace fxengine {

// The scroll view's numbered sets of staves 1..8 are the instrument lists from this one up.
inline constexpr utwobyte kFirstStaffSetList = 65500;
inline constexpr twobyte kStaffSets = 8;

// The three zoom commands' percentages; none is one of the fixed zooms.
inline constexpr twobyte kZoomCommandPercents[] = {66, 125, 150};

// The instrument list of the staves the window shows: list 0, or set n's list while scroll view shows set n.
utwobyte ShownList(const WindowState& window);

// The command id of a zoom percentage: a fixed zoom's ('V400' .. 'V50 ') or a zoom command's ('VZm1' ..
// 'VZm3'); nothing for any other percentage.
std::optional<EXTAG> ZoomCommand(twobyte percent);

// Runs the command on the document as the host's menu would; false for a command the host does not know
// or cannot run now (a set of staves while page view shows, a set without staves).
bool RunViewCommand(Document& document, EXTAG command);

}  // namespace fxengine
