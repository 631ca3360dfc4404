// A measure-number region ('SOMN', {region, 0}, numbered from 1): a run of measures numbered from their
// own first number in their own style (digits, letters, repeated letters) between a prefix and a suffix,
// with separate presentation for the score and for parts. It turns a measure into the text the score
// shows for it and back. A measure that no region holds is shown by its plain number.
#pragma once

#include <string>

#include "FXRecords.h"
#include "FinPIOtherTemplate.h"

class FinPIStaff;
class FinPIStaffSystem;

class FinPIMeasNumberRegion : public FinPIOtherTemplate<EDTMeasNumberRegion2012, EDTMeasNumberRegion2012_TAG,
                                                        EDTMeasNumberRegion2012_VERSION> {
public:
    // Which column a presentation question reads.
    enum MeasNumberViewSelection : short {
        kCurrentView = 0,  // the score column in the score or when parts use it, else the part column
        kScoreView = 1,
        kPartView = 2,
    };
    // flags (+344).
    static constexpr uint8_t kPartsUseScoreBit = 0x02;
    static constexpr uint8_t kRepeatedCharactersBit = 0x20;
    static constexpr uint8_t kZeroDigitBit = 0x80;
    // Column flags (+66).
    static constexpr utwobyte kPrimaryGroupOneBit = 0x0080;
    static constexpr utwobyte kGroupZeroAfterAllBit = 0x0040;
    static constexpr utwobyte kNumbersOnRestsBit = 0x0200;
    static constexpr utwobyte kTopStaffBit = 0x2000;
    static constexpr utwobyte kBottomStaffBit = 0x4000;
    // The prefix and suffix hold at most this many units.
    static constexpr ufourbyte kAffixUnits = 48;

    explicit FinPIMeasNumberRegion(CMPER region = kNewCmper) : FinPIOtherTemplate(region, 0) {}

    twobyte RegionNumber() const { return static_cast<twobyte>(Cmper1()); }
    // Whether meas lies in the region.
    bool Holds(long meas) const { return firstMeasure <= meas && meas <= endMeasure - 1; }

    // ---- Numbers and texts ----
    // The number shown for meas; measures left out of the count before it lower it.
    long EffectiveMeasNum(long meas) const;
    // The measure that shows number.
    long RawNum(long number) const;
    // The text of number, cut to size units with the terminator; "#" when the number itself does not fit.
    eUniChar16* DisplayNumString(eUniChar16* buffer, ufourbyte size, long number) const;
    eUniChar16* DisplayNum(eUniChar16* buffer, ufourbyte size, long meas) const {
        return DisplayNumString(buffer, size, EffectiveMeasNum(meas));
    }
    // The number that length units of text stand for in this region, 0 when they are none; with
    // inRegion, whether the measure of that number lies in the region.
    long GetDisplayNumValue(const eUniChar16* text, ufourbyte length, short* inRegion) const;
    // The text shown for meas (cut to size units) and the number of the region that holds it (0: none).
    // 1 when a region holds the measure, else 0 with the plain decimal number.
    static tbool GetDisplayNum(twobyte meas, eUniChar16* buffer, ufourbyte size, twobyte* region);
    // The measure whose number region shows as text (any region when region is 0); 0 and meas = 0 when
    // none does.
    static tbool GetRawNumFromDescription(twobyte& meas, const eUniChar16* text, ufourbyte length,
                                          twobyte region);
    // Whether the text names more than one measure.
    static tbool IsNumMultiDisplay(const eUniChar16* text, twobyte region);
    // A one-line summary of the region: its number, its measures and their numbers.
    eUniChar16* Description(eUniChar16* buffer, ufourbyte size) const;
    // The range text of a multimeasure rest from firstMeas to lastMeas, in the view's brackets when
    // withBrackets is set.
    eUniChar16* MultimeasRestDesc(eUniChar16* buffer, ufourbyte size, long firstMeas, long lastMeas,
                                  short withBrackets, short view) const;
    // The region after this one, by first measure, presented the same way; re-initialised and false
    // when there is none.
    tbool LoadNextInSequence();

    // ---- Presentation ----
    const EDTMeasNumberColumn& View(short view) const;
    twobyte GetPrimarySettingsGroup(short view) const;
    twobyte PrimaryFontNum(short view) const;
    twobyte PrimaryFontSize(short view) const;
    twobyte PrimaryFontEfx(short view) const;
    twobyte PrimaryXDisp(short view) const;
    twobyte PrimaryYDisp(short view) const;
    const EDTEnclosure& PrimaryDefEnclosure(short view) const;
    // The settings group of measure meas outside a multimeasure rest: 0 at the system's start, else 1.
    twobyte EffectiveSettingsGroupNonMM(twobyte meas, const FinPIStaffSystem& system) const;
    twobyte EffectiveNonMMXDisp(twobyte meas, const FinPIStaffSystem& system, short view) const;
    twobyte EffectiveNonMMYDisp(twobyte meas, const FinPIStaffSystem& system, short view) const;
    // The offsets of the number of meas: those on a multimeasure rest when one starts there.
    twobyte EffectiveXDisp(twobyte meas, const FinPIStaffSystem& system, short view) const;
    twobyte EffectiveYDisp(twobyte meas, const FinPIStaffSystem& system, short view) const;
    // Whether the region's own numbers show on the staff in the system.
    tbool IsDefaultNumVisibleOnThisStaff(const FinPIStaff& staff, const FinPIStaffSystem& system,
                                         short view) const;
    // The bracket around a multimeasure rest's range; with out (3 units), also its UTF-16 encoding.
    ufourbyte LeftMultimeasBracket(short view, eUniChar16* out = nullptr) const;
    ufourbyte RightMultimeasBracket(short view, eUniChar16* out = nullptr) const;
    // Whether two columns agree in fonts, sizes, styles and offsets (and enclosures with withEnclosures).
    static tbool AreStaticScorePartColsTheSame(const EDTMeasNumberColumn& a, const EDTMeasNumberColumn& b,
                                               short withEnclosures);
    // Whether other presents its numbers as this region does, in the current view.
    tbool ArePrimaryStaticColumnsTheSame(const FinPIMeasNumberRegion& other, short compareEnclosure,
                                         short compareStrings, short compareNumbering) const;

    // ---- Records ----
    tbool Create() override;
    tbool CopyAttributes(const FinPIViriziData& other) override;
    // Deletes the region with its separately placed numbers; the regions after it move down by one.
    tbool Delete() override;
    // Dependent fields 2 to 7: the fonts of the score and the part column (group 0, group 1, rests) by name.
    long GetSerializedDependentStruct(short n, utwobyte version, void* buf, long size) const override;
    tbool PutSerializedDependentStruct(short n, utwobyte version, const void* data, long size) override;

private:
    std::u16string Prefix() const;
    std::u16string Suffix() const;
};
