// A staff ('SOIS', {staff, 0}), or the composite staff in effect at a measure and position ('SOSC',
// {staff, measure, position}: the staff with its staff styles applied), which is read-only. Staff
// positions count steps upward from the top line of a standard staff; 12 EVPU per step.
#pragma once

#include "FXRecords.h"
#include "FinPIOtherTemplate.h"
#include "FinPIVarStringUtf16.h"

class FinPIStaffGroup;

class FinPIStaff
    : public FinPIOtherTemplate<EDTStaffSpec2012, EDTStaffSpec2012_TAG, EDTStaffSpec2012_VERSION> {
public:
    // The staff, loaded; with measure > 0 the composite staff in effect at that measure and position. A
    // failed load is parked.
    FinPIStaff(CMPER staff, twobyte measure, TimeEdu32 edu);

    void SetEDataID(EDataID& id) const override;

    // A composite staff's end: a state holds to the end of the measure unless it stops earlier.
    static constexpr TimeEdu32 kEndOfMeasure = 0x7FFFFFFF;
    // Staff flags (offset 10).
    static constexpr utwobyte kPercussionFlag = 0x2000;
    // Stem flags (offset 44, beside the beaming bits).
    static constexpr utwobyte kStemsDownFlag = 0x0020;
    static constexpr utwobyte kStemsUpFlag = 0x0040;
    // Alternate notation (offset 4): rhythmic slashes, whose stems go up with this bit.
    static constexpr short kRhythmicSlashNotation = 2;
    static constexpr utwobyte kRhythmicSlashStemsUpBit = 0x0800;

    tbool IsWritable() const { return m_writable; }
    // The last position of the measure up to which this composite staff holds: the position before the
    // next staff style that starts later in the measure, or the end of a style in force here that stops
    // in the measure; kEndOfMeasure when the state lasts to the measure's end (and for a plain staff).
    TimeEdu32 StateEnd() const;
    twobyte AltNotationType() const { return static_cast<twobyte>(altNotation & 0x000F); }
    twobyte AltNotationLayer() const { return static_cast<twobyte>((altNotation >> 4) & 0x000F); }
    // Whether the staff shows any line: a custom line set, or a line count.
    tbool HasStaffLines() const;
    // The positions of the top and the bottom staff line.
    twobyte GetTopStaffLine() const;
    twobyte GetBotStaffLine() const;
    // The signed distance of a vertical position (EVPU) beyond the staff's outer lines, 0 within them;
    // onLine, when given, tells whether it lies on an outer line. A staff without lines is infinitely far.
    long EVPUDistanceFromStaff(long evpu, short* onLine) const;
    // Whether entries of a 0-based layer show on the staff.
    tbool IsLayerVisible(short layer) const;
    // Whether the staff shows a transposing clef (never while the document shows concert pitch); the clef
    // goes to clef when given.
    tbool HasTransposingClef(short* clef) const;
    // The staff position of a rest of this notated duration, in staff steps.
    short RestPosition(short duration) const;
    // Whether a staff position lies between the staff's outer lines (never on a staff without lines).
    tbool IsLineInStaff(short position) const;
    tbool JoinsBeams() const;

    // The staff's name as the host numbers it: the full name, or the abbreviated one when the staff
    // has no full name; with plain set, without its text commands. Whitespace becomes blanks, trailing
    // whitespace is cut and, with upper set, letters become capitals; "[Staff n]" when nothing is left.
    // Writes nothing for size < 1; otherwise unit size - 1 is always 0. Returns buffer.
    eUniChar16* GetName(eUniChar16* buffer, twobyte size, tbool plain, tbool upper) const;
    // The full name of the staff's instrument (of its multi-staff group, else the staff's own) without
    // font commands, whole; upper-cased with upper.
    FinPIVarStringUtf16 GetInstrumentName(utwobyte upper) const;
    // The group of the multi-staff instrument on this staff; for a composite staff, the one at its measure.
    tbool LoadBaseMultiStaffInstrumentGroup(FinPIStaffGroup& group) const;
    tbool LoadMultiStaffInstrumentGroup(FinPIStaffGroup& group) const;

private:
    twobyte m_measure = 0;
    TimeEdu32 m_position = 0;
    tbool m_writable = 1;
};
