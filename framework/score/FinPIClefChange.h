// The clef of a staff in a measure as a list of clef changes ('otCE'). Instance 0 is always the clef at
// the start of the measure, whether it comes from a list or from the measure's frame holder; a measure
// without a frame holder inherits the clef in force at the end of the nearest earlier measure that has
// one. Committing or deleting a change converts between the two forms.
#pragma once

#include "FXRecords.h"
#include "FinPIMeasOtherTemplate.h"

class FinPIGfhold;

class FinPIClefChange
    : public FinPIMeasOtherTemplate<EDTClefExtra, EDTClefExtra_TAG, 0, FinPIMeasOther::MEAS_FLAGS_AT_10,
                                    EDTClefExtra_VERSION> {
public:
    static constexpr CMPER kNoList = 0xFFFF;
    // Flags (offset 10).
    static constexpr utwobyte kHiddenAtSystemStartFlag = 0x0002;
    static constexpr utwobyte kOwnPercentFlag = 0x0008;

    // Change inci of the staff's clef in the measure, read for a region and through the cache of the
    // document it comes from (both may be null).
    FinPIClefChange(utwobyte staff, utwobyte measure, short inci, const FinPIRegionView* region = nullptr,
                    FinPIViriziCache* cache = nullptr);

    // Addresses instance inci, with the document's clef-change percentage, and finds the measure's list.
    void Init(short inci) override;
    // With a list the list's instance; without one only instance 0, made from the frame holder.
    tbool Load() override;
    // The clef change in force at a position in staff EDU.
    tbool LoadEffectiveAt(long staffEdu);
    // After LoadEffectiveAt(staffEdu): the last staff position from staffEdu on at which the loaded change
    // is still in force, the position before the measure's next change (staffEdu alone when the staff
    // counts its own time, or another change stands at the same position); kNoChange when none follows.
    // The change after one found at exactly staffEdu is read here.
    long LastInForce(long staffEdu) const;
    static constexpr long kNoChange = 0x7FFFFFFF;
    // The mid-measure change with the smallest position after edu (global EDU).
    tbool LoadNextMidMeasClefChange(long edu);
    // The next change after previous (this object starts as its copy): a later one in its measure, else
    // the first start clef of a following measure (up to its region's end) that differs from previous's
    // clef, or the first change inside such a measure.
    tbool LoadNextClefChange(const FinPIClefChange& previous);
    // Finds the measure's list, or the clef the frame holder gives it; inside a step the answer is kept
    // while the staff era stands.
    tbool LoadClefCmper();
    // The frame holder of the measure, or of the nearest earlier measure that has one; a holder made
    // from the staff's first clef when none has: always true.
    tbool LoadEffectiveGfhold(FinPIGfhold& holder) const;

    // Writes the change: at position 0 as the measure's first clef (in the frame holder, or instance 0 of
    // the list); after it as a change inside the measure, turning the holder's clef into a list first.
    tbool Commit() override;
    // Removes a change inside the measure, folding a list left with its first clef alone back into the
    // frame holder; a first clef gives way to the clef in force at the end of the measure before.
    tbool Delete() override;
    // Never: clef 0 at a measure's start at no percentage is a record of zeros, and a clef all the same,
    // which a commit must write rather than delete.
    tbool IsEmpty() const override { return 0; }

    tbool IsCacheable() const override;
    // Without a list only the frame holder (a dependent) is cached.
    tbool CacheThis(FinPIViriziCache& cache, short withDependents, short keepExisting) const override;
    tbool CacheDependentStructs(FinPIViriziCache& cache) const override;

    // The measure-attached hooks of the copy and clear walk.
    CMPER MeasNum() const override { return m_measure; }
    CMPER InstNum() const override { return m_staff; }
    TimeEdu32 EDUStartPos() const override { return position; }
    tbool IsForCurrent() const override { return 1; }
    tbool IsForPlace(CMPER) const override { return 1; }
    tbool IsSameMeasOther(const FinPIMeasOther& other, TimeEdu32 edu) const override;
    // A start clef that repeats the clef the measure before ends with is not cleared.
    tbool SkipOnClear() const override;
    // A change that repeats the clef in force just before it is not written.
    tbool SkipOnCopyTo() const override;
    tbool MeasHasThisOther(const FinPIMeas& meas) const override;
    // From the source change to where its clef stops being in force, moved to this object's region.
    tbool GetTargetRegion(const FinPIMeasOther& source, TimeEdu32 offset,
                          FinPIRegionView& out) const override;
    // Copies the change and carries its clef forward over the start clefs of the following measures of
    // the target region, up to the measure's next change.
    tbool CopyMeasOtherAttributes(const FinPIMeasOther& source, TimeEdu32 offset, tbool found,
                                  tbool copyAsNew) override;

    // Positions between global EDU and the staff's EDU, for a staff with its own time signature.
    long Global2StaffEDU(long edu) const;
    long Staff2GlobalEDU(long edu) const;

    tbool HasList() const { return Cmper1() != kNoList; }
    utwobyte Staff() const { return m_staff; }
    utwobyte Meas() const { return m_measure; }

private:
    // The measure's duration under the score's time signature and on the staff, EDU.
    struct Durations {
        long global;
        long staff;
    };
    Durations MeasureDurations() const;
    tbool LoadInstance(short inci);
    // LoadClefCmper's work, asked of the host every time; listSet tells whether it addressed the list (or
    // no list), which it leaves as it was for a holder without a clef.
    tbool FindClefCmper(bool& listSet);
    // The clef list made from the clef in force at position (global EDU), with the holder pointing at it.
    tbool ConvertToList(FinPIGfhold& holder, long globalPosition);
    // The index of the change in force at a global position, or -1.
    short EffectiveInciAt(long globalPosition) const;
    tbool DeleteMidMeasure();
    tbool DeleteFirst();
    tbool FoldList();
    // Whether this is a change inside the measure rather than its start clef.
    bool IsMidMeasure() const { return HasList() && (Inci() != 0 || position != 0); }
    // The clef in force at the end of the measure before (false in measure 1 or when not found).
    bool PreviousMeasureLastClef(twobyte& clef) const;
    // Sets the start clef of the measures after this one up to lastMeasure to this clef, stopping at a
    // measure with changes inside it.
    tbool CarryClefForward(twobyte lastMeasure) const;

    utwobyte m_staff;
    utwobyte m_measure;
    utwobyte m_holderClef = 0xFFFF;
    utwobyte m_holderFlags = 0;
    twobyte m_holderPercent = 0;
    // The global position of the change after the one LoadEffectiveAt loaded; kNextUnread when the search
    // stopped at the loaded one.
    static constexpr long kNextUnread = -1;
    long m_nextChange = kNoChange;
};
