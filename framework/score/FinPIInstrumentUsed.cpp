/*
 * Reads and edits the rows of an instrument list, one row per slot, with slot s stored at instance
 * s - 1. Distances are absolute from the system's top: relative offsets come from the slot above,
 * and moving one slot shifts every slot below by the same amount. Serialization exposes only the
 * staff and the low 16 bits of the distance, as two-byte fields.
 */
#include "FinPIInstrumentUsed.h"

#include <algorithm>
#include <cstring>

#include "FinPIException.h"
#include "FinPIStaffSystem.h"

namespace {

constexpr short kStaffField = 1;
constexpr short kDistanceField = 2;
constexpr long kFieldSize = sizeof(twobyte);

}  // namespace

// The template's constructor ran the base Init before this class existed, so Init runs again here to
// give the row its defaults.
FinPIInstrumentUsed::FinPIInstrumentUsed(CMPER list, twobyte slot, tbool load)
    : FinPIOtherTemplate(list, static_cast<twobyte>(slot - 1)) {
    Init(Inci());
    if (load && !Load()) {
        Raise(FinPILoadEDataFailed("FinPIInstrumentUsed::FinPIInstrumentUsed", Tag()));
    }
}

FinPIInstrumentUsed::FinPIInstrumentUsed(const FinPIStaffSystem& system)
    : FinPIOtherTemplate(system.Cmper1(), 0) {
    Init(0);
}

void FinPIInstrumentUsed::Init(short inci) {
    FinPIOtherTemplate::Init(inci);
    word12 = 1;
    word14 = 0;
    word18 = 32767;
    long20 = 0x7FFFFFFF;
}

long FinPIInstrumentUsed::GetFieldSize(short field, utwobyte) const {
    return field == kStaffField || field == kDistanceField ? kFieldSize : 0;
}

tbool FinPIInstrumentUsed::GetField(short field, utwobyte, void* buf, long size) const {
    if (field != kStaffField && field != kDistanceField) {
        return 0;
    }
    // The distance is cut to its low 16 bits.
    const twobyte value = field == kStaffField ? staff : static_cast<twobyte>(distance);
    if (buf && size > 0) {
        // Copies at most two bytes; a null or empty buffer still succeeds for a known field.
        std::memcpy(buf, &value, static_cast<std::size_t>(std::min(size, kFieldSize)));
    }
    return 1;
}

tbool FinPIInstrumentUsed::PutField(short field, utwobyte, const void* data, long size) {
    // An empty put succeeds without changing anything, even for an unknown field.
    if (size <= 0) {
        return 1;
    }
    if ((field != kStaffField && field != kDistanceField) || size < kFieldSize || !data) {
        return 0;
    }
    twobyte value = 0;
    // Only the first two bytes are read, so a larger size is accepted; the distance takes a signed
    // 16-bit value.
    std::memcpy(&value, data, sizeof value);
    if (field == kStaffField) {
        staff = value;
    } else {
        distance = value;
    }
    return 1;
}

tbool FinPIInstrumentUsed::Delete() {
    // A separate row checks that the slot holds a record, so deleting an empty slot returns 0
    // without reaching the base Delete.
    FinPIInstrumentUsed existing(Cmper1(), Slot(), 0);
    if (!existing.Load()) {
        return 0;
    }
    return FinPIOtherTemplate::Delete();
}

void FinPIInstrumentUsed::SetToValues(twobyte staffNumber, fourbyte distanceFromTop) {
    staff = staffNumber;
    distance = distanceFromTop;
}

fourbyte FinPIInstrumentUsed::DistanceAbove() const {
    // Slot 1 measures from the system's top.
    if (Slot() <= 1) {
        return 0;
    }
    // Loaded with load set, so a slot above without a row raises.
    const FinPIInstrumentUsed above(Cmper1(), static_cast<twobyte>(Slot() - 1), 1);
    return above.distance;
}

fourbyte FinPIInstrumentUsed::RelativeOffset() const {
    // Example: this slot at -300 and the slot above at -120 give a relative offset of -180.
    return distance - DistanceAbove();
}

void FinPIInstrumentUsed::SetRelativeOffset(fourbyte offset) {
    distance = offset + DistanceAbove();
}

tbool FinPIInstrumentUsed::ShiftBy(fourbyte delta) const {
    // Walks from the next slot until one fails to load, so a gap in the list ends the shift;
    // 0x7FFF bounds the loop.
    for (int slot = Slot() + 1; slot <= 0x7FFF; ++slot) {
        FinPIInstrumentUsed row(Cmper1(), static_cast<twobyte>(slot), 0);
        if (!row.Load()) {
            break;
        }
        row.distance += delta;
        // A failed save stops at once, leaving the earlier slots moved.
        if (!row.Save()) {
            return 0;
        }
    }
    return 1;
}

tbool FinPIInstrumentUsed::DuplicateThisView(CMPER sys) {
    // Copying a list onto itself does nothing.
    if (sys == Cmper1()) {
        return 1;
    }
    // Deletes slot 1 repeatedly until no row there can be deleted.
    while (FinPIInstrumentUsed(Cmper1(), 1, 0).Delete()) {
    }
    for (int slot = 1; slot <= 0x7FFF; ++slot) {
        FinPIInstrumentUsed source(sys, static_cast<twobyte>(slot), 0);
        if (!source.Load()) {
            break;
        }
        Init(kNewInci);
        SetToValues(source.staff, source.distance);
        // A failed commit returns 0 and leaves a partial copy.
        if (!Commit()) {
            return 0;
        }
    }
    return 1;
}
