// The fixture of every engine test: a fresh engine, and engine reports turned into test failures.
#pragma once

#include <gtest/gtest.h>

#include "EngineFailures.h"
#include "FXSim.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { FXSim_Reset(); }

    EngineFailures failures;
};

// The same fixture for tables of cases.
template <class Case>
class EngineTestWithParam : public EngineTest, public ::testing::WithParamInterface<Case> {};
