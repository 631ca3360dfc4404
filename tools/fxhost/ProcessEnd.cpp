#include "ProcessEnd.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#if defined(__SANITIZE_ADDRESS__)
#define FXHOST_FREES_AT_END 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define FXHOST_FREES_AT_END 1
#endif
#endif

int FinishProcess(int status) {
    std::cout.flush();
    std::cerr.flush();
    std::clog.flush();
    // What the streams above hand to stdio, and stdio's own buffers, are written before the process goes.
    std::fflush(nullptr);
#if defined(FXHOST_FREES_AT_END)
    return status;
#else
    std::_Exit(status);
#endif
}
