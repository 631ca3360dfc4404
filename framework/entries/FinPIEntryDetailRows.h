// The kinds of records attached to an entry as rows of (mask bit, kind builder), one list of rows per
// operation in the order that operation walks them. A kind builder makes the kind's details (on the entry
// and, for a copy, on the source entry) and hands them to the operation's visit; the visit does the one
// thing its operation does with each kind.
#pragma once

#include <span>

#include "FinPIEntryDetail.h"
#include "FinPIEntryPtr.h"

class FinPIEntryDetailVisit;

// Makes the details of one kind and hands them to the visit; the visit's result.
using FinPIEntryKindBuilder = tbool (*)(FinPIEntryDetailVisit& visit, tbool sameEntryType);

struct FinPIEntryDetailRow {
    FLAG_32 bits;  // the mask bits that select the row, all of them
    FinPIEntryKindBuilder build;
    tbool sameEntryType;  // a copy goes only note to note and rest to rest
};

class FinPIEntryDetailVisit {
public:
    // Details are built on entry and, when source is given, on source too; mask tells the options that
    // change how they are built.
    FinPIEntryDetailVisit(const FinPIEntryPtr& entry, const FinPIEntryPtr* source, FLAG_32 mask);

    // Runs the rows that mask selects, every one even after a failure: whether all succeeded. A row that
    // changed the entry sets entryChanged, and tupletChanged too when it is the tuplets' row.
    tbool Walk(std::span<const FinPIEntryDetailRow> rows, tbool* tupletChanged, tbool* entryChanged);

    // One kind: its detail on the entry, and on the source when the visit has one.
    virtual tbool Apply(FinPIEntryDetail& onEntry, FinPIEntryDetail* onSource, tbool sameEntryType) = 0;
    // The entry's horizontal position offset, which no record holds.
    virtual tbool PositionOffset() = 0;

    const FinPIEntryPtr& Entry() const { return m_entry; }
    const FinPIEntryPtr* Source() const { return m_source ? &m_sourceEntry : nullptr; }
    // The tie kinds leave untied notes alone and never add or remove ties.
    short TaggedNotesOnly() const;
    // Told by a copy's kind builder for each source detail it builds: emptyByFlagWords when the detail has
    // nothing to copy and tells so from the source entry's flag words alone, not its stem direction.
    void SourceBuilt(bool emptyByFlagWords);

protected:
    ~FinPIEntryDetailVisit() = default;
    // Where the running row reports a change to the entry.
    tbool* Changed() { return &m_changed; }

private:
    // Cursors that borrow the callers' frames, so that each kind sees what the kinds before it changed,
    // and read through the callers' caches and within the callers' regions.
    FinPIEntryPtr m_entry;
    FinPIEntryPtr m_sourceEntry;
    bool m_source;
    FLAG_32 m_mask;
    tbool m_changed = 0;
    // What the running row's builders told: how many source details were built, and whether one had
    // nothing to copy, telling so from the flag words alone.
    short m_sourcesBuilt = 0;
    bool m_emptyByFlagWords = false;
};

// The marks of smart shapes on entries are kinds of a higher layer: that layer hands their builders in
// before any copy, clear or cache selects them (the plug-in start-up does so for every bundle).
struct FinPIShapeMarkKinds {
    FinPIEntryKindBuilder marks;       // 'edEx', mask bit kDetailSmartShapeMarks
    FinPIEntryKindBuilder lyricMarks;  // 'edLx', mask bits kDetailLyrics and kDetailLyricSmartShapes together
};

namespace FinPIEntryDetailRows {
std::span<const FinPIEntryDetailRow> Copy();
std::span<const FinPIEntryDetailRow> Clear();
std::span<const FinPIEntryDetailRow> Cache();

// The builders of the shape-mark kinds; empty ones take them back. Without a builder, a row of such a kind
// passes an entry that has no mark of it and fails on one that has.
void SetShapeMarkKinds(const FinPIShapeMarkKinds& kinds);

// Makes Kind's detail on the visit's entry (constructed with entry and args) and, for a copy, on the source,
// and hands them to the visit. A copy of a kind the source has nothing of, or that the source's detail knows
// copies nothing, copies nothing: the kind's detail on the entry is not made.
template <class Kind, class... Args>
tbool Build(FinPIEntryDetailVisit& visit, tbool sameEntryType, Args... args) {
    if (!visit.Source()) {
        Kind onEntry(visit.Entry(), args...);
        return visit.Apply(onEntry, nullptr, sameEntryType);
    }
    Kind onSource(*visit.Source(), args...);
    const bool empty = !onSource.HasAnythingToCopy();
    visit.SourceBuilt(empty && onSource.EntryFlag(1) == 0);
    if (empty || onSource.CopiesNothing()) {
        return 1;
    }
    Kind onEntry(visit.Entry(), args...);
    return visit.Apply(onEntry, &onSource, sameEntryType);
}
}  // namespace FinPIEntryDetailRows
