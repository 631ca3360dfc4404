// How far the entries of a staff reach up in a system, and how much room an entry leaves above the
// next staff's entries.
#include <algorithm>
#include <optional>

#include "FXBinding.h"
#include "FinPIDocSwitch.h"
#include "FinPIEntryPtr.h"
#include "FinPIException.h"
#include "FinPIStaff.h"
#include "FinPIStaffSystem.h"
#include "FinPITGFPtr.h"

namespace {

// The extent of an entry of a frame. An entry the layout does not show takes no room: it is passed
// over without asking the layout, so that it parks no error that would stop the run.
enum class Extent { Hidden, Found, Failed };

Extent EntryExtent(const FinPIEntryPtr& entry, short withExpressions, ERECT& rect) {
    if (!entry.IsVisible()) {
        return Extent::Hidden;
    }
    return entry.SystemExtentRect(rect, withExpressions) ? Extent::Found : Extent::Failed;
}

}  // namespace

// The answer starts at the staff's top line offset, so a staff whose entries all sit lower, are
// hidden or fail to measure reports just that line. Otherwise it is the largest entry top over
// every layer of every measure from firstMeasure up to, but not including, endMeasure.
Evpu32 FinPIStaffSystem::MaxVerticalExtentForStaff(twobyte inst, short withExpressions) const {
    const FinPIDocSwitch here(DocumentID());
    Evpu32 top = TopStaffLineOffset(FinPIStaff(static_cast<CMPER>(inst), firstMeasure, 0));
    // A staff without a slot in this system has no entries here to measure.
    if (Inst2Slot(inst) == 0) {
        return top;
    }
    const twobyte layers = FXBinding::GetMaxLayers();
    for (int counted = firstMeasure; counted < endMeasure; ++counted) {
        const auto meas = static_cast<twobyte>(counted);
        for (short layer = 0; layer < layers; ++layer) {
            const FinPITGFPtr frame(inst, meas, layer, static_cast<short>(DocumentID()));
            for (short slot = 0; slot < frame.EntryCount(); ++slot) {
                ERECT rect{};
                // An entry the layout fails to measure is passed over here, unlike in
                // EntryDistToNextStaff.
                if (EntryExtent(FinPIEntryPtr(slot, frame.Borrowed()), withExpressions, rect) ==
                    Extent::Found) {
                    top = std::max<Evpu32>(top, +rect.top);
                }
            }
        }
    }
    return top;
}

tbool FinPIStaffSystem::EntryDistToNextStaff(const FinPIEntryPtr& entry, long& dist, Evpu32 margin,
                                             short withExpressions) const {
    const FinPIDocSwitch here(DocumentID());
    const twobyte next = NextInst(entry.Inst());
    if (next == 0) {
        return Raise(FinPIAppError("FinPIStaffSystem::EntryDistToNextStaff",
                                   "Input instrument is the bottom staff or not in system."));
    }
    ERECT area{};
    if (!entry.SystemExtentRect(area, withExpressions)) {
        return 0;
    }
    // The entry's span is widened by margin on each side, in long long so that widening cannot
    // overflow: left 100, right 140 and margin 10 give a window of 90..150.
    const long long left = static_cast<long long>(area.left) - margin;
    const long long right = static_cast<long long>(area.right) + margin;
    std::optional<long long> smallest;
    const twobyte layers = FXBinding::GetMaxLayers();
    for (short layer = 0; layer < layers; ++layer) {
        const FinPITGFPtr frame(next, entry.Meas(), layer, static_cast<short>(entry.ID()));
        for (short slot = 0; slot < frame.EntryCount(); ++slot) {
            ERECT rect{};
            const Extent extent = EntryExtent(FinPIEntryPtr(slot, frame.Borrowed()), withExpressions, rect);
            // One entry of the next staff that the layout cannot measure fails the whole query,
            // with dist left untouched.
            if (extent == Extent::Failed) {
                return 0;
            }
            if (extent == Extent::Hidden) {
                continue;
            }
            // Slots are taken in order, so the first entry starting at or past the window's right
            // edge ends that layer's scan.
            if (rect.left >= right) {
                break;
            }
            // Only entries overlapping the window count. The room is this entry's bottom minus
            // their top: a bottom of 30 over a top of 10 leaves 20, and the smallest room over all
            // layers wins.
            if (rect.right > left) {
                const long long room = static_cast<long long>(area.bottom) - rect.top;
                smallest = std::min(smallest.value_or(room), room);
            }
        }
    }
    // With no overlapping entry on the next staff the call fails, and dist keeps its value.
    if (!smallest) {
        return 0;
    }
    dist = static_cast<long>(*smallest);
    return 1;
}
