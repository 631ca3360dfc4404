// The fixture the beam and tuplet tests start from: the entry-detail fixture on a staff whose entries join
// beams, the metrics cache emptied around each test, and frames written as lines of the music notation
// (a tuplet as "3:2{e0 e1 e2}", with the record a new tuplet gets).
#pragma once

#include <gtest/gtest.h>

#include "DetailsTest.h"
#include "FXSim.h"
#include "FinPIMetricsCache.h"

class MusicLinesTest : public DetailsTest {
protected:
    void SetUp() override {
        DetailsTest::SetUp();
        JoinBeams(1);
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
};
