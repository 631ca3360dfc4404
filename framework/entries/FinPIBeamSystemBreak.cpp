// A beam drawn across a system break: the Tosquel plug-in draws it as two groups, one ending the system
// and one starting the next, whose outer ends stand in for the other half (an invisible entry with a
// custom stem, or a beam extension past the group's end).
#include "FinPIBeam.h"
#include "FinPIBeamExtension.h"

namespace {
constexpr utwobyte kNoCustomShape = 0xFFFF;
constexpr utwobyte kExtensionBreaksBeams = 0x0800;
// Whether the entries before the entry in its frame are rests back to one at the measure's start, none of
// the later ones starting a beam of its own.
bool OnlyRestsBefore(const FinPIEntryPtr& entry) {
    for (FinPIEntryPtr previous = entry.PrevSameVEntry(1); !previous.IsNull(); previous.ToPrevSameVEntry(1)) {
        if (previous.IsNote()) {
            return false;
        }
        if (previous.Entry()->elapsed == 0) {
            return true;
        }
        if (previous.BeamMustStartHere()) {
            return false;
        }
    }
    return false;
}

bool ReachesMeasureEnd(const FinPIEntryPtr& entry) {
    return entry.Entry()->elapsed + entry.Entry()->actualDuration == entry.StaffMeasDuration();
}

// Whether the entries after the entry in its frame are rests up to one that reaches the measure's end,
// or to the frame's end, none of them starting a beam of its own.
bool OnlyRestsAfter(const FinPIEntryPtr& entry) {
    for (FinPIEntryPtr next = entry.NextSameVEntry(1); !next.IsNull(); next.ToNextSameVEntry(1)) {
        if (next.IsNote()) {
            return false;
        }
        if (ReachesMeasureEnd(next)) {
            return true;
        }
        if (next.BeamMustStartHere()) {
            return false;
        }
    }
    return true;
}
}  // namespace

FinPIEntryPtr FinPIBeam::SystemBreakCandidate(short& side) const {
    if (m_start.Entry()->elapsed == 0 || OnlyRestsBefore(m_start)) {
        side = -1;
        return m_start;
    }
    if (ReachesMeasureEnd(m_end) || OnlyRestsAfter(m_end)) {
        side = 1;
        return m_end;
    }
    return FinPIEntryPtr();
}

tbool FinPIBeam::IsBeamOverSystemBreak(Direction dir) const {
    if (!HasFrames() || IsSingleEntry()) {
        return 0;
    }
    short side = 0;
    const FinPIEntryPtr candidate = SystemBreakCandidate(side);
    if (candidate.IsNull()) {
        return 0;
    }
    const FinPIEntryPtr& other = side < 0 ? m_end : m_start;
    if (candidate.HasCustomStem(FinPIUtil::STEMDIR_UNKNOWN)) {
        const auto shape = static_cast<utwobyte>(candidate.GetCustomStem());
        if (shape == 0) {
            return GetNumberOfNotes() == 2 && candidate.IsInvisible(dir) && candidate.IsEqual(other, 1) &&
                   !other.HasCustomStem(dir);
        }
        if (shape != kNoCustomShape) {
            return 0;
        }
    }
    if (m_start.HasFlag(FX_ENTRY_BEAM_EXTENSION, 0, 0)) {
        FinPIBeamExtension extension(m_start, 0);
        if (extension.Load() && (extension.flags & kExtensionBreaksBeams) != 0) {
            const twobyte length = side < 0 ? extension.left : extension.right;
            if (length != 0 && (length < 0 ? -1 : 1) == side) {
                return !other.HasCustomStem(dir);
            }
        }
    }
    return 0;
}
