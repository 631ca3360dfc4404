// Moving entries between a document's saved frames and the copies callers load.
#pragma once

#include <vector>

#include "DocumentContent.h"
#include "LoadedFrames.h"

namespace fxengine {

// Works out the timing of the entries and the IDs of notes saved without one, and stores them as the saved
// frame at key; false (and nothing changes) when the document has no frame there. The entries receive the
// timing and the IDs too.
bool SaveFrameEntries(DocumentContent& content, const FrameKey& key, std::vector<EXENTRY>& entries);

// A copy of the saved frame at key, added to the loaded copies, for a caller who named it by list and slot;
// nullptr when the staff and measure have no holder or the layer no frame. The tuplet information is
// filled when asked for.
EXTGF2005a* LoadCopyOfFrame(LoadedFrames& loaded, const DocumentContent& content, utwobyte document,
                            utwobyte list, twobyte slot, const FrameKey& key, bool withTuplets);

}  // namespace fxengine
