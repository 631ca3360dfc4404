// A smart shape: one of the host's spanning marks (slurs, hairpins, lines, custom lines ...), running from
// a left to a right endpoint. An endpoint is a position in a measure (a measure-attached shape) or an entry
// and one of its notes (an entry-attached shape), named by the entry's number.
//
// The host also keeps, for every measure a shape passes through, a measure record naming the shape (and
// for an inner measure a center record with its middle part) and a flag bit in the measure. A shape keeps
// them in step: a commit that moves an end to another measure takes them out of the measures it spanned
// and puts them into the measures it spans now.
#pragma once

#include "FXRecords.h"
#include "FinPIEntryPtr.h"
#include "FinPIOtherTemplate.h"

class FinPIRegion;
class FinPIRegionView;

class FinPISmartShape : public FinPIOtherTemplate<EDTSmartShape, 'O\010Sx', EDTSmartShape_VERSION> {
public:
    // Hosts before this version word keep shapes under an older tag.
    static constexpr utwobyte kCurrentTagHostWord = 0x0900;
    static constexpr EXTAG kOldTag = 'O\007Sx';
    // Shape number of a shape not to load.
    static constexpr utwobyte kNoShape = 0xFFFF;
    // Flags and types that make a shape entry-attached, and the custom line type.
    static constexpr utwobyte kEntryAttachedFlag = 0x4000;
    static constexpr utwobyte kNoteAttachedFlag = 0x1000;
    static constexpr twobyte kCustomLineType = 29;
    static constexpr twobyte kEntryTypeA = 38;
    static constexpr twobyte kEntryTypeB = 39;
    // What Direction answers for a type that has no direction.
    static constexpr short kNoDirection = 99;

    // The shape of this number in the current document, loaded unless the number is kNoShape.
    explicit FinPISmartShape(utwobyte number);

    // A shape has one record per number: every instance is 0.
    void Init(short inci) override;
    tbool Load() override;
    // Writes the shape, then brings the measures' records in step when its ends changed measure. A shape
    // found empty is deleted, and taken out of its measures first.
    tbool Commit() override;
    // Takes the shape out of its measures, then deletes it.
    tbool Delete() override;
    // Takes the other shape's struct but keeps this shape's two endpoints.
    tbool CopyAttributes(const FinPIViriziData& other) override;
    // IsWithinFudgeFactor with no tolerance.
    tbool IsSame(const FinPIViriziData& other, FinPIViriziCache& cache) const override;
    // A custom line's definition.
    tbool CacheDependentStructs(FinPIViriziCache& cache) const override;
    tbool CopyDependentStructs(const FinPIViriziData& source, FinPIViriziCache& cache,
                               short forceNew) override;

    // Types 0, 1, 8, 9, 15 and 16 are slurs.
    tbool IsSlur() const;
    // The stem direction a slur type stands for: 1 up, 2 down, 0 either; kNoDirection for other types.
    short Direction() const;
    // Whether the endpoints name entries (else they are positions in their measures).
    tbool IsEntryAttached() const;

    // The entries of an entry-attached shape's ends; null cursors for a measure-attached shape or an
    // entry that no layer holds.
    FinPIEntryPtr LeftEntry() const;
    FinPIEntryPtr RightEntry() const;
    // The ends' positions in their measures, EDU. An entry not found stands at 0 on the left and at the
    // end of its measure on the right.
    TimeEdu32 LeftEDU() const;
    TimeEdu32 RightEDU() const;
    // The ends' grace offsets; 0 for a measure-attached shape.
    long LeftGraceDura() const;
    long RightGraceDura() const;
    // The time from the left to the right end, EDU.
    TimeEdu32 Dura() const;

    // Sets out to the part of in's staves and measures that the shape covers (an entry-attached shape up
    // to the end of its right entry with withEndEntry, just past its start without). 0 when in's list has
    // no slot for one of the shape's staves.
    tbool ShapeSpansRegion(FinPIRegionView& out, const FinPIRegionView& in, short withEndEntry) const;
    tbool IsShapeInRegion(const FinPIRegion& region) const;
    // Makes a measure-attached shape run from the region's start point to its end point.
    tbool SetToRegion(const FinPIRegionView& region);
    // Whether the shapes are the same but for their durations, which may differ by fudge EDU.
    tbool IsWithinFudgeFactor(const FinPISmartShape& other, FinPIViriziCache* cache, TimeEdu32 fudge) const;

    void SetLeftVal(ufourbyte value) { leftValue = value; }
    void SetRightVal(ufourbyte value) { rightValue = value; }
    // One end: staff, measure, value (an entry number or a position in the measure) and note ID.
    void SetLeftEndpoint(short staff, short measure, ufourbyte value, short noteID);
    void SetRightEndpoint(short staff, short measure, ufourbyte value, short noteID);

    // Puts the shape's records and flag into every measure from its left to its right measure.
    tbool AssignToMeasures();
    // Removes them from the measures it spanned when it was loaded or last assigned.
    tbool DeleteFromMeasures();

    // The measures the shape spanned when it was loaded or last assigned; 0 for a shape never assigned.
    utwobyte AssignedStartMeasure() const { return m_assignedStart; }
    utwobyte AssignedEndMeasure() const { return m_assignedEnd; }

private:
    FinPIEntryPtr EntryOf(ufourbyte value, short staff, short measure) const;

    utwobyte m_assignedStart = 0;
    utwobyte m_assignedEnd = 0;
};
