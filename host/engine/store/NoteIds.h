// Note IDs: every note of an entry is known by an ID unique within its entry, the key by which records
// attached to one note (alterations, cross-staff notes, tie placements) find it.
#pragma once

#include <vector>

#include "FXFrames.h"

namespace fxengine {

// Gives each note saved without an ID (0 or below) or with the ID of an earlier note of its entry the next
// ID after the highest of its entry. Notes that have their own ID keep it.
void AssignNoteIDs(std::vector<EXENTRY>& entries);

}  // namespace fxengine
