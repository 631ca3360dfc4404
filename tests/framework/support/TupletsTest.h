// The fixture of the tuplet tests: music lines on a staff whose entries join beams, and helpers that change
// a tuplet record in the document and make tuplet objects on the held frame.
#pragma once

#include <gtest/gtest.h>

#include "FinPITuplet.h"
#include "MusicLinesTest.h"

// Beamed triplets of eighths on staff positions -10, -8, -6 (stems up) and 0, -2, -4 (stems down).
constexpr const char* kStemsUp = "3:2{e0 e2 e4} h4 q0";
constexpr const char* kStemsDown = "3:2{e10 e8 e6} h4 q0";

class TupletsTest : public MusicLinesTest {
protected:
    // Changes tuplet inci of the entry at slot of the held frame in the document.
    template <class Change>
    void EditTuplet(short slot, Change change, twobyte inci = 0) const {
        EditRecord<EDTTuplet2005>(EDTTuplet2005_TAG, EntryDetailID(Held(slot).entryNumber, inci),
                                  EDTTuplet2005_VERSION, change);
    }
    // Tuplet inci of the entry at slot of the held frame, loaded.
    FinPITuplet Tuplet(short slot = 0, short inci = 0) const {
        FinPITuplet tuplet(At(slot), inci);
        EXPECT_TRUE(tuplet.Load());
        return tuplet;
    }
    // The stored record of tuplet inci on the entry at slot, read with the given layout version.
    EDTTuplet2005 Stored(short slot = 0, twobyte inci = 0, fourbyte version = EDTTuplet2005_VERSION) const {
        EDTTuplet2005 record{};
        EDataID id = EntryDetailID(Held(slot).entryNumber, inci);
        ufourbyte size = sizeof record;
        EXPECT_TRUE(FXBinding::LoadEData(EDTTuplet2005_TAG, &id, &record, &size, version));
        return record;
    }
};
