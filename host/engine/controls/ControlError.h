// Why the last control call that reports through FXSim_LastError failed; "" after one that succeeded.
#pragma once

#include <string>

namespace fxengine {

std::string& LastControlError();

}  // namespace fxengine
