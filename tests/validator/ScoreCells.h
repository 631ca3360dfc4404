// A document's cells, one per staff and measure: the frames of every layer there and the records attached
// to their entries, read from the engine's whole score text, so that a run confined to a selection can be
// shown to leave every other cell as it was.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "FXTypes.h"

// Staff and measure.
using CellKey = std::pair<int, int>;
using Cells = std::map<CellKey, std::string>;

Cells DocumentCells(utwobyte document);
