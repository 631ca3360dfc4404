// A smart-shape mark on an entry ('edEx', or 'edLx' over lyrics), read without the shape it names: word 0 of
// the record is the shape's number. Two marks are the same when they name the same shape.
#pragma once

#include "FXFrames.h"
#include "FXRecords.h"
#include "FinPIEntDetTemplate.h"

class FinPISmartShapeAssignSimple final
    : public FinPIEntDetTemplate<EDTSmartShapeEntMark, 'edEx', 0, FX_ENTRY2_SMART_SHAPES, 1,
                                 EDTSmartShapeEntMark_VERSION> {
public:
    static constexpr unsigned long kMarkTag = 'edEx';
    // Marks of smart shapes over lyrics: the same record under another tag, announced by no entry flag.
    static constexpr unsigned long kLyricMarkTag = 'edLx';

    FinPISmartShapeAssignSimple(const FinPIEntryPtr& entry, short inci) : FinPIEntDetTemplate(entry, inci) {}
    // A mark of the given tag.
    FinPISmartShapeAssignSimple(const FinPIEntryPtr& entry, short inci, unsigned long tag);

    tbool IsSame(const FinPIEntryDetail& other) const override;
    // Copies the shape number only.
    tbool CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity) override;

    // Loads the entry's mark of this shape; 0 (and the mark left new) when there is none.
    tbool LoadForShapeID(utwobyte shape);
    // Moves src, a mark on srcEntry, onto dstEntry, whose mark this is: the mark is made here, every end
    // of its shape that named srcEntry now names this mark's entry, and src is deleted. kept tells
    // whether src stayed on srcEntry (it never does). The flags change in the two cursors.
    tbool MoveEndpoint(FinPISmartShapeAssignSimple& src, FinPIEntryPtr& srcEntry, FinPIEntryPtr& dstEntry,
                       short& kept);
};
