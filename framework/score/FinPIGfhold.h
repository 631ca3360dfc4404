// The frame holder of one staff in one measure ('SDGF'): which layers hold a frame of entries (one frame
// number per layer, 0 = none), and the clef of the staff in that measure, either a single clef index
// or, with FX_GFHOLD_CLEF_LIST, the number of the measure's list of clef changes.
//
// The host fills and reads the frame numbers through a pointer in the record. Each holder owns its own
// array of FX_GetMaxLayers() numbers: copies copy the numbers into their own array, and whatever is copied
// into the record as raw bytes never replaces the pointer.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "FXFrames.h"
#include "FinPIDetailTemplate.h"

class FinPIViriziCache;

class FinPIGfhold : public FinPIDetailTemplate<EDTGfhold2004, EDTGfhold2004_TAG, 0x11000000, 0> {
public:
    // Flag word bits.
    static constexpr utwobyte kLastClefFlag = 0x10;        // the clef change in force at the end has flag 0x2
    static constexpr utwobyte kOwnClefPercentFlag = 0x20;  // the percentage differs from the document's
    static constexpr utwobyte kSkippedFlag = 0x40;         // the document walk passes the holder's frames by

    // A holder of the current document, loaded when load is set (a failed load is parked).
    FinPIGfhold(utwobyte inst, utwobyte meas, short load);
    // The holder as the document walk and the region's frame cache read it: loaded when the host has
    // one. A staff without a holder in a measure is valid and simply has no frames there, so a missing
    // holder parks nothing and answers as unloaded (no frames).
    static FinPIGfhold FramesOf(utwobyte inst, utwobyte meas);
    // The same, into this holder: addresses the holder of inst and meas and reads it, keeping this
    // holder's storage for a caller that reads one holder after another.
    void ReadFramesOf(utwobyte inst, utwobyte meas);
    // The same for a caller that has asked the host's layer count (FX_GetMaxLayers()) already.
    void ReadFramesOf(utwobyte inst, utwobyte meas, twobyte layers);
    FinPIGfhold(const FinPIGfhold& other);
    FinPIGfhold& operator=(const FinPIGfhold& other);
    ~FinPIGfhold() = default;

    // A fresh record: all words zero, every frame number 0; always instance 0.
    void Init(short inci) override;
    tbool Load() override;
    tbool LoadNext() override;
    // Reads the holder from a cache of another document, where it is kept as a FinPIGfholdForCache.
    tbool LoadFromCache(FinPIViriziCache& cache, EDataID& target, short& hasTarget) override;
    // A holder is never empty: committing it always saves.
    tbool IsEmpty() const override { return 0; }
    // Raw bytes reach the three words only; the frame numbers stay the holder's own.
    tbool CopyViriziData(const void* data, ufourbyte size) override;
    tbool CopyButSaveIDs(const void* data, long size) override;
    // Caches the holder's words and frame numbers (0 for every layer while it is not loaded) as a
    // FinPIGfholdForCache.
    tbool CacheThis(FinPIViriziCache& cache, short withDependents, short keepExisting) const override;

    utwobyte Inst() const { return Cmper1(); }
    utwobyte Meas() const { return Cmper2(); }
    twobyte Clef() const { return clefIndex; }
    void SetClef(twobyte clef) { clefIndex = clef; }
    twobyte ClefPercent() const { return clefPercent; }
    // Sets flag 0x20 when pct is not the current document's clef-change percentage; never clears it.
    void SetClefPercent(twobyte pct);
    // The document's clef-change percentage, with flag 0x20 clear.
    void ClearClefPercent();
    utwobyte Flag() const { return flags; }
    void SetFlag(utwobyte bits) { flags = static_cast<utwobyte>(flags | bits); }
    void ClearFlag(utwobyte bits) { flags = static_cast<utwobyte>(flags & ~bits); }

    // Frame number of a 0-based layer; 0 when not loaded or for a layer outside the host's layers. Inline:
    // the document walk asks it for every layer of every staff and measure.
    twobyte FrameID(short layer) const {
        if (layer < 0 || layer >= ReadLayers()) {
            return 0;
        }
        return static_cast<twobyte>(FrameNumbers()[layer]);
    }
    // The layers, from 0, whose frame numbers the holder holds as read: none while it is not loaded.
    short ReadLayers() const { return IsLoaded() ? LayerCount() : 0; }
    // The frame number of each layer below ReadLayers().
    const utwobyte* FrameNumbers() const { return m_frameNumbers.data(); }
    tbool HasFrame() const;
    tbool IsMultiLayer() const;
    // The clef in force at the end of the measure, with the flag word (bits 0x10 and 0x20 from that
    // clef change) and the percentage. With a cache its document serves for the lookup.
    twobyte LastClef(const FinPIViriziCache* cache, utwobyte* flagWord, twobyte* pct) const;

private:
    // Makes the array hold at least the host's number of layers, so the host never writes past it.
    void SizeFrameNumbers();
    void SizeFrameNumbers(twobyte layers);
    // Clears the holder's words and frame numbers, as a holder that names no frame.
    void ClearWords();
    // The number of layers the host had when the holder was last addressed or read that the array also
    // holds.
    short LayerCount() const {
        return static_cast<short>(
            std::min<std::size_t>(static_cast<std::size_t>(m_layers), m_frameNumbers.size()));
    }
    short FrameCount() const;

    std::vector<utwobyte> m_frameNumbers;
    twobyte m_layers = 0;  // the host's layer count, asked when the holder was last addressed or read
};
