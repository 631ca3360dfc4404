// The individual position of an older-layout score expression on one staff ('otDI', {measure, inci}):
// word 0 the staff, word 1 the identifier the expression names, words 2 and 3 the staff's own horizontal
// and vertical offsets.
#pragma once

#include "FXRecords.h"
#include "FinPIOtherTemplate.h"

class FinPIScoreExprIndivPos : public FinPIOtherTemplate<EDTSeparatePlacement, EDTSeparatePlacement_TAG,
                                                         EDTSeparatePlacement_VERSION> {
public:
    // The position for staff in the measure; nothing is loaded.
    FinPIScoreExprIndivPos(CMPER measure, twobyte forStaff)
        : FinPIOtherTemplate(measure, 0), m_staff(forStaff) {}

    twobyte Staff() const { return m_staff; }
    // Loads the measure's position for this staff and the identifier (through the cache when given).
    tbool LoadForIdentifier(short wanted, FinPIViriziCache* cache);
    // A new identifier: one above the highest that the measure's older-layout expressions use.
    void SetNewIndentifier();

    // Takes the two offsets of the source.
    tbool CopyAttributes(const FinPIViriziData& source) override;
    // Writes the staff into word 0 first.
    tbool Create() override;

private:
    twobyte m_staff;
};
