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
        // A stopped walk is a cancelled run: whoever holds the edit drops it, so that no half-done
        // changes are kept.
        if (!go) {
            m_cancelled = 1;
        }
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
          m_pageView(FinPIUtil::QLFX_GetPageView() != 0) {}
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
        std::optional<FinPIStaffSystem> staffSystem(std::in_place, measure, 0, m_system);
        // A system that does not load means the layout lacks the measure yet: lay out once and retry.
        if (FinPIPendingError::DiscardIf(kLoadFailedCode)) {
            FXBinding::UpdateLayout(static_cast<twobyte>(FinPIPage::LastPageInView()));
            staffSystem.emplace(measure, 0, 1);
        }
        if (StoppedByPendingError()) {
            return;
        }
        m_system = staffSystem->PrimaryID();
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
            const twobyte instrument = m_answers.SlotToInst(slot, m_region.start.instrumentList);
            const bool skipped =
                m_plugIn.m_allMeasures && m_pageView && m_answers.SlotInSystem(*staffSystem, instrument) == 0;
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

    // The frames of one staff and measure, layer by layer, as the staff's frame holder names them.
    void WalkFrames(short slot, twobyte instrument, twobyte measure, bool skipped) {
        m_holder.ReadFramesOf(static_cast<utwobyte>(instrument), static_cast<utwobyte>(measure));
        for (short layer = 0; m_go && layer < m_layers; ++layer) {
            if (!skipped && !(m_holder.Flag() & kHolderSkippedByWalk) && m_answers.ShowsLayer(layer) &&
                m_holder.FrameID(layer) != 0) {
                WalkFrame(slot, measure, layer);
            }
            if (!m_progress.Show(1, m_showInstrument ? instrument : 0, m_showMeasure ? measure : 0,
                                 m_showLayer ? layer : -1)) {
                m_plugIn.m_cancelled = 1;
                m_go = 0;
            }
        }
    }

    // Loads one frame, hands it to the hooks, saves it when needed and gives it back to the host before
    // the progress display moves on. The holder names the frame, so a frame that does not load is a
    // failure of the host: it is shown and stops the walk, which cancels the document's edit.
    void WalkFrame(short slot, twobyte measure, short layer) {
        EXTGF2005a* loaded = FXBinding::LoadTGF(m_region.start.instrumentList, slot, measure, layer, 1);
        // Cursors are made only in the region's first and last measures, to find the entries inside it:
        // elsewhere the handle has no need of the measure's durations, and the host is not asked for them.
        const bool cursors = measure == m_region.start.measure || measure == m_region.end.measure;
        m_frame = cursors ? FinPITGFPtr(loaded, 1) : FinPITGFPtr(loaded, 1, 0, 0);
        EXTGF2005a* frame = m_frame.TGF();
        if (!frame) {
            RaiseHandleException(FinPILoadEDataFailed("FinPI::ProcessEvery", kFrameTag));
            m_go = 0;
            return;
        }
        short dirty = 0;
        if (m_mode == PROCESS_TGF) {
            m_go = m_plugIn.ProcessTGF(m_region, frame, &dirty, m_system) ? 1 : 0;
        } else {
            WalkEntries(&dirty);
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
        m_frame.DeleteTGFPtr();
    }

    // The entries (or their notes) of the loaded frame that lie in the region. Only in the region's first
    // and last measures can an entry's position put it outside.
    void WalkEntries(short* dirty) {
        EXTGF2005a* frame = m_frame.TGF();
        // The cursors copy one borrowing handle per frame: they share the frame's measure durations
        // instead of asking the host for every entry, and no copy loads the owned frame anew.
        std::optional<FinPITGFPtr> borrowed;
        for (short slot = 0; m_go && slot < frame->entryCount; ++slot) {
            if (frame->measure == m_region.start.measure || frame->measure == m_region.end.measure) {
                if (!borrowed) {
                    borrowed.emplace(m_frame.Borrowed());
                }
                if (!InRange(m_region, frame->measure, FinPIEntryPtr(slot, *borrowed).GlobalPos())) {
                    continue;
                }
            }
            EXENTRY* entry = &frame->entries[slot];
            if (m_mode == PROCESS_ENTRY) {
                short next = -1;
                m_go = m_plugIn.ProcessEntry(frame, entry, dirty, &next, m_system) ? 1 : 0;
                if (m_go && next > slot) {
                    slot = next;
                }
                continue;
            }
            for (twobyte note = 0; m_go && note < entry->noteCount && note < 12; ++note) {
                m_go = m_plugIn.ProcessNote(frame, entry, &entry->notes[note], dirty, m_system) ? 1 : 0;
            }
        }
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
    FinPIWalkAnswers m_answers;
    FinPIGfhold m_holder{0, 0, 0};  // of the staff and measure being walked
    FinPITGFPtr m_frame;            // the frame being walked, owned until the walk is done with it
    bool m_savedOne = false;
    bool m_released = false;
};

twobyte FinPI::DoProcessDocument(const EREGION& region, enumPROCESS_EVERY_TYPE mode, short showInstrument,
                                 short showMeasure, short showLayer, short firstMeasure, short& go) {
    return DocumentWalk(*this, region, mode, showInstrument, showMeasure, showLayer, go).Run(firstMeasure);
}
