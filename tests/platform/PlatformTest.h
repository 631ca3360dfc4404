// A fixture that starts and ends every test with the platform's defaults and an empty platform log.
#pragma once

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/TestControls.h"

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::resetAll();
        platform::log::clear();
    }
    void TearDown() override {
        platform::testing::resetAll();
        platform::log::clear();
    }
};
