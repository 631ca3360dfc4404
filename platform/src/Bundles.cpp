/*
 * Wraps the dynamic loader to find loaded libraries, the main program and their symbols, and
 * reports the running process's id and short name.
 */
#include "platform/Bundles.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>

#include "HiddenFunctions.h"

namespace platform::bundles {

BundleRef findBundle(const std::string& identifier) {
    if (identifier.empty()) {
        return nullptr;
    }
    // RTLD_NOLOAD: a bundle is found only when the process has already loaded it.
    return ::dlopen(identifier.c_str(), RTLD_NOW | RTLD_NOLOAD);
}

BundleRef mainBundle() {
    // Opened once and kept for the life of the process.
    static void* const program = ::dlopen(nullptr, RTLD_NOW);
    return program;
}

void* functionPointer(BundleRef bundle, const std::string& name) {
    const bool hidden = HiddenFunctions::instance().isHidden(name);
    // A hidden name gives nothing, even from a valid bundle.
    if (!bundle || hidden || name.empty()) {
        return nullptr;
    }
    return ::dlsym(bundle, name.c_str());
}

bool currentProcess(ProcessInfo& info) {
    info.processId = ::getpid();
    // The GNU C library's name of the program without its directory; an empty name counts as
    // failure.
    info.name = program_invocation_short_name;
    return !info.name.empty();
}

}  // namespace platform::bundles
