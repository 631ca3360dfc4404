// The document store's process-wide state: the open documents, the edits open on them and the frame copies
// callers hold.
#pragma once

#include "DocumentList.h"
#include "EditBrackets.h"
#include "LoadedFrames.h"

namespace fxengine {

struct DocumentStore {
    DocumentList documents;
    EditBrackets edits;
    LoadedFrames loadedFrames;  // frame copies that callers hold
};

// Inline: every host call asks for it.
inline DocumentStore& TheStore() {
    static DocumentStore store;
    return store;
}

}  // namespace fxengine
