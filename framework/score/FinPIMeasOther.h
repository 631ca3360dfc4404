// The base of the records that belong to one measure (or one staff of it): measure-attached smart shapes,
// score expressions, clef changes, measure text, chords, staff-style assignments. A measure that has
// records of a kind carries that kind's flag bit in one of the flag words of its measure record;
// committing a record brings the bit in step with the records that exist. A record may be read for a
// region (the place it is copied from or to) and through the record cache of the document it comes from.
//
// The base also holds the one way in which such records are copied from a source place to a target
// place (possibly in another document), matched against the items already there within a time
// tolerance, and cleared; each kind answers the questions of that walk through the hooks below.
#pragma once

#include <memory>

#include "FinPIOther.h"
#include "FinPIRegionView.h"

class FinPIMeas;
class FinPIViriziCache;

class FinPIMeasOther : public FinPIOther {
public:
    // The flag word of the measure record that holds a kind's bit.
    enum MEAS_OTHER_FLAG_FIELD : utwobyte {
        MEAS_FLAGS_AT_10 = 0,
        MEAS_FLAGS_AT_8 = 1,
        MEAS_FLAGS_AT_16 = 2,
    };

    // A record read as a copy source from another document comes from its cache.
    tbool Load() override;
    // The plain step; a record found is read again through Load, so that a cached source comes from
    // its cache.
    tbool LoadNext() override;
    // The plain commit, then the measure's flag brought in step; the flag's result.
    tbool Commit() override;

    virtual CMPER MeasNum() const { return Cmper1(); }
    virtual void SetMeasNum(CMPER) {}
    // Whether this item equals the source item for a copy (their positions aside).
    virtual tbool IsSameMeasOther(const FinPIMeasOther& src, TimeEdu32 tolerance) const;
    // Makes this record the copy of the source where the source lands, shift EDU later; found tells
    // that this record is an existing item being updated.
    virtual tbool CopyMeasOtherAttributes(const FinPIMeasOther& src, TimeEdu32 shift, tbool found,
                                          tbool copyAsNew);
    // Whether the item lies outside the record's region (always without a region).
    virtual tbool IsOutOfRange() const;
    virtual tbool SupportsMultiDocCopy() const { return 1; }
    // Sets the kind's bit in the measure record when a record of the kind exists for the measure and
    // clears it otherwise; the measure's commit decides the result.
    virtual tbool SetOrResetFlag();
    // Whether the measure says it has items of this kind.
    virtual tbool MeasHasThisOther(const FinPIMeas& meas) const;
    // The item's position in its measure, EDU.
    virtual TimeEdu32 EDUStartPos() const;
    // Where the source item lands in this record's region, shift EDU later.
    virtual tbool GetTargetRegion(const FinPIMeasOther& src, TimeEdu32 shift, FinPIRegionView& out) const;
    virtual tbool SkipOnCopyTo() const { return 0; }
    virtual tbool SkipOnCopyFrom() const { return 0; }
    virtual tbool SkipOnClear() const { return 0; }
    // Whether the item belongs to the region's cursor place: its measure and the staff of its slot.
    virtual tbool IsForCurrent() const;
    // Whether the item belongs to the staff of the region's cursor slot in measure meas: the place where
    // a copy lands, which may lie past the cursor's measure.
    virtual tbool IsForPlace(CMPER meas) const;
    virtual tbool IsInstSpecific() const { return 0; }
    // Writes the staff into an id made by SetEDataID, for kinds kept per staff.
    virtual void SetEDataIDInst(CMPER, EDataID&) const {}
    virtual CMPER InstNum() const;
    // Whether matching allows the tolerance.
    virtual tbool UseFudgeFactor() const { return 1; }

    // Deletes the item and brings the measure's flag in step.
    tbool DeleteMeasOther();
    // Deletes the items of this kind that belong to the region's cursor place.
    tbool ClearMeasOther(const FinPIMeas& meas);
    // Loads the item of measure meas that matches where src lands; 0 (reset) when none does. The record
    // is moved to measure meas for the search.
    tbool LoadSameMeasOther(const FinPIMeasOther& src, CMPER meas, TimeEdu32 shift, TimeEdu32 tolerance);
    // Copies the items of src's place into this record's place (called on the target record).
    tbool CopyMeasOther(FinPIMeasOther& src, const FinPIMeas& srcMeas, const FinPIMeas& tgtMeas,
                        TimeEdu32 shift, TimeEdu32 tolerance, tbool createMissing, tbool copyAsNew);

    // The document the record comes from: its cache's when it has one, else its own.
    utwobyte EffectiveViriziDocID() const;
    tbool IsSameViriziDocument(const FinPIMeasOther& other) const {
        return EffectiveViriziDocID() == other.EffectiveViriziDocID();
    }

    utwobyte FlagMask() const { return m_flagMask; }
    MEAS_OTHER_FLAG_FIELD FlagField() const { return m_flagField; }
    const FinPIRegionView* Region() const { return m_region; }
    FinPIViriziCache* Cache() const { return m_cache; }

protected:
    FinPIMeasOther(EXTAG tag, CMPER meas, twobyte inci, ufourbyte version, utwobyte flagMask,
                   MEAS_OTHER_FLAG_FIELD flagField, const FinPIRegionView* region, FinPIViriziCache* cache)
        : FinPIOther(tag, meas, inci, version, 1),
          m_flagMask(flagMask),
          m_flagField(flagField),
          m_region(region),
          m_cache(cache) {}

    // Whether a record of the kind exists at the id this record makes with instance 0, for each staff of
    // list 0 when the kind is kept per staff.
    bool AnyRecordOfMeasure();
    // Whether the record was read from the cache of another document.
    bool FromOtherDocument() const;
    // Where a source item that stands at one point lands: the source's place in its region, moved to
    // this record's region's cursor, shift EDU plus the source's position into its measure.
    tbool PointTargetRegion(const FinPIMeasOther& src, TimeEdu32 shift, FinPIRegionView& out) const;
    // Within CopyMeasOtherAttributes run by a copy of one item onto this record: where src lands, shift EDU
    // later, as the copy worked it out to find the landing measure (nothing is written in between); null
    // when it could not be told, and for any other record, source or shift.
    const FinPIRegionView* HeldLanding(const FinPIMeasOther& src, TimeEdu32 shift) const;

private:
    // The measure where src lands, shift EDU later; fallback when that cannot be told. The landing region,
    // when told, is left in landing.
    CMPER LandingMeasure(const FinPIMeasOther& src, TimeEdu32 shift, CMPER fallback,
                         std::unique_ptr<FinPIRegionView>& landing) const;
    // One item of the source for CopyMeasOther; 0 only for a failed commit.
    tbool CopyOneMeasOther(FinPIMeasOther& src, CMPER tgtMeas, TimeEdu32 shift, TimeEdu32 tolerance,
                           tbool createMissing, tbool copyAsNew);

    utwobyte m_flagMask;
    MEAS_OTHER_FLAG_FIELD m_flagField;
    const FinPIRegionView* m_region;
    FinPIViriziCache* m_cache;
};
