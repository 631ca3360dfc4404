// Control interface: the frames and frame holders a fixture declares, and the frame copies callers hold.
#include <algorithm>
#include <vector>

#include "CallerText.h"
#include "ControlError.h"
#include "Engine.h"
#include "Export.h"
#include "FXSim.h"
#include "FrameHolders.h"
#include "MusicFrames.h"
#include "RecordLayouts.h"
#include "SavedFrames.h"

using namespace fxengine;

namespace {

// The document when the staff, measure and layer name a place where a frame can be.
Document* FramePlace(utwobyte document, twobyte staff, twobyte measure, twobyte layer) {
    // Staff and measure start at 1, and layer starts at 0 and must be below the engine's layer
    // limit; for example, layer == MaxLayers is refused. A staff spec record and a measure spec
    // record must also exist under those numbers, so a frame cannot be placed past the score's
    // staves or measures.
    Engine& engine = TheEngine();
    Document* target = engine.documents.Find(document);
    if (!target || staff < 1 || measure < 1 || layer < 0 || layer >= engine.layers.MaxLayers()) {
        return nullptr;
    }
    const RecordStore& records = target->Records();
    const bool exists = records.Find(staffspec::kTag, {.number = static_cast<std::uint32_t>(staff)}) &&
                        records.Find(measurespec::kTag, {.number = static_cast<std::uint32_t>(measure)});
    return exists ? target : nullptr;
}

// Saves the entries as the frame at key, declaring it and the holder of its staff and measure when missing;
// entries numbered 0 get fresh numbers.
bool SetFixtureFrame(DocumentContent& content, const FrameKey& key, std::vector<EXENTRY>& entries) {
    // A frame needs a holder for its staff and measure. A new holder is saved only when none
    // exists, so an existing holder is left untouched.
    if (!HasHolder(content.records, key.staff, key.measure)) {
        RecordKey holder = HolderKey(key.staff, key.measure);
        content.records.Save(frameholder::kTag, holder, NewHolderWords(content.records, key.staff));
    }
    // An entry number of 0 means unnumbered, and such an entry takes a fresh number from the
    // frames. A number the caller gave is kept and passed to NoteEntryNumber.
    for (EXENTRY& entry : entries) {
        if (entry.entryNumber == 0) {
            entry.entryNumber = content.frames.NewEntryNumber();
        } else {
            content.frames.NoteEntryNumber(entry.entryNumber);
        }
    }
    // The frame is declared before its entries are saved, and the result of SaveFrameEntries
    // becomes the result of the whole call.
    content.frames.Declare(key);
    return SaveFrameEntries(content, key, entries);
}

}  // namespace

FX_EXPORT tbool FXSim_SetFrame(utwobyte document, twobyte staff, twobyte measure, twobyte layer,
                               const EXENTRY* entries, twobyte count) {
    Document* target = FramePlace(document, staff, measure, layer);
    // Rejects a negative count, and a null entries pointer when the count is positive. A count of
    // 0 with null entries is accepted and saves an empty frame.
    if (!target || count < 0 || (count > 0 && !entries)) {
        return 0;
    }
    // The caller's entries are copied, because numbering writes into them.
    std::vector<EXENTRY> saved(entries, entries + count);
    return SetFixtureFrame(target->Content(), {staff, measure, layer}, saved);
}

FX_EXPORT tbool FXSim_SetMusic(utwobyte document, twobyte staff, twobyte measure, twobyte layer,
                               const char* music) {
    // The place text is built first so that both failure messages can name the place.
    const std::string place = "staff " + std::to_string(staff) + " measure " + std::to_string(measure) +
                              " layer " + std::to_string(layer);
    Document* target = FramePlace(document, staff, measure, layer);
    if (!target) {
        LastControlError() = "document " + std::to_string(document) + " has no place for a frame at " + place;
        return 0;
    }
    DocumentContent& content = target->Content();
    const FrameKey key{staff, measure, layer};
    MusicError error;
    // The music text is cut to kMaxMusicLineBytes and parsed against the context that
    // MusicContextAt gives for this frame's key. A parse failure puts the place and the parser's
    // reason into the shared error.
    auto parsed = ParseMusic(BoundedText(music, kMaxMusicLineBytes),
                             MusicContextAt(content, content.frames, key, 1), error);
    if (!parsed) {
        LastControlError() = place + ": " + error.Text();
        return 0;
    }
    // Every parsed entry takes a fresh number, whatever the text gave, so SetFixtureFrame finds no
    // 0 to fill in.
    for (EXENTRY& entry : parsed->entries) {
        entry.entryNumber = content.frames.NewEntryNumber();
    }
    AddMusicTuplets(content.records, *parsed);
    SetFixtureFrame(content, key, parsed->entries);
    LastControlError().clear();
    return 1;
}

// Returns -1 when there is no such frame; otherwise it returns the frame's full entry count, even
// when out holds fewer. At most max entries are copied. For example, a frame of 5 entries with max
// 3 copies 3 and returns 5. A null out or a max of 0 copies nothing, so a caller can ask for the
// size first.
FX_EXPORT fourbyte FXSim_GetFrame(utwobyte document, twobyte staff, twobyte measure, twobyte layer,
                                  EXENTRY* out, twobyte max) {
    const Document* target = TheEngine().documents.Find(document);
    const Frame* frame = target ? target->Content().frames.Find({staff, measure, layer}) : nullptr;
    if (!frame) {
        return -1;
    }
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
    // A staff and measure without a holder are refused before RemoveFrameHolder is called.
    if (!target || !HasHolder(target->Records(), staff, measure)) {
        return 0;
    }
    RemoveFrameHolder(target->Content(), staff, measure);
    return 1;
}

FX_EXPORT size_t FXSim_LoadedFrameCount(void) {
    return TheEngine().loadedFrames.Count();
}
