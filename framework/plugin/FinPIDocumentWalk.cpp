// The document walk: every measure, staff, frame, entry or note of the work region, in the current
// document or in every open document, each document inside one undoable host edit.
#include <algorithm>
#include <optional>

#include "FXBinding.h"
#include "FinPI.h"
#include "FinPIDoc.h"
#include "FinPIEntryPtr.h"
#include "FinPIException.h"
#include "FinPIGfhold.h"
#include "FinPIMassEditProgress.h"
#include "FinPIMetricsCache.h"
#include "FinPIPage.h"
#include "FinPIStaffSystem.h"
#include "FinPITGFPtr.h"
#include "FinPIUtil.h"

namespace {

constexpr long kLoadFailedCode = 29998;
constexpr EXTAG kFrameTag = 0x61544746;  // how a frame is named when its save fails
constexpr utwobyte kHolderSkippedByWalk = 0x40;

bool InRange(const EREGION& region, twobyte measure, long position) {
    return (measure > region.start.measure || position >= region.start.position) &&
           (measure < region.end.measure || position <= region.end.position);
}

// Gives a loaded frame back to the host when the walk is done with it, however it ends.
class LoadedFrame {
public:
    explicit LoadedFrame(EXTGF2005a* frame) : m_frame(frame) {}
    ~LoadedFrame() {
        if (m_frame) {
            FXBinding::FreeTGF(m_frame);
        }
    }
    LoadedFrame(const LoadedFrame&) = delete;
    LoadedFrame& operator=(const LoadedFrame&) = delete;
    EXTGF2005a* get() const { return m_frame; }

private:
    EXTGF2005a* m_frame;
};

}  // namespace

twobyte FinPI::ProcessEvery(enumPROCESS_EVERY_TYPE mode, short showInstrument, short showMeasure,
                            short showLayer, short firstMeasure) {
    const utwobyte start = FXBinding::GetCurrentViriziDocument();
    short go = 1;
    twobyte result = 0;
    const bool everyDocument = m_useUndoBracket && m_allDocuments;
    for (utwobyte document = everyDocument ? FXBinding::GetNextViriziDocument(0) : start; document != 0;
         document = FXBinding::GetNextViriziDocument(document)) {
        if (everyDocument) {
            FXBinding::SetCurrentViriziDocument(document);
        }
        EREGION region = m_workRegion;
        if (document != start && m_noSelection) {
            FinPIUtil::QLFX_GetDocRegion(region);
        }
        FinPIMetricsCache::InitCache();
        if (m_useUndoBracket) {
            eUniChar16 undoText[256];
            GetUndoString(undoText, 256, region, 0);
            FXBinding::StartFinaleEdit_UTF16(undoText);
        }
        const twobyte processed =
            ProcessDocument(region, mode, showInstrument, showMeasure, showLayer, firstMeasure, go);
        if (document == start) {
            result = processed;
        }
        if (m_useUndoBracket) {
            if (go) {
                FXBinding::EndFinaleEdit();
            } else {
                FXBinding::CancelFinaleEdit();
            }
            if (processed && document != start) {
                FXBinding::RedrawMusic(&region);
            }
        }
        if (!everyDocument || !go) {
            break;
        }
    }
    FinPIDoc(start).SetFinaleToThisDocument();
    return result;
}

twobyte FinPI::ProcessDocument(const EREGION& region, enumPROCESS_EVERY_TYPE mode, short showInstrument,
                               short showMeasure, short showLayer, short firstMeasure, short& go) {
    return DoProcessDocument(region, mode, showInstrument, showMeasure, showLayer, firstMeasure, go);
}

twobyte FinPI::DoProcessDocument(const EREGION& region, enumPROCESS_EVERY_TYPE mode, short showInstrument,
                                 short showMeasure, short showLayer, short firstMeasure, short& go) {
    EREGION whole{};
    FinPIUtil::QLFX_GetDocRegion(whole);
    FinPIMassEditProgress progress(&region, 0);
    const twobyte lastMeasure = std::min(region.end.measure, whole.end.measure);
    const twobyte layers = FXBinding::GetMaxLayers();
    const bool pageView = FinPIUtil::QLFX_GetPageView() != 0;
    bool savedOne = false;
    bool released = false;
    CMPER system = 1;
    for (twobyte measure = std::max<twobyte>(region.start.measure, firstMeasure);
         go && measure <= lastMeasure; ++measure) {
        // An error left by a hook stops the walk; it stays pending for the caller.
        if (pException) {
            go = 0;
            break;
        }
        std::optional<FinPIStaffSystem> staffSystem(std::in_place, measure, 0, system);
        // A system that does not load means the layout lacks the measure yet: lay out once and retry.
        if (FinPIPendingError::DiscardIf(kLoadFailedCode)) {
            FXBinding::UpdateLayout(static_cast<twobyte>(FinPIPage::LastPageInView()));
            staffSystem.emplace(measure, 0, 1);
        }
        if (pException) {
            go = 0;
            break;
        }
        system = staffSystem->PrimaryID();
        if (mode == PROCESS_MEASSTACK) {
            go = ProcessMeasStack(measure, system) ? 1 : 0;
            const auto slots = static_cast<utwobyte>(region.end.slot + 1 - region.start.slot);
            if (!progress.Show(static_cast<utwobyte>(layers * slots), 0, measure, -1)) {
                go = 0;
            }
            continue;
        }
        for (short slot = region.start.slot; go && slot <= region.end.slot; ++slot) {
            const twobyte instrument = FXBinding::SlotToInst(slot, region.start.instrumentList);
            const bool skipped = m_allMeasures && pageView && staffSystem->Inst2Slot(instrument) == 0;
            if (mode == PROCESS_MEAS) {
                go = ProcessMeas(slot, instrument, measure, system) ? 1 : 0;
                if (!progress.Show(static_cast<utwobyte>(layers), 0, measure, -1)) {
                    go = 0;
                }
                continue;
            }
            WalkFrames(region, mode, slot, instrument, measure, skipped, system, progress, showInstrument,
                       showMeasure, showLayer, go, savedOne, released);
        }
    }
    progress.End(go == 0);
    return go || released ? 1 : 0;
}

void FinPI::WalkFrames(const EREGION& region, enumPROCESS_EVERY_TYPE mode, short slot, twobyte instrument,
                       twobyte measure, bool skipped, utwobyte system, FinPIMassEditProgress& progress,
                       short showInstrument, short showMeasure, short showLayer, short& go, bool& savedOne,
                       bool& released) {
    const utwobyte list = region.start.instrumentList;
    const FinPIGfhold holder =
        FinPIGfhold::FramesOf(static_cast<utwobyte>(instrument), static_cast<utwobyte>(measure));
    const twobyte layers = FXBinding::GetMaxLayers();
    for (short layer = 0; go && layer < layers; ++layer) {
        if (!skipped && !(holder.Flag() & kHolderSkippedByWalk) && FXBinding::GetShowLayer(layer) &&
            holder.FrameID(layer) != 0) {
            const LoadedFrame frame(FXBinding::LoadTGF(list, slot, measure, layer, 1));
            if (frame.get()) {
                short dirty = 0;
                if (mode == PROCESS_TGF) {
                    go = ProcessTGF(region, frame.get(), &dirty, system) ? 1 : 0;
                } else {
                    WalkEntries(region, mode, frame.get(), &dirty, system, go);
                }
                // The first frame with entries is saved even when no hook changed it: the host then
                // counts the document as changed by this walk.
                if (go && (dirty || (!savedOne && frame.get()->entryCount > 0))) {
                    if (FXBinding::SaveTGF(frame.get())) {
                        savedOne = true;
                    } else {
                        RaiseHandleException(FinPISaveEDataFailed("FinPI::ProcessEvery", kFrameTag));
                        go = 0;
                    }
                }
                released = true;
            }
        }
        if (!progress.Show(1, showInstrument ? instrument : 0, showMeasure ? measure : 0,
                           showLayer ? layer : -1)) {
            m_cancelled = 1;
            go = 0;
        }
    }
}

void FinPI::WalkEntries(const EREGION& region, enumPROCESS_EVERY_TYPE mode, EXTGF2005a* frame, short* dirty,
                        utwobyte system, short& go) {
    // One borrowing handle per frame: its cursors share the measure's durations instead of asking the
    // host again for every entry.
    const FinPITGFPtr handle(frame, 0);
    for (short slot = 0; go && slot < frame->entryCount; ++slot) {
        const FinPIEntryPtr cursor(slot, handle);
        if (!InRange(region, frame->measure, cursor.GlobalPos())) {
            continue;
        }
        EXENTRY* entry = &frame->entries[slot];
        if (mode == PROCESS_ENTRY) {
            short next = -1;
            go = ProcessEntry(frame, entry, dirty, &next, system) ? 1 : 0;
            if (go && next > slot) {
                slot = next;
            }
            continue;
        }
        for (twobyte note = 0; go && note < entry->noteCount && note < 12; ++note) {
            go = ProcessNote(frame, entry, &entry->notes[note], dirty, system) ? 1 : 0;
        }
    }
}
