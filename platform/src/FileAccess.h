// Reading a whole file and replacing a file atomically, with the system's reasons for failures.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform::files {

// The file's bytes; nothing when it cannot be read, with errno's value in error.
std::optional<std::string> readFileText(const std::filesystem::path& path, int& error);

// Writes text to a temporary file beside path and renames it over path, creating the folder when
// needed. A failure leaves path as it was and says why in error.
bool replaceFileAtomically(const std::filesystem::path& path, const std::string& text, std::string& error);

}  // namespace platform::files
