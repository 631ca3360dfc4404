#include "FinPIDrumStaff.h"

#include "FinPIStaff.h"

FinPIDrumStaff::FinPIDrumStaff(const FinPIStaff& staff)
    : FinPIOtherTemplate(staff.drumStaffRedirect[1] ? staff.drumStaffRedirect[1] : staff.Cmper1(), 0) {
    if (staff.drumStaffRedirect[0]) {
        SetTag((static_cast<EXTAG>('o') << 24) | (static_cast<EXTAG>('t') << 16) |
               staff.drumStaffRedirect[0]);
    }
}
