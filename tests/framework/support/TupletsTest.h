// The fixture of the tuplet tests: the entry-detail fixture with beaming on staff 1, frames written as lines
// of the music notation (a tuplet as "3:2{e0 e1 e2}", with the record a new tuplet gets), and helpers that
// change a tuplet record in the document and make tuplet objects on the held frame.
#pragma once

#include <gtest/gtest.h>

#include "DetailsTest.h"
#include "FinPIMetricsCache.h"
#include "FinPITuplet.h"

class TupletsTest : public DetailsTest {
protected:
    void SetUp() override {
        DetailsTest::SetUp();
        EnableBeaming(1);
        FinPIMetricsCache::InitCache();
    }
    void TearDown() override {
        FinPIMetricsCache::InitCache();
        DetailsTest::TearDown();
    }

    // Staff 1, layer 0 of the measure plays the line; the test holds that frame. Metrics kept from earlier
    // music are forgotten.
    void Music(const char* line, twobyte measure = 1) {
        ASSERT_TRUE(FXSim_SetMusic(m_doc, 1, measure, 0, line)) << FXSim_LastError();
        FinPIMetricsCache::InitCache();
        Load(1, measure);
    }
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
