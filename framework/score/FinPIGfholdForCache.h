// A frame holder as the record cache carries it: the holder's three words followed by one frame number
// per layer, in a buffer of its own, under the holder's tag and {instrument, measure, 0}. The host
// record keeps its frame numbers behind a pointer, which means nothing in another document.
#pragma once

#include "FXFrames.h"
#include "FinPIDetail.h"
#include "FinPIViriziVarLen.h"

class FinPIGfholdForCache : public FinPIViriziVarLen {
public:
    // Bytes before the frame numbers: clef index, flag word, clef percentage.
    static constexpr ufourbyte kWordsSize = 6;

    FinPIGfholdForCache(utwobyte inst, utwobyte meas);

    // Addressed in the detail form, {instrument, measure, inci}.
    void SetEDataID(EDataID& id) const override { FinPIDetailID::Write(id, Cmper1(), Cmper2(), Inci()); }
    void GetFromEDataID(const EDataID& id) override { FinPIDetailID::Read(id, *this); }
    ufourbyte EDataIDNumber() const override { return FinPIDetailID::Number(Cmper1(), Cmper2()); }
    short EDataIDSize(const EDataID&) const override { return 6; }
    tbool IsThis(const EDataID& id) const override {
        return FinPIDetailID::Matches(id, Cmper1(), Cmper2(), Inci());
    }
    // Its contents are made, not read: it is always fit to cache.
    tbool IsCacheable() const override { return 1; }

    // Sizes the buffer for the words and layers frame numbers, rounded up to whole 12-byte elements.
    tbool SetArrayAllocation(ufourbyte bytes);
    // The number of frame numbers the buffer holds.
    short LayerCount() const;
    const twobyte* Words() const { return static_cast<const twobyte*>(DataBuffer()); }
    twobyte* Words() { return static_cast<twobyte*>(DataBuffer()); }
    // The frame number of a layer (0-based), which must be below LayerCount().
    utwobyte FrameNumber(short layer) const;
    void SetFrameNumber(short layer, utwobyte number);
};
