// Resource files: each bundle has one, loaded when the host loads the bundle. One of them is current.
#pragma once

#include <optional>
#include <string>

namespace platform::resources {

using ResFile = int;  // 0 = none
constexpr ResFile kNoResFile = 0;

// A resource file is JSON: {"strings": {"20005": "text", ...}}, ids from -32768 to 32767, each text
// at most 255 bytes once converted to Mac Roman. Other top-level members are ignored here.

// Opens a resource file; on failure returns kNoResFile and explains why in error. Ids count up from 1
// and are never reused. Opening does not change the current file.
ResFile open(const std::string& path, std::string& error);
// Closing the current file leaves none current.
void close(ResFile file);
ResFile current();
// Makes file current (kNoResFile: none); an id that is not open changes nothing.
void use(ResFile file);

// The 8-bit (Mac Roman) string resource id of file (at most 255 bytes), or nothing when missing.
std::optional<std::string> string(ResFile file, int id);

}  // namespace platform::resources
