// Reports of missing scripted answers and protocol violations, delivered to the installed handler.
#pragma once

#include <string>

#include "FXSim.h"

namespace fxengine {

// nullptr restores the default handler, which prints the message to stderr and aborts.
void SetFailureHandler(FXSimFailureHandler handler);
void ReportFailure(const std::string& message);

}  // namespace fxengine
