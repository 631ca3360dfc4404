// A fixture that acts as the host for one bundle at a time: a reset engine, a fresh preferences store,
// and the bundle loaded and started at a chosen host version.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EngineFailures.h"
#include "LoadedBundle.h"

class BundleTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Loads and starts the named bundle; fails the test when it cannot.
    std::unique_ptr<LoadedBundle> Start(const std::string& name, ufourbyte hostVersion = 0x11000000);
    static std::string Utf8(const std::u16string& text);
    // Sets the current document's measurement unit (1 EVPU, 2 inches, ...); a modeless window follows
    // it at its next keep-alive tick.
    static void SetMeasurementUnit(twobyte unit);

    EngineFailures m_failures;
};
