#include "FinPIStaff.h"

#include <bit>

#include "FinPIException.h"

namespace {

constexpr utwobyte kCustomLinesBit = 0x0001;

// Custom lines: bit k (1..15) of the upper mask stands for position 2 x (16 - k), bit k (0..15) of the
// lower mask for position -2 x k.
twobyte UpperPosition(int bit) {
    return static_cast<twobyte>(2 * (16 - bit));
}

twobyte LowerPosition(int bit) {
    return static_cast<twobyte>(-2 * bit);
}

int LowestBit(utwobyte bits) {
    return std::countr_zero(bits);
}

int HighestBit(utwobyte bits) {
    return 15 - std::countl_zero(bits);
}

}  // namespace

FinPIStaff::FinPIStaff(CMPER staff, twobyte measure, TimeEdu32 edu) : FinPIOtherTemplate(staff, 0) {
    if (measure > 0) {
        SetTag(kCompositeTag);
        m_measure = measure;
        m_position = edu;
        m_writable = 0;
    }
    if (!Load()) {
        Raise(FinPILoadEDataFailed("FinPIStaff::FinPIStaff", Tag()));
    }
}

void FinPIStaff::SetEDataID(EDataID& id) const {
    if (m_writable) {
        FinPIOtherTemplate::SetEDataID(id);
        return;
    }
    id = EDataID{};
    id.staffComposite.staff = Cmper1();
    id.staffComposite.measure = static_cast<CMPER>(m_measure);
    id.staffComposite.position = m_position;
}

twobyte FinPIStaff::GetTopStaffLine() const {
    if (!(customLine & kCustomLinesBit)) {
        return 0;
    }
    const utwobyte upper = customLine & ~kCustomLinesBit;
    if (upper) {
        return UpperPosition(LowestBit(upper));
    }
    return lineCount ? LowerPosition(LowestBit(lineCount)) : twobyte{0};
}

twobyte FinPIStaff::GetBotStaffLine() const {
    if (!(customLine & kCustomLinesBit)) {
        return lineCount >= 1 ? static_cast<twobyte>(2 - 2 * lineCount) : twobyte{0};
    }
    if (lineCount) {
        return LowerPosition(HighestBit(lineCount));
    }
    const utwobyte upper = customLine & 0xFFFC;
    return upper ? UpperPosition(HighestBit(upper)) : twobyte{0};
}
