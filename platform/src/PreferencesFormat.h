// The file form of one preferences domain: a JSON object that maps each key to {"data": "<hex bytes>"}
// or {"bool": true|false}.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Preferences.h"

namespace platform::prefs {

using Domain = std::map<std::string, Value>;

// Keys are ASCII, so that every key is also valid JSON text.
bool isAsciiKey(std::string_view key);
// The key as it appears in reports: quoted, with bytes outside printable ASCII written as \xNN.
std::string quotedKey(std::string_view key);

// The entries of a file's text that read as values, and the faults of those that do not.
struct ParsedDomain {
    Domain values;
    std::vector<std::string> faults;  // one per entry left out, naming its key
};

// The domain held by a file's text; nothing when the text is not a JSON object, with the reason in error.
std::optional<ParsedDomain> parseDomain(std::string_view text, std::string& error);
std::string formatDomain(const Domain& domain);

// The file name of a domain: letters, digits, '-', '_' and inner dots are kept and every other byte
// is written as %XX, so no name can reach outside the preferences folder. Nothing for an empty name.
std::optional<std::string> domainFileName(std::string_view domain);

}  // namespace platform::prefs
