// The build's side of resource files: a bundle's resources, merged as JSON, are written in a built form
// that opening reads without parsing text (resources::open takes either form).
#pragma once

#include <string>

namespace platform::resources {

// Reads the resource file at sourcePath (either form) and writes its built form to builtPath, replacing
// it whole; false with the reason in error when the source is refused or the file cannot be written.
bool buildResourceFile(const std::string& sourcePath, const std::string& builtPath, std::string& error);

}  // namespace platform::resources
