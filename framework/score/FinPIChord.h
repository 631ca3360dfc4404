// A chord symbol attached to a staff and measure ('SDCh', {staff, measure, inci}) at a position in the
// measure (word at byte 20). Chords are copied only within one document.
#pragma once

#include "FXRecords.h"
#include "FinPIMeasDetailTemplate.h"

class FinPIChord : public FinPIMeasDetailTemplate<EDTChord2010, EDTChord2010_TAG, 0x0008,
                                                  FinPIMeasOther::MEAS_FLAGS_AT_16, EDTChord2010_VERSION> {
public:
    // The words at bytes 0 and 2 that tell whether two chords are the same.
    static constexpr utwobyte kWord0SameBits = 0x0F1F;
    static constexpr utwobyte kWord2SameBits = 0x0F00;

    using FinPIMeasDetailTemplate::FinPIMeasDetailTemplate;

    tbool IsEmpty() const override { return 0; }
    tbool IsSameMeasOther(const FinPIMeasOther& src, TimeEdu32 tolerance) const override;
    tbool CopyMeasOtherAttributes(const FinPIMeasOther& src, TimeEdu32 shift, tbool found,
                                  tbool copyAsNew) override;
    TimeEdu32 EDUStartPos() const override { return position; }
    tbool GetTargetRegion(const FinPIMeasOther& src, TimeEdu32 shift, FinPIRegionView& out) const override;
};
