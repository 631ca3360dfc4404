/*
 * Main stores the current resource file and the host process in two file-level globals, and the
 * accessors return them; until Main has run they hold kNoResFile and a default-constructed
 * ProcessInfo.
 */
#include "FinPIBundle.h"

#include "FXBinding.h"

namespace {
platform::resources::ResFile gResourceFile = platform::resources::kNoResFile;
platform::bundles::ProcessInfo gHostProcess;
}  // namespace

int FinPIBundle::Main(long a, long b) {
    if (a == 0 || b == 0) {
        return 0;
    }
    gResourceFile = platform::resources::current();
    const bool processRead = platform::bundles::currentProcess(gHostProcess);
    return processRead && FXBinding::FindEngine() ? 1 : 0;
}

platform::resources::ResFile FinPIBundle::ResourceFile() {
    return gResourceFile;
}

const platform::bundles::ProcessInfo& FinPIBundle::HostProcess() {
    return gHostProcess;
}
