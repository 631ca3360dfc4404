// An edit box holding a length, shown in the document's measurement unit and read in EVPU, with a check
// box that is ticked once the user enters a length.
#pragma once

#include "FinPICheckBox.h"
#include "FinPIGenericControl.h"

class FinPIEditEVPUUnits : public FinPIGenericControl {
public:
    // checkBox may be null; force makes a change to 0 tick the box too.
    explicit FinPIEditEVPUUnits(twobyte item = 0, FinPICheckBox* checkBox = nullptr, utwobyte force = 0)
        : FinPIGenericControl(item), m_checkBox(checkBox), m_force(force) {}

    // The length in EVPU; 0 when the text is not a length.
    long Value() const override;
    // Shows an EVPU length in the document's measurement unit.
    void SetValue(long value) const override;

    // After the text changed: a new length (non-zero, or any with force) ticks the check box.
    void OnEditEvent();
    // After the check box was clicked: toggles it; once ticked, takes the length and the focus.
    void OnCheckboxClick();

    long LastValue() const { return m_lastValue; }

    // The rule of every edit box coupled with a check box: the new value replaces last, and ticks the
    // check box (true) when it differs from last and is not 0, or is 0 with force.
    static bool TakeNewValue(long& last, long value, bool force);

private:
    FinPICheckBox* m_checkBox;
    utwobyte m_force;
    long m_lastValue = 0;
};
