// What a bundle learns when the host loads it: the resource file that was current (the bundle's own)
// and the host's process.
#pragma once

#include "platform/Bundles.h"
#include "platform/Resources.h"

class FinPIBundle {
public:
    // The bundle's main(a, b): 0 when either argument is 0; otherwise records the current resource file
    // and the host's process, finds the host's engine and returns 1 when both succeeded.
    static int Main(long a, long b);
    static platform::resources::ResFile ResourceFile();
    static const platform::bundles::ProcessInfo& HostProcess();
};
