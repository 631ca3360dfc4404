// A text attached to a staff at the start of a measure ('dtmt', {staff, measure, inci}); its word 0
// names the text block, which the record loads, commits, deletes, caches and copies with it.
#pragma once

#include "FXRecords.h"
#include "FinPIMeasDetailTemplate.h"
#include "FinPIText.h"

class FinPIMeasureText
    : public FinPIMeasDetailTemplate<EDTMeasureText, EDTMeasureText_TAG, 0x0100,
                                     FinPIMeasOther::MEAS_FLAGS_AT_10, EDTMeasureText_VERSION> {
public:
    FinPIMeasureText(CMPER staff, CMPER meas, twobyte inci, const FinPIRegionView* region,
                     FinPIViriziCache* cache);

    // The record and, unless it came from another document's cache, its text block.
    tbool Load() override;
    tbool LoadFromCache(FinPIViriziCache& cache, EDataID& target, short& hasTarget) override;
    // The text block first; the record then names it.
    tbool Commit() override;
    // The text block, then the record.
    tbool Delete() override;
    void Init(short inci) override;
    tbool IsEmpty() const override { return textNumber == 0; }
    tbool CacheDependentStructs(FinPIViriziCache& cache) const override;
    tbool IsSameMeasOther(const FinPIMeasOther& src, TimeEdu32 tolerance) const override;
    // Copies the record and its text; a copy that lands after the measure's start is kept from being
    // written, since measure text stands only at a measure's start.
    tbool CopyMeasOtherAttributes(const FinPIMeasOther& src, TimeEdu32 shift, tbool found,
                                  tbool copyAsNew) override;
    TimeEdu32 EDUStartPos() const override { return 0; }
    tbool GetTargetRegion(const FinPIMeasOther& src, TimeEdu32 shift, FinPIRegionView& out) const override;
    tbool SkipOnCopyTo() const override { return m_skipPosition != 0; }

    const FinPIText& Text() const { return m_text; }
    FinPIText& Text() { return m_text; }

private:
    // The source's text block brought into this record's block, across documents through the cache.
    tbool CopyTextFrom(const FinPIMeasureText& src, tbool copyAsNew);

    FinPIText m_text;
    TimeEdu32 m_skipPosition = 0;
};
