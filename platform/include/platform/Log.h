// The platform's log: what the platform reports besides its results (damaged files, for instance).
#pragma once

#include <string>
#include <vector>

namespace platform::log {

void write(const std::string& line);  // also printed on stderr
const std::vector<std::string>& lines();
void clear();

}  // namespace platform::log
