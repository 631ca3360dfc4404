/*
 * Keeps a staff's has-such-records bit in step with the records of one tag on that staff.
 * SetOrResetFlag asks the host whether any record of the tag exists for the staff, then sets or
 * clears m_staffFlagMask in the staff record's flags and commits the record; MeasHasThisOther
 * reads that bit back through the cache. A zero mask means the class has no bit, and both then
 * report 1 without touching the host.
 */
#include "FinPIStaffOther.h"

#include "FXBinding.h"
#include "FXRecords.h"
#include "FinPIDocSwitch.h"
#include "FinPIException.h"
#include "FinPIOtherTemplate.h"
#include "FinPIViriziCache.h"

namespace {

// The staff record itself, read and written whole.
using StaffRecord = FinPIOtherTemplate<EDTStaffSpec2012, EDTStaffSpec2012_TAG, EDTStaffSpec2012_VERSION>;

}  // namespace

CMPER FinPIStaffOther::MeasNum() const {
    Raise(FinPIAppError("virtual CMPER FinPIStaffOther::MeasNum() const",
                        "MeasNum() not implemented for this StaffOther subclass."));
    return 0;
}

tbool FinPIStaffOther::SetOrResetFlag() {
    if (m_staffFlagMask == 0) {
        return 1;
    }
    const FinPIDocSwitch here(DocumentID());
    if (!here.Reached()) {
        return 0;
    }
    // The id handed to the host is taken with inci 0, and the object's own inci is put back right
    // after.
    EDataID id{};
    const twobyte inci = Inci();
    SetInci(0);
    SetEDataID(id);
    SetInci(inci);
    ufourbyte size = 0;
    // Only the answer matters here: no buffer is given, so the call reports whether any record of
    // the tag exists.
    const bool any = FXBinding::LoadEData(Tag(), &id, nullptr, &size, static_cast<fourbyte>(LayoutVersion()));
    StaffRecord staff(InstNum(), 0);
    if (!staff.Load()) {
        return 0;
    }
    // Example: mask 0x0004 on flags 0x0011 gives 0x0015 when a record exists and 0x0011 when none
    // does.
    staff.flags = static_cast<utwobyte>(any ? staff.flags | m_staffFlagMask : staff.flags & ~m_staffFlagMask);
    return staff.Commit();
}

tbool FinPIStaffOther::MeasHasThisOther(const FinPIMeas&) const {
    if (m_staffFlagMask == 0) {
        return 1;
    }
    FinPIViriziCache empty;
    // Without a cache of its own, the read goes through a local empty one.
    FinPIViriziCache& cache = Cache() ? *Cache() : empty;
    StaffRecord staff(InstNum(), 0);
    if (!staff.LoadCheckCache(cache)) {
        // A failed read through the object's own cache gives 0 quietly; only a read through the
        // local empty cache raises.
        if (cache.DocumentID() != empty.DocumentID()) {
            return 0;
        }
        return Raise(FinPIAppError("virtual tbool FinPIStaffOther::MeasHasThisOther(const FinPIMeas&) const",
                                   "Unable to load staff."));
    }
    return (staff.flags & m_staffFlagMask) != 0 ? 1 : 0;
}
