#include "FinPITupletAnswers.h"

#include <cstring>

#include "FinPIEntryAnswers.h"
#include "FinPIEntryPtr.h"
#include "FinPIHostAnswers.h"

namespace {

bool SameFrame(const EXTGF2005a& a, const EXTGF2005a& b) {
    return a.instrumentList == b.instrumentList && a.slot == b.slot && a.staff == b.staff &&
           a.measure == b.measure && a.layer == b.layer && a.entryCount == b.entryCount;
}

}  // namespace

bool FinPITupletAnswers::Holds(const FinPIEntryPtr& first) const {
    // A cursor with a cache of its own answers its directions from that cache.
    if (!m_holding || !FinPIHostAnswers::InStep() || first.IsNull() || first.Cache()) {
        return false;
    }
    const EXTGF2005a& frame = *first.TGF();
    return first.ID() == m_document && &frame == m_frameAddress && first.Slot() == m_slot &&
           SameFrame(frame, m_frame) &&
           FinPIHostAnswers::EntryAnswersStand(m_era, m_document, m_frame.staff, m_frame.measure) &&
           std::memcmp(frame.entries, m_entries.data(), m_entries.size() * sizeof(EXENTRY)) == 0;
}

// Answers that still hold stay with the era they were first kept in: the new one, kept only when nothing
// moved while it was worked out, holds as long as they do.
bool FinPITupletAnswers::Keeping(const FinPIEntryPtr& first, std::uint64_t era) {
    if (!FinPIEntryAnswers::Keepable(era) || !FinPIHostAnswers::InStep() || first.IsNull() || first.Cache()) {
        return false;
    }
    if (!Holds(first)) {
        const EXTGF2005a& frame = *first.TGF();
        m_holding = true;
        m_era = era;
        m_document = first.ID();
        m_frameAddress = &frame;
        m_frame = frame;
        m_slot = first.Slot();
        m_entries.assign(frame.entries, frame.entries + frame.entryCount);
        m_directionKept = false;
        m_overKept = false;
    }
    return true;
}

bool FinPITupletAnswers::FindDirection(const FinPIEntryPtr& first, Direction& direction) const {
    if (!m_directionKept || !Holds(first)) {
        return false;
    }
    direction = m_direction;
    return true;
}

void FinPITupletAnswers::KeepDirection(const FinPIEntryPtr& first, std::uint64_t era, Direction direction) {
    if (Keeping(first, era)) {
        m_directionKept = true;
        m_direction = direction;
    }
}

bool FinPITupletAnswers::FindOver(const FinPIEntryPtr& first, const Placement& placement, bool& over) const {
    if (!m_overKept || m_placement != placement || !Holds(first)) {
        return false;
    }
    over = m_over;
    return true;
}

void FinPITupletAnswers::KeepOver(const FinPIEntryPtr& first, std::uint64_t era, const Placement& placement,
                                  bool over) {
    if (Keeping(first, era)) {
        m_overKept = true;
        m_placement = placement;
        m_over = over;
    }
}
