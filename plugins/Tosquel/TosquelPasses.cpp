// Tosquel's walk: a removal walk over the region first; then the frames of the region one by one, each
// joined to the frame of the measure before it, or in a multi-barline run one walk per barline from the last
// to the first. The removal walk goes the other way round.
#include <optional>

#include "FXBinding.h"
#include "FinPIBeam.h"
#include "FinPIException.h"
#include "FinPIGfhold.h"
#include "FinPIMetricsCache.h"
#include "FinPIRegion.h"
#include "FinPIStaffSystem.h"
#include "Tosquel.h"
#include "TosquelEngine.h"

using namespace tosquel;

namespace {

// The removal walk's mark of a frame whose barline had a join.
constexpr ufourbyte kJoinedFrame = 1;
constexpr EXTAG kFrameTag = 0x61544746;  // 'aTGF': how a frame is named when its load or save fails

}  // namespace

twobyte Tosquel::ProcessDocument(const EREGION& region, enumPROCESS_EVERY_TYPE mode, short showInstrument,
                                 short showMeasure, short showLayer, short firstMeasure, short& go) {
    // Joins go in the reverse order of their making, each from the measures as its making left them: a
    // run joins from the first barline to the last, a multi-barline run from the last to the first.
    const auto removeJoins = [&] {
        return m_config.multiBarline
                   ? DoProcessDocument(region, PROCESS_TGF, showInstrument, showMeasure, showLayer,
                                       firstMeasure, go)
                   : WalkBarlineByBarline(region, showInstrument, showMeasure, showLayer, go, false);
    };
    if (m_config.mode == TosquelConfig::kRemoveOnly) {
        return removeJoins();
    }
    // A join measures the layout of the measure after its barline, which that measure's own join at its
    // next barline changes. Every earlier join of the region is therefore removed before any is made, so
    // that a run over joined measures starts from the measures as they were and makes the same joins.
    FinPIRegion flagged(region);
    m_joinedFrames = &flagged;
    const twobyte joinMode = m_config.mode;
    m_config.mode = TosquelConfig::kRemoveOnly;
    const bool removed = removeJoins() != 0;
    m_config.mode = joinMode;
    twobyte result = 0;
    if (!m_config.multiBarline) {
        result =
            go ? DoProcessDocument(region, mode, showInstrument, showMeasure, showLayer, firstMeasure, go)
               : 0;
    } else {
        result = WalkBarlineByBarline(region, showInstrument, showMeasure, showLayer, go, removed);
    }
    m_joinedFrames = nullptr;
    return result;
}

twobyte Tosquel::WalkBarlineByBarline(const EREGION& region, short showInstrument, short showMeasure,
                                      short showLayer, short& go, bool changed) {
    // Each barline is walked once, from the last to the first, in a region of the two measures around it.
    for (twobyte measure = region.end.measure; go && measure > region.start.measure; --measure) {
        EREGION pair = region;
        pair.start.measure = static_cast<twobyte>(measure - 1);
        pair.start.position = 0;
        pair.end.measure = measure;
        pair.end.position = FXBinding::GetMeasureDuration(0, measure) - 1;
        changed = DoProcessDocument(pair, PROCESS_TGF, showInstrument, showMeasure, showLayer, -1, go) != 0 ||
                  changed;
    }
    return go && changed ? 1 : 0;
}

tbool Tosquel::ProcessTGF(const EREGION& region, EXTGF2005a* frame, short*, utwobyte system) {
    if (frame->entryCount == 0) {
        return 1;
    }
    FinPIMetricsCache::InitCache();
    // The barline to the left of the region is never touched.
    if (frame->measure <= region.start.measure) {
        return 1;
    }
    // The walk has just loaded this frame: what is asked before anything is written is asked of its copy,
    // and the plug-in loads the frame for a handle of its own to remove a join or make one at a system
    // break. A walk over another list of staves has its frames by slot in that list: its handle is loaded
    // at once.
    std::optional<FinPITGFPtr> right;
    const auto loadRight = [&] {
        right.emplace(frame->staff, frame->measure, frame->layer, 0);
        if (right->IsNull()) {
            RaiseHandleException(FinPILoadEDataFailed("Tosquel::ProcessTGF", kFrameTag));
            return false;
        }
        return true;
    };
    if (frame->instrumentList != 0 && !loadRight()) {
        return 0;
    }
    FinPITGFPtr walked(frame);
    const auto current = [&]() -> FinPITGFPtr& { return right ? *right : walked; };
    // The previous measure's holder says whether it has a frame: one that is there but does not load is
    // the host's failure, shown, and it stops the run.
    FinPITGFPtr left = current().PrevTGF();
    if (left.IsNull() &&
        FinPIGfhold::FramesOf(static_cast<utwobyte>(frame->staff), static_cast<utwobyte>(frame->measure - 1))
                .FrameID(frame->layer) != 0) {
        RaiseHandleException(FinPILoadEDataFailed("Tosquel::ProcessTGF", kFrameTag));
        return 0;
    }
    if (left.IsNull() || left.EntryCount() == 0) {
        return 1;
    }
    // Looking for a join writes nothing and always goes on; one found is removed through the own handle.
    // Where nothing is removed, a join asks again about the barline's ends the look found.
    short had = 0;
    std::optional<BarlineEnds> ends;
    RemoveExisting(current(), left, had, false,
                   m_config.mode == TosquelConfig::kRemoveOnly ? nullptr : &ends);
    if (had && RemovesJoins()) {
        ends.reset();
        if (!right && !loadRight()) {
            return 0;
        }
        if (!RemoveExisting(*right, left, had, true)) {
            RaiseHandleException(
                FinPIAppError("Tosquel::ProcessTGF", "Error occurred removing existing Tosquel."));
            return 0;
        }
    }
    if (m_joinedFrames) {
        if (had) {
            m_joinedFrames->TGFFlagSet(current(), kJoinedFrame);
        } else {
            had = (m_joinedFrames->TGFFlags(current()) & kJoinedFrame) != 0 ? 1 : 0;
        }
    }
    // Older hosts keep the join as it was: it was only reported, not removed.
    if (had && !RemovesJoins()) {
        return 1;
    }
    const twobyte mode = m_config.mode;
    const bool join =
        mode == TosquelConfig::kJoin ||
        ((mode == TosquelConfig::kRebuild || mode == TosquelConfig::kRebuildKeepingExpressions) && had);
    if (join && !ends) {
        ends = FindBarlineEnds(current(), left);
    }
    if (join && CanWeBeamToThisTGF(*ends, left)) {
        // Inside a system the join writes the right frame and saves it, and the walk's copy serves; at a
        // system break the right frame may be laid out again, which takes a handle of its own.
        const bool atBreak =
            current().Meas() == FinPIStaffSystem(system).firstMeasure || m_config.everyBarline;
        if (atBreak && !right && !loadRight()) {
            return 0;
        }
        if (!JoinAtBarline(current(), left, atBreak, *ends)) {
            // A failed join leaves records that belong to frames never saved: the document's edit is
            // dropped.
            HandleException();
            return 0;
        }
    }
    if (FinPIPendingError::HasError()) {
        return HandleException() ? 0 : 1;
    }
    return 1;
}

tbool Tosquel::JoinAtBarline(FinPITGFPtr& right, FinPITGFPtr& left, bool atBreak,
                             const BarlineEnds& ends) const {
    if (atBreak) {
        const bool stemsChanged = m_config.unifyStems && UnifyStems(right, left);
        // A break whose halves cannot be joined is no failure; only a parked error is.
        if (!ProcessSystemBreak(right, left) && (FinPIPendingError::HasError() || !stemsChanged)) {
            return FinPIPendingError::HasError() ? 0 : 1;
        }
    } else if (!ProcessMidSystem(right, left, ends)) {
        return 0;
    }
    if (FinPIPendingError::HasError()) {
        return 0;
    }
    if (!left.SaveTGF() || !right.SaveTGF()) {
        return Raise(FinPISaveEDataFailed("Tosquel::ProcessTGF", kFrameTag));
    }
    return 1;
}
