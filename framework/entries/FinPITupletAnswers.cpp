#include "FinPITupletAnswers.h"

#include "FinPIEntryAnswers.h"
#include "FinPIEntryPtr.h"
#include "FinPIHostAnswers.h"

bool FinPITupletAnswers::Reaches(const FinPIEntryPtr& first) {
    // A cursor with a cache of its own answers its directions from that cache.
    return FinPIHostAnswers::InStep() && !first.IsNull() && !first.Cache();
}

bool FinPITupletAnswers::FindOver(const FinPIEntryPtr& first, const Placement& placement, bool& over) const {
    if (m_mark == 0 || placement != m_placement || !Reaches(first) || first.Slot() != m_slot ||
        first.EntryAnswers().Mark(first.ID(), *first.TGF()) != m_mark) {
        return false;
    }
    over = m_over;
    return true;
}

void FinPITupletAnswers::KeepOver(const FinPIEntryPtr& first, std::uint64_t era, const Placement& placement,
                                  bool over) {
    if (!FinPIEntryAnswers::Keepable(era) || !Reaches(first)) {
        return;
    }
    m_mark = first.EntryAnswers().TakeFrame(first.ID(), *first.TGF(), era);
    m_slot = first.Slot();
    m_placement = placement;
    m_over = over;
}
