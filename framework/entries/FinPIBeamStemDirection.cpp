// The stem direction of a beam group: an overriding entry, the layout's answer, or the notes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "FXBinding.h"
#include "FinPIBeam.h"
#include "FinPIEntryAnswers.h"
#include "FinPINotePtr.h"

namespace {
// Entries this long and longer have no stem the layout could report.
constexpr twobyte kMetricsBelow = 4096;
}  // namespace

FinPIBeam::Direction FinPIBeam::GetStemDirection(short useOverride) const {
    if (!useOverride || !KeepsDirection()) {
        return WorkOutStemDirection(useOverride);
    }
    const FinPIEntryAnswers::Round round;
    Direction direction = FinPIUtil::STEMDIR_UNKNOWN;
    // One that parked an error is worked out again, to park it again.
    if (FinPIEntryAnswers::Keepable(FinPIEntryAnswers::Era()) &&
        m_start.EntryAnswers().FindGroupDirection(m_start.ID(), *m_start.TGF(), m_start.Slot(), m_end.Slot(),
                                                  direction)) {
        return direction;
    }
    return WorkOutGroupDirection();
}

FinPIBeam::Direction FinPIBeam::WorkOutGroupDirection() const {
    const std::uint64_t era = FinPIEntryAnswers::Era();
    const Direction direction = WorkOutStemDirection(1);
    if (KeepsDirection() && FinPIEntryAnswers::Keepable(era)) {
        m_start.EntryAnswers().KeepGroupDirection(m_start.ID(), *m_start.TGF(), m_start.Slot(), m_end.Slot(),
                                                  era, direction);
    }
    return direction;
}

// A group read from one loaded frame of the current document has the direction its entries report
// (FinPIEntryPtr::StemDirection): it is kept with the answers about that frame's entries, which a write or an
// edit of the frame drops.
bool FinPIBeam::KeepsDirection() const {
    return !m_start.IsNull() && m_start.TGF() == m_end.TGF() &&
           m_start.ID() == FXBinding::GetCurrentViriziDocument();
}

FinPIBeam::Direction FinPIBeam::WorkOutStemDirection(short useOverride) const {
    if (m_start.IsNull() || m_end.IsNull()) {
        return FinPIUtil::STEMDIR_UNKNOWN;
    }
    if (useOverride) {
        if (const short forced = FirstOverride()) {
            return static_cast<Direction>(forced);
        }
    }
    if (m_start.IsNote() && m_start.Entry()->duration < kMetricsBelow) {
        const Direction shown = m_start.StemDirFromMetrics();
        if (shown != FinPIUtil::STEMDIR_UNKNOWN && (IsSingleEntry() || m_end.StemDirFromMetrics() == shown)) {
            return shown;
        }
    }
    return DirectionByNotes();
}

// The extreme notes of the group, measured from the middle line, decide: the one farther from it (the
// bottom one only when strictly farther), or, when they mirror each other, the majority of entries.
FinPIBeam::Direction FinPIBeam::DirectionByNotes() const {
    bool counted = false;
    short highestTop = 0;
    short lowestBottom = 0;
    short above = 0;
    short below = 0;
    const bool known = EachEntry([&](const FinPIEntryPtr& entry) {
        if (entry.IsGrace()) {
            return true;
        }
        short top = 0;
        short bottom = 0;
        short middle = 0;
        if (!FinPINotePtr(entry.TopNoteSlot(), entry).GetStaffInfo(&top, nullptr, &middle) ||
            !FinPINotePtr(entry.BottomNoteSlot(), entry).GetStaffInfo(&bottom, nullptr, &middle)) {
            return false;
        }
        top = static_cast<short>(top - middle);
        bottom = static_cast<short>(bottom - middle);
        highestTop = counted ? std::max(highestTop, top) : top;
        lowestBottom = counted ? std::min(lowestBottom, bottom) : bottom;
        counted = true;
        const short farther = std::abs(bottom) > std::abs(top) ? bottom : top;
        if (farther > 0) {
            ++above;
        } else if (farther < 0) {
            ++below;
        }
        return true;
    });
    if (!known) {
        return FinPIUtil::STEMDIR_UNKNOWN;
    }
    if (!counted) {
        return FinPIUtil::STEMDIR_UP;
    }
    if (lowestBottom < 0 && -lowestBottom == highestTop && !IsSingleEntry()) {
        return above < below ? FinPIUtil::STEMDIR_UP : FinPIUtil::STEMDIR_DOWN;
    }
    const short extreme = std::abs(lowestBottom) > std::abs(highestTop) ? lowestBottom : highestTop;
    return extreme < 0 ? FinPIUtil::STEMDIR_UP : FinPIUtil::STEMDIR_DOWN;
}
