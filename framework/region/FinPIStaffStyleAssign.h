// A staff style assigned to a staff over a range of measures and positions ('O\x02Sy', {staff, inci}). It
// takes part in the copy and clear walk of measure-attached records, and keeps a staff's assignments
// consistent: creating one trims or deletes the assignments of overlapping styles, and deleting one inside
// a region leaves the parts outside the region as shoulders. Hosts before version word 0x0F00 keep the
// assignments of one style merged and the list ordered; the record does that for them.
#pragma once

#include "FXRecords.h"
#include "FinPIStaffOtherTemplate.h"
#include "FinPIStaffStyle.h"

class FinPIRegion;
class FinPIStaffGroup;

class FinPIStaffStyleAssign : public FinPIStaffOtherTemplate<EDTStaffStyleAssign, EDTStaffStyleAssign_TAG,
                                                             0x1000, EDTStaffStyleAssign_VERSION> {
public:
    static constexpr TimeEdu32 kEndOfMeasure = 0x7FFFFFFF;
    // Kind bits: styles with style flag 0x0002, styles without it; both take every style.
    static constexpr utwobyte kFlaggedStyles = 1;
    static constexpr utwobyte kUnflaggedStyles = 2;
    static constexpr utwobyte kAllStyles = 3;
    static constexpr utwobyte kKindStyleFlag = 0x0002;

    FinPIStaffStyleAssign(utwobyte staff, short inci, utwobyte kind, const FinPIRegionView* region,
                          FinPIViriziCache* cache);

    // Deletes the part inside the record's region, keeping the parts before and after it as shoulders.
    tbool Delete() override;
    // Creates the assignment, deleting or trimming the ones of overlapping styles first.
    tbool Create() override;
    tbool CacheDependentStructs(FinPIViriziCache& cache) const override;
    tbool CopyDependentStructs(const FinPIViriziData& source, FinPIViriziCache& cache,
                               short forceNew) override;
    tbool TestLoad() override;

    CMPER MeasNum() const override;
    tbool IsSameMeasOther(const FinPIMeasOther&, TimeEdu32) const override { return 0; }
    tbool CopyMeasOtherAttributes(const FinPIMeasOther& source, TimeEdu32 offset, tbool found,
                                  tbool copyAsNew) override;
    tbool IsOutOfRange() const override;
    TimeEdu32 EDUStartPos() const override { return startPosition; }
    tbool GetTargetRegion(const FinPIMeasOther& source, TimeEdu32 offset,
                          FinPIRegionView& out) const override;
    tbool SkipOnCopyFrom() const override { return CanBeProcessedByMeasOtherFunctions() ? 0 : 1; }
    tbool SkipOnClear() const override { return CanBeProcessedByMeasOtherFunctions() ? 0 : 1; }
    tbool IsForPlace(CMPER meas) const override;

    // The staff's region over the assignment's range, trimmed to the record's region with trim.
    tbool GetEffectiveRegion(FinPIRegion& out, short trim) const;
    // Whether the copy and clear walk takes the assignment: its style is of the record's kind and is
    // not an instrument style.
    tbool CanBeProcessedByMeasOtherFunctions() const;
    // Whether creating this assignment must trim other: the same style, or (with a style given, other's
    // style being another one) styles that set some of the same things.
    tbool RequiresTrimOnCreate(const FinPIStaffStyleAssign& other, const FinPIStaffStyle* style) const;

    // Loads the staff's first assignment of an instrument style over exactly the group's measures (the
    // group of an instrument written on several staves), whole measures.
    tbool LoadForMatchingMultiInstGroup(const FinPIStaffGroup& group);

    utwobyte Kind() const { return m_kind; }
    void SetRange(const EXMEASRANGE& range);

private:
    // The record's region as the region layer's class (null without one).
    const FinPIRegion* OwnRegion() const;
    // Whether the style applies only to whole measures.
    static bool IsWholeMeasureStyle(const FinPIStaffStyle& style);
    // The effective region, widened to whole measures for such a style.
    void WidenToWholeMeasures(FinPIRegion& region) const;
    // Create's first pass: the assignments of styles that overlap the new region deleted or cut.
    tbool TrimOthers(const FinPIRegion& created, const FinPIStaffStyle& style);
    // Older hosts: the adjacent assignments of the same style merged into this one, then the record
    // created at its place in the order.
    tbool MergeNeighbours(const FinPIRegion& created);
    tbool CreateInOrder();
    // A new assignment that copies this one over a part of its range.
    FinPIStaffStyleAssign Shoulder(const FinPIRegion& part) const;
    // Whether this assignment sorts before other.
    bool SortsBefore(const EDTStaffStyleAssign& other) const;

    utwobyte m_kind;
};
