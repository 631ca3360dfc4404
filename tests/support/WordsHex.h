// A record's bytes as score files give them in "hex": 16-bit words, each low byte first.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>

inline std::string WordsHex(std::initializer_list<int> words) {
    std::string hex;
    for (const int word : words) {
        char bytes[5];
        const auto value = static_cast<unsigned>(word) & 0xFFFFu;
        std::snprintf(bytes, sizeof bytes, "%02x%02x", value & 0xFFu, value >> 8);
        hex += bytes;
    }
    return hex;
}
