// One array of a score expression's staff list: the staff numbers (i16, six to a 12-byte record) of the
// list's score staves (type 1) or part staves (type 2), and before host 0x0E00 of types 4 and 8. -1 and -2
// stand for the top and bottom staff of the region the list is read for; 0 fills the rest.
#pragma once

#include <vector>

#include "FXRecords.h"
#include "FinPIRegionView.h"
#include "FinPIViriziVarArray.h"

// A list of staff or slot numbers.
using FinPITwobyteList = std::vector<twobyte>;

class FinPIScoreExprStaffListData : public FinPIViriziVarArrayTemplate<EDTStaffList> {
public:
    static constexpr ufourbyte kVersion = 0x0E000000;

    // The array of the type for list number, read for region (may be null).
    FinPIScoreExprStaffListData(utwobyte type, CMPER list, const FinPIRegionView* region);

    // The array's tag for the type on a host version word: 0 for a type that host does not keep.
    static EXTAG ExTagForTypeForVersion(utwobyte type, utwobyte hostWord);

    utwobyte Type() const { return m_type; }
    tbool TakesPart() const { return Tag() != 0; }
    void SetRegion(const FinPIRegionView* region) { m_region = region; }
    short Count() const;
    // The entry at index; 0 outside the array.
    twobyte Inst(short index) const;
    tbool IsInstInList(twobyte staff, const FinPIRegionView* region) const;
    // The entries with staves turned into slots of the array's region (or of the current view).
    void SlotList(FinPITwobyteList& list) const;
    // Slots back to staves of the region (or of the current view), in the first count entries; the count
    // of non-zero entries rounded up to whole records' six.
    short SlotList2InstList(FinPITwobyteList& list, short count) const;

    tbool CopyAttributes(const FinPIViriziData& source) override;
    tbool IsSame(const FinPIViriziData& other, FinPIViriziCache& cache) const override;

private:
    // The non-zero entries of source as this array holds them: across documents the i-th staff of the
    // source's region becomes the i-th staff of this array's region.
    FinPITwobyteList Converted(const FinPIScoreExprStaffListData& source) const;

    utwobyte m_type;
    const FinPIRegionView* m_region;
};
