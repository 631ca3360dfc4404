// One beam group: the entries of one voice from a start entry to an end entry, possibly across barlines.
// This holds the group's two ends, which entries belong to it and the stem direction the group takes.
#pragma once

#include "FinPIEntryPtr.h"
#include "FinPIUtil.h"

class FinPIBeam {
public:
    // Copies of both cursors (an owning cursor reloads its frame). A start without a frame parks an error.
    FinPIBeam(const FinPIEntryPtr& start, const FinPIEntryPtr& end);

    const FinPIEntryPtr& Start() const { return m_start; }
    const FinPIEntryPtr& End() const { return m_end; }
    tbool IsSameFrame() const { return m_sameFrame; }
    // A group whose start and end are the same entry.
    tbool IsSingleEntry() const { return m_start.EntryNumber() == m_end.EntryNumber(); }

    tbool IsEntryInBeam(const FinPIEntryPtr& entry) const;
    // Entries from start to end, rests included.
    short GetNumberOfNotes() const;
    // 1 up, 2 down, 99 unknown: an overriding entry (with useOverride), else the layout's answer for the
    // group's ends, else the notes' distances from the middle line.
    FinPIUtil::enumSTEM_DIRECTION GetStemDirection(short useOverride) const;

private:
    FinPIEntryPtr Next(const FinPIEntryPtr& entry) const { return entry.NextSameVEntry(m_sameFrame ? 1 : 0); }
    FinPIUtil::enumSTEM_DIRECTION DirectionByNotes() const;

    FinPIEntryPtr m_start;
    FinPIEntryPtr m_end;
    tbool m_sameFrame;
};
