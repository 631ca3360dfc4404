// One clef definition of the document's clef table ('gbcf', numbered by clef index), found by index or
// as the clef in force at a staff position.
#pragma once

#include "FXRecords.h"
#include "FinPIPrefTemplate.h"

class FinPIStaff;

class FinPIClef : public FinPIPrefTemplate<EDTClefDef2012, EDTClefDef2012_TAG, 0x11000000> {
public:
    static constexpr utwobyte kShapeFlag = 0x0001;  // drawn with the shape numbered at offset 10
    static constexpr utwobyte kFontFlag = 0x0002;   // drawn with a character of the font at offset 12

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

    // Writes the definition into its element of the document's clef table and commits the table; false
    // when the table does not load or has no element of this index.
    tbool Save() override;
    // Copies a definition over this one, keeping this one's shape number.
    tbool CopyButSaveIDs(const void* data, long size) override;
    // Dependent 2 is the shape as a value (no shape unless drawn with one), 3 the font's name, 4 one byte
    // 0. Put back, the shape becomes a shape of the current document and the name a font number of it.
    long GetSerializedDependentStruct(short n, utwobyte version, void* buf, long size) const override;
    tbool PutSerializedDependentStruct(short n, utwobyte version, const void* data, long size) override;

private:
    void UseHostLayout();
    void LoadInForce(const FinPIStaff& composite, short staff, short measure, long edu, long* lastInForce);
};
