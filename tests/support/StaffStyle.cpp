#include "StaffStyle.h"

namespace {

constexpr utwobyte kBeamingBits = 0x0010 | 0x0400;

}  // namespace

void StandardStaff(twobyte staff, utwobyte lines, twobyte middleLine) {
    EditStaff(staff, [&](EDTStaffSpec2012& record) {
        record.customLine = 0;
        record.lineCount = lines;
        record.middleLine = middleLine;
    });
}

void JoinBeams(twobyte staff, bool joins) {
    EditStaff(staff, [joins](EDTStaffSpec2012& record) {
        record.flags3 =
            static_cast<utwobyte>(joins ? record.flags3 | kBeamingBits : record.flags3 & ~kBeamingBits);
    });
}
