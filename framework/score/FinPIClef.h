// One clef definition of the document's clef table ('gbcf', numbered by clef index), found by index or
// as the clef in force at a staff position.
#pragma once

#include "FXRecords.h"
#include "FinPIPrefTemplate.h"

class FinPIStaff;

class FinPIClef : public FinPIPrefTemplate<EDTClefDef2012, EDTClefDef2012_TAG, 0x11000000> {
public:
    // Clef definition index, loaded.
    explicit FinPIClef(short index);
    // The definition of the clef in force for a staff at a measure and a position (staff EDU): the
    // staff's transposing clef when it shows one, else the clef change in force there. Unloaded, with
    // the error parked, when no clef is found.
    FinPIClef(short staff, short measure, long edu);
    // The same from composite, the staff's composite staff in the state in force at the measure and edu,
    // with the last staff position up to which the clef stays in force: lastInForce comes in as the end of
    // that state in the measure and goes out as the position before the measure's next clef change when
    // that comes first.
    FinPIClef(const FinPIStaff& composite, short staff, short measure, long edu, long& lastInForce);

    // Added to a note's written step to give its staff position.
    short StaffOffset() const { return staffOffset; }

private:
    void UseHostLayout();
    void LoadInForce(const FinPIStaff& composite, short staff, short measure, long edu, long* lastInForce);
};
