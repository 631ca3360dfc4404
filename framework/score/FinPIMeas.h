// A measure ('SOMS', {measure, 0}, numbered from 1) with what the plug-ins ask about one measure: the
// text by which the user names it, the beat of a position, the staff system and page that hold it, the
// room before its first entry, and whether it (or one staff of it) is empty or equal to another measure.
#pragma once

#include "FXRecords.h"
#include "FinPIOtherTemplate.h"

class FinPIRegion;
class FinPIStaffSystem;
class FinPIViriziCache;

class FinPIMeas
    : public FinPIOtherTemplate<EDTMeasureSpec2005, EDTMeasureSpec2005_TAG, EDTMeasureSpec2005_VERSION> {
public:
    static constexpr CMPER kNoMeasure = 0xFFFF;
    // Flag bits of flags1 (+8) and flags2 (+10).
    static constexpr utwobyte kBeatFromDurationBits = 0x0040 | 0x0080;
    static constexpr utwobyte kAbsoluteNumberBit = 0x1000;
    // flags2 bits that keep a measure from equalling the one after (before) it.
    static constexpr utwobyte kUnequalToNextBits = 0x0001 | 0x0004;
    static constexpr utwobyte kUnequalToPreviousBits = 0x0001 | 0x0008;

    // Wraps measure meas of the current document and loads it unless it is kNoMeasure; a failed load is
    // parked.
    explicit FinPIMeas(CMPER meas = kNoMeasure);

    twobyte MeasureNumber() const { return static_cast<twobyte>(Cmper1()); }

    // Addresses measure meas again and reads it, from the cache when one is given and holds another
    // document's records.
    tbool LoadCheckCachePtr(CMPER meas, FinPIViriziCache* cache);
    // Takes the measure named by a description (not loaded); 0, changing nothing, when it names none.
    tbool InitMeas(const eUniChar16* text, ufourbyte length);
    // The text that names the measure to the user, cut to size units with the terminator.
    eUniChar16* Description(eUniChar16* buffer, ufourbyte size) const;
    // The measure a description names: "#n" is measure n; "r:text" is the measure region r shows as
    // text; otherwise the number shown, or else the measure number. Blanks around the text are ignored.
    // On failure meas is 1.
    static tbool GetMeasFromDescription(twobyte& meas, const eUniChar16* text, ufourbyte length);

    // Whether the measure is at or after the document's last measure.
    tbool IsLast() const;
    // The 1-based beat at an EDU position of the measure.
    double BeatValue(TimeEdu32 pos) const;
    // The numbers of the staff system and of the page that hold the measure; 0 when not found.
    CMPER StaffSystemNum(tbool updateLayout) const;
    CMPER PageNum(tbool updateLayout) const;

    // The room before the first entry of staff inst in this measure, EVPU; 0 (with the error parked)
    // when the staff is not in the system or the host has no layout for it.
    Evpu32 LeadInWidth(const FinPIStaffSystem& system, CMPER inst) const;

    // Whether staff inst shows nothing in this measure, and whether every staff of a region's slots
    // does (without a region: every staff of list 0).
    tbool IsInstEmpty(CMPER inst) const;
    tbool IsStackEmpty(const EREGION* region) const;
    // Whether this measure and other are the same for staff inst: time signature, key, notation and
    // entries; and the same for every staff of a region's slots.
    tbool IsInstEqual(const FinPIMeas& other, CMPER inst) const;
    tbool IsStackEqual(const FinPIMeas& other, const EREGION* region) const;

    // The measure's items of the kinds a measure-item mask chooses (measure smart-shape records 0x001,
    // score expressions 0x002/0x040/0x080, clef changes 0x004, measure text 0x008, staff-style
    // assignments 0x010/0x020, chords 0x100), kind by kind; every kind is tried and the result tells
    // whether all succeeded. Measure-wide kinds are taken once, staff kinds per staff: for caching every
    // staff of the region's slots, for clearing and copying the staff at the region's cursor slot.
    tbool CacheMeasOthers(ufourbyte measMask, const FinPIRegion& region, FinPIViriziCache& cache) const;
    tbool ClearMeasOthers(ufourbyte measMask, const FinPIRegion& region) const;
    // Copies the items of the source region's cursor measure (read through sourceCache) into this
    // measure, at the target region's cursor; 0, copying nothing, when the source measure does not load.
    tbool CopyMeasOthers(ufourbyte measMask, const FinPIRegion& source, const FinPIRegion& target,
                         FinPIViriziCache& sourceCache, TimeEdu32 shift, TimeEdu32 tolerance,
                         tbool createMissing, tbool copyAsNew) const;
    // Puts a text expression on staff inst of this measure: its definition made from the text in the font
    // (an equal definition is reused), the expression at hPos EVPU and lineAdd EVPU up, in the current part
    // only when asked. An expression of the same definition on the staff is updated instead.
    tbool CreateNewExp(twobyte inst, const eUniChar16* text, const eUniChar16* description, twobyte font,
                       twobyte size, twobyte style, twobyte alignCode, Evpu32 hPos, Evpu32 lineAdd,
                       tbool currentPartOnly, const EDTEnclosure* enclosure) const;

    // The kinds of staff-style assignment and of score expression that a measure-item mask selects.
    static twobyte StaffStyleFlag(ufourbyte measMask);
    static twobyte ScoreExprFlag(ufourbyte measMask);
};
