// Lusketh's run: per staff slot of the region, a measuring pass for alignment when one is needed, then
// the editing pass, inside one mass edit with progress that the user can cancel.
#include <algorithm>
#include <optional>
#include <span>

#include "FXBinding.h"
#include "FinPIAlert.h"
#include "FinPIEntryAnswers.h"
#include "FinPIEntryPtr.h"
#include "FinPIException.h"
#include "FinPIGfhold.h"
#include "FinPIMassEditProgress.h"
#include "FinPITuplet.h"
#include "Lusketh.h"

namespace {

constexpr short kMeasurePass = 0;
constexpr short kEditPass = 1;
// Bits of the tuplet's second word that mark tuplets left alone.
constexpr utwobyte kLeaveAloneBits = 0x0001 | 0x0008;
// Flag-word bits without which a tuplet is left alone.
constexpr utwobyte kPositionedBits = 0x300F;

constexpr EXTAG kFrameTag = 0x61544746;  // 'aTGF': how a frame is named when its load fails

// Whether the staff's holder in the measure names a frame of the layer: one that does not load is then a
// failure of the host, not a frame that is not there. A holder that loaded is kept for the measure's other
// layers: a pass writes tuplets, never holders.
bool FrameIsThere(std::optional<FinPIGfhold>& holder, twobyte instrument, twobyte measure, twobyte layer) {
    if (!holder || !holder->IsLoaded()) {
        holder = FinPIGfhold::FramesOf(static_cast<utwobyte>(instrument), static_cast<utwobyte>(measure));
    }
    return holder->FrameID(layer) != 0;
}

// Whether the frame's entry at the slot starts a tuplet.
bool StartsTuplet(const EXTGF2005a& frame, short at) {
    return frame.entries && (frame.entries[at].flags & FX_ENTRY_TUPLET_START) == FX_ENTRY_TUPLET_START;
}

// Whether the entry lies in the region: its first measure from the start position on, its last one up
// to the end position.
bool InRegion(const FinPIEntryPtr& entry, const EREGION& region, twobyte measure) {
    if (measure == region.start.measure && entry.GlobalPos() < region.start.position) {
        return false;
    }
    return measure != region.end.measure || entry.GlobalPos() < region.end.position;
}

}  // namespace

twobyte Lusketh::DoPlugIn(EREGION*, EREGION*) {
    const EREGION& region = WorkRegion();
    bool measureFirst = false;
    if (m_config.setPlacement && m_config.placement == LuskethConfig::kAligned) {
        if (m_config.alignment == LuskethConfig::kFixedDistance) {
            m_heightAbove = m_config.fixedDistance;
            m_heightBelow = static_cast<twobyte>(-m_config.fixedDistance);
        } else {
            measureFirst = true;
        }
    }
    FinPIMassEditProgress progress(&region, 0);
    bool goOn = true;
    // Counted in int: a twobyte counter could not pass slot 32767 and would wrap.
    for (int slot = region.start.slot; goOn && slot <= region.end.slot; ++slot) {
        if (measureFirst) {
            m_heightAbove = 0;
            m_heightBelow = 0;
            m_countAbove = 0;
            m_countBelow = 0;
            goOn = ProcessEntries(region, static_cast<twobyte>(slot), kMeasurePass, nullptr) != 0;
        }
        goOn = goOn && ProcessEntries(region, static_cast<twobyte>(slot), kEditPass, &progress) != 0;
        m_found.Clear();
    }
    progress.End(goOn ? 0 : 1);
    // A pass stops only after showing an error or on the user's cancel. Either way the run is cancelled,
    // so that its edit is cancelled too and no tuplet edited before a failure stays changed.
    if (!goOn) {
        m_cancelled = 1;
    }
    return goOn ? 1 : 0;
}

tbool Lusketh::ProcessEntries(const EREGION& region, twobyte slot, short pass,
                              FinPIMassEditProgress* progress) {
    const utwobyte list = region.start.instrumentList;
    const twobyte layers = FXBinding::GetMaxLayers();
    const twobyte instrument = FXBinding::SlotToInst(slot, list);
    const utwobyte document = FXBinding::GetCurrentViriziDocument();
    // The measuring pass notes the entries it takes; the editing pass after it takes those alone where no
    // write since can have changed the measure's frames, and loads no frame where none were taken.
    const bool noting = pass == kMeasurePass;
    if (noting) {
        m_found.Start(document, instrument);
    }
    for (int counted = region.start.measure; counted <= region.end.measure; ++counted) {
        const auto measure = static_cast<twobyte>(counted);  // the counter passes the last measure, 32767
        std::span<const FinPIFoundEntries::Found> found;
        const bool guided = !noting && m_found.Find(document, instrument, measure, found);
        if (noting) {
            m_found.BeginMeasure(measure);
        }
        std::optional<FinPIGfhold> holder;
        for (twobyte layer = 0; layer < layers; ++layer) {
            bool goOn = true;
            // The finds of this layer: those of a measure are in layer order.
            std::span<const FinPIFoundEntries::Found> taken;
            if (guided) {
                const auto first = std::ranges::find(found, layer, &FinPIFoundEntries::Found::layer);
                const auto end = std::find_if(first, found.end(), [layer](const FinPIFoundEntries::Found& f) {
                    return f.layer != layer;
                });
                taken = std::span<const FinPIFoundEntries::Found>(first, end);
            }
            EXTGF2005a* frame = nullptr;
            if ((!guided || !taken.empty()) && FXBinding::GetShowLayer(layer)) {
                frame = FXBinding::LoadTGF(list, slot, measure, layer, 1);
                if (!frame && FrameIsThere(holder, instrument, measure, layer)) {
                    RaiseHandleException(FinPILoadEDataFailed("Lusketh::ProcessEntries", kFrameTag));
                    return 0;
                }
            }
            if (frame) {
                // The entries' cursors borrow one handle, so that they share what it learns of the frame.
                const FinPITGFPtr handle(frame, 0);
                if (guided) {
                    for (std::size_t at = 0; goOn && at < taken.size(); ++at) {
                        goOn = ProcessEntryTuplets(FinPIEntryPtr(taken[at].slot, handle), pass) != 0;
                    }
                } else {
                    for (short at = 0; goOn && at < frame->entryCount; ++at) {
                        // The flag first, read in the frame: most entries start no tuplet and need no
                        // cursor.
                        if (!StartsTuplet(*frame, at)) {
                            continue;
                        }
                        const FinPIEntryPtr entry(at, handle);
                        if (InRegion(entry, region, measure) && entry.IsVisible()) {
                            if (noting) {
                                m_found.Add(layer, at);
                            }
                            goOn = ProcessEntryTuplets(entry, pass) != 0;
                        }
                    }
                }
                FXBinding::FreeTGF(frame);
            }
            if (progress && !progress->Show(1, instrument, measure, layer)) {
                m_cancelled = 1;
                return 0;
            }
            if (!goOn) {
                return 0;
            }
        }
        if (noting) {
            m_found.EndMeasure();
        }
    }
    return 1;
}

tbool Lusketh::ProcessEntryTuplets(const FinPIEntryPtr& entry, short pass) {
    bool metricsAsked = false;
    // A host that lists the frame's tuplets lists every one the entry starts, in inci order: past the last
    // listed no record loads, and none is asked for. Without the list, records are loaded until one fails.
    const bool listed = entry.GetTupletInfo(entry.Slot(), 0) != nullptr;
    for (short inci = 0;; ++inci) {
        if (listed && inci > 0 && !entry.GetTupletInfo(entry.Slot(), inci)) {
            return 1;
        }
        // Up to the edit the questions about the tuplet only read the loaded frame: one round holds them,
        // in which the frame is compared once with the entries the kept answers rest on.
        std::optional<FinPIEntryAnswers::Round> reading(std::in_place);
        FinPITuplet tuplet(entry, inci);
        if (!tuplet.Load()) {
            return 1;
        }
        const utwobyte mode = tuplet.flags & FinPITuplet::kPlacementMode;
        if (tuplet.IsEnhanced() || (tuplet.endSlotOrFlags & kLeaveAloneBits) != 0 ||
            (mode != 0 && mode != FinPITuplet::kBeamSidePlacement)) {
            if (!m_checkAgainShown) {
                m_checkAgainShown = 1;
                FinPIAlert::AlertStrIDCheckAgain(this, 0, kCheckAgainAlertID);
            }
            continue;
        }
        if ((tuplet.flags & kPositionedBits) == 0) {
            continue;
        }
        if (!metricsAsked) {
            metricsAsked = true;
            if (!entry.TestMetrics(1)) {
                return 1;
            }
        }
        if (!IsChosen(tuplet)) {
            continue;
        }
        tbool goOn = 0;
        switch (pass) {
            case kMeasurePass:
                goOn = CalculateTupletPosition(tuplet);
                break;
            case kEditPass:
                // The edit commits the tuplet, which writes its entry's flags in the loaded frame.
                reading.reset();
                goOn = ProcessTuplet(tuplet);
                break;
            default:
                RaiseHandleException(FinPIAppError("Lusketh::ProcessEntries", "Invalid Pass Value"));
                return 0;
        }
        // A failed step has been shown; the rest of the pass would only repeat the failure.
        if (!goOn) {
            return 0;
        }
    }
}

bool Lusketh::IsChosen(const FinPITuplet& tuplet) const {
    if (!(tuplet.IsOver() ? m_config.editAbove : m_config.editBelow)) {
        return false;
    }
    if (m_config.longEndOnly && !tuplet.EndsWithLongNoteValue()) {
        return false;
    }
    return !m_config.restAtEndOnly || tuplet.HasRestAtEndPoint();
}
