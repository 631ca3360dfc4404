// Custom line definitions as a score file's smart-shape section lists them.
#pragma once

#include "JsonText.h"
#include "RecordStore.h"

namespace fxengine {

// Each definition ('SOls', {number 1-32767, 0}, of its struct's size) whose texts are, in order, the
// next fresh raw texts ('txss') in base and read as UTF-8; each listed is added to base with its texts.
Json CustomLinesToWrite(const RecordStore& records, RecordStore& base);

}  // namespace fxengine
