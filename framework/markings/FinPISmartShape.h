// A smart shape: one of the host's spanning marks (slurs, hairpins, lines ...), running from a left to a
// right endpoint. An endpoint of a shape attached to entries names the entry by its number.
//
// The host also keeps, for every measure a shape passes through, a measure record naming the shape (and
// for an inner measure a center record with its middle part) and a flag bit in the measure. A shape keeps
// them in step: a commit that moves an end to another measure takes them out of the measures it spanned
// and puts them into the measures it spans now.
#pragma once

#include "FXRecords.h"
#include "FinPIOtherTemplate.h"

class FinPISmartShape : public FinPIOtherTemplate<EDTSmartShape, 'O\010Sx', EDTSmartShape_VERSION> {
public:
    // Hosts before this version word keep shapes under an older tag.
    static constexpr utwobyte kCurrentTagHostWord = 0x0900;
    static constexpr EXTAG kOldTag = 'O\007Sx';
    // Shape number of a shape not to load.
    static constexpr utwobyte kNoShape = 0xFFFF;

    // The shape of this number in the current document, loaded unless the number is kNoShape.
    explicit FinPISmartShape(utwobyte number);

    // A shape has one record per number: every instance is 0.
    void Init(short inci) override;
    tbool Load() override;
    // Writes the shape, then brings the measures' records in step when its ends changed measure.
    tbool Commit() override;
    // Takes the shape out of its measures, then deletes it.
    tbool Delete() override;

    // Types 0, 1, 8, 9, 15 and 16 are slurs.
    tbool IsSlur() const;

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
    utwobyte m_assignedStart = 0;
    utwobyte m_assignedEnd = 0;
};
