// Host calls on frames of entries: loading copies, saving them back, freeing them, and inserting and
// deleting entries in them.
#include <string>

#include "Edits.h"
#include "Engine.h"
#include "Export.h"
#include "FXFunctions.h"
#include "RecordLayouts.h"
#include "SavedFrames.h"
#include "SlotList.h"
#include "Tuplets.h"
#include "VersionCheck.h"

using namespace fxengine;

namespace {

// Hosts up to this version value hand out frames without tuplet information.
constexpr ufourbyte kLastVersionWithoutTupletInfo = 0x0A000000;
// Entry counts are 16-bit.
constexpr std::size_t kMaxEntries = 0x7FFF;

// Builds the "frame <staff> <measure> <layer>" text used in refusals and change notes; for
// example, key {3, 12, 1} gives "frame 3 12 1".
std::string FrameText(const FrameKey& key) {
    return "frame " + std::to_string(key.staff) + " " + std::to_string(key.measure) + " " +
           std::to_string(key.layer);
}

// Every call that takes a handed-out frame goes through this before it touches entries, so a
// pointer that is not among the engine's loaded frames is reported under the caller's name and
// gets null back.
LoadedFrame* LiveCopy(const char* call, const EXTGF2005a* frame) {
    return LiveCopyOrReport(TheEngine().loadedFrames, call, frame);
}

// The comparison is strict, so a host whose version equals the threshold exactly still gets frames
// without tuplet information.
bool WantsTupletInfo() {
    return TheEngine().hostVersion > kLastVersionWithoutTupletInfo;
}

}  // namespace

// Returns null when no document is current, when the measure is below 1, when no measure record
// has that number, when a failure is injected, or when the slot maps to staff 0. The copy stays in
// the engine's loaded frames until FX_FreeTGF releases it.
FX_EXPORT EXTGF2005a* FX_LoadTGF(utwobyte instrumentList, twobyte slot, twobyte measure, twobyte layer,
                                 twobyte, fourbyte version) {
    CheckVersion("FX_LoadTGF", version, FX_FRAME_CALL_VERSION);
    Engine& engine = TheEngine();
    const Document* document = engine.documents.Current();
    if (!document || measure < 1 ||
        !document->Records().Find(measurespec::kTag, {.number = static_cast<std::uint32_t>(measure)}) ||
        engine.injections.ShouldFail("FX_LoadTGF", document->Id(), 0)) {
        return nullptr;
    }
    const twobyte staff = StaffInSlot(document->Records(), instrumentList, slot);
    if (staff == 0) {
        return nullptr;
    }
    return LoadCopyOfFrame(engine.loadedFrames, document->Content(), document->Id(), instrumentList, slot,
                           {staff, measure, layer}, WantsTupletInfo());
}

FX_EXPORT tbool FX_SaveTGF(EXTGF2005a* frame, fourbyte version) {
    CheckVersion("FX_SaveTGF", version, FX_FRAME_CALL_VERSION);
    LoadedFrame* copy = LiveCopy("FX_SaveTGF", frame);
    if (!copy) {
        return 0;
    }
    Engine& engine = TheEngine();
    Document* document = engine.documents.Current();
    // The injected failure is checked before the current-document test, so it returns 0 silently
    // rather than logging a refusal.
    if (engine.injections.ShouldFail("FX_SaveTGF", copy->document, 0)) {
        return 0;
    }
    if (!document || document->Id() != copy->document) {
        return Refuse("FX_SaveTGF",
                      "refused, the frame's document " + std::to_string(copy->document) + " is not current");
    }
    // A false result means the frame's key no longer exists in the content, for example after its
    // measure was removed while the copy was out.
    if (!SaveFrameEntries(document->Content(), copy->Key(), copy->entries)) {
        return Refuse("FX_SaveTGF", "refused, " + FrameText(copy->Key()) + " no longer exists");
    }
    // Tuplet information is worked out again from the entries just saved, and only for hosts that
    // asked for it at load.
    if (WantsTupletInfo()) {
        TupletInfo(document->Records(), copy->entries, copy->tuplets);
    }
    copy->Publish();
    // The note text is built inside a lambda, so it is only formatted if NoteChange calls it.
    NoteChange(*document, [&] { return "save " + FrameText(copy->Key()); });
    return 1;
}

FX_EXPORT void FX_FreeTGF(EXTGF2005a* frame, fourbyte version) {
    CheckVersion("FX_FreeTGF", version, FX_FRAME_CALL_VERSION);
    // Only a recognised copy is released; an unknown or already-freed pointer is reported and
    // nothing is released twice.
    if (LiveCopy("FX_FreeTGF", frame)) {
        TheEngine().loadedFrames.Release(frame);
    }
}

FX_EXPORT tbool FX_InsertEXENTRY(EXTGF2005a* frame, twobyte index, twobyte count, fourbyte version) {
    CheckVersion("FX_InsertEXENTRY", version, FX_FRAME_CALL_VERSION);
    LoadedFrame* copy = LiveCopy("FX_InsertEXENTRY", frame);
    if (!copy) {
        return 0;
    }
    const std::size_t size = copy->entries.size();
    // The index may equal the size, which appends. For example, with 5 entries, index 5 and count
    // 2 give 7 entries. The total is capped at 0x7FFF. A count of 0 passes, changes nothing, and
    // still publishes.
    if (index < 0 || count < 0 || static_cast<std::size_t>(index) > size ||
        size + static_cast<std::size_t>(count) > kMaxEntries) {
        return Refuse("FX_InsertEXENTRY", "refused, index " + std::to_string(index) + " count " +
                                              std::to_string(count) + " in " + std::to_string(size) +
                                              " entries");
    }
    // Fresh entry numbers come from the frame's document, whichever is current.
    Document* document = TheEngine().documents.Find(copy->document);
    if (!document) {
        return Refuse("FX_InsertEXENTRY",
                      "refused, the frame's document " + std::to_string(copy->document) + " is closed");
    }
    // New entries are value-initialised, and only their entry number is set. Each one draws its
    // own fresh number in order.
    std::vector<EXENTRY> inserted(static_cast<std::size_t>(count), EXENTRY{});
    for (EXENTRY& entry : inserted) {
        entry.entryNumber = document->Content().frames.NewEntryNumber();
    }
    copy->entries.insert(copy->entries.begin() + index, inserted.begin(), inserted.end());
    copy->Publish();
    return 1;
}

FX_EXPORT tbool FX_DeleteEXENTRY(EXTGF2005a* frame, twobyte index, twobyte count, fourbyte version) {
    CheckVersion("FX_DeleteEXENTRY", version, FX_FRAME_CALL_VERSION);
    LoadedFrame* copy = LiveCopy("FX_DeleteEXENTRY", frame);
    if (!copy) {
        return 0;
    }
    const std::size_t size = copy->entries.size();
    // Both values are checked as non-negative before the casts. For example, with 5 entries, index
    // 3 and count 2 remove entries 3 and 4, while count 3 is refused. No document is needed here.
    if (index < 0 || count < 0 || static_cast<std::size_t>(index) + static_cast<std::size_t>(count) > size) {
        return Refuse("FX_DeleteEXENTRY", "refused, index " + std::to_string(index) + " count " +
                                              std::to_string(count) + " in " + std::to_string(size) +
                                              " entries");
    }
    const auto first = copy->entries.begin() + index;
    copy->entries.erase(first, first + count);
    copy->Publish();
    return 1;
}
