// A smart shape as the measure copy, clear and cache see it: the measure's record of the shape ('otMx',
// {measure, inci}) with the shape it names. A measure-attached shape is copied and cleared from its first
// measure only; shapes attached to entries go with their entries.
#pragma once

#include "FXRecords.h"
#include "FinPIMeasOtherTemplate.h"
#include "FinPISmartShape.h"

class FinPIRegion;

class FinPISmartShapeMeas
    : public FinPIMeasOtherTemplate<EDTSmartShapeMeas, EDTSmartShapeMeas_TAG, 0x2000,
                                    FinPIMeasOther::MEAS_FLAGS_AT_8, EDTSmartShapeMeas_VERSION> {
public:
    // With shapeRequired a record whose shape does not load is an error.
    FinPISmartShapeMeas(utwobyte measure, short inci, const FinPIRegionView* region, FinPIViriziCache* cache,
                        short shapeRequired);

    void Init(short inci) override;
    // The record, then its shape (from the cache when the record comes from another document).
    tbool Load() override;
    // Commits the shape (which brings every measure's records in step), then this record.
    tbool Commit() override;
    // Deletes the shape with all its measure records.
    tbool Delete() override;
    // The shape's commit made this measure's record already: that one is taken and saved.
    tbool Create() override;
    tbool CacheThis(FinPIViriziCache& cache, short withDependents, short keepExisting) const override;
    tbool CacheDependentStructs(FinPIViriziCache& cache) const override;
    tbool CopyDependentStructs(const FinPIViriziData& source, FinPIViriziCache& cache,
                               short forceNew) override;
    tbool IsSameMeasOther(const FinPIMeasOther& src, TimeEdu32 tolerance) const override;
    tbool CopyMeasOtherAttributes(const FinPIMeasOther& src, TimeEdu32 shift, tbool found,
                                  tbool copyAsNew) override;
    tbool IsOutOfRange() const override;
    TimeEdu32 EDUStartPos() const override;
    tbool GetTargetRegion(const FinPIMeasOther& src, TimeEdu32 shift, FinPIRegionView& out) const override;
    tbool SkipOnCopyFrom() const override;
    tbool SkipOnClear() const override { return SkipOnCopyFrom(); }
    tbool IsForPlace(CMPER meas) const override;

    FinPISmartShape& Shape() { return m_shape; }
    const FinPISmartShape& Shape() const { return m_shape; }

private:
    // Loaded, but its shape is not.
    bool ShapeMissing() const { return IsLoaded() && !m_shape.IsLoaded(); }
    const FinPIRegion* FullRegion() const;

    short m_shapeRequired;
    FinPISmartShape m_shape{FinPISmartShape::kNoShape};
};
