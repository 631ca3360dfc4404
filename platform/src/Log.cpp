/*
 * Keeps every logged line in memory for later reading or clearing, and echoes each one to stderr
 * with a "platform: " prefix.
 */
#include "platform/Log.h"

#include <cstdio>

namespace platform::log {
namespace {

std::vector<std::string>& store() {
    static auto* lines = new std::vector<std::string>();
    return *lines;
}

}  // namespace

void write(const std::string& line) {
    store().push_back(line);
    std::fprintf(stderr, "platform: %s\n", line.c_str());
}

const std::vector<std::string>& lines() {
    return store();
}

void clear() {
    store().clear();
}

}  // namespace platform::log
