// A staff group ('SDNG', {instrument list, group, inci}): a bracket over a run of staves of one instrument
// list, with a full and an abbreviated name (text blocks) and the slots of its first and last staff. The
// multi-staff instrument record ('otMG') names the group that belongs to an instrument written on several
// staves.
#pragma once

#include "FXRecords.h"
#include "FinPIDetailTemplate.h"
#include "FinPIOtherTemplate.h"
#include "FinPIText.h"

class FinPIMultiStaffInstGroup : public FinPIOtherTemplate<EDTMultiStaffInstGroup, EDTMultiStaffInstGroup_TAG,
                                                           EDTMultiStaffInstGroup_VERSION> {
public:
    explicit FinPIMultiStaffInstGroup(CMPER number = 0) : FinPIOtherTemplate(number, 0) {}

    tbool ListsStaff(twobyte staff) const;
    // Steps on from this record to the next one that lists the staff; false when the records end first.
    tbool LoadForInst(twobyte staff);
};

class FinPIStaffGroup : public FinPIDetailTemplate<EDTGroupSpec, EDTGroupSpec_TAG, EDTGroupSpec_VERSION> {
public:
    // Flags (offset 20) and the abbreviated-name word (offset 28).
    static constexpr utwobyte kAbrvNamePositioned = 0x4000;
    static constexpr utwobyte kAbrvNameExpand = 0x4000;

    // Group `group` of the score's instrument list, not loaded.
    explicit FinPIStaffGroup(CMPER group);

    // Version 1: 1 the record, 2 and 3 the full and abbreviated name serialized, 4 and 5 the slots.
    utwobyte GetSerializationVersion() const override { return 1; }
    long GetFieldSize(short field, utwobyte version) const override;
    tbool GetField(short field, utwobyte version, void* buf, long size) const override;
    tbool PutField(short field, utwobyte version, const void* data, long size) override;
    void InitForPutSerialized() override;
    // Group number 0xFFFF, re-initialised.
    void InitNew(short inci) override;
    // The record, then the slots and the names.
    tbool Load() override;
    // The next group of the same instrument list; a walk never leaves its list.
    tbool LoadNext() override;
    // The names first: a group is never written naming texts that failed to be written.
    tbool Commit() override;
    tbool Delete() override;
    // Fits the other group's staves into this group's list and takes its names and settings.
    tbool CopyAttributes(const FinPIViriziData& other) override;
    void Init(short inci) override;
    tbool Create() override;
    // Keeps the name text numbers.
    tbool CopyButSaveIDs(const void* data, long size) override;

    tbool LoadNames();
    tbool SaveNames();
    tbool SaveOneName(FinPIText& text, twobyte& id);
    tbool DeleteNames();
    void GetSlots();
    tbool OnLoadSuccessful();

    // Puts the group over those staves of slots startStaff..endStaff of list iuList that are also in this
    // group's list; false, changing nothing, when none are.
    tbool FitIntoIUList(twobyte startStaff, twobyte endStaff, utwobyte iuList);
    // The group of the multi-staff instrument that the staff belongs to; with a measure, the named group
    // over the same staves that covers it.
    tbool LoadBaseMultiStaffInstrumentGroup(twobyte staff);
    tbool LoadMultiStaffInstrumentGroup(twobyte staff, twobyte measure);
    // Positions the abbreviated name; does not commit.
    void SetAbrvNamePos(twobyte h, twobyte v, utwobyte justification, utwobyte alignment, twobyte expand);

    const FinPIText& FullName() const { return m_fullName; }
    FinPIText& FullName() { return m_fullName; }
    const FinPIText& AbrvName() const { return m_abrvName; }
    FinPIText& AbrvName() { return m_abrvName; }
    twobyte FirstSlot() const { return m_firstSlot; }
    twobyte LastSlot() const { return m_lastSlot; }

private:
    const FinPIText& NameOfField(short field) const { return field == 2 ? m_fullName : m_abrvName; }
    FinPIText& NameOfField(short field) { return field == 2 ? m_fullName : m_abrvName; }
    tbool CoversMeasure(twobyte measure) const;

    FinPIText m_fullName;
    FinPIText m_abrvName;
    twobyte m_firstSlot = 0;
    twobyte m_lastSlot = 0;
};
