// The shape of a group: its effective slope, whether its inner entries stay within the line between its
// ends, and whether they turn against the direction from start to end.
#include <algorithm>
#include <cstring>

#include "FXFrames.h"
#include "FinPIBeam.h"
#include "FinPIHostVersion.h"
#include "FinPIStaff.h"

namespace {
constexpr twobyte kFlatBeamStyle = 1;
// From this host version word on, an entry or a staff may ask for flat beams.
constexpr utwobyte kFlatBeamRequestsFrom = 0x0400;
constexpr utwobyte kStaffFlatBeams = 0x4000;  // staff flags (offset 10)
}  // namespace

twobyte FinPIBeam::EffectiveBeamSlope() const {
    if (BeamStyle() == kFlatBeamStyle) {
        return 0;
    }
    if (FinPIHostVersion::Word() >= kFlatBeamRequestsFrom && !m_start.IsNull() &&
        ((m_start.Entry()->secondFlags & FX_ENTRY2_FLAT_BEAM) != 0 ||
         (m_start.Staff().flags & kStaffFlatBeams) != 0)) {
        return 0;
    }
    return m_slope[0];
}

void FinPIBeam::EndPositions(Direction dir, short& a, short& b) const {
    a = m_start.StemSideStaffPos(dir, nullptr);
    b = m_end.StemSideStaffPos(dir, nullptr);
}

short FinPIBeam::NoteSlope(Direction stemDirection) const {
    short a = 0;
    short b = 0;
    EndPositions(stemDirection, a, b);
    return static_cast<short>(b - a);
}

bool FinPIBeam::TakesPartInShape(const FinPIEntryPtr& entry) const {
    if (!entry.IsNote() && !RestsInShapeTests()) {
        return false;
    }
    return !entry.IsGrace() || m_start.IsGrace();
}

bool FinPIBeam::IsEndAsRead(const FinPIEntryPtr& walked, Direction dir) const {
    // The walk reads its frame in place: the document's entry when it loaded the frame, else the borrowed
    // frame's. The end reads the document's entry when it owns its frame, else its borrowed frame's. Equal
    // entries read alike, and an end that reads the document agrees with a walk that does.
    return dir != FinPIUtil::STEMDIR_UNKNOWN && IsEnd(walked) && (!m_end.OwnsTGF() || walked.OwnsTGF()) &&
           walked.Slot() == m_end.Slot() && walked.IsSame(m_end) && walked.GlobalPos() == m_end.GlobalPos() &&
           std::memcmp(walked.Entry(), m_end.Entry(), sizeof(EXENTRY)) == 0;
}

tbool FinPIBeam::IsContinuous(long excludeEntnum) const {
    return ContinuityOf(excludeEntnum).continuous;
}

FinPIBeam::Continuity FinPIBeam::ContinuityOf(long excludeEntnum) const {
    Continuity found{};
    found.dir = GetStemDirection(1);
    const bool up = found.dir == FinPIUtil::STEMDIR_UP;
    EndPositions(found.dir, found.start, found.end);
    const short a = found.start;
    const short b = found.end;
    const short outer = up ? std::max(a, b) : std::min(a, b);

    // The first entry with a duration, noted as the walk passes it: by the time an entry with a duration is
    // asked about, the first one is known.
    ufourbyte firstTimed = 0;
    bool timedSeen = false;
    found.continuous = EachEntry([&](const FinPIEntryPtr& entry) {
        if (!timedSeen && entry.Entry()->actualDuration != 0) {
            firstTimed = entry.EntryNumber();
            timedSeen = true;
        }
        if (IsStart(entry) || static_cast<long>(entry.EntryNumber()) == excludeEntnum ||
            !TakesPartInShape(entry)) {
            return true;
        }
        const short p = IsEndAsRead(entry, found.dir)
                            ? found.end
                            : ReadInPlace(entry, [&found](const FinPIEntryPtr& here) {
                                  return here.StemSideStaffPos(found.dir, nullptr);
                              });
        if (up ? p < outer : p > outer) {
            return true;
        }
        if (p != outer) {
            return false;
        }
        // Level with the higher end: only the first timed entry or the end may stand there.
        return a == b || entry.Entry()->actualDuration <= 0 || entry.EntryNumber() == firstTimed ||
               IsEnd(entry);
    });
    return found;
}

tbool FinPIBeam::HasSignificantDirectionChange() const {
    const Direction dir = GetStemDirection(1);
    const bool up = dir == FinPIUtil::STEMDIR_UP;
    short a = 0;
    short b = 0;
    EndPositions(dir, a, b);
    const short trend = b < a ? -1 : 1;
    const short inner = up ? std::min(a, b) : std::max(a, b);

    short previous = a;
    return !EachEntry([&](const FinPIEntryPtr& entry) {
        if (IsStart(entry) || !TakesPartInShape(entry)) {
            return true;
        }
        const short p = ReadInPlace(
            entry, [dir](const FinPIEntryPtr& here) { return here.StemSideStaffPos(dir, nullptr); });
        if (up ? p <= inner : p >= inner) {
            return true;
        }
        const short move = static_cast<short>(p - previous);
        if (move * trend < 0 || (move == 0 && a != b)) {
            return false;
        }
        previous = p;
        return true;
    });
}
