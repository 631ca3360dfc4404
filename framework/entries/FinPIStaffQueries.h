// Questions the entry layer asks of a staff record that FinPIStaff does not answer itself: which layers
// show, whether a transposing clef shows, where rests sit and whether a position lies inside the staff,
// and the flag bits that beams and stems read.
#pragma once

#include "FXTypes.h"

class FinPIStaff;

class FinPIStaffQueries {
public:
    FinPIStaffQueries() = delete;

    // Staff flags (offset 10).
    static constexpr utwobyte kPercussionFlag = 0x2000;
    // Beaming and stem flags (offset 44): entries join beams only with both beaming bits.
    static constexpr utwobyte kBeamingFlags = 0x0010 | 0x0400;
    static constexpr utwobyte kStemsDownFlag = 0x0020;
    static constexpr utwobyte kStemsUpFlag = 0x0040;
    // Alternate notation (offset 4): slash notation and its stem bit.
    static constexpr short kSlashNotation = 2;
    static constexpr utwobyte kSlashStemsUpBit = 0x0800;

    // Whether entries of a 0-based layer show on the staff.
    static tbool IsLayerVisible(const FinPIStaff& staff, short layer);
    // Whether the staff shows a transposing clef (never while the document shows concert pitch); the clef
    // goes to clef when given.
    static tbool HasTransposingClef(const FinPIStaff& staff, short* clef);
    // The staff position of a rest of this notated duration, in staff steps.
    static short RestPosition(const FinPIStaff& staff, short duration);
    // Whether a staff position lies between the staff's outer lines (never on a staff without lines).
    static tbool IsLineInStaff(const FinPIStaff& staff, short position);
    static tbool JoinsBeams(const FinPIStaff& staff);
};
