// An expression attached to an entry ('edED'): an expression definition placed with offsets relative to
// the entry and, for definitions aligned to a note, to the entry's top or bottom note.
#pragma once

#include "FXFrames.h"
#include "FXMetrics.h"
#include "FXRecords.h"
#include "FinPIEntDetTemplate.h"

class FinPIStaffExpr final
    : public FinPIEntDetTemplate<EDTStaffExpression, EDTStaffExpression_TAG, 0, FX_ENTRY2_EXPRESSIONS, 1,
                                 EDTStaffExpression_VERSION> {
public:
    // Flags: set for a text expression, clear for a shape expression.
    static constexpr utwobyte kTextExpressionFlag = 0x8000;
    // On hosts before 0x0900: the expression is measured from the bottom note.
    static constexpr utwobyte kFromBottomNoteFlag = 0x0800;

    FinPIStaffExpr(const FinPIEntryPtr& entry, short inci) : FinPIEntDetTemplate(entry, inci) {}

    // A record that names no definition is empty.
    tbool IsEmpty() const override { return definition == 0; }
    // The same kind of definition (text or shape) and the same definition; offsets do not count. An
    // expression of another document whose cursor has a cache names the same definition when the two
    // definitions are equal (or this one is the other's copy).
    tbool IsSame(const FinPIEntryDetail& other) const override;
    // Copies the whole record (with keepIdentity this record keeps its own definition). An expression
    // measured from a note keeps its place on the staff: its vertical offset makes up for the distance
    // between the source's note and this entry's.
    tbool CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity) override;

    // Caches the definition with its text block and enclosure, or its shape; a definition that does not
    // load is left out.
    tbool CacheDependentStructs(FinPIViriziCache& cache) const override;
    // Points the record at the copy, in this document, of the source's definition: the one the source's
    // became before, an equal one (unless copyAsNew), or a new one. A shape expression that is not cached
    // is not copied; one that is not listed for choosing is always copied anew.
    tbool CopyDependentStructs(const FinPIEntryDetail& source, FinPIViriziCache& cache,
                               tbool copyAsNew) override;

    // Whether the definition places the expression relative to a note; fromBottom tells which note.
    tbool HasManualNoteVerticalPositioning(short& fromBottom) const;
    // A definition's vertical alignment code: 3 the top note, 4 the bottom note, others no note.
    tbool CalculateManualNoteVerticalPositioning(short code, short& fromBottom) const;
    // The vertical position, EVPU: the offset above the top (fromBottom: the bottom) note's staff position.
    fourbyte StaffVPos(short fromBottom) const;
    // The same, measured from the note the definition names.
    fourbyte StaffVPos() const;
    // The 24-EVPU square the expression takes, relative to the entry, scaled unless scale is 1.
    void GetRect(ERECT& rect, long double scale) const;
};
