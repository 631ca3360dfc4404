// The preferences of one layer ('pfLA', numbered by the 0-based layer): a rest offset and the flags that
// fix stem and tie directions and offset rests for the layer's entries.
//
// The entry operations take any entry cursor that answers IsMultiLayer() (its frame's staff and measure
// hold frames in more than one layer) and AreOtherLayersVisible(); FinPIEntryPtr is one.
#pragma once

#include "FXRecords.h"
#include "FinPIHostVersion.h"
#include "FinPIPrefTemplate.h"

class FinPILayer : public FinPIPrefTemplate<EDTLayerPrefs, EDTLayerPrefs_TAG, EDTLayerPrefs_VERSION> {
public:
    static constexpr utwobyte kTiesToo = 0x0080;         // the fixed direction holds for ties as well
    static constexpr utwobyte kOnlyMultiLayer = 0x0100;  // the settings apply only beside other layers
    static constexpr utwobyte kRestOffset = 0x0200;
    static constexpr utwobyte kStemsUp = 0x0400;  // else down
    static constexpr utwobyte kFixedStems = 0x0800;
    static constexpr utwobyte kOtherLayersShown = 0x4000;  // with kOnlyMultiLayer: only beside shown layers
    // Flags that hold whatever the other layers of the frame are.
    static constexpr utwobyte kAlwaysInEffect = 0x0100 | 0x1000 | 0x2000 | 0x4000;

    // Loads the preferences of the layer; a layer outside the host's layers, or a failed load, is parked.
    explicit FinPILayer(short layer);

    template <class Entry>
    tbool IsFlagInEffect(short flag, const Entry& entry) const {
        const utwobyte wanted = static_cast<utwobyte>(flag);
        if ((flags & wanted) == 0) {
            return 0;
        }
        if ((wanted & kAlwaysInEffect) != 0 || (flags & kOnlyMultiLayer) == 0) {
            return 1;
        }
        if (!entry.IsMultiLayer()) {
            return 0;
        }
        if (FinPIHostVersion::Word() >= kShownLayersVersionWord && (flags & kOtherLayersShown) != 0) {
            return entry.AreOtherLayersVisible() ? 1 : 0;
        }
        return 1;
    }

    template <class Entry>
    twobyte RestOffset(const Entry& entry) const {
        return IsFlagInEffect(kRestOffset, entry) ? restOffset : 0;
    }

    // 1 up, 2 down, 0 when the layer fixes no direction.
    template <class Entry>
    twobyte LayerStemDirection(const Entry& entry) const {
        return IsFlagInEffect(kFixedStems, entry) ? FixedDirection() : 0;
    }

    template <class Entry>
    twobyte LayerTieDirection(const Entry& entry) const {
        return IsFlagInEffect(kFixedStems, entry) && (flags & kTiesToo) != 0 ? FixedDirection() : 0;
    }

private:
    // Hosts from this version word hide a layer's settings when no other layer is shown.
    static constexpr utwobyte kShownLayersVersionWord = 0x0700;

    twobyte FixedDirection() const { return (flags & kStemsUp) != 0 ? 1 : 2; }
};
