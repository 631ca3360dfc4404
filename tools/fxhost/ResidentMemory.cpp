#include "ResidentMemory.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace resident {

std::optional<std::size_t> Now() {
    // The second figure of statm is the resident size in pages.
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0;
    std::size_t pages = 0;
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (!(statm >> size >> pages) || pageSize <= 0) {
        return std::nullopt;
    }
    return pages * static_cast<std::size_t>(pageSize);
}

std::optional<std::size_t> Peak() {
    // The high-water mark of this process image's resident size, in kB. Unlike getrusage's, it leaves out
    // the process that started this one: after a fork the peak of the parent's copy counts there.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        std::size_t kilobytes = 0;
        if (std::sscanf(line.c_str(), "VmHWM: %zu kB", &kilobytes) == 1) {
            return kilobytes > 0 ? std::optional<std::size_t>(kilobytes * 1024) : std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace resident
