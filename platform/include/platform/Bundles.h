// Finding loaded code bundles and the functions they export.
#pragma once

#include <string>

namespace platform::bundles {

using BundleRef = void*;

// A loaded shared library whose file name is identifier (e.g. "libfxengine.so"); null when none is loaded.
BundleRef findBundle(const std::string& identifier);
// The running program itself.
BundleRef mainBundle();
// The exported function of that name; null when absent or when the name is hidden (see TestControls.h).
void* functionPointer(BundleRef bundle, const std::string& name);

struct ProcessInfo {
    long processId = 0;
    std::string name;
};
// Information about the running process; false when it cannot be read.
bool currentProcess(ProcessInfo& info);

}  // namespace platform::bundles
