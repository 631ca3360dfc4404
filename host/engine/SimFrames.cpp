// Control interface: the frames and frame holders a fixture declares, and the frame copies callers hold.
#include <algorithm>
#include <vector>

#include "Engine.h"
#include "Export.h"
#include "FXSim.h"
#include "FrameHolders.h"
#include "RecordLayouts.h"
#include "SavedFrames.h"

using namespace fxengine;

namespace {

// The document when the staff, measure and layer name a place where a frame can be.
Document* FramePlace(utwobyte document, twobyte staff, twobyte measure, twobyte layer) {
    Engine& engine = TheEngine();
    Document* target = engine.documents.Find(document);
    // Staff and measure count from 1, and layers run from 0 up to the engine's MaxLayers. The
    // staff and measure must also have records in the document.
    if (!target || staff < 1 || measure < 1 || layer < 0 || layer >= engine.layers.MaxLayers()) {
        return nullptr;
    }
    const RecordStore& records = target->Records();
    const bool exists = records.Find(staffspec::kTag, {.number = static_cast<std::uint32_t>(staff)}) &&
                        records.Find(measurespec::kTag, {.number = static_cast<std::uint32_t>(measure)});
    return exists ? target : nullptr;
}

}  // namespace

FX_EXPORT tbool FXSim_SetFrame(utwobyte document, twobyte staff, twobyte measure, twobyte layer,
                               const EXENTRY* entries, twobyte count) {
    Document* target = FramePlace(document, staff, measure, layer);
    // A negative count, or a positive count with no entries, is refused before anything changes.
    if (!target || count < 0 || (count > 0 && !entries)) {
        return 0;
    }
    DocumentContent& content = target->Content();
    // A frame needs a holder for its staff and measure. When none exists, one of
    // frameholder::kWordsSize zeroed bytes is saved.
    if (!HasHolder(content.records, staff, measure)) {
        RecordKey key = HolderKey(staff, measure);
        content.records.Save(frameholder::kTag, key, RecordBytes(frameholder::kWordsSize));
    }
    // The entries are copied so that entry numbers can be filled in without writing into the
    // caller's array.
    std::vector<EXENTRY> saved(entries, entries + count);
    for (EXENTRY& entry : saved) {
        // Entry number 0 asks for a new number. Any other number is kept and passed to
        // NoteEntryNumber.
        if (entry.entryNumber == 0) {
            entry.entryNumber = content.frames.NewEntryNumber();
        } else {
            content.frames.NoteEntryNumber(entry.entryNumber);
        }
    }
    const FrameKey key{staff, measure, layer};
    content.frames.Declare(key);
    return SaveFrameEntries(content, key, saved);
}

FX_EXPORT fourbyte FXSim_GetFrame(utwobyte document, twobyte staff, twobyte measure, twobyte layer,
                                  EXENTRY* out, twobyte max) {
    const Document* target = TheEngine().documents.Find(document);
    // -1 means the document is not open or has no frame at that place.
    const Frame* frame = target ? target->Content().frames.Find({staff, measure, layer}) : nullptr;
    if (!frame) {
        return -1;
    }
    // At most max entries are copied, but the full count is returned: with 5 entries and max 3,
    // three are copied and 5 comes back.
    if (out && max > 0) {
        std::copy_n(frame->entries.begin(), std::min<std::size_t>(frame->entries.size(), max), out);
    }
    return static_cast<fourbyte>(frame->entries.size());
}

FX_EXPORT tbool FXSim_RemoveFrame(utwobyte document, twobyte staff, twobyte measure, twobyte layer) {
    Document* target = TheEngine().documents.Find(document);
    return target && target->Content().frames.Erase({staff, measure, layer});
}

FX_EXPORT tbool FXSim_RemoveFrameHolder(utwobyte document, twobyte staff, twobyte measure) {
    Document* target = TheEngine().documents.Find(document);
    // Returns 0 when the document or the holder is missing, and 1 after removing the holder.
    if (!target || !HasHolder(target->Records(), staff, measure)) {
        return 0;
    }
    RemoveFrameHolder(target->Content(), staff, measure);
    return 1;
}

FX_EXPORT size_t FXSim_LoadedFrameCount(void) {
    return TheEngine().loadedFrames.Count();
}
