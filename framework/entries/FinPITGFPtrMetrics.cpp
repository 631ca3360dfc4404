// Frame handles: page-view visibility and the layout metrics of the frame's measure.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FXBinding.h"
#include "FinPIDocSwitch.h"
#include "FinPIEntryAnswers.h"
#include "FinPIException.h"
#include "FinPIHostAnswers.h"
#include "FinPILaidOutMetrics.h"
#include "FinPIMeasureMetrics.h"
#include "FinPIMetricsCache.h"
#include "FinPIMultimeasureRest.h"
#include "FinPIStaffSystem.h"
#include "FinPITGFPtr.h"

namespace {

constexpr twobyte kDummyDuration = 512;

// The frame laid out last inside a step, as the host gave it after the layout, and the era then. While the
// era stands nothing has been written since, so a handle on that frame that still holds those entries holds
// what the host holds: saving it, loading it and laying it out again would give the same frame and layout.
// The entries are those the answers about the frame's entries keep (FinPIEntryAnswers), known by their mark.
struct LaidOut {
    bool kept = false;
    utwobyte document = 0;
    std::uint64_t era = 0;
    EXTGF2005a frame{};
    std::uint64_t entriesMark = 0;
    std::vector<EXTUPLETINFO> tuplets;
};

LaidOut gLaidOut;

// The metrics of the entries of the frame asked about last, as the host gave them.
std::vector<EEntryMetrics> gEntryMetrics;

bool SameTuplets(const EXTGF2005a& frame) {
    const std::vector<EXTUPLETINFO>& kept = gLaidOut.tuplets;
    return kept.size() == static_cast<std::size_t>(std::max<twobyte>(frame.tupletCount, 0)) &&
           (kept.empty() || std::memcmp(kept.data(), frame.tuplets, kept.size() * sizeof(EXTUPLETINFO)) == 0);
}

bool HoldsLaidOut(const FinPITGFPtr& handle) {
    const utwobyte document = handle.ID();
    const EXTGF2005a& frame = *handle.TGF();
    const EXTGF2005a& kept = gLaidOut.frame;
    return gLaidOut.kept && FinPIHostAnswers::InStep() && gLaidOut.era == FinPIHostAnswers::Era() &&
           gLaidOut.document == document && kept.instrumentList == frame.instrumentList &&
           kept.slot == frame.slot && kept.staff == frame.staff && kept.measure == frame.measure &&
           kept.layer == frame.layer && SameTuplets(frame) &&
           handle.EntryAnswers().Mark(document, frame) == gLaidOut.entriesMark;
}

void KeepLaidOut(const FinPITGFPtr& handle) {
    const utwobyte document = handle.ID();
    const EXTGF2005a& frame = *handle.TGF();
    gLaidOut.entriesMark = handle.EntryAnswers().TakeFrame(document, frame, FinPIEntryAnswers::Era());
    gLaidOut.kept = gLaidOut.entriesMark != 0;
    gLaidOut.document = document;
    gLaidOut.era = FinPIHostAnswers::Era();
    gLaidOut.frame = frame;
    gLaidOut.tuplets.assign(frame.tuplets, frame.tuplets + std::max<twobyte>(frame.tupletCount, 0));
}

}  // namespace

tbool FinPITGFPtr::IsPageViewVisible() const {
    const FinPIDocSwitch current(ID());
    return FinPIMetricsCache::IsInstShownInPageView(ID(), static_cast<utwobyte>(Inst()),
                                                    static_cast<utwobyte>(Meas()));
}

short FinPITGFPtr::TryForMeasureMetrics(EXTGF2005a* frame, EMeasureMetrics* mm, short flag) const {
    if (!frame) {
        return 0;
    }
    // One buffer, grown to the largest frame asked about, takes the entries' metrics.
    gEntryMetrics.resize(std::max<std::size_t>(
        gEntryMetrics.size(), static_cast<std::size_t>(std::max<short>(frame->entryCount, 1))));
    const FinPIDocSwitch current(ID());
    return current.Reached() && FXBinding::GetTGFEntryMetrics(frame, gEntryMetrics.data(), mm, flag) ? 1 : 0;
}

tbool FinPITGFPtr::GetMeasureMetrics(EMeasureMetrics* mm, short flag) const {
    EMeasureMetrics local{};
    EMeasureMetrics& metrics = mm ? *mm : local;
    if (FinPIMetricsCache::GetMeasMetFromCache(*this, metrics)) {
        return 1;
    }
    if (!IsPageViewVisible()) {
        return Raise(FinPINotPageViewVisibleError(""));
    }
    FinPIMeasureMetrics::MarkMissing(metrics);
    const bool valid = TryForMeasureMetrics(m_frame, &metrics, flag) && FinPIMeasureMetrics::IsValid(metrics);
    if (!valid && !TryOtherLayers(&metrics)) {
        return 0;
    }
    FinPIMetricsCache::PutMeasMetInCache(*this, metrics);
    return 1;
}

tbool FinPITGFPtr::TryOtherLayers(EMeasureMetrics* mm) const {
    if (!m_frame) {
        return 0;
    }
    const EXTGF2005a& f = *m_frame;
    const twobyte layers = FXBinding::GetMaxLayers();
    for (short layer = 0; layer < layers; ++layer) {
        if (layer == f.layer) {
            continue;
        }
        EXTGF2005a* other = LoadTGF(f.instrumentList, f.slot, f.measure, layer, 1);
        if (!other) {
            continue;
        }
        const bool valid = TryForMeasureMetrics(other, mm, 0) && FinPIMeasureMetrics::IsValid(*mm);
        FreeTGF(other);
        if (valid) {
            return 1;
        }
    }
    return 0;
}

tbool FinPITGFPtr::RebuildMetrics(short save) {
    if (m_own && m_frame && HoldsLaidOut(*this)) {
        FinPIMetricsCache::InitCache();
        return 1;
    }
    if (!ReloadTGF(save)) {
        return 0;
    }
    FinPIMetricsCache::InitCache();
    // The frame is loaded as saved: the metrics of its entries answer for them while they stand.
    EMeasureMetrics measure{};
    if (TryForMeasureMetrics(m_frame, &measure, 1)) {
        KeepLaidOut(*this);
        FinPILaidOutMetrics::Keep(ID(), *m_frame, gEntryMetrics, measure);
    }
    return 1;
}

void FinPITGFPtr::RemoveDummyEntry(ufourbyte entryNumber) {
    // After a failed save the handle's frame need not match the host's: start again from what the host
    // holds (when the frame cannot be read again, the handle's own is all there is).
    ReloadTGF(0);
    const short slot = EntrySlot(static_cast<long>(entryNumber));
    if (slot >= 0 && FXBinding::DeleteEXENTRY(m_frame, slot, 1) && SaveTGF()) {
        RebuildMetrics(0);
    }
}

tbool FinPITGFPtr::ForceGetMetricsWithInsertDelete(EMeasureMetrics* mm) {
    if (!m_frame) {
        return Raise(FinPIAppError("FinPITGFPtr::ForceGetMetricsWithInsertDelete", "TGFPtr is NULL."));
    }
    if (!m_own) {
        return Raise(
            FinPIAppError("FinPITGFPtr::ForceGetMetricsWithInsertDelete", "TGFPtr is not self-destroy."));
    }
    if (EntryCount() > 0) {
        return 0;
    }
    const FinPIDocSwitch current(ID());
    if (!current.Reached() || !FXBinding::InsertEXENTRY(m_frame, 0, 1) || EntryCount() != 1) {
        return 0;
    }
    EXENTRY& dummy = m_frame->entries[0];
    const ufourbyte dummyNumber = dummy.entryNumber;
    dummy.duration = kDummyDuration;
    dummy.noteCount = 1;
    dummy.notes[0].noteID = 1;
    dummy.flags |= FX_ENTRY_BIT31 | FX_ENTRY_NOTE;
    // From the save on, the document holds the dummy entry: every way out takes it away again.
    if (!RebuildMetrics(1)) {
        RemoveDummyEntry(dummyNumber);
        return 0;
    }
    const tbool found = GetMeasureMetrics(mm, 0);
    const short slot = EntrySlot(static_cast<long>(dummyNumber));
    if (slot < 0 || !FXBinding::DeleteEXENTRY(m_frame, slot, 1) || !RebuildMetrics(1)) {
        RemoveDummyEntry(dummyNumber);
        return 0;
    }
    return found;
}

tbool FinPITGFPtr::GetMeasureMetricsInclMultiRests(EMeasureMetrics* mm, const FinPIStaffSystem& sys) {
    if (GetMeasureMetrics(mm, 0) || ForceGetMetricsWithInsertDelete(mm)) {
        return 1;
    }
    FinPITGFPtr walk(*this);
    while (walk.Meas() >= sys.firstMeasure && walk.Meas() > 0) {
        FinPIMultimeasureRest rest(static_cast<utwobyte>(walk.Meas()), 0);
        if (rest.Load() && rest.FirstMeasure() == walk.Meas() && rest.EndMeasure() - 1 >= Meas()) {
            return walk.GetMeasureMetrics(mm, 0) || walk.ForceGetMetricsWithInsertDelete(mm);
        }
        walk = walk.PrevTGF();
    }
    return 0;
}
