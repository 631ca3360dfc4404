#include "platform/Failures.h"

#include <cstdio>
#include <cstdlib>

namespace platform::failures {
namespace {

void printAndAbort(const char* message) {
    std::fprintf(stderr, "platform: %s\n", message);
    std::abort();
}

// Survives resetAll: tests install their handler once.
Handler gHandler = &printAndAbort;

}  // namespace

void setHandler(Handler handler) {
    gHandler = handler ? handler : &printAndAbort;
}

void report(const std::string& message) {
    gHandler(message.c_str());
}

}  // namespace platform::failures
