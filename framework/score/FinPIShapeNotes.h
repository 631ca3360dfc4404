// The shape-note heads of a staff or a staff style for one class of durations: a detail {owner, 0..3, 0}
// (double whole, whole, half, quarter), under 0x44154849 for a staff and 0x44154859 for a style.
#pragma once

#include "FXRecords.h"
#include "FinPIDetailTemplate.h"
#include "FinPIStaffDependentRecord.h"

class FinPIShapeNotes
    : public FinPIStaffDependentRecord<FinPIDetailTemplate<EDTShapeNotes2012, 0, EDTShapeNotes2012_VERSION>> {
public:
    static constexpr EXTAG kStaffTag = 0x44154849;
    static constexpr EXTAG kStyleTag = 0x44154859;
    static constexpr EXTAG kTagHigh = 0x4415;
    static constexpr int kDurationClasses = 4;

    FinPIShapeNotes(EXTAG tag, CMPER owner, CMPER durationClass)
        : FinPIStaffDependentRecord(owner, durationClass, 0) {
        Rekey(tag, owner);
    }
};

class FinPIShapeNoteDoubleWhole : public FinPIShapeNotes {
public:
    FinPIShapeNoteDoubleWhole(EXTAG tag, CMPER owner) : FinPIShapeNotes(tag, owner, 0) {}
};

class FinPIShapeNoteWhole : public FinPIShapeNotes {
public:
    FinPIShapeNoteWhole(EXTAG tag, CMPER owner) : FinPIShapeNotes(tag, owner, 1) {}
};

class FinPIShapeNoteHalf : public FinPIShapeNotes {
public:
    FinPIShapeNoteHalf(EXTAG tag, CMPER owner) : FinPIShapeNotes(tag, owner, 2) {}
};

class FinPIShapeNoteQuarter : public FinPIShapeNotes {
public:
    FinPIShapeNoteQuarter(EXTAG tag, CMPER owner) : FinPIShapeNotes(tag, owner, 3) {}
};
