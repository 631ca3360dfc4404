// The fixture of the beam-group tests: music lines on a staff whose entries join beams, beam alteration
// records and the beam preferences.
//
// Treble clef, C major: step s of a note lies at staff position s - 10; the middle line is -4.
#pragma once

#include <gtest/gtest.h>

#include "FinPIBeam.h"
#include "FinPIUtil.h"
#include "MusicLinesTest.h"

class BeamFixture : public MusicLinesTest {
public:
    // A beam alteration record; stamp 0 is the beam style of a new document.
    static EDTBeamAltRecord AltRecord(twobyte key, twobyte startAdjust, twobyte endAdjust = 0,
                                      twobyte stamp = 0, twobyte width = -1) {
        EDTBeamAltRecord rec{};
        rec.key = key;
        rec.startAdjust = startAdjust;
        rec.endAdjust = endAdjust;
        rec.styleStamp = stamp;
        rec.width = width;
        return rec;
    }

protected:
    // The group from slot first to slot last of the held frame.
    FinPIBeam Group(short first, short last) const { return FinPIBeam(At(first), At(last)); }

    // Word w of the document's preference block n ('ot' + n).
    static void SetPrefWord(short n, int w, twobyte value) {
        twobyte words[6] = {};
        ASSERT_NE(FinPIUtil::QLFX_MiscPrefDataIO(FinPIUtil::IO_LOAD, n, words, sizeof words), 0);
        words[w] = value;
        ASSERT_NE(FinPIUtil::QLFX_MiscPrefDataIO(FinPIUtil::IO_SAVE, n, words, sizeof words), 0);
    }
    static void SetBeamStyle(twobyte style) { SetPrefWord(41, 0, style); }
    static void SetBeamOptions(twobyte bits) { SetPrefWord(41, 1, bits); }

    // Puts a record on the entry at slot and marks the entry in the held frame and the document.
    template <class EDT>
    void AttachMarked(short slot, EXTAG tag, const EDT& record, FLAG_32 flag = FX_ENTRY_STEM_DETAILS) {
        Attach(slot, tag, record, FinPIBeam::kAltVersion);
        m_frame.TGF()->entries[slot].flags |= flag;
        ASSERT_TRUE(m_frame.SaveTGF());
    }

    static constexpr auto kUp = FinPIUtil::STEMDIR_UP;
    static constexpr auto kDown = FinPIUtil::STEMDIR_DOWN;
    static constexpr auto kOwn = FinPIUtil::STEMDIR_UNKNOWN;
};
