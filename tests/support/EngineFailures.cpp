/*
 * Sends engine failure reports to the EngineFailures object built last, through one file-wide
 * pointer. Destroying any instance removes the handler, so while two are alive, destroying either
 * one leaves no handler installed.
 */
#include "EngineFailures.h"

#include <gtest/gtest.h>

#include "FXSim.h"

namespace {
EngineFailures* gActive = nullptr;
}

EngineFailures::EngineFailures() {
    gActive = this;
    FXSim_SetFailureHandler(&EngineFailures::OnFailure);
}

EngineFailures::~EngineFailures() {
    FXSim_SetFailureHandler(nullptr);
    gActive = nullptr;
}

void EngineFailures::OnFailure(const char* message) {
    if (!gActive) {
        ADD_FAILURE() << "engine: " << message;
        return;
    }
    // The report is recorded even when it is not expected, so reports() lists every report.
    gActive->m_reports.emplace_back(message);
    if (!gActive->m_expected) {
        ADD_FAILURE() << "engine: " << message;
    }
}
