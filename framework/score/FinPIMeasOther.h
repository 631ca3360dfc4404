// The base of the records that belong to one measure (or one staff of it): measure-attached smart shapes,
// score expressions, clef changes, measure text, chords. A measure that has records of a kind carries
// that kind's flag bit in one of the flag words of its measure record; committing a record brings the bit
// in step with the records that exist. A record may be read for a region (the place it is copied from or
// to) and through the record cache of the document it comes from.
#pragma once

#include "FinPIOther.h"

class FinPIRegion;
class FinPIViriziCache;

class FinPIMeasOther : public FinPIOther {
public:
    // The flag word of the measure record that holds a kind's bit.
    enum MEAS_OTHER_FLAG_FIELD : utwobyte {
        MEAS_FLAGS_AT_10 = 0,
        MEAS_FLAGS_AT_8 = 1,
        MEAS_FLAGS_AT_16 = 2,
    };

    // The plain commit, then the measure's flag brought in step; the flag's result.
    tbool Commit() override;

    virtual CMPER MeasNum() const { return Cmper1(); }
    virtual void SetMeasNum(CMPER) {}
    // Sets the kind's bit in the measure record when a record of the kind exists for the measure and
    // clears it otherwise; the measure's commit decides the result.
    virtual tbool SetOrResetFlag();
    virtual tbool IsInstSpecific() const { return 0; }
    // Writes the staff into an id made by SetEDataID, for kinds kept per staff.
    virtual void SetEDataIDInst(CMPER, EDataID&) const {}

    // The document the record comes from: its cache's when it has one, else its own.
    utwobyte EffectiveViriziDocID() const;

    utwobyte FlagMask() const { return m_flagMask; }
    MEAS_OTHER_FLAG_FIELD FlagField() const { return m_flagField; }
    const FinPIRegion* Region() const { return m_region; }
    FinPIViriziCache* Cache() const { return m_cache; }

protected:
    FinPIMeasOther(EXTAG tag, CMPER meas, twobyte inci, ufourbyte version, utwobyte flagMask,
                   MEAS_OTHER_FLAG_FIELD flagField, const FinPIRegion* region, FinPIViriziCache* cache)
        : FinPIOther(tag, meas, inci, version, 1),
          m_flagMask(flagMask),
          m_flagField(flagField),
          m_region(region),
          m_cache(cache) {}

private:
    // Whether any record of the kind exists for the measure, probed without reading it.
    bool AnyRecordOfMeasure();

    utwobyte m_flagMask;
    MEAS_OTHER_FLAG_FIELD m_flagField;
    const FinPIRegion* m_region;
    FinPIViriziCache* m_cache;
};
