/*
 * Keeps tuplet placements for one frame, keyed by slot, inci and deciding flag bits, that hold
 * only while the frame's entry answers carry the same mark. Keep stores under the mark that
 * TakeFrame gives for the placement's era. Find serves a placement only while Mark still returns
 * that stored mark.
 */
#include "FinPITupletAnswers.h"

#include <algorithm>

#include "FinPIEntryAnswers.h"
#include "FinPIEntryPtr.h"
#include "FinPIHostAnswers.h"

bool FinPITupletAnswers::Reaches(const FinPIEntryPtr& first) {
    // A cursor with a cache of its own answers its directions from that cache.
    return FinPIHostAnswers::InStep() && !first.IsNull() && !first.Cache();
}

bool FinPITupletAnswers::Find(const FinPIEntryPtr& first, const Key& key, short endSlot,
                              Placement& placement) const {
    // A zero mark means nothing is kept. A different mark means the frame's entry answers changed
    // after these placements were stored.
    if (m_mark == 0 || m_kept.empty() || !Reaches(first) ||
        first.EntryAnswers().Mark(first.ID(), *first.TGF()) != m_mark) {
        return false;
    }
    const auto kept = std::ranges::find(m_kept, key, &Kept::key);
    // A placement that needed the last entry is refused when the caller passes -1 or a different
    // slot, so the caller works it out again.
    if (kept == m_kept.end() ||
        (kept->placement.usesEnd && (endSlot < 0 || kept->placement.endSlot != endSlot))) {
        return false;
    }
    placement = kept->placement;
    return true;
}

void FinPITupletAnswers::Keep(const FinPIEntryPtr& first, std::uint64_t era, const Key& key,
                              const Placement& placement) {
    if (!FinPIEntryAnswers::Keepable(era) || !Reaches(first)) {
        return;
    }
    const std::uint64_t mark = first.EntryAnswers().TakeFrame(first.ID(), *first.TGF(), era);
    // A zero mark from TakeFrame stores nothing.
    if (mark == 0) {
        return;
    }
    // Placements kept under an older mark are stale, so they are dropped before the new one goes
    // in.
    if (mark != m_mark) {
        m_kept.clear();
        m_mark = mark;
    }
    const auto kept = std::ranges::find(m_kept, key, &Kept::key);
    if (kept == m_kept.end()) {
        m_kept.push_back({key, placement});
    } else {
        kept->placement = placement;
    }
}
