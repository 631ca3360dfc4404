// One staff of a measure: the room before its first entry, and whether it is empty or equal to the same
// staff in another measure.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "FXBinding.h"
#include "FXMetrics.h"
#include "FinPIDocSwitch.h"
#include "FinPIException.h"
#include "FinPIGfhold.h"
#include "FinPIMeas.h"
#include "FinPIMeasureMetrics.h"
#include "FinPIStaff.h"
#include "FinPIStaffSystem.h"
#include "FinPITGFPtr.h"

namespace {

// Alternate notation types that decide emptiness and equality on their own.
constexpr twobyte kBlankNotation = 6;
// Blank notation with rests makes two staves unequal, but it decides nothing about emptiness.
constexpr twobyte kBlankNotationWithRests = 4;
constexpr twobyte kSlashNotation = 1;
constexpr twobyte kOneBarRepeat = 3;

constexpr const char* kLeadInFunction = "Evpu32 FinPIMeas::LeadInWidth(const FinPIStaffSystem&, CMPER) const";

// Walks the states of a staff through a measure (its composite staff from position 0, then from after
// each state's end) and gives each state's alternate notation type to decide, until decide answers. No
// answer when the states run out first.
std::optional<tbool> DecideByStaffStates(CMPER inst, twobyte meas,
                                         const std::function<std::optional<tbool>(twobyte)>& decide) {
    for (TimeEdu32 pos = 0;;) {
        const FinPIStaff state(inst, meas, pos);
        const TimeEdu32 end = state.StateEnd();
        // An end before the start would keep the walk from moving forward, so the walk stops there
        // with no answer.
        if (end < pos) {
            return std::nullopt;
        }
        if (const std::optional<tbool> answer = decide(state.AltNotationType())) {
            return answer;
        }
        // The state reaching the end of the measure is the last one; for example, states ending at
        // 511 and then at kEndOfMeasure are read at 0 and at 512.
        if (end == FinPIStaff::kEndOfMeasure) {
            return std::nullopt;
        }
        pos = end + 1;
    }
}

// Runs test for each staff at the slots of a region (without one: from slot 1 of list 0) in the current
// document; a slot without a staff ends the walk. False at the first staff the test fails.
tbool EveryStaffOfStack(const EREGION* region, const std::function<bool(CMPER)>& test) {
    const utwobyte list = region ? region->start.instrumentList : utwobyte{0};
    // Start and end are put in order, so a region given back to front is walked the same way.
    const int first = region ? std::min(region->start.slot, region->end.slot) : 1;
    const int last = region ? std::max(region->start.slot, region->end.slot) : 0x7FFF;
    for (int slot = first; slot <= last; ++slot) {
        const twobyte staff = FXBinding::SlotToInst(static_cast<twobyte>(slot), list);
        // A slot without a staff ends the walk as a pass, and the staves before it decide.
        if (staff == 0) {
            return 1;
        }
        if (!test(static_cast<CMPER>(staff))) {
            return 0;
        }
    }
    return 1;
}

}  // namespace

tbool FinPIMeas::IsInstEmpty(CMPER inst) const {
    FinPIDocSwitch current(ID());
    // At the first state that has one of these notations, slash or one-bar repeat makes the staff
    // not empty, and blank makes it empty.
    const std::optional<tbool> byNotation =
        DecideByStaffStates(inst, MeasureNumber(), [](twobyte notation) -> std::optional<tbool> {
            if (notation == kSlashNotation || notation == kOneBarRepeat) {
                return 0;
            }
            if (notation == kBlankNotation) {
                return 1;
            }
            return std::nullopt;
        });
    if (byNotation) {
        return *byNotation;
    }
    // With no deciding state, the staff is empty when it has no frame in this measure.
    return !FinPIGfhold::FramesOf(inst, Cmper1()).HasFrame();
}

tbool FinPIMeas::IsStackEmpty(const EREGION* region) const {
    FinPIDocSwitch current(ID());
    return EveryStaffOfStack(region, [this](CMPER staff) { return IsInstEmpty(staff) != 0; });
}

tbool FinPIMeas::IsInstEqual(const FinPIMeas& other, CMPER inst) const {
    // Measures with another beat count or beat length are never equal.
    if (beats != other.beats || beatLength != other.beatLength) {
        return 0;
    }
    // The flags that bar equality count only between different measures: the lower-numbered
    // measure is checked for its next, the higher one for its previous.
    if (MeasureNumber() != other.MeasureNumber()) {
        const FinPIMeas& earlier = MeasureNumber() < other.MeasureNumber() ? *this : other;
        const FinPIMeas& later = MeasureNumber() < other.MeasureNumber() ? other : *this;
        if ((later.flags2 & kUnequalToPreviousBits) || (earlier.flags2 & kUnequalToNextBits)) {
            return 0;
        }
    }
    const auto key = [inst](const FinPIMeas& meas) {
        FinPIDocSwitch current(meas.ID());
        // Each measure's key is read under its own document.
        return FXBinding::GetKeySig(meas.MeasureNumber(), static_cast<twobyte>(inst), 1);
    };
    if (key(*this) != key(other)) {
        return 0;
    }
    {
        FinPIDocSwitch current(other.ID());
        bool allSlashes = true;
        // The states walked are those of the other measure, in that measure's document.
        const std::optional<tbool> byNotation = DecideByStaffStates(
            inst, other.MeasureNumber(), [&allSlashes](twobyte notation) -> std::optional<tbool> {
                if (notation == kBlankNotation || notation == kBlankNotationWithRests) {
                    return 0;
                }
                if (notation == kOneBarRepeat) {
                    return 1;
                }
                // This tracks whether every state walked was slash notation; a staff all in
                // slashes is equal without comparing frames.
                allSlashes = allSlashes && notation == kSlashNotation;
                return std::nullopt;
            });
        if (byNotation) {
            return *byNotation;
        }
        if (allSlashes) {
            return 1;
        }
    }
    const auto holder = [inst](const FinPIMeas& meas) {
        FinPIDocSwitch current(meas.ID());
        return FinPIGfhold::FramesOf(inst, meas.Cmper1());
    };
    const FinPIGfhold mine = holder(*this);
    const FinPIGfhold theirs = holder(other);
    // Both staves must have frames in the same layers, and each such pair of frames must compare
    // equal.
    for (short layer = 0; layer < FXBinding::GetMaxLayers(); ++layer) {
        const bool here = mine.FrameID(layer) != 0;
        if (here != (theirs.FrameID(layer) != 0)) {
            return 0;
        }
        if (here) {
            const FinPITGFPtr frame(static_cast<short>(inst), MeasureNumber(), layer,
                                    static_cast<short>(ID()));
            const FinPITGFPtr otherFrame(static_cast<short>(inst), other.MeasureNumber(), layer,
                                         static_cast<short>(other.ID()));
            if (!frame.IsEqual(otherFrame)) {
                return 0;
            }
        }
    }
    return 1;
}

tbool FinPIMeas::IsStackEqual(const FinPIMeas& other, const EREGION* region) const {
    FinPIDocSwitch current(ID());
    return EveryStaffOfStack(region, [this, &other](CMPER staff) { return IsInstEqual(other, staff) != 0; });
}

Evpu32 FinPIMeas::LeadInWidth(const FinPIStaffSystem& system, CMPER inst) const {
    // The system's first measure takes its lead-in from the system; any other measure measures
    // from the previous measure's right edge.
    if (system.IsFirst(*this)) {
        return system.LeadInWidth(inst);
    }
    // Slot 0 means the staff is not in this system.
    if (system.Inst2Slot(static_cast<twobyte>(inst)) == 0) {
        return Raise(FinPIAppError(kLeadInFunction, "Inst is not visible in this staff system."));
    }
    const auto metrics = [&](twobyte meas, EMeasureMetrics& mm) {
        // The layer 0 frame of this staff in the given measure, in this measure's document.
        FinPITGFPtr frame(static_cast<short>(inst), meas, 0, static_cast<short>(ID()));
        if (!frame.GetMeasureMetricsInclMultiRests(&mm, system)) {
            return Raise(FinPINoMeasureMetrics(kLeadInFunction, static_cast<twobyte>(inst), meas, 0));
        }
        return tbool{1};
    };
    EMeasureMetrics here{};
    EMeasureMetrics previous{};
    // The previous measure is read only after this one succeeds, and 0 is returned when either
    // lookup fails.
    if (!metrics(MeasureNumber(), here) || !metrics(static_cast<twobyte>(MeasureNumber() - 1), previous)) {
        return 0;
    }
    // The lead-in is the gap from the previous measure's right edge to this measure's left edge:
    // for example, left 1200 and an edge of 1150 give 50.
    return here.left - FinPIMeasureMetrics::RightEdge(previous);
}
