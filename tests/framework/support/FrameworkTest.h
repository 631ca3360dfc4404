// A fixture that puts the test program in a bundle's place: the framework's resource file current and
// recorded by main, a fresh preferences store, a reset engine, and no error pending; and readers of the
// error the framework parks.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFailures.h"
#include "FXTypes.h"
#include "FinPIException.h"

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The texts of the host alerts shown so far, each as "<type> <text>".
    static std::vector<std::string> Alerts();
    // A document with staves and measures, made current.
    static utwobyte NewDocument(twobyte staves = 2, twobyte measures = 8);
    static EREGION Region(twobyte startSlot, twobyte startMeasure, twobyte endSlot, twobyte endMeasure);

    // The error parked in the pending-error slot, or null.
    static const FinPIException* Pending();
    // Its code, function name, text (of an application error) and tag (of a record error); 0 or empty
    // when nothing is pending.
    static long PendingCode() { return Pending() ? Pending()->Code() : 0; }
    static std::string PendingFunction() { return Pending() ? Pending()->FunctionName() : ""; }
    static std::string PendingText();
    static EXTAG PendingTag();
    // Empties the slot so that the next failure can be seen.
    static void ClearPending();

    EngineFailures m_failures;

private:
    int m_resources = 0;
};
