// A note of an entry shown on another staff: the record names the staff (instrument) the note sits on.
// A copy keeps the distance in staff slots between the entry's staff and the note's staff.
#pragma once

#include "FXFrames.h"
#include "FXRecords.h"
#include "FinPINoteDetTemplate.h"

class FinPICrossStaff final
    : public FinPINoteDetTemplate<EDTCrossStaff, EDTCrossStaff_TAG, 0, FX_ENTRY_CROSS_STAFF, 0,
                                  FX_NOTE_CROSS_STAFF, 0, EDTCrossStaff_VERSION> {
public:
    FinPICrossStaff(const FinPIEntryPtr& entry, short inci, short taggedNotesOnly)
        : FinPINoteDetTemplate(entry, inci, taggedNotesOnly) {}

    // Empty when the record names no staff.
    tbool IsEmpty() const override { return staff == 0; }
    // Copies the record and moves its staff as far from this entry's staff as source's staff lies from
    // source's entry; fails when no staff lies there.
    tbool CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity) override;
    std::unique_ptr<FinPINoteDetail> Clone() const override {
        return std::make_unique<FinPICrossStaff>(*this);
    }

    // The staff of this detail's document at the slot distance of source's note from source's entry; 0
    // when the slot holds no staff.
    twobyte SameInstrument(const FinPICrossStaff& source) const;
};
