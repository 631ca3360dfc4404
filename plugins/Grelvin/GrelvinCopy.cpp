// Grelvin's copy and clear: the source tiled over the target in time and over staves, measure by measure
// and layer by layer, inside one undoable edit that is cancelled when anything fails or the user cancels.
#include <algorithm>

#include "FXBinding.h"
#include "FinPIAlert.h"
#include "FinPIEntryPtr.h"
#include "FinPIException.h"
#include "FinPIGfhold.h"
#include "FinPIHeldCursorFrame.h"
#include "FinPIMassEditProgress.h"
#include "FinPIMeas.h"
#include "FinPITGFPtr.h"
#include "FinPIViriziCache.h"
#include "Grelvin.h"

namespace {

constexpr ufourbyte kChords = 0x100;
constexpr FLAG_32 kVoice2 = 0x10000000;
constexpr EXTAG kFrameTag = 'aTGF';
constexpr const char* kCopyFunction = "Grelvin::ProcessTarget";

// The document that was current when it was made is current again when it goes.
class CurrentDocumentKept {
public:
    CurrentDocumentKept() : m_document(FXBinding::GetCurrentViriziDocument()) {}
    ~CurrentDocumentKept() {
        if (FXBinding::GetCurrentViriziDocument() != m_document) {
            FXBinding::SetCurrentViriziDocument(m_document);
        }
    }
    CurrentDocumentKept(const CurrentDocumentKept&) = delete;
    CurrentDocumentKept& operator=(const CurrentDocumentKept&) = delete;

    utwobyte Document() const { return m_document; }

private:
    utwobyte m_document;
};

// The source region's caches are dropped on every way out.
class SourceCachesDropped {
public:
    explicit SourceCachesDropped(FinPIRegion& source) : m_source(source) {}
    ~SourceCachesDropped() {
        m_source.TGFCacheDispose();
        m_source.CacheDispose();
        m_source.InitNull();
    }
    SourceCachesDropped(const SourceCachesDropped&) = delete;
    SourceCachesDropped& operator=(const SourceCachesDropped&) = delete;

private:
    FinPIRegion& m_source;
};

// The current document's selection; false when none is open or nothing is selected.
bool CurrentSelection(EREGION& selection) {
    EREGION document{};
    EREGION whole{};
    return FXBinding::GetCurrentViriziDocument() != 0 &&
           FXBinding::GetCurERegions(&document, &selection, &whole);
}

// Whether the region's frame of a layer at its cursor did not load although its frame holder names it.
// The error is parked then, so that a frame the host would not give is never taken for a measure without
// one. A region of another document than the current one reads its frames from its frame cache, which is
// built whole or not at all: a frame missing there is a measure without one.
bool FrameLoadFailed(const FinPIRegion& region, twobyte layer, const FinPITGFPtr& frame,
                     const char* function) {
    if (!frame.IsNull() || !region.IsCursorValid() ||
        region.Document().ID() != FXBinding::GetCurrentViriziDocument()) {
        return false;
    }
    const twobyte hostLayer = region.IsSingleLayer() ? region.Layer() : layer;
    const FinPIGfhold holder =
        FinPIGfhold::FramesOf(static_cast<utwobyte>(region.Slot2Inst(region.CursorSlot())),
                              static_cast<utwobyte>(region.CursorMeas()));
    if (holder.FrameID(hostLayer) == 0) {
        return false;
    }
    Raise(FinPILoadEDataFailed(function, kFrameTag));
    return true;
}

// Whether the look-up of the target entry at a region-relative position, made with the cursor at measure
// fromMeasure of slot, failed on a frame that did not load rather than on a measure without a frame in that
// layer. The look-up leaves the cursor invalid in both cases; a copy of the region, its cursor moved the
// same way, finds the measure the look-up read and asks. (A grace position at a measure's end stays in the
// measure the cursor was in, so the cursor has to start where the look-up's did.)
bool TargetFrameLoadFailed(const FinPIRegion& target, twobyte slot, twobyte fromMeasure, TimeEdu32 position,
                           TimeEdu32 graceOffset, twobyte layer) {
    FinPIRegion probe(target);
    bool placed = probe.MoveFirstMeas(slot) != 0;
    while (placed && probe.CursorMeas() < fromMeasure) {
        placed = probe.MoveNextMeas() != 0;
    }
    if (!placed || !probe.MoveToDuraPos(position, graceOffset)) {
        return false;
    }
    return FrameLoadFailed(probe, layer, FinPITGFPtr(), kCopyFunction);
}

// Runs body(slot, layer, firstLayer) for each slot of the region and each layer the host shows, while it
// gives true: only the first shown layer when no entry kinds are chosen (measure items are done there).
template <class Body>
bool ForEachSlotAndShownLayer(const FinPIRegion& region, bool entryKinds, Body body) {
    const twobyte layers = FXBinding::GetMaxLayers();
    bool ok = true;
    for (twobyte s = region.Start().slot; s <= region.End().slot && ok; ++s) {
        bool layerDone = false;
        for (twobyte l = 0; l < layers && ok; ++l) {
            if (layerDone && !entryKinds) {
                break;
            }
            if (!FXBinding::GetShowLayer(l)) {
                continue;
            }
            ok = body(s, l, !layerDone);
            layerDone = true;
        }
    }
    return ok;
}

// Whether the target lies in other measures than the source, so that nothing the copy writes is read from
// the source's frames.
bool MeasuresApart(const FinPIRegion& source, const FinPIRegion& target) {
    const auto [sourceFirst, sourceLast] = std::minmax(source.Start().measure, source.End().measure);
    const auto [targetFirst, targetLast] = std::minmax(target.Start().measure, target.End().measure);
    return sourceLast < targetFirst || targetLast < sourceFirst;
}

twobyte Slots(const FinPIRegion& region) {
    return static_cast<twobyte>(region.End().slot + 1 - region.Start().slot);
}

}  // namespace

bool Grelvin::FinishEdit(bool ok, const FinPIRegion& region, FinPIMassEditProgress& progress, tbool rebeam) {
    if (FinPIPendingError::HasError()) {
        ok = FinPI::HandleException() == 0 && ok;
    }
    progress.End(ok ? 0 : 1);
    if (!ok) {
        FXBinding::CancelFinaleEdit();
        return false;
    }
    if (rebeam) {
        FXBinding::RebeamRegion(&region.Region());
    }
    FXBinding::RedrawMusic(&region.Region());
    return FinPI::CloseEdit(true, "Grelvin") != 0;
}

tbool Grelvin::ProcessTarget(tbool createMissing) {
    EREGION selection{};
    if (!CurrentSelection(selection)) {
        FinPIAlert::AlertStrID(DialogHandle(), FinPIHostAlert::kOK, kNoTargetAlertID);
        return 0;
    }
    FinPIRegion target(selection);
    target.SetDocument(FinPIDoc(FXBinding::GetCurrentViriziDocument()));
    FLAG_32 mask = 0;
    FLAG_32 mask2 = 0;
    GetMoveFlags(mask, mask2);
    const bool entryKinds = mask != 0 || mask2 != 0;
    if (!m_source.IsSingleLayer() && SourceInCurrentDocument() &&
        std::equal(reinterpret_cast<const char*>(&m_source.Region()),
                   reinterpret_cast<const char*>(&m_source.Region()) + sizeof(EREGION),
                   reinterpret_cast<const char*>(&target.Region()))) {
        return 1;
    }
    // A source without staves could not be tiled, and one without time would repeat for ever.
    if (Slots(m_source) < 1) {
        FinPIAlert::AlertStrID(DialogHandle(), FinPIHostAlert::kOK, kEmptySourceAlertID);
        return 0;
    }
    const CurrentDocumentKept kept;
    const utwobyte sourceDocument = m_source.Document().ID();
    const bool across = sourceDocument != kept.Document();
    if (across && !FXBinding::SetCurrentViriziDocument(sourceDocument)) {
        FinPIAlert::AlertStrID(DialogHandle(), FinPIHostAlert::kOK, kSourceGoneAlertID);
        return 0;
    }
    const SourceCachesDropped dropped(m_source);
    m_source.InitNull();
    const TimeEdu32 srcDura = m_source.SelectedDura();
    if (srcDura < 1) {
        FXBinding::SetCurrentViriziDocument(kept.Document());
        FinPIAlert::AlertStrID(DialogHandle(), FinPIHostAlert::kOK, kEmptySourceAlertID);
        return 0;
    }
    FinPIViriziCache cache(across ? sourceDocument : FinPIDoc::kNoDocument);
    const bool sourceFramesHeld = !across && entryKinds && MeasuresApart(m_source, target);
    // The source's frames are read once for every target measure they are copied onto, the copy writing
    // none of them; a frame that does not load fails the copy before it starts.
    if (sourceFramesHeld && !m_source.TGFCacheCreate()) {
        Raise(FinPILoadEDataFailed(kCopyFunction, kFrameTag));
        FinPI::HandleException();
        return 0;
    }
    if (across) {
        // Everything the copy reads of the source is read now, so that the copy never switches documents.
        bool cached = m_source.CacheCreate() != 0;
        if (cached && entryKinds) {
            cached = m_source.TGFCacheCreate() && m_source.TGFCacheEntryDetails(mask, mask2, cache);
        }
        if (MeasMask(true) & kChords) {
            FinPIAlert::AlertStrIDCheckAgain(this, FinPIHostAlert::kOK, kNoChordsAcrossAlertID);
        }
        const ufourbyte measMask = MeasMask(false) & ~kChords;
        cached = cached && (measMask == 0 || m_source.CacheMeasures(measMask, cache));
        FXBinding::SetCurrentViriziDocument(kept.Document());
        if (!cached) {
            Raise(FinPIAppError("Grelvin::ProcessTarget", "The source could not be read."));
            FinPI::HandleException();
            return 0;
        }
    }
    eUniChar16 undo[512] = {};
    GetUndoString(undo, 512, target.Region(), 0);
    if (!FinPI::OpenEdit(undo, "Grelvin::ProcessTarget")) {
        return 0;
    }
    FinPIMassEditProgress progress(&target.Region(), 0);
    tbool rebeam = 0;
    const bool ok =
        CopyOntoTarget(target, srcDura, createMissing, entryKinds, sourceFramesHeld, cache, progress, rebeam);
    return FinishEdit(ok, target, progress, rebeam) ? 1 : 0;
}

bool Grelvin::CopyOntoTarget(FinPIRegion& target, TimeEdu32 srcDura, tbool createMissing, bool entryKinds,
                             bool sourceFramesHeld, FinPIViriziCache& cache, FinPIMassEditProgress& progress,
                             tbool& rebeam) {
    const twobyte nSrc = Slots(m_source);
    return ForEachSlotAndShownLayer(target, entryKinds, [&](twobyte s, twobyte l, bool firstLayer) {
        const auto srcSlot = static_cast<twobyte>(m_source.Start().slot + (s - target.Start().slot) % nSrc);
        target.MoveFirstMeas(s);
        m_source.MoveFirstMeas(srcSlot);
        TimeEdu32 repeat = 0;
        bool ok = true;
        // The target frame is loaded once for the entries copied onto it in turn.
        FinPIHeldCursorFrame targetFrame;
        while (ok && target.IsCursorValid() && m_source.IsCursorValid()) {
            if (firstLayer) {
                const TimeEdu32 shift = m_source.CursorMeasStart() - target.CursorMeasStart() + repeat;
                ok = MoveMeas(m_source, srcDura, target, shift, createMissing, cache) != 0;
            }
            if (ok && entryKinds) {
                const FinPITGFPtr frame = m_source.CurrTGF(l, 0);
                // Held frames were all loaded: one missing there is a measure without one.
                if (!sourceFramesHeld && FrameLoadFailed(m_source, l, frame, kCopyFunction)) {
                    ok = false;
                }
                for (short slot = 0; ok && slot < frame.EntryCount(); ++slot) {
                    FinPIEntryPtr entry(slot, frame.Borrowed());
                    if (!cache.IsEmpty()) {
                        entry.SetCache(&cache);
                    }
                    entry.SetRegion(&m_source);
                    if (!m_source.ContainsEntry(entry, 1)) {
                        continue;
                    }
                    const TimeEdu32 position = m_source.CursorMeasStart() + entry.GlobalPos() + repeat;
                    const twobyte fromMeasure = target.CursorMeas();
                    FinPIEntryPtr found = targetFrame.EntryAt(target, position, entry.GraceEllDur(), l,
                                                              (entry.Entry()->flags & kVoice2) != 0);
                    if (!target.IsCursorValid()) {
                        ok = !TargetFrameLoadFailed(target, s, fromMeasure, position, entry.GraceEllDur(), l);
                        break;
                    }
                    if (!found.IsNull()) {
                        found.SetRegion(&target);
                        bool saved = false;
                        ok = MoveEntry(entry, found, createMissing, &rebeam, &saved) != 0;
                        // A frame the copy may have changed without saving it is loaded again.
                        if (saved) {
                            targetFrame.Saved();
                        } else {
                            targetFrame.Drop();
                        }
                    }
                }
            }
            const twobyte staff = target.Slot2Inst(s);
            const twobyte measure = target.IsCursorValid() ? target.CursorMeas() : target.End().measure;
            if (!progress.Show(entryKinds ? 1 : 4, staff, measure, entryKinds ? l : -1)) {
                ok = false;
            }
            if (!ok) {
                break;
            }
            TimeEdu32 position = 0;
            if (m_source.MoveNextMeas()) {
                position = std::max<TimeEdu32>(0, m_source.CursorMeasStart() + repeat);
            } else {
                repeat += srcDura;
                m_source.MoveFirstMeas(srcSlot);
                position = repeat;
            }
            // A target measure without a frame in this layer left the cursor invalid: it starts again on
            // the slot, so that the measures after it are copied onto too.
            if (!target.IsCursorValid()) {
                target.MoveFirstMeas(s);
            }
            target.MoveToDuraPos(position, 0);
        }
        return ok;
    });
}

tbool Grelvin::MoveMeas(const FinPIRegion& src, TimeEdu32 srcDura, const FinPIRegion& tgt, TimeEdu32 shift,
                        tbool createMissing, FinPIViriziCache& cache) const {
    if (m_config.skipEmptyTargets) {
        const FinPIGfhold source(static_cast<utwobyte>(src.Slot2Inst(src.CursorSlot())),
                                 static_cast<utwobyte>(src.CursorMeas()), 1);
        const FinPIGfhold target(static_cast<utwobyte>(tgt.Slot2Inst(tgt.CursorSlot())),
                                 static_cast<utwobyte>(tgt.CursorMeas()), 1);
        if (source.IsLoaded() && source.HasFrame() && !(target.IsLoaded() && target.HasFrame())) {
            return 1;
        }
    }
    const FinPIMeas measure(static_cast<CMPER>(tgt.CursorMeas()));
    if (!measure.IsLoaded()) {
        return Raise(FinPILoadEDataFailed("Grelvin::MoveMeas", measure.Tag()));
    }
    const ufourbyte mask = MeasMoveFlags();
    if (mask == 0) {
        return 1;
    }
    const TimeEdu32 tolerance = m_config.Tolerance() < srcDura ? m_config.Tolerance() : 0;
    // A copy that failed is told to the user even when the host said nothing more.
    if (!measure.CopyMeasOthers(mask, src, tgt, cache, shift, tolerance, createMissing, m_config.copyAsNew)) {
        return Raise(FinPIAppError("Grelvin::MoveMeas", "Copy Measure Items failed."));
    }
    return 1;
}

tbool Grelvin::MoveEntry(const FinPIEntryPtr& src, FinPIEntryPtr& tgt, tbool createMissing, tbool* rebeam,
                         bool* saved) const {
    if (saved) {
        *saved = false;
    }
    FLAG_32 mask = 0;
    FLAG_32 mask2 = 0;
    GetMoveFlags(mask, mask2);
    tbool frameChanged = 0;
    if (mask != 0 &&
        !tgt.CopyEntryDetails(mask, mask2, src, createMissing, m_config.copyAsNew, rebeam, &frameChanged)) {
        return Raise(FinPIAppError("Grelvin::MoveEntry", "Copy Entry Details failed."));
    }
    if (frameChanged && !tgt.SaveTGF()) {
        FinPI::RaiseHandleException(FinPISaveEDataFailed("Grelvin::MoveEntry", kFrameTag));
        return 0;
    }
    if (saved) {
        *saved = frameChanged != 0;
    }
    return 1;
}

// ---- Clear ----

tbool Grelvin::ClearTarget() {
    EREGION selected{};
    if (!CurrentSelection(selected)) {
        FinPIAlert::AlertStrID(DialogHandle(), FinPIHostAlert::kOK, kNoClearTargetAlertID);
        return 0;
    }
    FinPIRegion selection(selected);
    selection.SetDocument(FinPIDoc(FXBinding::GetCurrentViriziDocument()));
    eUniChar16 undo[512] = {};
    GetUndoString(undo, 512, selection.Region(), kClearUndoStrID);
    if (!FinPI::OpenEdit(undo, "Grelvin::ClearTarget")) {
        return 0;
    }
    FinPIMassEditProgress progress(&selection.Region(), 0);
    tbool rebeam = 0;
    const bool ok = ClearRegion(selection, EntryFlagsExist() != 0, progress, rebeam);
    return FinishEdit(ok, selection, progress, rebeam) ? 1 : 0;
}

bool Grelvin::ClearRegion(FinPIRegion& selection, bool entryKinds, FinPIMassEditProgress& progress,
                          tbool& rebeam) {
    return ForEachSlotAndShownLayer(selection, entryKinds, [&](twobyte s, twobyte l, bool firstLayer) {
        bool ok = true;
        for (selection.MoveFirstMeas(s); ok && selection.IsCursorValid(); selection.MoveNextMeas()) {
            if (firstLayer) {
                ok = ClearMeas(selection) != 0;
            }
            if (ok && entryKinds) {
                const FinPITGFPtr frame = selection.CurrTGF(l, 0);
                if (FrameLoadFailed(selection, l, frame, "Grelvin::ClearTarget")) {
                    ok = false;
                }
                for (short slot = 0; ok && slot < frame.EntryCount(); ++slot) {
                    FinPIEntryPtr entry(slot, frame.Borrowed());
                    entry.SetRegion(&selection);
                    if (selection.ContainsEntry(entry, 0)) {
                        ok = ClearEntry(entry, &rebeam) != 0;
                    }
                }
            }
            if (!progress.Show(entryKinds ? 1 : 4, selection.Slot2Inst(s), selection.CursorMeas(),
                               entryKinds ? l : -1)) {
                ok = false;
            }
        }
        return ok;
    });
}

tbool Grelvin::ClearMeas(const FinPIRegion& region) const {
    const FinPIMeas measure(static_cast<CMPER>(region.CursorMeas()));
    if (!measure.IsLoaded()) {
        return Raise(FinPILoadEDataFailed("Grelvin::ClearMeas", measure.Tag()));
    }
    const ufourbyte mask = MeasMoveFlags();
    if (mask != 0 && !measure.ClearMeasOthers(mask, region)) {
        return Raise(FinPIAppError("Grelvin::ClearMeas", "Clear Measure Items failed."));
    }
    return 1;
}

tbool Grelvin::ClearEntry(FinPIEntryPtr& entry, tbool* rebeam) const {
    FLAG_32 mask = 0;
    FLAG_32 mask2 = 0;
    GetMoveFlags(mask, mask2);
    if (mask == 0 && mask2 == 0) {
        return 1;
    }
    tbool frameChanged = 0;
    if (!entry.ClearEntryDetails(mask, mask2, rebeam, &frameChanged)) {
        FinPI::RaiseHandleException(FinPIAppError("tbool Grelvin::ClearEntry(FinPIEntryPtr&, tbool*) const",
                                                  "Clear Entry Details failed."));
        return 0;
    }
    if (frameChanged && !entry.SaveTGF()) {
        FinPI::RaiseHandleException(FinPISaveEDataFailed("Grelvin::ClearEntry", kFrameTag));
        return 0;
    }
    return 1;
}
