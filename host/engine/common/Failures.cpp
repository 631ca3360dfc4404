#include "Failures.h"

#include <cstdio>
#include <cstdlib>

namespace fxengine {
namespace {

void PrintAndAbort(const char* message) {
    std::fprintf(stderr, "fxengine: %s\n", message);
    std::abort();
}

// Survives FXSim_Reset: tests install their handler before they reset the engine.
FXSimFailureHandler gHandler = &PrintAndAbort;

}  // namespace

void SetFailureHandler(FXSimFailureHandler handler) {
    gHandler = handler ? handler : &PrintAndAbort;
}

void ReportFailure(const std::string& message) {
    gHandler(message.c_str());
}

}  // namespace fxengine
