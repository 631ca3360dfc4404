// Test failures: a scripted answer that was needed and missing. The default handler prints the message
// on stderr and aborts; the engine installs its own so that there is one channel for the tests.
#pragma once

#include <string>

namespace platform::failures {

using Handler = void (*)(const char* message);
// nullptr restores the default.
void setHandler(Handler handler);
void report(const std::string& message);

}  // namespace platform::failures
