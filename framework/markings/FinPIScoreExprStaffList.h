// The staff list a score expression may refer to: four arrays of staves (types 1 and 2 from host 0x0E00,
// also 4 and 8 before it) and a name, each its own record numbered by the list. The list has no record of
// its own: it loads, commits, deletes, compares and caches its members.
#pragma once

#include <array>

#include "FinPIScoreExprStaffListData.h"
#include "FinPIScoreExprStaffListName.h"
#include "FinPIViriziData.h"

class FinPIScoreExprStaffList : public FinPIViriziData {
public:
    static constexpr ufourbyte kVersion = 0x09000000;
    static constexpr utwobyte kTypes[] = {1, 2, 4, 8};

    FinPIScoreExprStaffList(const FinPIRegionView* region, utwobyte listNumber);

    CMPER ListNumber() const { return Cmper1(); }
    void SetStaffListCmper(CMPER list);
    tbool LoadCmper(CMPER list);
    // The staff at index in the array of the type; 0 outside it or for another type.
    twobyte Inst(utwobyte type, short index) const;
    // Bit set of the arrays that hold the staff (1, 2 and, before host 0x0E00, 4 and 8); 0 for none.
    utwobyte IsInstInList(short staff, const FinPIRegionView* region) const;
    FinPIScoreExprStaffListData& Array(utwobyte type);
    const FinPIScoreExprStaffListData& Array(utwobyte type) const;
    FinPIScoreExprStaffListName& Name() { return m_name; }
    const FinPIScoreExprStaffListName& Name() const { return m_name; }

    void InitNew(short inci) override;
    void InitZero() override;
    void Init(short inci) override;
    tbool Load() override;
    tbool LoadNext() override;
    tbool LoadFromCache(FinPIViriziCache& cache, EDataID& target, short& hasTarget) override;
    // Every member in order; fails, naming the member, when any member fails.
    tbool Commit() override;
    tbool Delete() override;
    tbool Save() override { return 0; }
    tbool Create() override { return 0; }
    tbool CopyAttributes(const FinPIViriziData& source) override;
    tbool IsSame(const FinPIViriziData& other, FinPIViriziCache& cache) const override;
    const void* DataBuffer() const override { return nullptr; }
    void* DataBuffer() override { return nullptr; }
    long DataSize() const override { return 0; }
    void PutTargetIDInCache(const EDataID& target, FinPIViriziCache& cache) const override;
    void SetEDataID(EDataID& id) const override;
    void GetFromEDataID(const EDataID& id) override;
    ufourbyte EDataIDNumber() const override { return Cmper1(); }
    short EDataIDSize(const EDataID&) const override { return 4; }
    tbool CacheThis(FinPIViriziCache& cache, short withDependents, short keepExisting) const override;
    tbool IsThis(const EDataID& id) const override;

private:
    // The arrays this host keeps (types 4 and 8 only before host 0x0E00).
    template <class Visit>
    void ForEachArray(Visit visit);
    template <class Visit>
    void ForEachArray(Visit visit) const;
    // Takes a number the host assigned to a member as the whole list's.
    void AdoptNumber(CMPER list);

    std::array<FinPIScoreExprStaffListData, 4> m_arrays;
    FinPIScoreExprStaffListName m_name;
};
