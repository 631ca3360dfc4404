#include "FinPIBeam.h"

#include <algorithm>
#include <cstdlib>

#include "FinPIException.h"
#include "FinPINotePtr.h"

namespace {
constexpr twobyte kMetricsBelow = 4096;
}  // namespace

FinPIBeam::FinPIBeam(const FinPIEntryPtr& start, const FinPIEntryPtr& end)
    : m_start(start), m_end(end), m_sameFrame(start.IsSame(end)) {
    if (m_start.IsNull()) {
        Raise(FinPIAppError("FinPIBeam::FinPIBeam", "Attempted to create a beam with null endpoints."));
    }
}

tbool FinPIBeam::IsEntryInBeam(const FinPIEntryPtr& entry) const {
    if (entry.IsNull() || m_start.IsNull() || m_end.IsNull()) {
        return 0;
    }
    const short slot = entry.Slot();
    if (m_sameFrame) {
        return m_start.Slot() <= slot && slot <= m_end.Slot();
    }
    const short measure = entry.Meas();
    if (measure < m_start.Meas() || measure > m_end.Meas()) {
        return 0;
    }
    if (measure == m_start.Meas() && slot < m_start.Slot()) {
        return 0;
    }
    return measure != m_end.Meas() || slot <= m_end.Slot();
}

short FinPIBeam::GetNumberOfNotes() const {
    short count = 0;
    for (FinPIEntryPtr entry = m_start; IsEntryInBeam(entry); entry = Next(entry)) {
        ++count;
    }
    return count;
}

FinPIUtil::enumSTEM_DIRECTION FinPIBeam::GetStemDirection(short useOverride) const {
    if (m_start.IsNull() || m_end.IsNull()) {
        return FinPIUtil::STEMDIR_UNKNOWN;
    }
    if (useOverride) {
        for (FinPIEntryPtr entry = m_start; IsEntryInBeam(entry); entry = Next(entry)) {
            const short forced = entry.StemDirectionOverride();
            if (forced == FinPIUtil::STEMDIR_UP || forced == FinPIUtil::STEMDIR_DOWN) {
                return static_cast<FinPIUtil::enumSTEM_DIRECTION>(forced);
            }
            if (entry.EntryNumber() == m_end.EntryNumber()) {
                break;
            }
        }
    }
    if (m_start.IsNote() && m_start.Entry()->duration < kMetricsBelow) {
        const FinPIUtil::enumSTEM_DIRECTION shown = m_start.StemDirFromMetrics();
        if (shown != FinPIUtil::STEMDIR_UNKNOWN && (IsSingleEntry() || m_end.StemDirFromMetrics() == shown)) {
            return shown;
        }
    }
    return DirectionByNotes();
}

// The extreme notes of the group, measured from the middle line, decide: the one farther from it (the
// bottom one only when strictly farther), or, when they mirror each other, the majority of entries.
FinPIUtil::enumSTEM_DIRECTION FinPIBeam::DirectionByNotes() const {
    bool counted = false;
    short highestTop = 0;
    short lowestBottom = 0;
    short above = 0;
    short below = 0;
    for (FinPIEntryPtr entry = m_start; IsEntryInBeam(entry); entry = Next(entry)) {
        if (entry.IsGrace()) {
            continue;
        }
        short top = 0;
        short bottom = 0;
        short middle = 0;
        if (!FinPINotePtr(entry.TopNoteSlot(), entry).GetStaffInfo(&top, nullptr, &middle) ||
            !FinPINotePtr(entry.BottomNoteSlot(), entry).GetStaffInfo(&bottom, nullptr, &middle)) {
            return FinPIUtil::STEMDIR_UNKNOWN;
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
