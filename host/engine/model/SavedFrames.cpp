#include "SavedFrames.h"

#include "FrameHolders.h"
#include "FrameTiming.h"
#include "NoteIds.h"
#include "Tuplets.h"

namespace fxengine {

bool SaveFrameEntries(DocumentContent& content, const FrameKey& key, std::vector<EXENTRY>& entries) {
    Frame* frame = content.frames.Find(key);
    if (!frame || !HasHolder(content.records, key.staff, key.measure)) {
        return false;
    }
    AssignNoteIDs(entries);
    RecomputeTiming(content.records, entries);
    frame->entries.Assign(entries);
    return true;
}

EXTGF2005a* LoadCopyOfFrame(LoadedFrames& loaded, const DocumentContent& content, utwobyte document,
                            utwobyte list, twobyte slot, const FrameKey& key, bool withTuplets) {
    const Frame* frame = content.frames.Find(key);
    if (!frame || !HasHolder(content.records, key.staff, key.measure)) {
        return nullptr;
    }
    LoadedFrame& copy = loaded.Add();
    copy.document = document;
    copy.frame.instrumentList = list;
    copy.frame.slot = slot;
    copy.frame.staff = key.staff;
    copy.frame.measure = key.measure;
    copy.frame.layer = key.layer;
    frame->entries.ExpandInto(copy.entries);
    if (withTuplets) {
        TupletInfo(content.records, copy.entries, copy.tuplets);
    }
    copy.Publish();
    return &copy.frame;
}

}  // namespace fxengine
