// The user's preferences store: domains of key/value pairs, one file per domain.
// Values live in memory until a domain is synchronised, which writes its file atomically. A domain is
// read from its file at first use; a file that cannot be read as a domain is set aside (renamed to
// "<file>.damaged"), reported in the platform log, and the domain starts empty; entries that are not
// values are reported and left out, and a copy of the file is kept beside it. A file that exists but
// cannot be read is reported and kept: the domain starts empty and cannot be synchronised.
// Keys are ASCII: setting a value under another key stores nothing and is logged. An empty domain
// name names no domain: nothing is stored in it and it cannot be synchronised.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform::prefs {

struct Value {
    bool isBool = false;
    bool boolValue = false;
    std::vector<unsigned char> data;  // exactly the bytes written, when not a boolean
};

// The value under key in domain, or nothing.
std::optional<Value> copyValue(const std::string& domain, const std::string& key);
// Each returns false when the value is refused (a key that is not ASCII, no domain of that name).
bool setData(const std::string& domain, const std::string& key, const void* data, std::size_t size);
bool setBool(const std::string& domain, const std::string& key, bool value);
void remove(const std::string& domain, const std::string& key);
// Every key of the domain, sorted.
std::vector<std::string> keys(const std::string& domain);
// Writes the domain's file (temporary file renamed into place). False when the write fails.
bool synchronize(const std::string& domain);
// How many synchronises failed since the process started or since the last call, so that a host can tell
// its user that settings were not kept.
int takeFailedWrites();

}  // namespace platform::prefs
