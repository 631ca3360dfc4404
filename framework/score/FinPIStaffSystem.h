// A staff system ('SOSS', {system, 0}): one line of the score on a page, holding the measures from its
// first measure up to (not including) its end measure, with the staves of the instrument list that has
// the system's number. Systems are numbered 1, 2, ... in page order per view.
#pragma once

#include "FXRecords.h"
#include "FinPIOtherTemplate.h"

class FinPIEntryPtr;
class FinPIMeas;
class FinPIStaff;

class FinPIStaffSystem : public FinPIOtherTemplate<EDTStaffSystemSpec2005, EDTStaffSystemSpec2005_TAG,
                                                   EDTStaffSystemSpec2005_VERSION> {
public:
    static constexpr CMPER kNoSystem = 0xFFFF;
    // Flag bits of the record.
    static constexpr utwobyte kScaleHorizontalMargins = 0x0001;
    static constexpr utwobyte kHoldDistance = 0x0002;
    static constexpr utwobyte kHasStaffReductions = 0x0400;
    // The staff height of a five-line staff at full size, in EFIX.
    static constexpr twobyte kFullStaffHeight = 6144;

    // Loads system sys unless it is kNoSystem; a failed load is parked.
    explicit FinPIStaffSystem(CMPER sys = kNoSystem);
    // The system that holds a measure, searched from startSystem on.
    FinPIStaffSystem(twobyte meas, tbool updateLayout, CMPER startSystem);

    // The first system from startSystem on that holds meas, or the first number that does not load (its
    // failed load stays parked, so that a caller can tell that the layout lacks the measure).
    static CMPER FindStaffSystemNum(twobyte meas, tbool updateLayout, CMPER startSystem);

    tbool HoldsMeasure(twobyte meas) const { return firstMeasure <= meas && meas < endMeasure; }

    // The system's slots: its instrument list has the system's number.
    CMPER IUList() const { return Cmper1(); }
    twobyte Inst2Slot(twobyte inst) const;
    twobyte Slot2Inst(twobyte slot) const;
    // The staff at the slot after inst's, 0 when there is none.
    twobyte NextInst(twobyte inst) const;
    tbool IsBottomStaff(twobyte inst) const;
    twobyte NumSlots() const;
    tbool IsFirst(const FinPIMeas& meas) const;
    tbool IsLast(const FinPIMeas& meas) const;

    // A staff's size in this system as a fraction of the system's staff size (1.0 without reduction).
    double StaffPercent(twobyte inst) const;
    // The system's staff size in percent of a full-size five-line staff.
    twobyte EffectivePercent() const;
    // A staff position of inst as EVPU from the system's top.
    Evpu32 StaffStep2EVPU(twobyte step, twobyte inst) const;
    Evpu32 TopStaffLineOffset(const FinPIStaff& staff) const;
    Evpu32 BotStaffLineOffset(const FinPIStaff& staff) const;

    // The room before the first entry of staff inst in the system's first measure, EVPU; 0 (with the
    // error parked) when the staff is not in the system or the host has no layout for it.
    Evpu32 LeadInWidth(CMPER inst) const;
    // The highest top of the extents of staff inst's entries in the system, starting from the offset of
    // the staff's top line. Entries that have no extent are passed over.
    Evpu32 MaxVerticalExtentForStaff(twobyte inst, short withExpressions) const;
    // The room below entry down to the entries of the next staff that overlap it sideways (its extent
    // widened by margin on both sides): the smallest such distance goes to dist. 0 when nothing overlaps,
    // when the entry's staff is the bottom one, or when an extent cannot be had.
    tbool EntryDistToNextStaff(const FinPIEntryPtr& entry, long& dist, Evpu32 margin,
                               short withExpressions) const;
    // Whether staff inst shows a clef at the start of the system.
    tbool IsSystemClefVisible(CMPER inst) const;

    // Scaling when a page is resized; the caller commits the record.
    void ScaleVMargins(long double factor);
    void ScaleToPage(long double factor);
};
