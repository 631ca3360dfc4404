#include "FinPIStaffSystem.h"

#include <algorithm>
#include <cmath>

#include "FXBinding.h"
#include "FinPIException.h"
#include "FinPIHostVersion.h"
#include "FinPIInstrumentUsed.h"
#include "FinPIMeas.h"
#include "FinPIStaff.h"
#include "FinPIStaffEnduction.h"

namespace {

// Hosts above this version word keep a third vertical value (+20) that scales with the margins.
constexpr utwobyte kScaledWord20VersionWord = 0x05FF;

// Rounded half away from zero; a result outside 16 bits wraps as the record field does.
twobyte RoundToWord(long double value) {
    return static_cast<twobyte>(static_cast<long long>(std::round(value)));
}

void Scale(twobyte& word, long double factor) {
    word = RoundToWord(word * factor);
}

// Whether the system loads and all its measures come before meas. A failed load parks nothing.
bool EndsBefore(long number, twobyte meas) {
    FinPIStaffSystem system;
    return number < FinPIStaffSystem::kNoSystem && system.LoadCmper(static_cast<CMPER>(number), 0) &&
           system.endMeasure <= meas;
}

// The first system from start on that does not end before meas. Systems are numbered in the order of their
// measures, so the ones that end before it come first and the search can leap over them: it guesses from
// the size of the start system where meas lies, then narrows the range between a system known to end
// before meas and one known not to, so that it loads a few systems however long the score.
CMPER FirstSystemNotEndingBefore(twobyte meas, CMPER start) {
    FinPIStaffSystem first;
    if (start == FinPIStaffSystem::kNoSystem || !first.LoadCmper(start, 0) || first.endMeasure > meas) {
        return start;
    }
    long below = start;  // ends before meas
    const long size = std::max(1, first.endMeasure - first.firstMeasure);
    const long guess =
        std::min<long>(start + (meas - first.firstMeasure) / size, FinPIStaffSystem::kNoSystem);
    if (guess - 1 > below && EndsBefore(guess - 1, meas)) {
        below = guess - 1;
    }
    long step = 1;
    long above = below + step;  // does not end before meas, once the leaps stop
    while (above < FinPIStaffSystem::kNoSystem && EndsBefore(above, meas)) {
        below = above;
        step *= 2;
        above = below + step;
    }
    above = std::min<long>(above, FinPIStaffSystem::kNoSystem);
    while (above - below > 1) {
        const long middle = below + (above - below) / 2;
        (EndsBefore(middle, meas) ? below : above) = middle;
    }
    return static_cast<CMPER>(above);
}

}  // namespace

FinPIStaffSystem::FinPIStaffSystem(CMPER sys) : FinPIOtherTemplate(sys, 0) {
    if (sys != kNoSystem && !Load()) {
        Raise(FinPILoadEDataFailed("FinPIStaffSystem::FinPIStaffSystem", Tag()));
    }
}

FinPIStaffSystem::FinPIStaffSystem(twobyte meas, tbool updateLayout, CMPER startSystem)
    : FinPIStaffSystem(FindStaffSystemNum(meas, updateLayout, startSystem)) {}

CMPER FinPIStaffSystem::FindStaffSystemNum(twobyte meas, tbool updateLayout, CMPER startSystem) {
    if (updateLayout) {
        FXBinding::UpdateLayout(1);
    }
    CMPER number = FirstSystemNotEndingBefore(meas, startSystem);
    while (number != kNoSystem) {
        const FinPIStaffSystem system(number);
        if (!system.IsLoaded() || system.HoldsMeasure(meas)) {
            break;
        }
        ++number;
    }
    return number;
}

twobyte FinPIStaffSystem::Inst2Slot(twobyte inst) const {
    return InstToSlot(inst, IUList());
}

twobyte FinPIStaffSystem::Slot2Inst(twobyte slot) const {
    return SlotToInst(slot, IUList());
}

twobyte FinPIStaffSystem::NextInst(twobyte inst) const {
    const twobyte slot = Inst2Slot(inst);
    return slot > 0 ? Slot2Inst(static_cast<twobyte>(slot + 1)) : twobyte{0};
}

tbool FinPIStaffSystem::IsBottomStaff(twobyte inst) const {
    const twobyte slot = Inst2Slot(inst);
    return slot > 0 && Slot2Inst(static_cast<twobyte>(slot + 1)) == 0;
}

twobyte FinPIStaffSystem::NumSlots() const {
    twobyte slots = 0;
    while (slots < 0x7FFF && Slot2Inst(static_cast<twobyte>(slots + 1)) >= 1) {
        ++slots;
    }
    return slots;
}

tbool FinPIStaffSystem::IsFirst(const FinPIMeas& meas) const {
    return meas.MeasureNumber() == firstMeasure;
}

tbool FinPIStaffSystem::IsLast(const FinPIMeas& meas) const {
    return meas.MeasureNumber() == endMeasure - 1;
}

double FinPIStaffSystem::StaffPercent(twobyte inst) const {
    if (!(flags & kHasStaffReductions)) {
        return 1.0;
    }
    FinPIStaffEnduction reduction(Cmper1(), static_cast<CMPER>(inst), 0);
    return reduction.Load() ? reduction.percent / 100.0 : 1.0;
}

twobyte FinPIStaffSystem::EffectivePercent() const {
    const float percent =
        100.0f * (staffPercent / 100.0f) * (staffHeight / static_cast<float>(kFullStaffHeight));
    return static_cast<twobyte>(std::round(percent));
}

Evpu32 FinPIStaffSystem::StaffStep2EVPU(twobyte step, twobyte inst) const {
    const twobyte slot = Inst2Slot(inst);
    if (slot <= 0) {
        return Raise(FinPIAppError("FinPIStaffSystem::StaffStep2EVPU", "Inst is not in staff system."));
    }
    const FinPIInstrumentUsed row(Cmper1(), slot, 1);
    if (!row.IsLoaded()) {
        return 0;
    }
    Evpu32 offset = step * 12;
    if (flags & kHasStaffReductions) {
        FinPIStaffEnduction reduction(Cmper1(), static_cast<CMPER>(inst), 0);
        if (reduction.Load()) {
            offset = static_cast<Evpu32>(std::round(reduction.percent / 100.0 * step * 12));
        }
    }
    return offset + row.distance;
}

Evpu32 FinPIStaffSystem::TopStaffLineOffset(const FinPIStaff& staff) const {
    return StaffStep2EVPU(staff.GetTopStaffLine(), static_cast<twobyte>(staff.Cmper1()));
}

Evpu32 FinPIStaffSystem::BotStaffLineOffset(const FinPIStaff& staff) const {
    return StaffStep2EVPU(staff.GetBotStaffLine(), static_cast<twobyte>(staff.Cmper1()));
}

void FinPIStaffSystem::ScaleVMargins(long double factor) {
    Scale(topMargin, factor);
    if (!(flags & kHoldDistance)) {
        Scale(distance, factor);
    }
    if (FinPIHostVersion::Word() > kScaledWord20VersionWord) {
        Scale(word20, factor);
    }
}

void FinPIStaffSystem::ScaleToPage(long double factor) {
    if (EffectivePercent() == 100) {
        flags |= kScaleHorizontalMargins | kHoldDistance;
    }
    ScaleVMargins(factor);
    if (flags & kScaleHorizontalMargins) {
        Scale(leftMargin, factor);
        Scale(rightMargin, factor);
    }
    Scale(staffPercent, factor);
}
