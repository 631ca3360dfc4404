/*
 * Both helpers edit the staff record through EditStaff: it is loaded, changed by the lambda, then
 * saved.
 */
#include "StaffStyle.h"

void StandardStaff(twobyte staff, utwobyte lines, twobyte middleLine) {
    EditStaff(staff, [&](EDTStaffSpec2012& record) {
        record.customLine = 0;
        record.lineCount = lines;
        record.middleLine = middleLine;
    });
}

void JoinBeams(twobyte staff, bool joins) {
    EditStaff(staff, [joins](EDTStaffSpec2012& record) {
        // Only the beams-across-barlines bit changes; every other bit of flags3 stays as loaded.
        record.flags3 = static_cast<utwobyte>(joins ? record.flags3 | FX_STAFF3_BEAMS_ACROSS_BARLINES
                                                    : record.flags3 & ~FX_STAFF3_BEAMS_ACROSS_BARLINES);
    });
}
