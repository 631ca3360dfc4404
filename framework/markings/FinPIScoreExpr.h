// A score expression: the host's assignment of an expression definition (a text or a shape expression)
// to a place in a measure: a staff or a list of staves, optionally one layer, a horizontal position (a
// position in the measure, an offset in EVPU, or both) and a vertical offset. Hosts before version word
// 0x0E00 keep it in an older layout under another tag ('otDY'); each accessor reads the record's own
// layout. An expression whose definition is aligned to notes follows the entry at its position (it
// tracks that entry).
#pragma once

#include "FXRecords.h"
#include "FinPIMeasOtherTemplate.h"

class FinPIEntryPtr;
class FinPIScoreExprStaffList;

class FinPIScoreExpr
    : public FinPIMeasOtherTemplate<EDTScoreExpression2009, EDTScoreExpression2009_TAG, 0x4000,
                                    FinPIMeasOther::MEAS_FLAGS_AT_10, EDTScoreExpression2009_VERSION> {
public:
    // Hosts from this version word keep the newer layout.
    static constexpr utwobyte kNewLayoutHostWord = 0x0E00;
    static constexpr ufourbyte kOldLayoutVersion = 0x0C000000;
    // The kind that takes every expression (the kind bits select expressions when measures are copied).
    static constexpr utwobyte kAllKinds = 5;

    // Expression inci of a measure, read for a region and through a cache (both may be null). Older hosts
    // get the older layout and every kind.
    FinPIScoreExpr(CMPER measure, short inci, const FinPIRegionView* region, FinPIViriziCache* cache,
                   utwobyte kind);
    FinPIScoreExpr(const FinPIScoreExpr&) = default;

    void ChangeToStruct(ufourbyte version) override;
    void Init(short inci) override;
    tbool IsEmpty() const override { return definition == 0; }
    void SetMeasNum(CMPER meas) override { SetCmper1(meas); }
    // Deletes the record, the rest of its group, and the individual positions it used.
    tbool Delete() override;

    tbool IsNewLayout() const;
    // Staves: the older layout is for every staff of its list (or its one staff); the newer layout keeps
    // one record per staff.
    tbool IsForAllStaves() const;
    tbool IsSingleStaff() const;
    twobyte SingleInst() const;
    void SetSingleInst(twobyte staff);
    twobyte StaffListCmper() const;
    void SetStaffListCmper(twobyte list);
    twobyte ListNumValue() const;
    void SetListNumValue(twobyte value);
    tbool HasIndividualPositioning() const;
    twobyte IndivPosValue() const;
    twobyte LineAdd() const;
    void SetLineAdd(twobyte evpu);
    // The vertical offset, with the older layout's individual offset of the region cursor's staff.
    twobyte EffectiveLineAdd() const;
    tbool IsVisible() const override;
    void SetHide() override;
    void SetShow() override;
    twobyte Definition() const { return definition; }
    void SetDefinition(twobyte number) { definition = number; }
    tbool IsShapeDefinition() const;
    void SetShapeDefinition(tbool shape);
    twobyte GroupNumber() const { return IsNewLayout() ? group : 0; }
    // Whether the expression's kind takes it, by whether it tracks an entry.
    tbool DoesNoteBasedFlagMatch() const;
    // A new staff-list expression makes its whole group, one record per staff of the list.
    tbool Create() override;
    // Creates the copy of this record for one staff of the list; nothing for a staff outside it.
    tbool CreateStaffListAssignment(const FinPIScoreExprStaffList& list, short staff);
    // A record created at inci 0xFFFF is read back as the measure's last.
    tbool TestLoad() override;
    tbool IsForPlace(CMPER meas) const override;
    tbool SkipOnCopyFrom() const override;
    tbool SkipOnClear() const override { return SkipOnCopyFrom(); }
    tbool SkipOnCopyTo() const override;
    tbool UseFudgeFactor() const override { return TracksHorzNotePositioning() ? 0 : 1; }
    TimeEdu32 EDUStartPos() const override { return EDUPosition(); }
    // The entry the expression tracks: in its staff and measure, at its position, in its layer.
    tbool GetTrackingNote(FinPIEntryPtr& entry) const;
    tbool IsSameMeasOther(const FinPIMeasOther& src, TimeEdu32 tolerance) const override;
    tbool GetTargetRegion(const FinPIMeasOther& src, TimeEdu32 shift, FinPIRegionView& out) const override;
    tbool CopyMeasOtherAttributes(const FinPIMeasOther& src, TimeEdu32 shift, tbool found,
                                  tbool copyAsNew) override;
    tbool CacheDependentStructs(FinPIViriziCache& cache) const override;
    tbool CopyDependentStructs(const FinPIViriziData& source, FinPIViriziCache& cache,
                               short forceNew) override;
    utwobyte Kind() const { return m_kind; }
    // Whether the definition aligns the expression to the notes (the expression tracks an entry); an
    // older-layout expression never does.
    tbool TracksHorzNotePositioning() const;
    // Whether the definition lets the horizontal position be a position in the measure; asked once.
    tbool CanHorizontalPosBeEDUs() const;
    // Whether the expression applies to a 0-based layer.
    tbool IsForLayer(short layer) const;
    // The position in the measure, EDU; 0 when the definition takes no such position.
    TimeEdu32 EDUPosition() const;
    // The horizontal offset, EVPU, and its change.
    twobyte EVPUPosition() const;
    void SetEVPUPosition(twobyte evpu);
    void ShiftEVPUOffsetBy(twobyte evpu);
    // Sets the position in the measure; a definition that cannot take one holds it aside instead.
    void SetEDUPosition(TimeEdu32 edu);
    tbool IsEVPUPosAdd() const;
    // Which grace entry at its position the expression tracks (0: the main entry); 0 in the older layout.
    twobyte GraceNoteIndex() const;

private:
    // The older layout's fields, over the same 24 bytes.
    EDTOldScoreExpression OldFields() const;
    void SetOldFields(const EDTOldScoreExpression& fields);
    // The definition's horizontal alignment code; false (the error parked for function) when the
    // definition does not load.
    bool DefinitionAlignment(twobyte& code, const char* function) const;

    utwobyte m_kind;
    TimeEdu32 m_heldEDUPosition = 0;
    mutable utwobyte m_eduCapable = 0;
    mutable utwobyte m_eduCapableKnown = 0;
    utwobyte m_sourceWasRest = 0;
    utwobyte m_sourceWasGrace = 0;
};
