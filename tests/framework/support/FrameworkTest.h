// A fixture that puts the test program in a bundle's place: the framework's resource file current and
// recorded by main, a fresh preferences store, a reset engine, and no error pending.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFailures.h"
#include "FXTypes.h"

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The texts of the host alerts shown so far, each as "<type> <text>".
    static std::vector<std::string> Alerts();
    // A document with staves and measures, made current.
    static utwobyte NewDocument(twobyte staves = 2, twobyte measures = 8);
    static EREGION Region(twobyte startSlot, twobyte startMeasure, twobyte endSlot, twobyte endMeasure);

    EngineFailures m_failures;

private:
    int m_resources = 0;
};
