// A smart shape's mark on an entry ('edEx', {entry number, inci}), read with the shape it names (word 0).
// An entry-attached shape has a mark on its start entry and one on its end entry; the entry-detail copy,
// clear and cache work through the start mark and carry the shape, its end mark and its measure records
// along. The lyric kind keeps the same record under 'edLx' and announces it by no entry flag.
#pragma once

#include "FXFrames.h"
#include "FXRecords.h"
#include "FinPIEntDetTemplate.h"
#include "FinPISmartShape.h"

class FinPISmartShapeAssign
    : public FinPIEntDetTemplate<EDTSmartShapeEntMark, 'edEx', 0, FX_ENTRY2_SMART_SHAPES, 1,
                                 EDTSmartShapeEntMark_VERSION> {
public:
    static constexpr unsigned long kMarkTag = 'edEx';
    static constexpr unsigned long kLyricMarkTag = 'edLx';
    // The version the end mark is created with.
    static constexpr unsigned long kEndMarkVersion = 0x11000000;

    // Hands the marks on entries and over lyrics to the copy, clear and cache of entry details by mask,
    // which the entries layer runs; until then those kinds cannot be worked on there.
    static void JoinEntryDetailRows();

    // With shapeRequired a mark whose shape does not load is an error.
    FinPISmartShapeAssign(const FinPIEntryPtr& entry, short inci, short shapeRequired);
    FinPISmartShapeAssign(const FinPISmartShapeAssign&) = default;
    FinPISmartShapeAssign& operator=(const FinPISmartShapeAssign&) = default;
    virtual ~FinPISmartShapeAssign() = default;

    void Init(short inci) override;
    // The mark, then its shape (from the entry's cache when it has one).
    tbool Load() override;
    // A copy loads the source's marks from inci 0 on: with no mark stored there it copies nothing.
    tbool CopiesNothing() const override { return HasRecord() && !AnyRecordAt(0); }
    // Commits the shape, the mark, and flags the shape's end entry, in entry's frame when it lies there.
    tbool Commit(FinPIEntryPtr& entry) override;
    // Deletes the shape (with its measure records), this mark and the end entry's mark.
    tbool Delete(FinPIEntryPtr& entry) override;
    tbool Save() override;
    // The start mark, then the same mark on the shape's end entry.
    tbool Create() override;
    tbool IsSame(const FinPIEntryDetail& other) const override;
    // The shape of the source mark, placed from this mark's entry to the entry that lies as far from it
    // as the source's end lies from the source's start.
    tbool CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity) override;
    // A mark naming no shape.
    tbool IsEmpty() const override { return shapeNumber == 0; }
    tbool CacheDetail(FinPIViriziCache& cache) const override;
    tbool CacheDependentStructs(FinPIViriziCache& cache) const override;
    tbool CopyDependentStructs(const FinPIEntryDetail& source, FinPIViriziCache& cache,
                               tbool forceNew) override;
    tbool SkipOnCopyDetailFrom() const override;
    tbool SkipOnCopyDetailTo() const override;
    tbool SkipOnClearDetail() const override;

    // Whether the shape lies inside the region of the mark's entry.
    tbool IsShapeInEntryRegion() const;
    // The tag of the shape's mark on its end entry.
    unsigned long EndEntryExTag() const;
    // Whether the mark is on the shape's start entry.
    tbool IsAtStart() const;

    FinPISmartShape& Shape() { return m_shape; }
    const FinPISmartShape& Shape() const { return m_shape; }
    // The measure of the entry the mark was made for.
    short Measure() const { return m_measure; }

protected:
    FinPISmartShapeAssign(const FinPIEntryPtr& entry, short inci, short shapeRequired, unsigned long tag);

private:
    bool ShapeMissing() const { return IsLoaded() && !m_shape.IsLoaded(); }
    // Flags the end entry of a committed mark; removes the end mark of a deleted one.
    tbool FlagEndEntry(FinPIEntryPtr& entry, const FinPIEntryPtr& end);
    tbool DeleteEndMark(FinPIEntryPtr& entry, const FinPIEntryPtr& end, CMPER shape);

    short m_shapeRequired;
    short m_measure;
    FinPISmartShape m_shape{FinPISmartShape::kNoShape};
};

// The mark of a smart shape over lyrics.
class FinPISmartShapeLyricAssign final : public FinPISmartShapeAssign {
public:
    FinPISmartShapeLyricAssign(const FinPIEntryPtr& entry, short inci, short shapeRequired)
        : FinPISmartShapeAssign(entry, inci, shapeRequired, kLyricMarkTag) {}
};
