// The stems at a group's ends: their default lengths under the primary record, the beam's angle between
// their tips, which end is the short one, the ends' lengths under a flat beam, and setting the ends'
// lengths through the primary record.
#include "FinPIBeam.h"

long FinPIBeam::BegDefaultStemLen(Direction dir) const {
    const long length = m_start.DefaultStemLen(dir);
    return IsCurrentStamp(m_record) ? length - m_record.startAdjust : length;
}

long FinPIBeam::EndDefaultStemLen(Direction dir) const {
    const long length = m_end.DefaultStemLen(dir);
    return IsCurrentStamp(m_record) ? length - m_record.endAdjust - m_record.startAdjust : length;
}

void FinPIBeam::SetBeamStemLengths(long beg, long end) {
    const long startDefault = m_start.DefaultStemLen(FinPIUtil::STEMDIR_UNKNOWN);
    const long endDefault = m_end.DefaultStemLen(FinPIUtil::STEMDIR_UNKNOWN);
    const twobyte oldStart = m_record.startAdjust;
    m_record.startAdjust = Saturated(oldStart + beg - startDefault);
    m_record.endAdjust = Saturated(oldStart + m_record.endAdjust + end - endDefault - m_record.startAdjust);
}

twobyte FinPIBeam::ActualBeamAngle(Direction dir) const {
    return Saturated(m_end.StemOrBeamTip(dir) - m_start.StemOrBeamTip(dir));
}

short FinPIBeam::ActualBeamDirection(Direction dir) const {
    const twobyte angle = ActualBeamAngle(dir);
    return static_cast<short>((angle > 0) - (angle < 0));
}

FinPIEntryPtr FinPIBeam::ShortEnd(Direction dir) const {
    return ShortEndIsStart(dir) ? m_start : m_end;
}

tbool FinPIBeam::ShortEndIsLaunch(Direction dir) const {
    const FinPIEntryPtr shortEnd = ShortEnd(dir);
    return shortEnd.ID() == m_start.ID() && shortEnd.EntryNumber() == m_start.EntryNumber();
}

// The higher end has the shorter stem under a beam above the notes, the lower one under a beam below.
bool FinPIBeam::ShortEndIsStart(Direction dir) const {
    const bool up = Resolved(dir) == FinPIUtil::STEMDIR_UP;
    short a = 0;
    short b = 0;
    EndPositions(FinPIUtil::STEMDIR_UNKNOWN, a, b);
    if (a != b) {
        return (a > b) == up;
    }
    return !m_start.IsInvisible(FinPIUtil::STEMDIR_UNKNOWN);
}

void FinPIBeam::GetStemLengthsForFlattenedBeam(long& beg, long& end, Direction dir) const {
    beg = m_start.StemLength(dir);
    end = m_end.StemLength(dir);
    const bool shortIsStart = ShortEndIsStart(FinPIUtil::STEMDIR_UNKNOWN);
    const long shortTip = (shortIsStart ? m_start : m_end).StemOrBeamTip(dir);
    const long longTip = (shortIsStart ? m_end : m_start).StemOrBeamTip(dir);
    if (shortTip != longTip) {
        long& length = shortIsStart ? end : beg;
        length = shortTip + length - longTip;
    }
}
