// Builders of small scores for the score-structure tests: time signatures of measures and instrument
// lists, written straight into the current document through the host's record calls.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FXFunctions.h"
#include "FXRecords.h"
#include "FrameworkTest.h"

class ScoreTest : public FrameworkTest {
public:
    static constexpr TimeEdu32 kEnd = 0x7FFFFFFF;

    static EMUSICPOINT Point(utwobyte list, twobyte slot, twobyte meas, TimeEdu32 pos) {
        return EMUSICPOINT{list, slot, meas, pos};
    }

    // A region of list 0 from (startMeas, startPos) to (endMeas, endPos) over slots 1 to 2.
    static EREGION Span(twobyte startMeas, TimeEdu32 startPos, twobyte endMeas, TimeEdu32 endPos) {
        return EREGION{{0, 1, startMeas, startPos}, {0, 2, endMeas, endPos}};
    }

    // The part of a function name that an error keeps (its name field holds 49 characters).
    static std::string KeptName(const char* function) { return std::string(function).substr(0, 49); }

protected:
    // In the current view, pages 1 and 2 move to 3 and 4, and pages 1 and 2 become blank pages before them.
    static void PutTwoLeadingBlankPages() {
        for (const CMPER page : {CMPER{1}, CMPER{2}}) {
            EDTPageSpec spec{};
            EDataID id{};
            id.other.cmper1 = page;
            ufourbyte size = sizeof spec;
            ASSERT_TRUE(FX_LoadEData(EDTPageSpec_TAG, &id, &spec, &size, EDTPageSpec_VERSION));
            id.other.cmper1 = static_cast<CMPER>(page + 2);
            ASSERT_TRUE(FX_SaveEData(EDTPageSpec_TAG, &id, &spec, sizeof spec, EDTPageSpec_VERSION));
            spec.firstSystem = -1;
            id.other.cmper1 = page;
            ASSERT_TRUE(FX_SaveEData(EDTPageSpec_TAG, &id, &spec, sizeof spec, EDTPageSpec_VERSION));
        }
    }

    // A measure of the current document gets beats x beatLength as its time signature.
    static void SetTime(twobyte meas, utwobyte beats, utwobyte beatLength = 1024) {
        EDTMeasureSpec2005 spec{};
        EDataID id{};
        id.other.cmper1 = static_cast<CMPER>(meas);
        ufourbyte size = sizeof spec;
        ASSERT_TRUE(FX_LoadEData(EDTMeasureSpec2005_TAG, &id, &spec, &size, EDTMeasureSpec2005_VERSION));
        spec.beats = beats;
        spec.beatLength = beatLength;
        ASSERT_TRUE(
            FX_SaveEData(EDTMeasureSpec2005_TAG, &id, &spec, sizeof spec, EDTMeasureSpec2005_VERSION));
    }

    // Instrument list `list` of the current view holds exactly these staves, in slot order.
    static void SetList(utwobyte list, const std::vector<twobyte>& staves) {
        for (twobyte row = 0;; ++row) {
            EDataID id{};
            id.other.cmper1 = list;
            id.other.inci = static_cast<twobyte>(staves.size());
            if (!FX_DeleteEData(EDTInstrumentUsed_TAG, &id, EDTInstrumentUsed_VERSION)) {
                break;
            }
        }
        for (std::size_t slot = 0; slot < staves.size(); ++slot) {
            EDTInstrumentUsed row{};
            row.staff = staves[slot];
            row.distance = -288 * static_cast<fourbyte>(slot);
            EDataID id{};
            id.other.cmper1 = list;
            id.other.inci = static_cast<twobyte>(slot);
            ASSERT_TRUE(
                FX_SaveEData(EDTInstrumentUsed_TAG, &id, &row, sizeof row, EDTInstrumentUsed_VERSION));
        }
    }
};

inline bool operator==(const EMUSICPOINT& a, const EMUSICPOINT& b) {
    return a.instrumentList == b.instrumentList && a.slot == b.slot && a.measure == b.measure &&
           a.position == b.position;
}

inline std::ostream& operator<<(std::ostream& out, const EMUSICPOINT& p) {
    return out << "{list " << p.instrumentList << ", slot " << p.slot << ", measure " << p.measure << ", "
               << p.position << "}";
}
