// The stem of one entry: its alteration record, which lengthens the up or the down stem by an offset in
// EVPU, and its lengths as the host's layout draws them. The record is 'edSt' for the stem of a beamed
// entry and 'edST' for an unbeamed one. Lengths are signed: the tip's height above the stem-side note,
// negative for a stem that points down.
#pragma once

#include "FXRecords.h"
#include "FinPIEntryPtr.h"
#include "FinPIUtil.h"

class FinPIStem {
public:
    // A stem of a copy of entry; beamed chooses the record's tag. Runs Initialize.
    FinPIStem(const FinPIEntryPtr& entry, short beamed);

    // Reads the document's stem preferences and the entry's record (zeros when it has none).
    void Initialize();
    // Reads the stored record unless one is held; whether one is.
    tbool LoadAltRecord();
    // Zero the record; the first also forgets the stored one.
    void InitAltRecord();
    void RevertToDefault();
    tbool IsAltRecordEmpty() const;

    // Sets the offset of the direction (unknown: the entry's own) and clears the other one.
    void SetStemOffset(long offset, FinPIUtil::enumSTEM_DIRECTION dir);
    // The stem's length as drawn; an unbeamed stem keeps its unaltered part to whole half-spaces.
    long StemLength(FinPIUtil::enumSTEM_DIRECTION dir);
    // Changes the direction's offset so that the stem gets length, clears the other offset, and returns
    // the length it had. Without layout metrics nothing changes and 0 is returned.
    long SetStemLength(long length, FinPIUtil::enumSTEM_DIRECTION dir);
    // The length the stem would have without its alteration.
    long DefaultStemLen(FinPIUtil::enumSTEM_DIRECTION dir);
    // The length the host's layout shows, 0 (with the error parked) when it shows none.
    long GetStemLengthFromMetrics(FinPIUtil::enumSTEM_DIRECTION dir);

    // The stored record's life cycle; the flag changes of a commit go to entry, whose frame the caller
    // saves.
    tbool CreateAltRecord();
    tbool SaveAltRecord();
    tbool DeleteAltRecord();
    tbool CommitAltRecord(FinPIEntryPtr& entry);

    const STHG& Record() const { return m_record; }
    EXTAG Tag() const { return m_beamed ? BeamedStem_TAG : UnbeamedStem_TAG; }
    tbool IsLoaded() const { return m_loaded; }
    // The offset of a direction: the up offset for up, the down offset otherwise.
    twobyte Offset(FinPIUtil::enumSTEM_DIRECTION dir) const;

private:
    // dir, or the entry's own direction (rests included) when dir is unknown.
    FinPIUtil::enumSTEM_DIRECTION Known(FinPIUtil::enumSTEM_DIRECTION dir) const;
    // The layout's length, or false with the error parked.
    bool LengthFromMetrics(FinPIUtil::enumSTEM_DIRECTION dir, long* length) const;
    // StemLength's answer, or false with the error parked.
    bool DrawnLength(FinPIUtil::enumSTEM_DIRECTION dir, long* length) const;
    // The direction's offset becomes offset (saturated to 16 bits) and the other one 0.
    void SetOffsets(FinPIUtil::enumSTEM_DIRECTION dir, long offset);

    STHG m_record{};
    twobyte m_stemPrefs[6] = {};  // document preference block 20: words +8 and +10 are read
    FinPIEntryPtr m_entry;
    tbool m_beamed;
    tbool m_loaded = 0;
};
