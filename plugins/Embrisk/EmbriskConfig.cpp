#include "EmbriskConfig.h"

#include <algorithm>
#include <cstring>

EmbriskConfig EmbriskConfig::Defaults() {
    EmbriskConfig config{};
    config.size = sizeof(EmbriskConfig);
    config.kept1 = 1;
    config.copySingle = 1;
    config.firstPage = 2;
    config.toTargetPage = 1;
    config.targetIsLast = 1;
    return config;
}

void EmbriskConfig::Complete(long storedLength) {
    EmbriskConfig completed = Defaults();
    // Only whole fields count as stored: a field cut short would be half stored, half left over.
    const long whole = std::clamp<long>(storedLength, 0, sizeof(EmbriskConfig)) / 2 * 2;
    std::memcpy(&completed, this, static_cast<std::size_t>(whole));
    *this = completed;
    size = sizeof(EmbriskConfig);
}
