// One slot of an instrument list ('SOIu', {list, slot - 1}): the staff that sits there and its distance
// from the system's top (EVPU, negative downward). List n > 0 is staff system n's list; list 0 is the
// view's order of all its staves.
#pragma once

#include "FXRecords.h"
#include "FinPIOtherTemplate.h"

class FinPIStaffSystem;

class FinPIInstrumentUsed
    : public FinPIOtherTemplate<EDTInstrumentUsed, EDTInstrumentUsed_TAG, EDTInstrumentUsed_VERSION> {
public:
    // The row of a slot (1-based); with load set it is loaded, and a failed load is parked.
    FinPIInstrumentUsed(CMPER list, twobyte slot, tbool load);
    // Slot 1 of the system's list, not loaded.
    explicit FinPIInstrumentUsed(const FinPIStaffSystem& system);

    twobyte Slot() const { return static_cast<twobyte>(Inci() + 1); }

    // Version 1: field 1 the staff, field 2 the low 16 bits of the distance.
    utwobyte GetSerializationVersion() const override { return 1; }
    long GetFieldSize(short field, utwobyte version) const override;
    tbool GetField(short field, utwobyte version, void* buf, long size) const override;
    tbool PutField(short field, utwobyte version, const void* data, long size) override;
    void InitForPutSerialized() override {}
    // Deletes the row only when the slot has one.
    tbool Delete() override;
    // The base Init, then the values every new row holds.
    void Init(short inci) override;

    void SetToValues(twobyte staff, fourbyte distance);
    // The distance from the slot above (slot 1: from the system's top), and its inverse.
    fourbyte RelativeOffset() const;
    void SetRelativeOffset(fourbyte offset);
    // Moves every slot below this one by delta; 0 when a save fails.
    tbool ShiftBy(fourbyte delta) const;
    // Makes this row's list a copy of system sys's list.
    tbool DuplicateThisView(CMPER sys);

private:
    // The distance of the slot above, 0 for slot 1.
    fourbyte DistanceAbove() const;
};
