#include "SavedFrames.h"

#include <cstdint>

#include "EntryFlags.h"
#include "EntryRecordLayouts.h"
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
    // Entries saved again with the numbers, durations and timing flags they were timed with take the timing
    // kept, as working it out again would give the same: while the tuplet records stand, or whatever they
    // hold when none of the entries starts a tuplet.
    const std::uint64_t tuplets = content.records.RecordsOf(tuplet::kTag).Stamp();
    if (frame->entries.KeepsTimingOf(entries, tuplets, FX_ENTRY_TUPLET_START, kTimingFlags)) {
        frame->entries.CopyTimingTo(entries);
    } else {
        RecomputeTiming(content.records, entries);
    }
    // Entries saved again as they are stored are left in place, still shared with any snapshot.
    if (!frame->entries.Holds(entries)) {
        frame->entries.Assign(entries);
    }
    frame->entries.MarkTimed(tuplets);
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
    // Entries none of which starts a tuplet have no tuplet information, as their stored rows tell at less
    // cost than the expanded records.
    if (withTuplets && frame->entries.AnyHasFlags(FX_ENTRY_TUPLET_START)) {
        TupletInfo(content.records, copy.entries, copy.tuplets);
    }
    copy.Publish();
    return &copy.frame;
}

}  // namespace fxengine
