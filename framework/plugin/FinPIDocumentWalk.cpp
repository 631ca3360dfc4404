// The document walk: every measure, staff, frame, entry or note of the work region, in the current
// document or in every open document, each document inside one undoable host edit.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "FXBinding.h"
#include "FinPI.h"
#include "FinPIDoc.h"
#include "FinPIEntryPtr.h"
#include "FinPIException.h"
#include "FinPIGfhold.h"
#include "FinPIHostAnswers.h"
#include "FinPIMassEditProgress.h"
#include "FinPIMetricsCache.h"
#include "FinPIPage.h"
#include "FinPIStaffSystem.h"
#include "FinPITGFPtr.h"
#include "FinPIUtilDocument.h"
#include "FinPIWalkAnswers.h"

namespace {

constexpr long kLoadFailedCode = 29998;
constexpr EXTAG kFrameTag = 0x61544746;  // how a frame is named when its load or save fails
constexpr utwobyte kHolderSkippedByWalk = 0x40;

bool InRange(const EREGION& region, twobyte measure, long position) {
    return (measure > region.start.measure || position >= region.start.position) &&
           (measure < region.end.measure || position <= region.end.position);
}

// A frame the walk loaded, given back to the host however the walk leaves it.
struct FrameRelease {
    void operator()(EXTGF2005a* frame) const { FXBinding::FreeTGF(frame); }
};
using LoadedFrame = std::unique_ptr<EXTGF2005a, FrameRelease>;

}  // namespace

// The walk answers, and the staff system read last with the era it was read in: each serves while its
// era stands, whichever walk asks.
struct FinPI::WalkMemory {
    FinPIWalkAnswers answers;
    std::optional<FinPIStaffSystem> staffSystem;
    std::uint64_t systemEra = 0;
};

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
            // Without an edit to hold them the changes could not be undone: the walk stops here.
            if (!OpenEdit(undoText, "FinPI::ProcessEvery")) {
                m_cancelled = 1;
                break;
            }
        }
        WalkMemory memory;
        WalkMemory* const outer = std::exchange(m_walkMemory, &memory);
        twobyte processed =
            ProcessDocument(region, mode, showInstrument, showMeasure, showLayer, firstMeasure, go);
        m_walkMemory = outer;
        // A stopped walk is a cancelled run: whoever holds the edit drops it, so that no half-done
        // changes are kept. So is one whose edit the host could not close.
        if (m_useUndoBracket && !CloseEdit(go != 0, "FinPI::ProcessEvery") && go) {
            go = 0;
            processed = 0;
        }
        if (!go) {
            m_cancelled = 1;
        }
        if (document == start) {
            result = processed;
        }
        if (m_useUndoBracket && processed && document != start) {
            FXBinding::RedrawMusic(&region);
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

// One document pass: the state that the measure, staff, frame and entry levels of the walk share.
class FinPI::DocumentWalk {
public:
    DocumentWalk(FinPI& plugIn, const EREGION& region, enumPROCESS_EVERY_TYPE mode, short showInstrument,
                 short showMeasure, short showLayer, short& go)
        : m_plugIn(plugIn),
          m_region(region),
          m_mode(mode),
          m_showInstrument(showInstrument),
          m_showMeasure(showMeasure),
          m_showLayer(showLayer),
          m_go(go),
          m_lastMeasure(std::min(region.end.measure, DocumentEnd())),
          m_progress(&region, 0),
          m_layers(FXBinding::GetMaxLayers()),
          m_pageView(FinPIUtil::QLFX_GetPageView() != 0),
          m_memory(plugIn.m_walkMemory ? *plugIn.m_walkMemory : m_ownMemory) {}
    DocumentWalk(const DocumentWalk&) = delete;
    DocumentWalk& operator=(const DocumentWalk&) = delete;

    // Walks the measures from firstMeasure (or the region's first, when later) and closes the progress
    // display; 1 when the walk went through or released a frame on its way.
    twobyte Run(short firstMeasure) {
        // Counted in int: a twobyte counter could not pass the last measure, 32767, and would wrap.
        for (int measure = std::max<twobyte>(m_region.start.measure, firstMeasure);
             m_go && measure <= m_lastMeasure; ++measure) {
            WalkMeasure(static_cast<twobyte>(measure));
        }
        m_progress.End(m_go == 0);
        return m_go || m_released ? 1 : 0;
    }

private:
    static twobyte DocumentEnd() {
        EREGION whole{};
        FinPIUtil::QLFX_GetDocRegion(whole);
        return whole.end.measure;
    }

    // An error left by a hook stops the walk; it stays pending for the caller.
    bool StoppedByPendingError() {
        if (FinPIPendingError::Peek()) {
            m_go = 0;
        }
        return FinPIPendingError::Peek() != nullptr;
    }

    void WalkMeasure(twobyte measure) {
        if (StoppedByPendingError()) {
            return;
        }
        std::optional<FinPIStaffSystem>& kept = m_memory.staffSystem;
        if (!StaffSystemServes(measure)) {
            kept.emplace(measure, 0, m_system);
            // A system that does not load means the layout lacks the measure yet: lay out once and retry.
            if (FinPIPendingError::DiscardIf(kLoadFailedCode)) {
                FXBinding::UpdateLayout(static_cast<twobyte>(FinPIPage::LastPageInView()));
                kept.emplace(measure, 0, 1);
            }
            if (StoppedByPendingError()) {
                kept.reset();
                return;
            }
            m_memory.systemEra = FinPIHostAnswers::Era();
        }
        const FinPIStaffSystem& staffSystem = *kept;
        m_system = staffSystem.PrimaryID();
        if (m_mode == PROCESS_MEASSTACK) {
            m_go = m_plugIn.ProcessMeasStack(measure, m_system) ? 1 : 0;
            const auto slots = static_cast<utwobyte>(m_region.end.slot + 1 - m_region.start.slot);
            if (!m_progress.Show(static_cast<utwobyte>(m_layers * slots), 0, measure, -1)) {
                m_go = 0;
            }
            return;
        }
        for (int counted = m_region.start.slot; m_go && counted <= m_region.end.slot; ++counted) {
            const auto slot = static_cast<short>(counted);  // the counter passes the last slot, 32767
            const twobyte instrument = m_memory.answers.SlotToInst(slot, m_region.start.instrumentList);
            const bool skipped = m_plugIn.m_allMeasures && m_pageView &&
                                 m_memory.answers.SlotInSystem(staffSystem, instrument) == 0;
            if (m_mode == PROCESS_MEAS) {
                m_go = m_plugIn.ProcessMeas(slot, instrument, measure, m_system) ? 1 : 0;
                if (!m_progress.Show(static_cast<utwobyte>(m_layers), 0, measure, -1)) {
                    m_go = 0;
                }
                continue;
            }
            WalkFrames(slot, instrument, measure, skipped);
        }
    }

    // Whether the staff system of the measure walked before also holds this one, with nothing written
    // since it was read: the same system would be found and read again.
    bool StaffSystemServes(twobyte measure) const {
        const std::optional<FinPIStaffSystem>& kept = m_memory.staffSystem;
        return kept && kept->IsLoaded() && m_memory.systemEra == FinPIHostAnswers::Era() &&
               kept->HoldsMeasure(measure);
    }

    // The frames of one staff and measure, layer by layer, as the staff's frame holder names them.
    void WalkFrames(short slot, twobyte instrument, twobyte measure, bool skipped) {
        m_holder.ReadFramesOf(static_cast<utwobyte>(instrument), static_cast<utwobyte>(measure), m_layers);
        // Neither the holder nor the shown layers change while the frames are walked: the layers that
        // can hold a frame to walk and their numbers are taken once.
        const short framed =
            !skipped && !(m_holder.Flag() & kHolderSkippedByWalk) ? m_holder.ReadLayers() : 0;
        const utwobyte* numbers = m_holder.FrameNumbers();
        const char* shown = m_shownLayers.data();
        const short shownInstrument = m_showInstrument ? instrument : 0;
        const short shownMeasure = m_showMeasure ? measure : 0;
        const twobyte layers = m_layers;
        for (short layer = 0; m_go && layer < layers; ++layer) {
            if (layer < framed && shown[layer] && numbers[layer] != 0) {
                WalkFrame(slot, measure, layer);
            }
            if (!m_progress.Show(1, shownInstrument, shownMeasure, m_showLayer ? layer : -1)) {
                m_plugIn.m_cancelled = 1;
                m_go = 0;
            }
        }
    }

    // Loads one frame, hands it to the hooks, saves it when needed and gives it back to the host before
    // the progress display moves on. The holder names the frame, so a frame that does not load is a
    // failure of the host: it is shown and stops the walk, which cancels the document's edit.
    void WalkFrame(short slot, twobyte measure, short layer) {
        const LoadedFrame loaded(FXBinding::LoadTGF(m_region.start.instrumentList, slot, measure, layer, 1));
        EXTGF2005a* frame = loaded.get();
        if (!frame) {
            RaiseHandleException(FinPILoadEDataFailed("FinPI::ProcessEvery", kFrameTag));
            m_go = 0;
            return;
        }
        short dirty = 0;
        if (m_mode == PROCESS_TGF) {
            m_go = m_plugIn.ProcessTGF(m_region, frame, &dirty, m_system) ? 1 : 0;
        } else if (m_mode == PROCESS_ENTRY) {
            m_go = WalkEntries(frame, &dirty) ? 1 : 0;
        } else {
            m_go = WalkNotes(frame, &dirty) ? 1 : 0;
        }
        // The first frame with entries is saved even when no hook changed it: the host then counts the
        // document as changed by this walk.
        if (m_go && (dirty || (!m_savedOne && frame->entryCount > 0))) {
            if (FXBinding::SaveTGF(frame)) {
                m_savedOne = true;
            } else {
                RaiseHandleException(FinPISaveEDataFailed("FinPI::ProcessEvery", kFrameTag));
                m_go = 0;
            }
        }
        m_released = true;
    }

    // Each entry of the frame in the region to its hook, which may move the walk on to a later slot;
    // false when a hook stopped the walk.
    bool WalkEntries(EXTGF2005a* frame, short* dirty) {
        FinPI& plugIn = m_plugIn;
        const utwobyte system = m_system;
        return EachEntryInRegion(frame, [&](short& slot) {
            short next = -1;
            if (!plugIn.ProcessEntry(frame, &frame->entries[slot], dirty, &next, system)) {
                return false;
            }
            if (next > slot) {
                slot = next;
            }
            return true;
        });
    }

    // Each note (the first 12) of each entry of the frame in the region to its hook; false when a hook
    // stopped the walk.
    bool WalkNotes(EXTGF2005a* frame, short* dirty) {
        FinPI& plugIn = m_plugIn;
        const utwobyte system = m_system;
        return EachEntryInRegion(frame, [&](short slot) {
            EXENTRY* entry = &frame->entries[slot];
            for (twobyte note = 0; note < entry->noteCount && note < 12; ++note) {
                if (!plugIn.ProcessNote(frame, entry, &entry->notes[note], dirty, system)) {
                    return false;
                }
            }
            return true;
        });
    }

    // Calls visit with the slot of each entry of the frame that lies in the region until it returns
    // false; false then. Only in the region's first and last measures can an entry's position put it
    // outside: there a cursor finds the position, on one borrowing handle made at the first entry, which
    // asks the host for the measure's durations once for all the frame's cursors.
    template <class Visit>
    bool EachEntryInRegion(EXTGF2005a* frame, Visit visit) {
        if (frame->measure == m_region.start.measure || frame->measure == m_region.end.measure) {
            return EachEntryInEdgeMeasure(frame, visit);
        }
        // A hook may insert or delete entries: the count is read again after each.
        for (short slot = 0; slot < frame->entryCount; ++slot) {
            if (!visit(slot)) {
                return false;
            }
        }
        return true;
    }

    template <class Visit>
    bool EachEntryInEdgeMeasure(EXTGF2005a* frame, Visit visit) {
        std::optional<FinPITGFPtr> borrowed;
        for (short slot = 0; slot < frame->entryCount; ++slot) {
            if (!borrowed) {
                borrowed.emplace(frame, 0);
            }
            if (!InRange(m_region, frame->measure, FinPIEntryPtr(slot, *borrowed).GlobalPos())) {
                continue;
            }
            if (!visit(slot)) {
                return false;
            }
        }
        return true;
    }

    // Whether each layer is shown, for the walks that load frames: the host's display does not change
    // while a plug-in runs.
    std::vector<char> ShownLayers() {
        if (m_mode == PROCESS_MEAS || m_mode == PROCESS_MEASSTACK) {
            return {};
        }
        std::vector<char> shown(static_cast<std::size_t>(std::max<twobyte>(m_layers, 0)));
        for (short layer = 0; layer < m_layers; ++layer) {
            shown[static_cast<std::size_t>(layer)] = m_memory.answers.ShowsLayer(layer) ? 1 : 0;
        }
        return shown;
    }

    FinPI& m_plugIn;
    const EREGION& m_region;
    const enumPROCESS_EVERY_TYPE m_mode;
    const short m_showInstrument;
    const short m_showMeasure;
    const short m_showLayer;
    short& m_go;
    const twobyte m_lastMeasure;
    FinPIMassEditProgress m_progress;
    const twobyte m_layers;
    const bool m_pageView;
    CMPER m_system = 1;
    // The pass's memory while ProcessEvery holds one, else the walk's own.
    WalkMemory m_ownMemory;
    WalkMemory& m_memory;
    const std::vector<char> m_shownLayers = ShownLayers();
    FinPIGfhold m_holder{0, 0, 0};  // of the staff and measure being walked
    bool m_savedOne = false;
    bool m_released = false;
};

twobyte FinPI::DoProcessDocument(const EREGION& region, enumPROCESS_EVERY_TYPE mode, short showInstrument,
                                 short showMeasure, short showLayer, short firstMeasure, short& go) {
    return DocumentWalk(*this, region, mode, showInstrument, showMeasure, showLayer, go).Run(firstMeasure);
}
